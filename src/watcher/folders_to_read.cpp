/*
 * Runs site detection, filters it through hand_history_folders and expands what remains in the
 * same order, so one site can appear several times.
 */
#include "watcher/folders_to_read.hpp"

#include "sites/partypoker/folders.hpp"
#include "sites/pokerstars/summaries.hpp"
#include "watcher/hand_history_folders.hpp"

namespace watcher {

Folders folders_to_read(const settings::Settings& settings, SiteLookups& lookups) {
    Folders folders;
    for (auto& [site, folder] : hand_history_folders(lookups.detect_all(settings), settings)) {
        switch (site) {
        case sites::SiteId::pokerstars:
            // Copied, not moved, because the summary lookup below still needs the path.
            folders.emplace_back(site, folder);
            if (auto summaries = sites::pokerstars::tournament_summary_folder(folder))
                folders.emplace_back(site, std::move(*summaries));
            break;
        // The detected folder itself is not added, so without saved-hands folders this site
        // contributes nothing.
        case sites::SiteId::partypoker:
            for (auto& saved : sites::partypoker::saved_hands_folders(folder))
                folders.emplace_back(site, std::move(saved));
            break;
        default:
            folders.emplace_back(site, std::move(folder));
        }
    }
    return folders;
}

}  // namespace watcher
