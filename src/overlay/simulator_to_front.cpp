/*
 * Passes a process to the installed shell once the shell, the number and the thread have been
 * checked.
 */
#include "overlay/simulator_to_front.hpp"

#include "runtime/shell.hpp"

namespace overlay::sim {

void bring_to_front(std::int32_t process) {
    auto shell = runtime::installed_shell();
    if (!shell || process < 0 || !shell->is_main_thread())
        return;
    shell->bring_process_forward(process);
}

}  // namespace overlay::sim
