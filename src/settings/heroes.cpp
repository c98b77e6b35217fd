/*
 * Gathers hero names from the database when it is open and from the in-memory library otherwise,
 * then adds the Winamax account names. The database is narrowed by the site's folder, the library
 * by the site itself.
 */
#include "settings/heroes.hpp"

#include <algorithm>

#include "settings/log_target.hpp"
#include "support/failed.hpp"

namespace settings {

namespace {

std::optional<std::string> folder_of(const std::vector<std::pair<sites::SiteId, std::string>>& folders,
                                     sites::SiteId site) {
    for (const auto& [each, folder] : folders)
        if (each == site)
            return folder;
    return std::nullopt;
}

}  // namespace

std::expected<std::vector<std::string>, std::string> heroes(HandData& data, const Settings& settings,
                                                            std::optional<sites::SiteId> site) {
    auto folders = data.hand_history_folders(settings);
    std::optional<std::string> folder;
    if (site) {
        folder = folder_of(folders, *site);
        // This must stop here: an empty folder passed on would ask the database for the heroes of
        // all files.
        if (!folder)
            return std::vector<std::string>{};
    }

    std::vector<std::string> names;
    if (auto stored = data.database_heroes(folder)) {
        // A step that fails in an open database ends the call; the library stands in only for a
        // closed one.
        if (!*stored)
            return std::unexpected(support::failed("Could not read the hands", stored->error(), log_target));
        names = std::move(**stored);
    } else {
        auto in_library = data.library_heroes(settings, site);
        if (!in_library)
            return std::unexpected(
                support::failed("Could not read the hand history folder", in_library.error(), log_target));
        names = std::move(*in_library);
    }

    if (!site || *site == sites::SiteId::winamax) {
        if (auto winamax = folder_of(folders, sites::SiteId::winamax)) {
            // Each name is compared with the growing list, so repeats among the account names are
            // dropped too, and the names found as hero keep their places in front.
            for (std::string& name : data.winamax_account_names(*winamax))
                if (std::ranges::find(names, name) == names.end())
                    names.push_back(std::move(name));
        }
    }
    return names;
}

}  // namespace settings
