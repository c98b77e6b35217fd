// The desktop application's run: builds the shell (windows, the asset scheme,
// the command bridge), opens the window "main", runs the start-up step and the
// main loop, and ends the process with the exit status asked for. Implemented
// by the shell; called by main on the main thread.
#pragma once

#include "app/entry.hpp"

namespace app {

// Runs the application; does not return.
[[noreturn]] void run(const Entry& entry);

}  // namespace app
