// Ordering the application's own windows around a table: keeping the main
// window just behind a table window (after customising a table's HUD, or
// once the table simulator shows its table), and bringing one window to the
// front on its own. The shell carries the ordering out on the main thread;
// these calls never block their caller.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/shell.hpp"

namespace overlay {

// The label of the application's main window.
inline constexpr std::string_view main_window = "main";

// When the main window is ordered: once the window manager has had time to
// raise the table, and once more in case it raised the table again late.
struct BehindWaits {
    std::chrono::milliseconds first{150};
    std::chrono::milliseconds then{350};
};

// Puts the "main" window directly behind the desktop window numbered
// `window`, twice (after `waits.first`, then `waits.then` later), each time
// as a task on `shell`'s main thread; nothing for a negative number or
// without a shell. Returns at once: the waits run on a short thread of their
// own (logged when it cannot start, and then nothing is ordered).
void keep_the_main_window_behind(std::shared_ptr<runtime::Shell> shell, std::int64_t window, BehindWaits waits = {});

// Brings the window labelled `label` to the front on its own, as a task on
// `shell`'s main thread; nothing without a shell.
void focus_alone(const std::shared_ptr<runtime::Shell>& shell, std::string label);

}  // namespace overlay
