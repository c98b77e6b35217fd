// Site detection and the running poker clients as this computer answers
// them: the real `watcher::SiteLookups`, registered at start-up. Holds no state; safe
// from any thread.
#pragma once

#include <memory>

#include "runtime/shared_state.hpp"
#include "watcher/library_folders.hpp"

namespace app {

class MachineLookups : public watcher::SiteLookups {
public:
    std::vector<sites::SiteCheck> detect_all(const settings::Settings& settings) override;
    std::vector<sites::SiteId> running_now(const settings::Settings& settings) override;
    std::optional<sites::pokerstars::ClientInfo> pokerstars_client(const settings::Settings& settings) override;
};

// The lookups registered in the shared state, else this computer's.
std::shared_ptr<watcher::SiteLookups> site_lookups(const runtime::SharedState& state);

}  // namespace app
