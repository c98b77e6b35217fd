/*
 * Filters detection results into (site, folder) pairs in their given order, without touching the
 * disk.
 */
#include "watcher/hand_history_folders.hpp"

#include <algorithm>

namespace watcher {

hands::library::SiteFolders hand_history_folders(std::vector<sites::SiteCheck> checks,
                                                 const settings::Settings& settings) {
    hands::library::SiteFolders folders;
    for (sites::SiteCheck& check : checks) {
        // The path test also guards the dereference below, which needs a path to be present.
        if (check.site == sites::SiteId::ggpoker || !check.hand_history_path ||
            std::ranges::find(settings.unread_sites, check.site) != settings.unread_sites.end())
            continue;
        // `checks` was taken by value, so its paths can be moved out.
        folders.emplace_back(check.site, std::filesystem::path(std::move(*check.hand_history_path)));
    }
    return folders;
}

}  // namespace watcher
