// One connection of its own to the X server, with the EWMH atoms interned:
// used by one thread only, and an X error on it is only a reply, never the
// end of the application (xcb, unlike Xlib, has no fatal error handler).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

namespace platform {

template <typename T>
struct FreeReply {
    void operator()(T* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply<T>>;

class X11Connection {
public:
    // Null when the display (null: $DISPLAY) cannot be opened or its
    // atoms cannot be interned.
    static std::unique_ptr<X11Connection> open(const char* display) {
        int screen_number = 0;
        xcb_connection_t* connection = xcb_connect(display, &screen_number);
        if (!connection || xcb_connection_has_error(connection)) {
            if (connection)
                xcb_disconnect(connection);
            return nullptr;
        }
        auto opened = std::unique_ptr<X11Connection>(new X11Connection(connection));
        auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screen_number && screens.rem; ++i)
            xcb_screen_next(&screens);
        if (!screens.rem)
            return nullptr;
        opened->screen = screen_number;
        opened->root = screens.data->root;
        xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(connection, &opened->ewmh);
        if (!xcb_ewmh_init_atoms_replies(&opened->ewmh, cookies, nullptr))
            return nullptr;
        opened->has_ewmh = true;
        return opened;
    }

    ~X11Connection() {
        if (has_ewmh)
            xcb_ewmh_connection_wipe(&ewmh);
        xcb_disconnect(connection);
    }

    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    xcb_get_property_cookie_t property(xcb_window_t window, xcb_atom_t atom, xcb_atom_t type, std::uint32_t longs) {
        return xcb_get_property(connection, 0, window, atom, type, 0, longs);
    }

    Reply<xcb_get_property_reply_t> reply(xcb_get_property_cookie_t cookie) {
        return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(connection, cookie, nullptr));
    }

    xcb_connection_t* connection;
    xcb_ewmh_connection_t ewmh{};
    bool has_ewmh = false;
    int screen = 0;  // the display's default screen
    xcb_window_t root = 0;

private:
    explicit X11Connection(xcb_connection_t* c) : connection(c) {}
};

}  // namespace platform
