// The command through which the web front-end writes its own errors and
// warnings into the application's log.
#pragma once

#include "app/command_table.hpp"

namespace app {

// Adds "log_from_frontend" (sync): arguments level ("error" or "warning"),
// what and detail, read in that order; answers null.
void add_log_commands(CommandTable& table);

}  // namespace app
