#include "app/machine_lookups.hpp"

#include "hands/pokerstars/language_tests.hpp"
#include "overlay/running_clients.hpp"
#include "sites/detect_all.hpp"

namespace app {

std::vector<sites::SiteCheck> MachineLookups::detect_all(const settings::Settings& settings) {
    return sites::detect_all(settings.sites, hands::pokerstars::language_tests());
}

std::vector<sites::SiteId> MachineLookups::running_now(const settings::Settings& settings) {
    return overlay::running_now(settings);
}

std::shared_ptr<watcher::SiteLookups> site_lookups(const runtime::SharedState& state) {
    if (auto registered = state.get<watcher::SiteLookups>())
        return registered;
    return std::make_shared<MachineLookups>();
}

}  // namespace app
