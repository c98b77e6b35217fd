// The shell's operation "menu:set": the main window's page hands the shell
// its menu bar (menus of items with texts and shortcuts, standard items and
// separators); choosing an item later sends the page "menu:chosen" {id}.
#pragma once

#include "app/command_table.hpp"

namespace app {

inline constexpr std::string_view set_menu_operation = "menu:set";

// Declares "menu:set" in `table`.
void add_menu_operation(CommandTable& table);

}  // namespace app
