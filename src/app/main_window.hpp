// How the application's main window is made. Pure function, any thread.
#pragma once

#include "runtime/window_options.hpp"

namespace app {

// The window "main", created at start-up: 1280 x 800, at least 1180 x 600,
// title "Tarsk HUD" hidden in the title bar, files dropped on it reported.
runtime::WindowOptions main_window_options();

}  // namespace app
