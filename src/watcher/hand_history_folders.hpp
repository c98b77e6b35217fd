// Which hand-history folders the application reads, from what site
// detection found: every site's found folder except GGPoker's, whose hand
// histories are never read from a folder, and those of the sites the user
// set aside. Pure function, safe from any thread.
#pragma once

#include <vector>

#include "hands/library/library.hpp"
#include "settings/settings.hpp"
#include "sites/site_check.hpp"

namespace watcher {

// The (site, folder) of each check in order whose hand-history folder was
// found, whatever the folder's status, leaving out GGPoker and the sites in
// the settings' unread sites.
hands::library::SiteFolders hand_history_folders(std::vector<sites::SiteCheck> checks,
                                                 const settings::Settings& settings);

}  // namespace watcher
