// Ordering one top-level GTK window among the desktop's windows: directly
// behind another window given by its native number, or to the front on its
// own with the keyboard; and bringing another process's windows forward. On X11 the window manager is asked as the desktop
// conventions say (a restack request with the sibling, and an activation
// stamped with the server's time, which focus-stealing prevention accepts);
// other displays order nothing. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <gtk/gtk.h>

namespace shell {

// The window's number on the desktop (its X11 window), once it is realised;
// 0 before, and on other displays.
std::uint64_t native_number(GtkWindow* window);

// A managed window and the process that owns it, when it says.
struct ClientWindow {
    std::uint64_t window = 0;
    std::optional<std::int32_t> process;
};

// Of the window manager's `clients`, the windows of `process` to activate,
// in the order given; none when `active` is one of them.
std::vector<std::uint64_t> windows_to_activate(std::span<const ClientWindow> clients, std::uint64_t active,
                                               std::int32_t process);

// Puts `window` directly behind the window numbered `native` when `window`
// is shown and not minimised (at the bottom under a window manager that
// honours no sibling); nothing otherwise, nor when `native` names no window
// (any more). Whether a request was sent.
bool order_behind(GtkWindow* window, std::uint64_t native);

// Shows `window`, raises it and gives it the keyboard.
void focus_alone(GtkWindow* window);

// Brings the managed windows of the process numbered `process` (by their
// _NET_WM_PID) to the front, the last of them with the keyboard, unless one
// of them has the keyboard already. Whether activation was asked for:
// false also when the process has no managed window or no window manager
// keeps a list of its windows.
bool bring_process_forward(GdkDisplay* display, std::int32_t process);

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
