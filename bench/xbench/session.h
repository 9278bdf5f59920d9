// One program on the screen: started, watched through DAMAGE until its window settles,
// and given input whose time to the last damage it brings is measured.
#pragma once

#include <sys/types.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "image.h"
#include "xserver.h"

namespace xbench {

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

class Session {
public:
    Session(XServer& x, const Launch& launch, const Timing& timing);
    ~Session() { Stop(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    pid_t Pid() const { return pid_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Waits for the window and for it to settle; the figures are from the exec.
    const StartUp& Settle();

    const Image& SettledPicture() const { return settled_; }
    // The damage rectangles the last measured input brought.
    int MeasuredDamages() const { return measuredDamages_; }
    // Prints each damage rectangle as it arrives, in window coordinates.
    void LogRects(bool on) { logRects_ = on; }
    const std::vector<std::pair<long, std::string>>& SettledMappings() const { return mappings_; }

    // Keyboard focus to the window, as a window manager gives it to a window the user
    // clicks; Qt repaints what an active window shows differently.
    void Focus();

    // Sends the input and returns the milliseconds from just before it to the last damage
    // it brought, or nothing when it brought none.
    std::optional<double> Measure(const std::function<void()>& input);

    // Waits until nothing has been drawn for the quiet period.
    void Quiet();

    // Moves the pointer to a point of the window and waits for what that repaints.
    void PointAt(int x, int y);
    void Park();
    void Click() { x_.Click(); }
    void Key(xcb_keysym_t keysym) { x_.Key(keysym); }

    Image Grab();

    // What the screen shows from the window's top-left corner, over width x height pixels:
    // the window and whatever popup lies over or below it.
    Image GrabScreen(int width, int height);

private:
    static Image ToImage(xcb_get_image_reply_t* reply, int width, int height);
    void Start(const Launch& launch);
    void Stop();
    void CheckAlive();
    void Sync();
    void DropEvents();
    // Handles whatever has arrived, waiting for it until the deadline at most.
    void Wait(double deadline);
    void Handle(const xcb_generic_event_t* event, double at, bool afterGrab);
    // The first top-level window mapped after the exec is the program's.
    void Adopt(xcb_window_t window, double at);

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

}  // namespace xbench
