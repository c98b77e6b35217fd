#include "shell/window_order.hpp"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>

#include <gdk/gdkx.h>
#include <xcb/xcb_ewmh.h>

#include "platform/x11_connection.hpp"

namespace shell {

std::uint64_t native_number(GtkWindow* window) {
    GdkWindow* own = gtk_widget_get_window(GTK_WIDGET(window));
    return own != nullptr && GDK_IS_X11_WINDOW(own) ? gdk_x11_window_get_xid(own) : 0;
}

bool order_behind(GtkWindow* window, std::uint64_t native) {
    GtkWidget* widget = GTK_WIDGET(window);
    GdkWindow* own = gtk_widget_get_window(widget);
    if (own == nullptr || !gtk_widget_get_visible(widget) || !gdk_window_is_visible(own) ||
        (gdk_window_get_state(own) & (GDK_WINDOW_STATE_ICONIFIED | GDK_WINDOW_STATE_WITHDRAWN)) != 0)
        return false;
    GdkDisplay* display = gdk_window_get_display(own);
    if (!GDK_IS_X11_DISPLAY(display) || native == 0 || native > 0xFFFFFFFFu || native == gdk_x11_window_get_xid(own))
        return false;
    // The other window belongs to another process and can be destroyed at
    // any moment, even between the two calls below. GDK's own handler ends
    // the application on the X error that follows, so the errors of these
    // requests are caught here and the ordering is simply not done.
    gdk_x11_display_error_trap_push(display);
    // A stand-in for the other window; none when it no longer exists.
    GdkWindow* other = gdk_x11_window_foreign_new_for_display(display, static_cast<Window>(native));
    if (other != nullptr) {
        // Directly where no window manager runs; through the manager's restack
        // request otherwise. A manager that honours no sibling (openbox) lowers
        // the window to the bottom instead, which still keeps it behind.
        gdk_window_restack(own, other, FALSE);
        g_object_unref(other);
    }
    const bool failed = gdk_x11_display_error_trap_pop(display) != 0;
    return other != nullptr && !failed;
}

namespace {

// Runs `act` with a stand-in for the window numbered `native`, which belongs
// to another process and may be gone at any moment: its X errors are caught
// here, as GDK's own handler would end the application.
template <typename Act>
void with_foreign_window(GtkWindow* window, std::uint64_t native, Act&& act) {
    GdkWindow* own = gtk_widget_get_window(GTK_WIDGET(window));
    if (own == nullptr || !GDK_IS_X11_WINDOW(own) || native == 0 || native > 0xFFFFFFFFu)
        return;
    GdkDisplay* display = gdk_window_get_display(own);
    gdk_x11_display_error_trap_push(display);
    if (GdkWindow* other = gdk_x11_window_foreign_new_for_display(display, static_cast<Window>(native))) {
        act(own, other);
        g_object_unref(other);
    }
    gdk_x11_display_error_trap_pop_ignored(display);
}

}  // namespace

void keep_in_front_of(GtkWindow* window, std::uint64_t native) {
    with_foreign_window(window, native, [](GdkWindow* own, GdkWindow* other) { gdk_window_set_transient_for(own, other); });
}

bool window_manager_runs(GtkWindow* window) {
    GdkScreen* screen = gtk_widget_get_screen(GTK_WIDGET(window));
    return screen != nullptr && GDK_IS_X11_SCREEN(screen) &&
           std::string_view(gdk_x11_screen_get_window_manager_name(screen)) != "unknown";
}

void order_in_front_of(GtkWindow* window, std::uint64_t native) {
    with_foreign_window(window, native, [](GdkWindow* own, GdkWindow* other) { gdk_window_restack(own, other, TRUE); });
}

std::vector<std::uint64_t> windows_to_activate(std::span<const ClientWindow> clients, std::uint64_t active,
                                               std::int32_t process) {
    std::vector<std::uint64_t> own;
    for (const ClientWindow& client : clients)
        if (client.process == process)
            own.push_back(client.window);
    if (std::ranges::find(own, active) != own.end())
        return {};
    return own;
}

namespace {

// The window manager's clients with their processes, and the active window;
// nothing without a window manager that lists its clients.
struct Clients {
    std::vector<ClientWindow> windows;
    std::uint64_t active = 0;
};

std::optional<Clients> read_clients(platform::X11Connection& own) {
    xcb_ewmh_connection_t* ewmh = &own.ewmh;
    xcb_ewmh_get_windows_reply_t list;
    if (xcb_ewmh_get_client_list_reply(ewmh, xcb_ewmh_get_client_list(ewmh, own.screen), &list, nullptr) == 0)
        return std::nullopt;
    Clients clients;
    // All the questions first, then the answers: one round trip.
    std::vector<xcb_get_property_cookie_t> asked;
    for (std::uint32_t i = 0; i < list.windows_len; ++i)
        asked.push_back(xcb_ewmh_get_wm_pid(ewmh, list.windows[i]));
    for (std::uint32_t i = 0; i < list.windows_len; ++i) {
        std::uint32_t pid = 0;
        ClientWindow client{list.windows[i], std::nullopt};
        // A window gone meanwhile answers an error, read as no process.
        if (xcb_ewmh_get_wm_pid_reply(ewmh, asked[i], &pid, nullptr) != 0 && pid > 0 && pid <= 0x7FFFFFFFu)
            client.process = static_cast<std::int32_t>(pid);
        clients.windows.push_back(client);
    }
    xcb_ewmh_get_windows_reply_wipe(&list);
    xcb_window_t active = 0;
    if (xcb_ewmh_get_active_window_reply(ewmh, xcb_ewmh_get_active_window(ewmh, own.screen), &active, nullptr) != 0)
        clients.active = active;
    return clients;
}

// The server's time now, for an activation that focus-stealing prevention
// accepts: the stamp of a property change on a small window of our own, which
// listens for it. (GDK's own helper waits without end on a window that does
// not listen, such as the root window.) XCB_CURRENT_TIME when no answer comes
// within a second.
xcb_timestamp_t server_time(platform::X11Connection& own) {
    xcb_connection_t* c = own.connection;
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, 0, window, own.root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_EVENT_MASK, &mask);
    xcb_change_property(c, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(c);
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (time == XCB_CURRENT_TIME && xcb_connection_has_error(c) == 0) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY) {
                auto* changed = reinterpret_cast<xcb_property_notify_event_t*>(event);
                if (changed->window == window)
                    time = changed->time;
            }
            std::free(event);
            continue;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd readable{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&readable, 1, static_cast<int>(left.count()));
    }
    xcb_destroy_window(c, window);
    return time;
}

}  // namespace

bool bring_process_forward(GdkDisplay* display, std::int32_t process) {
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display) || process <= 0)
        return false;
    auto connection = platform::X11Connection::open(gdk_display_get_name(display));
    if (!connection)
        return false;
    platform::X11Connection& own = *connection;
    auto clients = read_clients(own);
    if (!clients)
        return false;
    const std::vector<std::uint64_t> windows = windows_to_activate(clients->windows, clients->active, process);
    if (windows.empty())
        return false;
    const xcb_timestamp_t now = server_time(own);
    // Activation requests (_NET_ACTIVE_WINDOW) as an application sends them;
    // the last one asked keeps the keyboard.
    for (std::uint64_t window : windows)
        xcb_ewmh_request_change_active_window(&own.ewmh, own.screen, static_cast<xcb_window_t>(window),
                                              XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL, now,
                                              static_cast<xcb_window_t>(clients->active));
    // Sent before the connection closes.
    std::free(xcb_get_input_focus_reply(own.connection, xcb_get_input_focus(own.connection), nullptr));
    return xcb_connection_has_error(own.connection) == 0;
}

void focus_alone(GtkWindow* window) {
    GtkWidget* widget = GTK_WIDGET(window);
    gtk_widget_show(widget);
    GdkWindow* own = gtk_widget_get_window(widget);
    if (own != nullptr && GDK_IS_X11_WINDOW(own))
        gtk_window_present_with_time(window, gdk_x11_get_server_time(own));
    else
        gtk_window_present(window);
}

}  // namespace shell
