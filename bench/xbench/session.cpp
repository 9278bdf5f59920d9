/*
 * Starts a program, finds its window and times what it draws by the damage events of the X server.
 * The constructor launches it, Settle waits for the window and for drawing to end, and Measure
 * then times single inputs; Settle has to come first, as the others need the window it waits for.
 * Wait and Grab pass events to Handle, which keeps the damage count, the time of the latest damage
 * and the flag for damage not yet grabbed. Times are those at which events are handled here, not
 * server timestamps.
 */
#include "session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "basics.h"
#include "processmemory.h"

extern char** environ;

namespace xbench {

Session::Session(XServer& x, const Launch& launch, const Timing& timing) : x_(x), timing_(timing) {
    // Every run starts alike: pointer parked, keyboard focus following the pointer.
    xcb_connection_t* c = x_.Connection();
    xcb_warp_pointer(c, XCB_NONE, x_.Root(), 0, 0, 0, 0, kParkX, kParkY);
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT,
                        XCB_CURRENT_TIME);
    Sync();
    // Has to come before Start: a map event left from an earlier program could otherwise be
    // adopted as this one's window.
    DropEvents();
    Start(launch);
}

// Start-up ends once settleMs pass without damage, and only then is it known which earlier frame
// already looked final. With the map at 100, damage at 130 and 180 and settleMs 500, waiting ends
// at 680; if the frame dated 130 equals the settled one, firstFrameMs is 130 less execMs_.
const StartUp& Session::Settle() {
    const double mapDeadline = execMs_ + timing_.mapMs;
    while (window_ == 0) {
        if (NowMs() > mapDeadline) {
            Fail("no window appeared for " + program_);
        }
        CheckAlive();
        // Wakes at least every 100 ms, so a program that ends without a window is noticed before
        // the map deadline.
        Wait(std::min(mapDeadline, NowMs() + 100.0));
    }
    // A grab after every batch of damage; each frame is dated by the latest damage
    // it shows (the map itself for the first one).
    std::vector<std::pair<double, Image>> frames;
    Image first = Grab();
    // Grab has just set grabbedDamageMs_, so it must run before this line. The maximum keeps the
    // frame from being dated before the map.
    frames.emplace_back(std::max(mapMs_, damages_ > 0 ? grabbedDamageMs_ : 0.0), std::move(first));
    double lastChange = mapMs_;
    for (;;) {
        // Damage that the latest grab may not show calls for another one; Grab clears the flag, or
        // sets it again if more arrived behind it.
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
    // Stands when no grabbed frame equals the settled picture.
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

// Sends keys to the window wherever the pointer is, then lets any redraw caused by the focus
// change finish.
void Session::Focus() {
    xcb_set_input_focus(x_.Connection(), XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
    xcb_flush(x_.Connection());
    Quiet();
}

// Returns the time from the input to the last damage, without the quiet time that proves it was
// the last. With the input at 1000, damage at 1004 and 1009 and quietMs 50, the wait ends at 1059
// and the result is 9. No damage within firstMs gives nullopt.
std::optional<double> Session::Measure(const std::function<void()>& input) {
    Quiet();
    pendingDamage_ = false;
    const int before = damages_;
    const double start = NowMs();
    input();
    for (;;) {
        const bool seen = damages_ > before;
        // Until the first damage the limit is firstMs; after that each damage moves the deadline
        // on.
        const double deadline = seen ? lastDamageMs_ + timing_.quietMs : start + timing_.firstMs;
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

// Returns after quietMs without damage, counted from the call or from the latest damage, whichever
// is later. So it takes at least quietMs even when nothing is drawn.
void Session::Quiet() {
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

// Takes window coordinates and adds the window's origin. Waiting here keeps hover effects out of
// the next measurement.
void Session::PointAt(int x, int y) {
    x_.MovePointer(originX_ + x, originY_ + y);
    Quiet();
}

void Session::Park() {
    x_.MovePointer(kParkX, kParkY);
    Quiet();
}

// Besides the picture, this settles which damage the picture contains: grabbedDamageMs_ becomes
// the time of the latest damage shown, and pendingDamage_ tells whether more came after it.
Image Session::Grab() {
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
    // Takes only events xcb has already read, without reading the connection again.
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(c)) {
        // An event carries the low 16 bits of the last request the server had processed, so the
        // cookie is cut to match: 65541 compares as 5.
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

// Reads from the root window, so popups that are windows of their own are included. The area has
// to lie on the screen, or the server refuses the request and this fails.
Image Session::GrabScreen(int width, int height) {
    xcb_connection_t* c = x_.Connection();
    const xcb_get_image_cookie_t cookie =
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, x_.Root(), static_cast<std::int16_t>(originX_),
                      static_cast<std::int16_t>(originY_), static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), 0xFFFFFFFFU);
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(c, cookie, nullptr), &std::free);
    if (!reply) {
        Fail("cannot grab the screen");
    }
    return ToImage(reply.get(), width, height);
}

Image Session::ToImage(xcb_get_image_reply_t* reply, int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    const std::uint8_t* data = xcb_get_image_data(reply);
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Four bytes a pixel are assumed; a screen format that packs pixels tighter ends here instead
    // of being read past its end.
    if (static_cast<std::size_t>(xcb_get_image_data_length(reply)) < pixels * 4) {
        Fail("short image from the X server");
    }
    image.rgb.resize(pixels * 3);
    for (std::size_t k = 0; k < pixels; ++k) {
        // The bytes arrive as blue, green, red, unused: 10 20 30 0 is stored as 30 20 10.
        image.rgb[3 * k] = data[4 * k + 2];
        image.rgb[3 * k + 1] = data[4 * k + 1];
        image.rgb[3 * k + 2] = data[4 * k];
    }
    return image;
}

void Session::Start(const Launch& launch) {
    if (launch.argv.empty()) {
        Fail("no program to start");
    }
    program_ = launch.argv.front();
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // The inherited setting is left out so that it does not stand beside the one added below.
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
    // Pointers are taken only once env is complete, since adding entries could move the strings.
    // env and launch.argv must stay untouched until execve.
    for (const std::string& entry : env) {
        envp.push_back(const_cast<char*>(entry.c_str()));
    }
    envp.push_back(nullptr);
    // O_CLOEXEC closes this descriptor in the new program, which keeps only the copies made by
    // dup2.
    const int log = open(launch.log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (log < 0) {
        Fail("cannot open " + launch.log);
    }
    // Taken before the fork, so the start-up figures include the cost of creating the process.
    execMs_ = NowMs();
    pid_ = fork();
    if (pid_ == 0) {
        // In a group of its own the program does not receive a Ctrl+C typed at the terminal for
        // xbench.
        setpgid(0, 0);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        if (!launch.dir.empty() && chdir(launch.dir.c_str()) != 0) {
            // _exit leaves the parent's buffered output and exit handlers alone. The parent learns
            // of a failed start through CheckAlive.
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

// Allows about two seconds (200 tries of 10 ms) after SIGTERM before SIGKILL. A process already
// reaped or never started has pid_ at 0 or below, so calling this again does nothing.
void Session::Stop() {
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
    // The connection outlives this program, so its last events must not be left for the next
    // session.
    DropEvents();
}

void Session::CheckAlive() {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // waitpid has reaped the process and its number may be reused, so pid_ is cleared before
        // failing to keep Stop from signalling it. The status shown is the raw one: exit code 127
        // reads 32512.
        pid_ = 0;
        Fail(program_ + " ended before its window settled (status " + std::to_string(status) + ")");
    }
}

// The reply itself does not matter: once it arrives, the server has processed every earlier
// request on this connection.
void Session::Sync() {
    std::free(
        xcb_get_input_focus_reply(x_.Connection(), xcb_get_input_focus(x_.Connection()), nullptr));
}

void Session::DropEvents() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(x_.Connection())) {
        std::free(event);
    }
}

// Handles one batch of events or returns at the deadline, possibly sooner, so callers loop and
// check their own condition. The queue is tried before ppoll because events xcb has already read
// no longer make the socket readable.
void Session::Wait(double deadline) {
    xcb_connection_t* c = x_.Connection();
    xcb_generic_event_t* event = xcb_poll_for_event(c);
    if (event == nullptr) {
        const double left = deadline - NowMs();
        if (left <= 0) {
            return;
        }
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        // Milliseconds split into seconds and nanoseconds: 1250.5 becomes 1 s and 250500000 ns.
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
    // A broken connection delivers no more events and would otherwise pass for a window at rest.
    if (xcb_connection_has_error(c) != 0) {
        Fail("lost the X server");
    }
}

void Session::Handle(const xcb_generic_event_t* event, double at, bool afterGrab) {
    // The top bit only marks events sent by another client.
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
            // Outside a grab, new damage is always pending; during one, only damage drawn after
            // the picture was taken. Earlier damage is in the picture and moves its date instead.
            pendingDamage_ = pendingDamage_ || afterGrab || !inGrab_;
            if (inGrab_ && !afterGrab) {
                grabbedDamageMs_ = at;
            }
        }
    } else if (type == XCB_MAP_NOTIFY) {
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
        // Only the first ordinary top-level window is adopted; override-redirect windows such as
        // menus and tooltips are passed over.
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

void Session::Adopt(xcb_window_t window, double at) {
    xcb_connection_t* c = x_.Connection();
    window_ = window;
    mapMs_ = at;
    damage_ = xcb_generate_id(c);
    // Raw rectangles report each drawing without the damage having to be cleared in between.
    // Drawing done before this request goes unreported, which is why Settle grabs once without
    // waiting for damage.
    xcb_damage_create(c, damage_, window_, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window_), nullptr), &std::free);
    if (!geometry) {
        Fail("the window of " + program_ + " went away");
    }
    width_ = geometry->width;
    height_ = geometry->height;
    // Relative to the parent; for a child of the root window these are screen coordinates, as
    // PointAt and GrabScreen need.
    originX_ = geometry->x;
    originY_ = geometry->y;
}

}  // namespace xbench
