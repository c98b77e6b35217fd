/*
 * Gathers the account folders from the native, Wine and chosen places, then reads each one's
 * preferences until one says the mode is on. A single account is enough, and an account whose file
 * cannot be used counts as off without stopping the search.
 */
#include "sites/winamax/playground.hpp"

#include <algorithm>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "json/json.hpp"
#include "sites/folder_reads.hpp"
#include "sites/path_components.hpp"
#include "sites/winamax/accounts.hpp"
#include "sites/winamax/clients.hpp"
#include "text/text.hpp"

namespace sites::winamax {

namespace {

using Path = std::filesystem::path;

// The account folders whose preferences are read: those of the accounts
// folder and, for a chosen folder, that folder (or the account whose
// "history" it is) and its own sub-folders; sorted, each once.
std::vector<Path> candidates(const pokerstars::SearchRoots& roots, const SiteLocations& chosen) {
    std::vector<Path> folders;
    if (auto accounts = accounts_folder(roots))
        folders = account_folders(*accounts);
    // With no clients passed, only the prefixes of the roots are searched, not one known solely
    // through a chosen client.
    for (const auto& accounts : wine_accounts_folders(roots, {}))
        std::ranges::move(account_folders(accounts), std::back_inserter(folders));
    if (chosen.hand_history && is_folder(*chosen.hand_history)) {
        std::optional<Path> folder = cleaned(*chosen.hand_history);
        if (last_name(*folder) == "history")
            folder = parent_of(*folder);
        if (folder) {
            // The folder may be one account or the parent of several, so both it and its
            // sub-folders are listed. Choosing "/a/bob/history" gives "/a/bob" and the folders in
            // it.
            folders.push_back(*folder);
            std::ranges::move(account_folders(*folder), std::back_inserter(folders));
        }
    }
    // unique drops only neighbouring repeats, so the sort must come first. Repeats arise when the
    // user chose the accounts folder that was also found above.
    sort_paths(folders);
    auto repeated = std::ranges::unique(folders, same_path);
    folders.erase(repeated.begin(), repeated.end());
    return folders;
}

bool says_playground(const Path& account) {
    auto bytes = read_bytes(account / "prefs.json");
    if (!bytes || !text::is_valid_utf8(*bytes))
        return false;
    // A key given twice does not spoil the file: the last one counts.
    auto prefs = json::parse(*bytes, json::Duplicates::keep_last);
    if (!prefs || !prefs->is_object())
        return false;
    auto toggles = prefs->find("toggles");
    if (toggles == prefs->end() || !toggles->is_object())
        return false;
    auto playground = toggles->find("playground-mode");
    // The type is tested before get, which throws on a value that is not a boolean; the text
    // "true" or the number 1 therefore reads as off.
    return playground != toggles->end() && playground->is_boolean() && playground->get<bool>();
}

}  // namespace

bool playground_mode(const pokerstars::SearchRoots& roots, const SiteLocations& chosen) {
    return std::ranges::any_of(candidates(roots, chosen), says_playground);
}

bool playground_mode_here(const SiteLocations& chosen) {
    return playground_mode(roots_for_this_machine(), chosen);
}

}  // namespace sites::winamax
