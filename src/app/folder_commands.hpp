// The command that shows the application's log folder in the file manager.
#pragma once

#include "app/command_table.hpp"

namespace app {

// Adds "open_log_folder" (async, no arguments): creates the log folder when
// missing and opens it; answers null.
void add_folder_commands(CommandTable& table);

}  // namespace app
