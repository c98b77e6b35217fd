// The application's answer to the events of the shell's main loop: the
// window "main" carries the application's lifetime (closing it ends the
// application even while other windows are open), and the exit flushes the
// log before the process ends. Main thread only.
#pragma once

#include <string>
#include <variant>

#include "runtime/shared_state.hpp"

namespace app {

struct WindowDestroyed {
    std::string label;
};

struct WindowFocusChanged {
    std::string label;
    bool focused = false;
};

// The last event of the loop.
struct Exiting {};

using RunEvent = std::variant<WindowDestroyed, WindowFocusChanged, Exiting>;

// Handles one event of the running loop.
void on_run_event(runtime::SharedState& state, const RunEvent& event);

}  // namespace app
