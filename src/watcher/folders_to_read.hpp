// The folders the watcher reads and watches, each tagged with its site: the
// detected hand-history folders of the sites that are read, with PokerStars'
// tournament-summary folder after its hand-history folder and Party Poker's
// folder replaced by the folders its saved hands are in. Looks at the disk
// anew at every call; holds no state.
#pragma once

#include "watcher/library_folders.hpp"
#include "watcher/services.hpp"

namespace watcher {

// The (site, folder) pairs in reading order.
Folders folders_to_read(const settings::Settings& settings, SiteLookups& lookups);

}  // namespace watcher
