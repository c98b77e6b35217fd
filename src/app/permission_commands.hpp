// The commands about the operating-system permission the HUD needs to follow
// the poker clients' windows. On X11 every client can read the window list,
// so the permission is always held and asking for it opens nothing.
#pragma once

#include "app/command_table.hpp"

namespace app {

// Adds "check_permissions" and "request_permission" {id} (both sync).
void add_permission_commands(CommandTable& table);

}  // namespace app
