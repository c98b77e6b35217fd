// Ordering one top-level GTK window among the desktop's windows: directly
// behind another window given by its native number, or to the front on its
// own with the keyboard. On X11 the window manager is asked as the desktop
// conventions say (a restack request with the sibling, and an activation
// stamped with the server's time, which focus-stealing prevention accepts);
// other displays order nothing. Main thread only.
#pragma once

#include <cstdint>

#include <gtk/gtk.h>

namespace shell {

// The window's number on the desktop (its X11 window), once it is realised;
// 0 before, and on other displays.
std::uint64_t native_number(GtkWindow* window);

// Puts `window` directly behind the window numbered `native` when `window`
// is shown and not minimised (at the bottom under a window manager that
// honours no sibling); nothing otherwise, nor when `native` names no window
// (any more). Whether a request was sent.
bool order_behind(GtkWindow* window, std::uint64_t native);

// Shows `window`, raises it and gives it the keyboard.
void focus_alone(GtkWindow* window);

// Marks `window` as belonging to the window numbered `native` (transient for
// it), so that a window manager keeps it directly in front of that window:
// raised with it, and behind whatever comes in front of it. Set before the
// window is mapped, the manager also maps it there. Nothing on other displays.
void keep_in_front_of(GtkWindow* window, std::uint64_t native);

// Whether a window manager runs on the window's screen.
bool window_manager_runs(GtkWindow* window);

// Puts `window` directly in front of the window numbered `native` where no
// window manager runs (both are then children of the root); nothing when
// `native` names no window (any more).
void order_in_front_of(GtkWindow* window, std::uint64_t native);

}  // namespace shell
