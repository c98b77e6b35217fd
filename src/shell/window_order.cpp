#include "shell/window_order.hpp"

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
