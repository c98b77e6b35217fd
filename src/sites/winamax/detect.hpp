// Detecting Winamax: whether its client app is here, the folder its hand
// histories are in (the folder the user chose, else the accounts folder when
// some account has a history folder, the Windows client's in a Wine prefix
// after the native one) and whether tournament summaries are
// there. Reads the disk only, keeps no state; safe from any thread.
#pragma once

#include "sites/pokerstars/search_roots.hpp"
#include "sites/site_check.hpp"
#include "sites/site_locations.hpp"

namespace sites::winamax {

// The Winamax check, from the roots and the places the user chose.
SiteCheck detect(const pokerstars::SearchRoots& roots, const SiteLocations& chosen);

}  // namespace sites::winamax
