// Site detection and the running poker clients as this computer answers
// them: the real `SiteLookups`, registered at start-up. Holds no state; safe
// from any thread.
#pragma once

#include <memory>

#include "app/library_folders.hpp"
#include "app/shared_state.hpp"

namespace app {

class MachineLookups : public SiteLookups {
public:
    std::vector<sites::SiteCheck> detect_all(const settings::Settings& settings) override;
    std::vector<sites::SiteId> running_now(const settings::Settings& settings) override;
};

// The lookups registered in the shared state, else this computer's.
std::shared_ptr<SiteLookups> site_lookups(const SharedState& state);

}  // namespace app
