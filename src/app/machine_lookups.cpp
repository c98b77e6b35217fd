/*
 * Answers the watcher's questions by passing the settings on to the site and overlay modules;
 * nothing is kept here between calls, so each one asks them anew.
 */
#include "app/machine_lookups.hpp"

#include "hands/pokerstars/language_tests.hpp"
#include "overlay/running_clients.hpp"
#include "sites/detect_all.hpp"
#include "sites/pokerstars/search_roots.hpp"

namespace app {

std::vector<sites::SiteCheck> MachineLookups::detect_all(const settings::Settings& settings) {
    return sites::detect_all(settings.sites, hands::pokerstars::language_tests());
}

std::vector<sites::SiteId> MachineLookups::running_now(const settings::Settings& settings) {
    return overlay::running_now(settings);
}

std::optional<sites::pokerstars::ClientInfo> MachineLookups::pokerstars_client(const settings::Settings& settings) {
    return sites::pokerstars::client_info(sites::pokerstars::SearchRoots::for_this_machine(),
                                          sites::chosen_for(settings.sites, sites::SiteId::pokerstars));
}

// Lookups registered in the shared state win; otherwise each call makes a new object, which loses
// nothing because MachineLookups has no fields. The result is therefore not null.
std::shared_ptr<watcher::SiteLookups> site_lookups(const runtime::SharedState& state) {
    if (auto registered = state.get<watcher::SiteLookups>())
        return registered;
    return std::make_shared<MachineLookups>();
}

}  // namespace app
