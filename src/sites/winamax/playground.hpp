// Whether the Winamax client's play-money "playground" mode is on: some
// account's "prefs.json" holds {"toggles": {"playground-mode": true}}. The
// overlay's status reports it. Reads the disk only; safe from any thread.
#pragma once

#include "sites/pokerstars/search_roots.hpp"
#include "sites/site_locations.hpp"

namespace sites::winamax {

// Whether an account folder of the accounts folder, or of the chosen
// hand-history folder, says the playground mode is on.
bool playground_mode(const pokerstars::SearchRoots& roots, const SiteLocations& chosen);

// playground_mode with this machine's roots.
bool playground_mode_here(const SiteLocations& chosen);

}  // namespace sites::winamax
