/*
 * Builds the site check in steps: the clients, the hand-history folder, the Wine prefix, then the
 * language of the files in that folder. The folder is settled by falling back from the user's
 * choice to the client's settings and then to the default folder. The client list is read once and
 * handed to each step that needs it, so all of them judge the same clients.
 */
#include "sites/pokerstars/detect.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "sites/folder_reads.hpp"
#include "sites/path_components.hpp"
#include "sites/pokerstars/client_files.hpp"
#include "sites/pokerstars/clients.hpp"
#include "sites/wine/prefixes.hpp"

namespace sites::pokerstars {

namespace {

using Path = std::filesystem::path;

std::optional<Path> first_saved_hands_dir(const SearchRoots& roots, const std::vector<Path>& clients) {
    for (const auto& client : clients)
        if (auto folder = saved_hands_dir(roots, client))
            return folder;
    return std::nullopt;
}

// The folder the client's settings files point at: the first "To" answer when
// it exists, else the default folder, else that answer as it stands; no
// folder when every answer is "Off"; the default folder without answers.
std::optional<Path> folder_of_client(const SearchRoots& roots, const std::vector<Path>& clients) {
    auto answers = saving_setting(settings_files(roots, clients), wine_prefix(roots));
    // Only the first SavingTo counts. For the answers Off, To /a, To /b the folder is /a; when /a
    // does not exist the default folder is tried next, and /b is not looked at.
    auto to = std::ranges::find_if(answers, [](const Saving& answer) { return std::holds_alternative<SavingTo>(answer); });
    if (to != answers.end()) {
        const Path& folder = std::get<SavingTo>(*to).folder;
        if (is_folder(folder))
            return folder;
        // A folder that does not exist is still returned when there is no default folder, so the
        // caller can show where the client means to save.
        return first_saved_hands_dir(roots, clients).value_or(folder);
    }
    if (!answers.empty())
        return std::nullopt;
    return first_saved_hands_dir(roots, clients);
}

std::optional<Path> hand_history_folder(const SearchRoots& roots, const SiteLocations& chosen,
                                        const std::vector<Path>& clients) {
    // A chosen folder counts even when no client was found. One that no longer exists is ignored,
    // and the client's own settings decide instead.
    if (chosen.hand_history && is_folder(*chosen.hand_history))
        return Path(*chosen.hand_history);
    if (clients.empty())
        return std::nullopt;
    return folder_of_client(roots, clients);
}

}  // namespace

SiteCheck detect(const SearchRoots& roots, const SiteLocations& chosen, const LanguageTests& languages) {
    auto found = clients(roots, chosen);
    SiteCheck check{.site = SiteId::pokerstars, .status = ok_when(!found.empty())};
    auto folder = hand_history_folder(roots, chosen, found);
    // The clients' prefix comes first. The folder is the second source, as it may lie in a prefix
    // although no client was found in one.
    auto prefix = wine::first_prefix(found);
    if (!prefix && folder)
        prefix = wine::prefix_holding(*folder);
    if (prefix)
        check.wine_prefix = path_text(*prefix);
    // The prefix is recorded before this return, so it is reported without a hand-history folder
    // too. The fields set below then keep their initial values.
    if (!folder)
        return check;
    check.hand_history_path = path_text(*folder);
    check.other_language = newest_in_another_language(*folder, languages);
    check.hand_history = ok_when(!check.other_language);
    if (has_tournament_summaries(*folder)) {
        check.summaries_other_language = summaries_in_another_language(*folder, languages);
        check.tournament_summaries = ok_when(!check.summaries_other_language);
    }
    return check;
}

}  // namespace sites::pokerstars
