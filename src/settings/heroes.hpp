// The names found as hero in the user's hand histories, offered as screen
// names and used to decide on which sites a typed name is the user's. Safe
// from any thread; takes no lock of its own (the hand data takes its own).
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "settings/hand_data.hpp"
#include "settings/settings.hpp"

namespace settings {

// The names recorded as hero under the site's hand-history folder (under
// every folder without a site), then, without a site or for Winamax, the
// Winamax account names not yet listed. Empty when the site's folder is not
// detected or not read. The error is a `failed` text: "Could not read the
// hands" or, with the database closed, "Could not read the hand history
// folder".
std::expected<std::vector<std::string>, std::string> heroes(HandData& data, const Settings& settings,
                                                            std::optional<sites::SiteId> site);

}  // namespace settings
