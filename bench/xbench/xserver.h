// The connection to the X server named by DISPLAY: its root window, the DAMAGE events
// and synthetic input through XTEST.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

namespace xbench {

class XServer {
public:
    XServer();
    ~XServer() { xcb_disconnect(connection_); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    xcb_connection_t* Connection() const { return connection_; }
    xcb_window_t Root() const { return root_; }
    std::uint8_t DamageEvent() const { return damageEvent_; }

    xcb_keycode_t Keycode(xcb_keysym_t keysym) const;

    void MovePointer(int x, int y);
    void Click();
    void Key(xcb_keysym_t keysym);

private:
    void Fake(std::uint8_t type, std::uint8_t detail);

    // Grabs are read as 32-bit little-endian pixels of depth 24; any other screen is refused
    // rather than compared wrongly.
    static void CheckPixelFormat(const xcb_setup_t* setup, std::uint8_t depth);

    void ReadKeyboardMap(const xcb_setup_t* setup);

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

}  // namespace xbench
