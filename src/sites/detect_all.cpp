/*
 * Runs the three site detectors one after another over a single set of search roots and returns
 * their checks. The braced list is evaluated left to right and fixes the order of the result.
 */
#include "sites/detect_all.hpp"

#include "sites/partypoker/detect.hpp"
#include "sites/pokerstars/detect.hpp"
#include "sites/winamax/clients.hpp"
#include "sites/winamax/detect.hpp"

namespace sites {

// Returns a copy, so a site missing from the map reaches its detector as an empty SiteLocations.
SiteLocations chosen_for(const std::map<SiteId, SiteLocations>& chosen, SiteId site) {
    auto found = chosen.find(site);
    return found == chosen.end() ? SiteLocations{} : found->second;
}

std::vector<SiteCheck> detect_all(const std::map<SiteId, SiteLocations>& chosen,
                                  const pokerstars::LanguageTests& languages) {
    // One look for the Wine prefixes serves the three sites.
    const auto roots = pokerstars::SearchRoots::for_this_machine();
    return {
        pokerstars::detect(roots, chosen_for(chosen, SiteId::pokerstars), languages),
        winamax::detect(roots, chosen_for(chosen, SiteId::winamax)),
        partypoker::detect(roots, chosen_for(chosen, SiteId::partypoker)),
    };
}

}  // namespace sites
