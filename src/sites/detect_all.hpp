// Detecting every site whose hand histories are read from folders:
// PokerStars, Winamax and Party Poker, in that order, each from this
// machine's search roots and the places the user chose. GGPoker gets no
// check. Reads the disk anew at each call; safe from any thread (Party
// Poker's folder found last is the only shared state, behind its own mutex).
// Whether PokerStars files are in another language is the readers' call,
// handed in as `languages` (hands::pokerstars::language_tests).
#pragma once

#include <map>
#include <vector>

#include "sites/pokerstars/summaries.hpp"
#include "sites/site_check.hpp"
#include "sites/site_id.hpp"
#include "sites/site_locations.hpp"

namespace sites {

// The checks of PokerStars, Winamax and Party Poker, in that order; a site
// without an entry in `chosen` counts as having nothing chosen.
std::vector<SiteCheck> detect_all(const std::map<SiteId, SiteLocations>& chosen,
                                  const pokerstars::LanguageTests& languages);

// The places chosen for `site`, or nothing chosen when the map has no entry.
SiteLocations chosen_for(const std::map<SiteId, SiteLocations>& chosen, SiteId site);

}  // namespace sites
