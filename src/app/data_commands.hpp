// The commands that tell the front-end about the stored data as a whole:
// why the database is not open, the change counter, the hands per site, and
// the number of hands with the size on disk.
#pragma once

#include "app/command_table.hpp"

namespace app {

// Adds "database_problem" (sync), "data_version", "hands_by_site" and
// "data_summary" (async), none with arguments.
void add_data_commands(CommandTable& table);

}  // namespace app
