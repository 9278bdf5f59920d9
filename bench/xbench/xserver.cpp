/*
 * Connects to the X server, refuses a server or screen the bench cannot use, and sends pointer,
 * click and key input through XTEST. The constructor makes the checks in order and keeps a copy of
 * the keyboard map, which Key later searches without asking the server again. Fake only queues a
 * request; the public input methods flush after their last one, so a press and its release leave
 * together.
 */
#include "xserver.h"

#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "basics.h"

namespace xbench {

XServer::XServer() {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_) != 0) {
        Fail("cannot connect to the X server (is DISPLAY set?)");
    }
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    // The iterator starts at screen 0, so a DISPLAY ending in .1 takes one step to reach its root.
    for (int k = 0; k < screenNumber; ++k) {
        xcb_screen_next(&screens);
    }
    root_ = screens.data->root;
    CheckPixelFormat(setup, screens.data->root_depth);

    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (damage == nullptr || damage->present == 0) {
        Fail("the X server has no DAMAGE extension");
    }
    // The server assigns extension event numbers at run time, so the code to compare events with
    // is its base plus the DAMAGE offset.
    damageEvent_ = static_cast<std::uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
    // DAMAGE expects the version exchange before its other requests. Waiting for the reply
    // completes it; the contents are not used.
    std::free(xcb_damage_query_version_reply(connection_,
                                             xcb_damage_query_version(connection_, 1, 1), nullptr));
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection_, &xcb_test_id);
    if (xtest == nullptr || xtest->present == 0) {
        Fail("the X server has no XTEST extension");
    }
    ReadKeyboardMap(setup);

    // Every top-level window's map and size reach us as events of the root window.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
}

// The map is one flat row of keysyms per keycode, so dividing the index by the row length gives
// the key. With a minimum of 8 and 7 keysyms per keycode, index 100 gives 8 + 14 = 22. The column
// is dropped: a keysym found only in a shifted column yields its key without the modifier.
xcb_keycode_t XServer::Keycode(xcb_keysym_t keysym) const {
    for (std::size_t k = 0; k < keysyms_.size(); ++k) {
        if (keysyms_[k] == keysym) {
            return static_cast<xcb_keycode_t>(minKeycode_ +
                                              static_cast<int>(k) / keysymsPerKeycode_);
        }
    }
    Fail("no key for keysym " + std::to_string(keysym));
}

void XServer::MovePointer(int x, int y) {
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                        static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
    xcb_flush(connection_);
}

void XServer::Click() {
    Fake(XCB_BUTTON_PRESS, 1);
    Fake(XCB_BUTTON_RELEASE, 1);
    xcb_flush(connection_);
}

void XServer::Key(xcb_keysym_t keysym) {
    // Looked up before anything is queued, so an unknown keysym leaves no key held down.
    const xcb_keycode_t code = Keycode(keysym);
    Fake(XCB_KEY_PRESS, code);
    Fake(XCB_KEY_RELEASE, code);
    xcb_flush(connection_);
}

void XServer::Fake(std::uint8_t type, std::uint8_t detail) {
    xcb_test_fake_input(connection_, type, detail, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

void XServer::CheckPixelFormat(const xcb_setup_t* setup, std::uint8_t depth) {
    if (depth != 24 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
        Fail("the screen must be 24 bits deep and little-endian (Xvfb -screen 0 WxHx24)");
    }
    xcb_format_iterator_t formats = xcb_setup_pixmap_formats_iterator(setup);
    for (; formats.rem > 0; xcb_format_next(&formats)) {
        // Depth 24 may also be packed into 3 bytes a pixel, which would shift every pixel after
        // the first.
        if (formats.data->depth == 24 && formats.data->bits_per_pixel != 32) {
            Fail("depth 24 must be stored in 32 bits a pixel");
        }
    }
}

void XServer::ReadKeyboardMap(const xcb_setup_t* setup) {
    minKeycode_ = setup->min_keycode;
    // Both ends count: keycodes 8 to 255 make 248, which still fits the byte the request takes.
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
        xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, count), nullptr),
        &std::free);
    if (!map) {
        Fail("cannot read the keyboard map");
    }
    keysymsPerKeycode_ = map->keysyms_per_keycode;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(map.get());
    // Copied because the reply that owns the keysyms is freed on return.
    keysyms_.assign(keysyms, keysyms + xcb_get_keyboard_mapping_keysyms_length(map.get()));
}

}  // namespace xbench
