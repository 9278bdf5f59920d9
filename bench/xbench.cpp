// Measures programs from outside, on the X server named by DISPLAY, as a user waits for
// them: from exec to the first frame on screen that equals the settled window, the peak
// memory of the settled process, and from a synthetic key press or click (XTEST) to the
// last damage that reaches the screen.
//
//   xbench run --editor PROG --label PROG --listgrid PROG --stock PROG --data DIR
//              [--peer PROG|--no-peer] [--no-floors] [--pairs N] [--reps N] [--quiet-ms N]
//              [--settle-ms N]
//       the whole comparison: editor beside the stock window and its floor programs in
//       alternation, one ratio per pair, median and p10-p90 of the ratios, as a table
//   xbench startup [--dir DIR] [--settle-ms N] [--mappings] -- PROG ARGS...
//       one start-up: prints its figures as name=value (and the settled process's resident
//       memory by mapping)
//   xbench drive [--dir DIR] [--reps N] [--only KIND] [--rects] [--hook-settled CMD]
//                [--hook-before CMD] [--hook-after CMD] -- PROG ARGS...
//       one start-up and then the interactions (KIND: down, cell, arrow, squad; startup for none,
//       all for every one); the hooks
//       run through /bin/sh with XBENCH_PID and XBENCH_KIND set, so a profiler can be
//       told to count only the interactions; --rects prints the damage rectangles of
//       the first measured input of each kind
//   xbench shots OUTDIR [--dir DIR] -- PROG ARGS...
//       the settled window, the window after one edit of each kind and each drop-down
//       list open, as PNG files
//
// Every program runs with QT_QPA_PLATFORM=xcb and its output sent to /dev/null (or to the
// file named by --log). No window manager is needed: the programs' top-level windows are
// children of the root window.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

[[noreturn]] void Fail(const std::string& message) {
    throw std::runtime_error(message);
}

// ---------------------------------------------------------------------------------------
// Pictures

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows top to bottom

    bool operator==(const Image& other) const = default;
};

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    crc = ~crc;
    for (std::size_t k = 0; k < size; ++k) {
        crc = table[(crc ^ data[k]) & 0xFFU] ^ (crc >> 8);
    }
    return ~crc;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, Crc32(out.data() + typeAt, data.size() + 4));
}

// An RGB PNG whose picture is stored without compression: no library needed, and the
// pixels come back exactly as grabbed.
void WritePng(const Image& image, const std::string& path) {
    std::vector<std::uint8_t> raw;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // filter: none
        const auto* row = image.rgb.data() + static_cast<std::size_t>(y) * rowBytes;
        raw.insert(raw.end(), row, row + rowBytes);
    }
    std::vector<std::uint8_t> zlib{0x78, 0x01};
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521U;
        b = (b + a) % 65521U;
    }
    for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + length >= raw.size();
        zlib.push_back(last ? 1 : 0);
        zlib.push_back(static_cast<std::uint8_t>(length));
        zlib.push_back(static_cast<std::uint8_t>(length >> 8));
        zlib.push_back(static_cast<std::uint8_t>(~length));
        zlib.push_back(static_cast<std::uint8_t>(~length >> 8));
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                    raw.begin() + static_cast<std::ptrdiff_t>(at + length));
        if (last) {
            break;
        }
    }
    PutBigEndian(zlib, (b << 16) | a);

    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(image.width));
    PutBigEndian(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, no interlace

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(png.data(), 1, png.size(), file) != png.size() ||
        std::fclose(file) != 0) {
        Fail("cannot write " + path);
    }
}

// ---------------------------------------------------------------------------------------
// The X server

class XServer {
public:
    XServer() {
        int screenNumber = 0;
        connection_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection_) != 0) {
            Fail("cannot connect to the X server (is DISPLAY set?)");
        }
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
        for (int k = 0; k < screenNumber; ++k) {
            xcb_screen_next(&screens);
        }
        root_ = screens.data->root;
        CheckPixelFormat(setup, screens.data->root_depth);

        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (damage == nullptr || damage->present == 0) {
            Fail("the X server has no DAMAGE extension");
        }
        damageEvent_ = static_cast<std::uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
        std::free(xcb_damage_query_version_reply(
            connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        const xcb_query_extension_reply_t* xtest =
            xcb_get_extension_data(connection_, &xcb_test_id);
        if (xtest == nullptr || xtest->present == 0) {
            Fail("the X server has no XTEST extension");
        }
        ReadKeyboardMap(setup);

        // Every top-level window's map and size reach us as events of the root window.
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~XServer() { xcb_disconnect(connection_); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    xcb_connection_t* Connection() const { return connection_; }
    xcb_window_t Root() const { return root_; }
    std::uint8_t DamageEvent() const { return damageEvent_; }

    xcb_keycode_t Keycode(xcb_keysym_t keysym) const {
        for (std::size_t k = 0; k < keysyms_.size(); ++k) {
            if (keysyms_[k] == keysym) {
                return static_cast<xcb_keycode_t>(minKeycode_ +
                                                  static_cast<int>(k) / keysymsPerKeycode_);
            }
        }
        Fail("no key for keysym " + std::to_string(keysym));
    }

    void MovePointer(int x, int y) {
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                            static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
        xcb_flush(connection_);
    }
    void Click() {
        Fake(XCB_BUTTON_PRESS, 1);
        Fake(XCB_BUTTON_RELEASE, 1);
        xcb_flush(connection_);
    }
    void Key(xcb_keysym_t keysym) {
        const xcb_keycode_t code = Keycode(keysym);
        Fake(XCB_KEY_PRESS, code);
        Fake(XCB_KEY_RELEASE, code);
        xcb_flush(connection_);
    }

private:
    void Fake(std::uint8_t type, std::uint8_t detail) {
        xcb_test_fake_input(connection_, type, detail, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }

    // Grabs are read as 32-bit little-endian pixels of depth 24; any other screen is refused
    // rather than compared wrongly.
    static void CheckPixelFormat(const xcb_setup_t* setup, std::uint8_t depth) {
        if (depth != 24 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
            Fail("the screen must be 24 bits deep and little-endian (Xvfb -screen 0 WxHx24)");
        }
        xcb_format_iterator_t formats = xcb_setup_pixmap_formats_iterator(setup);
        for (; formats.rem > 0; xcb_format_next(&formats)) {
            if (formats.data->depth == 24 && formats.data->bits_per_pixel != 32) {
                Fail("depth 24 must be stored in 32 bits a pixel");
            }
        }
    }

    void ReadKeyboardMap(const xcb_setup_t* setup) {
        minKeycode_ = setup->min_keycode;
        const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
        std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
            xcb_get_keyboard_mapping_reply(
                connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, count),
                nullptr),
            &std::free);
        if (!map) {
            Fail("cannot read the keyboard map");
        }
        keysymsPerKeycode_ = map->keysyms_per_keycode;
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(map.get());
        keysyms_.assign(keysyms, keysyms + xcb_get_keyboard_mapping_keysyms_length(map.get()));
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    std::uint8_t damageEvent_ = 0;
    int minKeycode_ = 0;
    int keysymsPerKeycode_ = 1;
    std::vector<xcb_keysym_t> keysyms_;
};

constexpr xcb_keysym_t kKeyDown = 0xFF54;
constexpr xcb_keysym_t kKeyEscape = 0xFF1B;
// Where the pointer waits between inputs: on the root window, away from every window.
constexpr int kParkX = 1270;
constexpr int kParkY = 5;

// ---------------------------------------------------------------------------------------
// One program on the screen

struct Launch {
    std::vector<std::string> argv;
    std::string dir;  // working folder, empty for ours
    std::vector<std::string> env;
    std::string log = "/dev/null";
};

struct Timing {
    double settleMs = 400.0;  // a start-up is over after this long without damage
    double quietMs = 120.0;   // an interaction is over after this long without damage
    double firstMs = 2000.0;  // an interaction that shows nothing for this long changed nothing
    double mapMs = 30000.0;   // the longest wait for the window to appear
};

struct StartUp {
    double mapMs = 0;         // exec to MapNotify
    double firstFrameMs = 0;  // exec to the first frame equal to the settled picture
    double lastDamageMs = 0;  // exec to the last damage before the window settled
    long hwmKb = 0;           // VmHWM of the settled process
    int damages = 0;
    int grabs = 0;
};

long ReadHwmKb(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    std::FILE* status = std::fopen(path.c_str(), "r");
    if (status == nullptr) {
        return -1;
    }
    long kb = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            kb = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kb;
}

// Resident memory of each mapped file (and of the anonymous mappings together) in KiB,
// largest first: where the peak memory of a settled process lies.
std::vector<std::pair<long, std::string>> ResidentByMapping(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/smaps";
    std::FILE* smaps = std::fopen(path.c_str(), "r");
    std::vector<std::pair<long, std::string>> sizes;
    if (smaps == nullptr) {
        return sizes;
    }
    std::string name;
    char line[1024];
    while (std::fgets(line, sizeof line, smaps) != nullptr) {
        if (std::strncmp(line, "Rss:", 4) == 0) {
            const long kb = std::strtol(line + 4, nullptr, 10);
            const auto at = std::find_if(sizes.begin(), sizes.end(), [&name](const auto& entry) {
                return entry.second == name;
            });
            if (at == sizes.end()) {
                sizes.emplace_back(kb, name);
            } else {
                at->first += kb;
            }
        } else if ((line[0] >= '0' && line[0] <= '9') || (line[0] >= 'a' && line[0] <= 'f')) {
            // A mapping's first line: address range, permissions, offset, device, inode, path.
            int fields = 0;
            const char* at = line;
            while (*at != '\0' && fields < 5) {
                while (*at != '\0' && *at != ' ') {
                    ++at;
                }
                while (*at == ' ') {
                    ++at;
                }
                ++fields;
            }
            name = at;
            while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) {
                name.pop_back();
            }
            if (name.empty()) {
                name = "(anonymous)";
            }
        }
    }
    std::fclose(smaps);
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    return sizes;
}

class Session {
public:
    Session(XServer& x, const Launch& launch, const Timing& timing) : x_(x), timing_(timing) {
        // Every run starts alike: pointer parked, keyboard focus following the pointer.
        xcb_connection_t* c = x_.Connection();
        xcb_warp_pointer(c, XCB_NONE, x_.Root(), 0, 0, 0, 0, kParkX, kParkY);
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT,
                            XCB_CURRENT_TIME);
        Sync();
        DropEvents();
        Start(launch);
    }
    ~Session() { Stop(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    pid_t Pid() const { return pid_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Waits for the window and for it to settle; the figures are from the exec.
    const StartUp& Settle() {
        const double mapDeadline = execMs_ + timing_.mapMs;
        while (window_ == 0) {
            if (NowMs() > mapDeadline) {
                Fail("no window appeared for " + program_);
            }
            CheckAlive();
            Wait(std::min(mapDeadline, NowMs() + 100.0));
        }
        // A grab after every batch of damage; each frame is dated by the latest damage
        // it shows (the map itself for the first one).
        std::vector<std::pair<double, Image>> frames;
        Image first = Grab();
        frames.emplace_back(std::max(mapMs_, damages_ > 0 ? grabbedDamageMs_ : 0.0),
                            std::move(first));
        double lastChange = mapMs_;
        for (;;) {
            if (pendingDamage_) {
                Image frame = Grab();
                lastChange = grabbedDamageMs_;
                frames.emplace_back(grabbedDamageMs_, std::move(frame));
                continue;
            }
            const double deadline = lastChange + timing_.settleMs;
            if (NowMs() >= deadline) {
                break;
            }
            CheckAlive();
            Wait(deadline);
        }
        const Image settled = Grab();
        startUp_.hwmKb = ReadHwmKb(pid_);
        startUp_.mapMs = mapMs_ - execMs_;
        startUp_.lastDamageMs = (damages_ > 0 ? lastDamageMs_ : mapMs_) - execMs_;
        startUp_.damages = damages_;
        startUp_.grabs = static_cast<int>(frames.size()) + 1;
        startUp_.firstFrameMs = startUp_.lastDamageMs;
        for (const auto& [shown, frame] : frames) {
            if (frame == settled) {
                startUp_.firstFrameMs = shown - execMs_;
                break;
            }
        }
        settled_ = settled;
        mappings_ = ResidentByMapping(pid_);
        return startUp_;
    }

    const Image& SettledPicture() const { return settled_; }
    // The damage rectangles the last measured input brought.
    int MeasuredDamages() const { return measuredDamages_; }
    // Prints each damage rectangle as it arrives, in window coordinates.
    void LogRects(bool on) { logRects_ = on; }
    const std::vector<std::pair<long, std::string>>& SettledMappings() const { return mappings_; }

    // Keyboard focus to the window, as a window manager gives it to a window the user
    // clicks; Qt repaints what an active window shows differently.
    void Focus() {
        xcb_set_input_focus(x_.Connection(), XCB_INPUT_FOCUS_POINTER_ROOT, window_,
                            XCB_CURRENT_TIME);
        xcb_flush(x_.Connection());
        Quiet();
    }

    // Sends the input and returns the milliseconds from just before it to the last damage
    // it brought, or nothing when it brought none.
    std::optional<double> Measure(const std::function<void()>& input) {
        Quiet();
        pendingDamage_ = false;
        const int before = damages_;
        const double start = NowMs();
        input();
        for (;;) {
            const bool seen = damages_ > before;
            const double deadline =
                seen ? lastDamageMs_ + timing_.quietMs : start + timing_.firstMs;
            if (NowMs() >= deadline) {
                break;
            }
            Wait(deadline);
        }
        measuredDamages_ = damages_ - before;
        if (damages_ == before) {
            return std::nullopt;
        }
        return lastDamageMs_ - start;
    }

    // Waits until nothing has been drawn for the quiet period.
    void Quiet() {
        double since = NowMs();
        for (;;) {
            const double deadline = std::max(since, lastDamageMs_) + timing_.quietMs;
            if (NowMs() >= deadline) {
                return;
            }
            Wait(deadline);
            since = std::max(since, lastDamageMs_);
        }
    }

    // Moves the pointer to a point of the window and waits for what that repaints.
    void PointAt(int x, int y) {
        x_.MovePointer(originX_ + x, originY_ + y);
        Quiet();
    }
    void Park() {
        x_.MovePointer(kParkX, kParkY);
        Quiet();
    }
    void Click() { x_.Click(); }
    void Key(xcb_keysym_t keysym) { x_.Key(keysym); }

    Image Grab() {
        xcb_connection_t* c = x_.Connection();
        const xcb_get_image_cookie_t cookie = xcb_get_image(
            c, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, 0, 0, static_cast<std::uint16_t>(width_),
            static_cast<std::uint16_t>(height_), 0xFFFFFFFFU);
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
            xcb_get_image_reply(c, cookie, nullptr), &std::free);
        const double replyMs = NowMs();
        // Damage that reached us while we waited was drawn before the server took the
        // grab, unless it carries the grab's own sequence number.
        pendingDamage_ = false;
        grabbedDamageMs_ = lastDamageMs_;
        inGrab_ = true;
        while (xcb_generic_event_t* event = xcb_poll_for_queued_event(c)) {
            const bool afterGrab = event->sequence == static_cast<std::uint16_t>(cookie.sequence);
            Handle(event, replyMs, afterGrab);
            std::free(event);
        }
        inGrab_ = false;
        if (!reply) {
            return {};  // the window changed size under the grab: a frame that never matches
        }
        return ToImage(reply.get(), width_, height_);
    }

    // What the screen shows from the window's top-left corner, over width x height pixels:
    // the window and whatever popup lies over or below it.
    Image GrabScreen(int width, int height) {
        xcb_connection_t* c = x_.Connection();
        const xcb_get_image_cookie_t cookie = xcb_get_image(
            c, XCB_IMAGE_FORMAT_Z_PIXMAP, x_.Root(), static_cast<std::int16_t>(originX_),
            static_cast<std::int16_t>(originY_), static_cast<std::uint16_t>(width),
            static_cast<std::uint16_t>(height), 0xFFFFFFFFU);
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
            xcb_get_image_reply(c, cookie, nullptr), &std::free);
        if (!reply) {
            Fail("cannot grab the screen");
        }
        return ToImage(reply.get(), width, height);
    }

private:
    static Image ToImage(xcb_get_image_reply_t* reply, int width, int height) {
        Image image;
        image.width = width;
        image.height = height;
        const std::uint8_t* data = xcb_get_image_data(reply);
        const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        if (static_cast<std::size_t>(xcb_get_image_data_length(reply)) < pixels * 4) {
            Fail("short image from the X server");
        }
        image.rgb.resize(pixels * 3);
        for (std::size_t k = 0; k < pixels; ++k) {
            image.rgb[3 * k] = data[4 * k + 2];
            image.rgb[3 * k + 1] = data[4 * k + 1];
            image.rgb[3 * k + 2] = data[4 * k];
        }
        return image;
    }

    void Start(const Launch& launch) {
        if (launch.argv.empty()) {
            Fail("no program to start");
        }
        program_ = launch.argv.front();
        std::vector<std::string> env;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            if (std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) != 0) {
                env.emplace_back(*entry);
            }
        }
        env.emplace_back("QT_QPA_PLATFORM=xcb");
        env.insert(env.end(), launch.env.begin(), launch.env.end());
        std::vector<char*> argv;
        for (const std::string& argument : launch.argv) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& entry : env) {
            envp.push_back(const_cast<char*>(entry.c_str()));
        }
        envp.push_back(nullptr);
        const int log = open(launch.log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (log < 0) {
            Fail("cannot open " + launch.log);
        }
        execMs_ = NowMs();
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
            if (!launch.dir.empty() && chdir(launch.dir.c_str()) != 0) {
                _exit(126);
            }
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        close(log);
        if (pid_ < 0) {
            Fail("fork failed");
        }
    }

    void Stop() {
        if (pid_ <= 0) {
            return;
        }
        kill(pid_, SIGTERM);
        int status = 0;
        for (int k = 0; k < 200; ++k) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                break;
            }
            usleep(10000);
        }
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            pid_ = 0;
        }
        // Let the server drop the window before the next program maps its own.
        Sync();
        DropEvents();
    }

    void CheckAlive() {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = 0;
            Fail(program_ + " ended before its window settled (status " + std::to_string(status) +
                 ")");
        }
    }

    void Sync() {
        std::free(xcb_get_input_focus_reply(x_.Connection(), xcb_get_input_focus(x_.Connection()),
                                            nullptr));
    }

    void DropEvents() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x_.Connection())) {
            std::free(event);
        }
    }

    // Handles whatever has arrived, waiting for it until the deadline at most.
    void Wait(double deadline) {
        xcb_connection_t* c = x_.Connection();
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (event == nullptr) {
            const double left = deadline - NowMs();
            if (left <= 0) {
                return;
            }
            pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
            const timespec timeout{static_cast<time_t>(left / 1e3),
                                   static_cast<long>(std::fmod(left, 1e3) * 1e6)};
            ppoll(&fd, 1, &timeout, nullptr);
            event = xcb_poll_for_event(c);
        }
        while (event != nullptr) {
            Handle(event, NowMs(), false);
            std::free(event);
            event = xcb_poll_for_event(c);
        }
        if (xcb_connection_has_error(c) != 0) {
            Fail("lost the X server");
        }
    }

    void Handle(const xcb_generic_event_t* event, double at, bool afterGrab) {
        const std::uint8_t type = event->response_type & 0x7F;
        if (type == x_.DamageEvent()) {
            const auto* damage = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
            if (damage->damage == damage_) {
                ++damages_;
                if (logRects_) {
                    std::printf("  damage %d,%d %dx%d\n", damage->area.x, damage->area.y,
                                damage->area.width, damage->area.height);
                }
                lastDamageMs_ = at;
                pendingDamage_ = pendingDamage_ || afterGrab || !inGrab_;
                if (inGrab_ && !afterGrab) {
                    grabbedDamageMs_ = at;
                }
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (window_ == 0 && map->event == x_.Root() && map->override_redirect == 0) {
                Adopt(map->window, at);
            }
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            if (configure->window == window_) {
                width_ = configure->width;
                height_ = configure->height;
                originX_ = configure->x;
                originY_ = configure->y;
            }
        }
    }

    // The first top-level window mapped after the exec is the program's.
    void Adopt(xcb_window_t window, double at) {
        xcb_connection_t* c = x_.Connection();
        window_ = window;
        mapMs_ = at;
        damage_ = xcb_generate_id(c);
        xcb_damage_create(c, damage_, window_, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, window_), nullptr), &std::free);
        if (!geometry) {
            Fail("the window of " + program_ + " went away");
        }
        width_ = geometry->width;
        height_ = geometry->height;
        originX_ = geometry->x;
        originY_ = geometry->y;
    }

    XServer& x_;
    Timing timing_;
    std::string program_;
    pid_t pid_ = 0;
    double execMs_ = 0;
    xcb_window_t window_ = 0;
    xcb_damage_damage_t damage_ = 0;
    double mapMs_ = 0;
    int width_ = 0;
    int height_ = 0;
    int originX_ = 0;
    int originY_ = 0;
    int damages_ = 0;
    int measuredDamages_ = 0;
    double lastDamageMs_ = 0;
    double grabbedDamageMs_ = 0;  // the latest damage that the last grab shows
    bool inGrab_ = false;
    bool logRects_ = false;
    bool pendingDamage_ = false;
    StartUp startUp_;
    Image settled_;
    std::vector<std::pair<long, std::string>> mappings_;
};

// ---------------------------------------------------------------------------------------
// The interactions, at the editor's places in window coordinates

struct Interaction {
    const char* kind;
    const char* title;
    double goal;       // the highest editor/floor ratio wanted, 0 for none
    double stockGoal;  // the highest editor/stock window ratio wanted, 0 for none
    // Once, before the measured inputs: gives the control the keyboard focus.
    std::function<void(Session&)> prepare;
    // Before input k, unmeasured: moves the pointer where the input goes.
    std::function<void(Session&, int)> aim;
    std::function<void(Session&)> input;
};

// Two cells of the formation grid's middle row, clicked in turn: two clicks on one cell
// within the double-click time would be a double click, which toggles nothing.
constexpr int kCellY = 25 + 16 * 2 + 8;
int CellX(int k) {
    return 633 + 16 * (k % 2 == 0 ? 1 : 3) + 8;
}

const std::vector<Interaction>& Interactions() {
    static const std::vector<Interaction> all{
        {"down", "Down in the scenario list", 1.5, 1.0,
         [](Session& s) {
             // A click on the first row, already the current one, gives the list the focus.
             s.PointAt(24, 6);
             s.Measure([&s] { s.Click(); });
             s.Park();
         },
         nullptr, [](Session& s) { s.Key(kKeyDown); }},
        {"cell", "click on a formation cell", 1.3, 1.0, nullptr,
         [](Session& s, int k) { s.PointAt(CellX(k), kCellY); }, [](Session& s) { s.Click(); }},
        {"arrow", "arrow button, +X and -X in turn", 0.0, 0.0, nullptr,
         [](Session& s, int k) { s.PointAt(k % 2 == 0 ? 724 : 620, 64); },
         [](Session& s) { s.Click(); }},
        {"squad", "squad choice, Down in ComboBox8", 0.0, 0.0,
         [](Session& s) {
             // A click opens the list's popup; Escape closes it and leaves the focus there.
             s.PointAt(640, 162);
             s.Measure([&s] { s.Click(); });
             s.Measure([&s] { s.Key(kKeyEscape); });
             s.Park();
         },
         nullptr, [](Session& s) { s.Key(kKeyDown); }},
    };
    return all;
}

const Interaction& FindInteraction(const std::string& kind) {
    for (const Interaction& interaction : Interactions()) {
        if (kind == interaction.kind) {
            return interaction;
        }
    }
    Fail("no interaction " + kind + " (down, cell, arrow, squad)");
}

// ---------------------------------------------------------------------------------------
// Figures

double Median(std::vector<double> values) {
    if (values.empty()) {
        return NAN;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Nearest rank.
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return NAN;
    }
    std::sort(values.begin(), values.end());
    const auto at =
        static_cast<std::size_t>(std::lround(fraction * static_cast<double>(values.size() - 1)));
    return values[at];
}

// One figure measured in pairs: the program's value, its floor's and their ratio.
struct Pairs {
    std::vector<double> subject;
    std::vector<double> floor;
    std::vector<double> ratio;

    void Add(std::optional<double> ours, std::optional<double> theirs) {
        if (!ours || !theirs || *theirs <= 0) {
            ++missing;
            return;
        }
        subject.push_back(*ours);
        floor.push_back(*theirs);
        ratio.push_back(*ours / *theirs);
    }
    int missing = 0;
};

struct Settings {
    std::string editor;
    std::string label;
    std::string listgrid;
    std::string stock;  // empty: none
    bool floors = true;
    std::string dataDir;
    std::string peer;  // empty: none
    std::string log = "/dev/null";
    int pairs = 15;
    int reps = 8;
    Timing timing;
};

StartUp StartOnce(XServer& x, const Launch& launch, const Timing& timing) {
    Session session(x, launch, timing);
    return session.Settle();
}

// Start-up, then every interaction; the median of each interaction's repetitions.
std::vector<std::optional<double>> DriveOnce(XServer& x, const Launch& launch, const Timing& timing,
                                             int reps) {
    Session session(x, launch, timing);
    session.Settle();
    session.Focus();
    std::vector<std::optional<double>> medians;
    for (const Interaction& interaction : Interactions()) {
        if (interaction.prepare) {
            interaction.prepare(session);
        }
        std::vector<double> times;
        // The first input of each kind warms caches and is not counted.
        for (int k = 0; k <= reps; ++k) {
            if (interaction.aim) {
                interaction.aim(session, k);
            }
            const std::optional<double> ms = session.Measure([&] { interaction.input(session); });
            if (k > 0 && ms) {
                times.push_back(*ms);
            }
        }
        session.Park();
        medians.push_back(times.size() * 2 > static_cast<std::size_t>(reps)
                              ? std::optional<double>(Median(times))
                              : std::nullopt);
    }
    return medians;
}

std::string FormatRatio(const Pairs& pairs) {
    char text[96];
    std::snprintf(text, sizeof text, "%.3f (%.3f-%.3f)", Median(pairs.ratio),
                  Percentile(pairs.ratio, 0.1), Percentile(pairs.ratio, 0.9));
    return text;
}

void PrintRow(const char* figure, const Pairs& pairs, const char* unit, double scale, double goal) {
    const double ratio = Median(pairs.ratio);
    char goalText[32] = "-";
    const char* result = "-";
    if (goal > 0) {
        std::snprintf(goalText, sizeof goalText, "<= %.2f", goal);
        result = ratio <= goal ? "met" : "missed";
    }
    std::printf("| %-44s | %9.2f %-3s | %9.2f %-3s | %-22s | %-7s | %-6s |", figure,
                Median(pairs.subject) * scale, unit, Median(pairs.floor) * scale, unit,
                FormatRatio(pairs).c_str(), goalText, result);
    if (pairs.missing > 0) {
        std::printf(" %d pairs without a figure", pairs.missing);
    }
    std::printf("\n");
}

void PrintHeader(const char* against) {
    std::printf("| %-44s | %-13s | %-13s | %-22s | %-7s | %-6s |\n", "figure", "editor", against,
                "ratio (p10-p90)", "goal", "result");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(15, '-').c_str(),
                std::string(15, '-').c_str(), std::string(24, '-').c_str(),
                std::string(9, '-').c_str(), std::string(8, '-').c_str());
}

// The figures of one comparison, the editor against one other program.
struct Comparison {
    Pairs startTime;
    Pairs startMemory;
    Pairs mapTime;
    std::vector<Pairs> inputs = std::vector<Pairs>(Interactions().size());

    void AddStartUp(const StartUp& ours, const StartUp& theirs) {
        startTime.Add(ours.firstFrameMs, theirs.firstFrameMs);
        startMemory.Add(static_cast<double>(ours.hwmKb), static_cast<double>(theirs.hwmKb));
        mapTime.Add(ours.mapMs, theirs.mapMs);
    }
    void AddInputs(const std::vector<std::optional<double>>& ours,
                   const std::vector<std::optional<double>>& theirs) {
        for (std::size_t n = 0; n < inputs.size(); ++n) {
            inputs[n].Add(ours[n], theirs[n]);
        }
    }
};

int RunAll(const Settings& settings) {
    XServer x;
    const Launch editor{{settings.editor}, settings.dataDir, {}, settings.log};
    const Launch label{{settings.label}, "", {}, settings.log};
    const Launch listgrid{{settings.listgrid}, "", {}, settings.log};
    const Launch stock{{settings.stock}, "", {}, settings.log};
    const Launch peer{
        {settings.peer, settings.dataDir + "/ATTACK.OUT"}, settings.dataDir, {}, settings.log};
    const bool withStock = !settings.stock.empty();

    // One unmeasured run of each fills the page cache and the fontconfig cache.
    StartOnce(x, editor, settings.timing);
    if (withStock) {
        DriveOnce(x, stock, settings.timing, 1);
    }
    if (settings.floors) {
        StartOnce(x, label, settings.timing);
        DriveOnce(x, listgrid, settings.timing, 1);
    }

    // Each editor run is paired with the stock window's run just after it and the floor's
    // after that: editor, stock, floor, editor, stock, floor ...
    Comparison withLabel;
    Comparison withStockWindow;
    for (int k = 0; k < settings.pairs; ++k) {
        const StartUp ours = StartOnce(x, editor, settings.timing);
        std::fprintf(stderr, "start-up pair %d: editor %.1f ms", k + 1, ours.firstFrameMs);
        if (withStock) {
            const StartUp theirs = StartOnce(x, stock, settings.timing);
            withStockWindow.AddStartUp(ours, theirs);
            std::fprintf(stderr, ", stock %.1f ms", theirs.firstFrameMs);
        }
        if (settings.floors) {
            const StartUp theirs = StartOnce(x, label, settings.timing);
            withLabel.AddStartUp(ours, theirs);
            std::fprintf(stderr, ", label %.1f ms", theirs.firstFrameMs);
        }
        std::fprintf(stderr, "\n");
    }
    for (int k = 0; k < settings.pairs; ++k) {
        const auto ours = DriveOnce(x, editor, settings.timing, settings.reps);
        if (withStock) {
            withStockWindow.AddInputs(ours, DriveOnce(x, stock, settings.timing, settings.reps));
        }
        if (settings.floors) {
            withLabel.AddInputs(ours, DriveOnce(x, listgrid, settings.timing, settings.reps));
        }
        std::fprintf(stderr, "interaction pair %d done\n", k + 1);
    }

    Pairs peerTime;
    if (!settings.peer.empty()) {
        StartOnce(x, peer, settings.timing);
        for (int k = 0; k < settings.pairs; ++k) {
            const StartUp ours = StartOnce(x, editor, settings.timing);
            const StartUp theirs = StartOnce(x, peer, settings.timing);
            peerTime.Add(ours.firstFrameMs, theirs.firstFrameMs);
            std::fprintf(stderr, "peer pair %d: %.1f / %.1f ms\n", k + 1, ours.firstFrameMs,
                         theirs.firstFrameMs);
        }
    }

    const std::vector<Interaction>& interactions = Interactions();
    if (settings.pairs < 15) {
        std::printf("\nfewer than 15 pairs: the ratios' spread is not to be trusted");
    }
    std::printf(
        "\n%d pairs, %d inputs of each kind a run after one unmeasured; medians of the "
        "programs' figures, median (p10-p90) of the per-pair ratios\n",
        settings.pairs, settings.reps);
    if (withStock) {
        std::printf("\nAgainst the stock window:\n\n");
        PrintHeader("stock");
        PrintRow("exec to settled first frame", withStockWindow.startTime, "ms", 1.0, 1.0);
        PrintRow("VmHWM of the settled window", withStockWindow.startMemory, "MiB", 1.0 / 1024,
                 1.0);
        for (std::size_t n = 0; n < interactions.size(); ++n) {
            PrintRow(interactions[n].title, withStockWindow.inputs[n], "ms", 1.0,
                     interactions[n].stockGoal);
        }
        std::printf("\nexec to MapNotify: editor %.2f ms, stock %.2f ms (ratio %s)\n",
                    Median(withStockWindow.mapTime.subject), Median(withStockWindow.mapTime.floor),
                    FormatRatio(withStockWindow.mapTime).c_str());
    }
    if (settings.floors) {
        std::printf("\nAgainst the floors:\n\n");
        PrintHeader("floor");
        PrintRow("exec to settled first frame (label)", withLabel.startTime, "ms", 1.0, 1.15);
        PrintRow("VmHWM of the settled window (label)", withLabel.startMemory, "MiB", 1.0 / 1024,
                 1.08);
        for (std::size_t n = 0; n < interactions.size(); ++n) {
            const std::string figure = std::string(interactions[n].title) + " (list+grid)";
            PrintRow(figure.c_str(), withLabel.inputs[n], "ms", 1.0, interactions[n].goal);
        }
        std::printf("\nexec to MapNotify: editor %.2f ms, label %.2f ms (ratio %s)\n",
                    Median(withLabel.mapTime.subject), Median(withLabel.mapTime.floor),
                    FormatRatio(withLabel.mapTime).c_str());
    }
    if (!settings.peer.empty()) {
        std::printf("\nAgainst a hex editor:\n\n");
        PrintHeader("peer");
        const std::string name = settings.peer.substr(settings.peer.rfind('/') + 1);
        const std::string figure = "exec to settled first frame (" + name + ")";
        PrintRow(figure.c_str(), peerTime, "ms", 1.0, 0.15);
    }
    return 0;
}

// ---------------------------------------------------------------------------------------
// Command line

struct CommandLine {
    std::vector<std::string> words;
    std::vector<std::string> program;  // after --

    CommandLine(int argc, char** argv) {
        bool rest = false;
        for (int k = 2; k < argc; ++k) {
            if (!rest && std::strcmp(argv[k], "--") == 0) {
                rest = true;
            } else {
                (rest ? program : words).emplace_back(argv[k]);
            }
        }
    }

    std::optional<std::string> Take(const std::string& name) {
        for (std::size_t k = 0; k < words.size(); ++k) {
            if (words[k] == name) {
                if (k + 1 >= words.size()) {
                    Fail(name + " needs a value");
                }
                std::string value = words[k + 1];
                words.erase(words.begin() + static_cast<std::ptrdiff_t>(k),
                            words.begin() + static_cast<std::ptrdiff_t>(k + 2));
                return value;
            }
        }
        return std::nullopt;
    }
    bool Flag(const std::string& name) {
        const auto at = std::find(words.begin(), words.end(), name);
        if (at == words.end()) {
            return false;
        }
        words.erase(at);
        return true;
    }
    int Number(const std::string& name, int fallback) {
        const std::optional<std::string> value = Take(name);
        return value ? std::stoi(*value) : fallback;
    }
    void TakeTiming(Timing& timing) {
        timing.settleMs = Number("--settle-ms", static_cast<int>(timing.settleMs));
        timing.quietMs = Number("--quiet-ms", static_cast<int>(timing.quietMs));
        timing.firstMs = Number("--first-ms", static_cast<int>(timing.firstMs));
        timing.mapMs = Number("--map-ms", static_cast<int>(timing.mapMs));
    }
    Launch TakeLaunch() {
        if (program.empty()) {
            Fail("no program given after --");
        }
        Launch launch;
        launch.argv = program;
        launch.dir = Take("--dir").value_or("");
        launch.log = Take("--log").value_or("/dev/null");
        return launch;
    }
    void Done() {
        if (!words.empty()) {
            Fail("unknown argument " + words.front());
        }
    }
};

std::string FindPeer() {
    for (const char* candidate : {"/usr/bin/ghex", "/usr/bin/okteta"}) {
        if (access(candidate, X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

void RunHook(const std::optional<std::string>& command, pid_t pid, const char* kind) {
    if (!command) {
        return;
    }
    setenv("XBENCH_PID", std::to_string(pid).c_str(), 1);
    setenv("XBENCH_KIND", kind, 1);
    if (std::system(command->c_str()) != 0) {
        std::fprintf(stderr, "hook failed: %s\n", command->c_str());
    }
}

int Drive(CommandLine& line) {
    Timing timing;
    line.TakeTiming(timing);
    const int reps = line.Number("--reps", 8);
    const std::optional<std::string> only = line.Take("--only");
    const std::optional<std::string> settledHook = line.Take("--hook-settled");
    const std::optional<std::string> beforeHook = line.Take("--hook-before");
    const std::optional<std::string> afterHook = line.Take("--hook-after");
    const bool rects = line.Flag("--rects");
    // --only startup: the start-up alone; --only all: every kind.
    if (only && *only != "startup" && *only != "all") {
        FindInteraction(*only);
    }
    const Launch launch = line.TakeLaunch();
    line.Done();
    XServer x;
    Session session(x, launch, timing);
    const StartUp& started = session.Settle();
    std::printf("first_frame_ms=%.2f hwm_kb=%ld\n", started.firstFrameMs, started.hwmKb);
    RunHook(settledHook, session.Pid(), "startup");
    session.Focus();
    for (const Interaction& interaction : Interactions()) {
        if (only && *only != "all" && *only != interaction.kind) {
            continue;
        }
        if (interaction.prepare) {
            interaction.prepare(session);
        }
        std::vector<double> times;
        std::vector<double> damages;
        for (int k = 0; k <= reps; ++k) {
            if (interaction.aim) {
                interaction.aim(session, k);
            }
            // The hooks go round the measured inputs only, not the pointer's moves.
            if (k == 1) {
                RunHook(beforeHook, session.Pid(), interaction.kind);
            }
            session.LogRects(rects && k == 1);
            const std::optional<double> ms = session.Measure([&] { interaction.input(session); });
            if (k > 0 && ms) {
                times.push_back(*ms);
                damages.push_back(session.MeasuredDamages());
            }
        }
        RunHook(afterHook, session.Pid(), interaction.kind);
        session.Park();
        std::printf("%s_ms=%.3f damages=%.0f (%zu of %d inputs drew)\n", interaction.kind,
                    Median(times), Median(damages), times.size(), reps);
    }
    return 0;
}

// The drop-down lists of the editor's layout: name, left, top.
struct DropDown {
    const char* name;
    int left;
    int top;
};
constexpr std::array<DropDown, 17> kDropDowns{{
    {"ComboBox1", 296, 16},
    {"ComboBox2", 56, 104},
    {"ComboBox3", 56, 148},
    {"ComboBox4", 168, 148},
    {"ComboBox5", 168, 188},
    {"ComboBox6", 168, 224},
    {"ComboBox7", 56, 60},
    {"ComboBox8", 608, 152},
    {"ComboBox9", 672, 152},
    {"ComboBox10", 56, 16},
    {"ComboBox11", 232, 16},
    {"ComboBox12", 622, 192},
    {"ComboBox13", 686, 192},
    {"ComboBox14", 256, 148},
    {"ComboBox15", 304, 148},
    {"ComboBox16", 256, 60},
    {"ComboBox17", 304, 60},
}};

int Shots(CommandLine& line) {
    if (line.words.empty()) {
        Fail("shots needs a folder");
    }
    const std::string folder = line.words.front();
    line.words.erase(line.words.begin());
    Timing timing;
    line.TakeTiming(timing);
    const Launch launch = line.TakeLaunch();
    line.Done();
    XServer x;
    Session session(x, launch, timing);
    session.Settle();
    WritePng(session.SettledPicture(), folder + "/settled.png");
    session.Focus();
    for (const Interaction& interaction : Interactions()) {
        if (interaction.prepare) {
            interaction.prepare(session);
        }
        if (interaction.aim) {
            interaction.aim(session, 0);
        }
        if (!session.Measure([&] { interaction.input(session); })) {
            std::fprintf(stderr, "%s: the window did not change\n", interaction.kind);
        }
        session.Park();
        WritePng(session.Grab(), folder + "/" + interaction.kind + ".png");
    }
    // Each drop-down list opened by a click on its box, with the screen below the window
    // where the open list reaches, then closed with Escape. A list that is hidden shows as
    // the window alone.
    for (const auto& [name, left, top] : kDropDowns) {
        session.PointAt(left + 8, top + 10);
        session.Measure([&session] { session.Click(); });
        WritePng(session.GrabScreen(session.Width(), session.Height() + 180),
                 folder + "/open-" + name + ".png");
        session.Measure([&session] { session.Key(kKeyEscape); });
        session.Park();
    }
    return 0;
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: xbench run --editor PROG --label PROG --listgrid PROG --stock PROG\n"
        "                  --data DIR [--peer PROG|--no-peer] [--no-floors]\n"
        "                  [--pairs N] [--reps N] [--log FILE]\n"
        "                  [--settle-ms N] [--quiet-ms N]\n"
        "       xbench startup [--dir DIR] [--settle-ms N] [--mappings] -- PROG ARGS...\n"
        "       xbench drive [--dir DIR] [--reps N] [--only KIND] [--rects] [--hook-settled CMD]\n"
        "                    [--hook-before CMD] [--hook-after CMD] -- PROG ARGS...\n"
        "       xbench shots OUTDIR [--dir DIR] -- PROG ARGS...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return Usage();
    }
    try {
        const std::string mode = argv[1];
        CommandLine line(argc, argv);
        if (mode == "run") {
            Settings settings;
            settings.editor = line.Take("--editor").value_or("");
            settings.label = line.Take("--label").value_or("");
            settings.listgrid = line.Take("--listgrid").value_or("");
            settings.stock = line.Take("--stock").value_or("");
            settings.floors = !line.Flag("--no-floors");
            settings.dataDir = line.Take("--data").value_or("");
            const std::optional<std::string> peer = line.Take("--peer");
            settings.peer = line.Flag("--no-peer") ? "" : peer.value_or(FindPeer());
            settings.pairs = line.Number("--pairs", settings.pairs);
            settings.reps = line.Number("--reps", settings.reps);
            settings.log = line.Take("--log").value_or(settings.log);
            line.TakeTiming(settings.timing);
            line.Done();
            const bool floorsGiven = !settings.label.empty() && !settings.listgrid.empty();
            if (settings.editor.empty() || settings.dataDir.empty() ||
                (settings.floors && !floorsGiven) || (!settings.floors && settings.stock.empty())) {
                return Usage();
            }
            return RunAll(settings);
        }
        if (mode == "startup") {
            const bool mappings = line.Flag("--mappings");
            Timing timing;
            line.TakeTiming(timing);
            const Launch launch = line.TakeLaunch();
            line.Done();
            XServer x;
            Session session(x, launch, timing);
            const StartUp s = session.Settle();
            std::printf(
                "map_ms=%.2f first_frame_ms=%.2f last_damage_ms=%.2f hwm_kb=%ld damages=%d "
                "grabs=%d\n",
                s.mapMs, s.firstFrameMs, s.lastDamageMs, s.hwmKb, s.damages, s.grabs);
            if (mappings) {
                for (const auto& [kb, name] : session.SettledMappings()) {
                    if (kb > 0) {
                        std::printf("%8ld kB  %s\n", kb, name.c_str());
                    }
                }
            }
            return 0;
        }
        if (mode == "drive") {
            return Drive(line);
        }
        if (mode == "shots") {
            return Shots(line);
        }
        return Usage();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "xbench: %s\n", error.what());
        return 1;
    }
}
