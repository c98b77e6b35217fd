// The application's whole command table: every module's commands, added by
// that module's own registration function.
#pragma once

#include <memory>

#include "app/command_table.hpp"

namespace app {

// A new table holding every command of the application.
std::shared_ptr<CommandTable> all_commands();

}  // namespace app
