/*
 * Builds the hand library's folder list from detection and settings, then drops the folders of
 * review sites whose client is open.
 */
#include "watcher/library_folders.hpp"

#include <algorithm>

#include "watcher/hand_history_folders.hpp"

namespace watcher {

hands::library::SiteFolders without_open_review_clients(hands::library::SiteFolders folders, SiteLookups& lookups,
                                                        const settings::Settings& settings) {
    for (sites::SiteId site : {sites::SiteId::partypoker, sites::SiteId::ggpoker}) {
        auto of_site = [site](const hands::library::SiteFolder& folder) { return folder.first == site; };
        if (std::ranges::none_of(folders, of_site))
            continue;
        const std::vector<sites::SiteId> running = lookups.running_now(settings);
        // When processes cannot be listed, running_now names every site, so the folders are
        // dropped as if the client were open.
        if (std::ranges::find(running, site) != running.end())
            std::erase_if(folders, of_site);
    }
    return folders;
}

// hand_history_folders already leaves GGPoker out, so on this path the client check can only drop
// Party Poker's folder.
hands::library::SiteFolders library_folders(const settings::Settings& settings, SiteLookups& lookups) {
    return without_open_review_clients(hand_history_folders(lookups.detect_all(settings), settings), lookups,
                                       settings);
}

}  // namespace watcher
