// Detecting PokerStars: whether its client app is here, which folder it saves
// hand histories into (the folder the user chose, else what the client's
// settings files say, else its default folder), whether tournament summaries
// are there, and whether either is written in a language the readers do not
// read (as the readers judge it). Reads the disk only, keeps no state; safe
// from any thread.
#pragma once

#include "sites/pokerstars/search_roots.hpp"
#include "sites/pokerstars/summaries.hpp"
#include "sites/site_check.hpp"
#include "sites/site_locations.hpp"

namespace sites::pokerstars {

// The PokerStars check, from the roots and the places the user chose.
SiteCheck detect(const SearchRoots& roots, const SiteLocations& chosen, const LanguageTests& languages);

}  // namespace sites::pokerstars
