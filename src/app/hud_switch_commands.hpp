// The switches of the HUD over live tables: on every site at once (the
// sidebar) and site by site (the Poker sites page).
#pragma once

#include "app/command_table.hpp"

namespace app {

// Adds "set_hud" {on} and "set_site_hud" {site, on, warned} (async); both
// answer the whole settings.
void add_hud_switch_commands(CommandTable& table);

}  // namespace app
