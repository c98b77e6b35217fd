/*
 * Hands the window number to the installed shell, if there is one.
 */
#include "overlay/sim/bring_to_front.hpp"

#include "runtime/shell.hpp"

namespace overlay::sim {

void bring_to_front(std::uint64_t window) {
    if (auto shell = runtime::installed_shell())
        shell->activate_native(window);
}

}  // namespace overlay::sim
