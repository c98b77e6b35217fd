// The settings and screen-name commands of the front-end, registered in the
// command table: each reads its arguments by their camelCase keys, looks the
// settings store up in the shared state and answers the command's compact
// JSON text as it stands.
#pragma once

#include "app/command_table.hpp"

namespace app {

// Adds "get_settings" (sync) and, async, "update_settings" (patch),
// "screen_name_suggestions" (site?), "add_screen_name" (name, ownAccount,
// site?), "remove_screen_name" (name, site?) and "answer_restored_account"
// (name, mine).
void add_settings_commands(CommandTable& table);

}  // namespace app
