#include "shell/window_order.hpp"

#include <string_view>

#include <gdk/gdkx.h>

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
