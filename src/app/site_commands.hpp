// The commands behind the Poker sites page: detecting the sites, letting the
// user point at a client app or a hand-history folder that detection missed,
// and reading a site's hands again after its data was deleted.
#pragma once

#include "app/command_table.hpp"

namespace app {

// Adds "detect_sites", "locate_site", "locate_hand_history" and
// "read_site_again" (all async).
void add_site_commands(CommandTable& table);

}  // namespace app
