/*
 * Builds the Winamax check from the disk. The clients are listed first, because the prefixes they
 * lie in widen the search for the hand-history folder. That folder then gives the reported path
 * and is where tournament summaries are looked for; without one, both keep their defaults.
 */
#include "sites/winamax/detect.hpp"

#include "sites/folder_reads.hpp"
#include "sites/path_components.hpp"
#include "sites/winamax/accounts.hpp"
#include "sites/winamax/clients.hpp"
#include "sites/wine/prefixes.hpp"

namespace sites::winamax {

namespace {

// The chosen folder, else the first accounts folder, native then in a Wine
// prefix, where some account has a history folder.
std::optional<std::filesystem::path> hand_history_folder(const pokerstars::SearchRoots& roots,
                                                         const SiteLocations& chosen,
                                                         const std::vector<std::filesystem::path>& clients) {
    // A chosen folder wins even when it holds no history folder. One that is no longer there is
    // passed over, and the search goes on as if none had been chosen.
    if (chosen.hand_history && is_folder(*chosen.hand_history))
        return std::filesystem::path(*chosen.hand_history);
    auto accounts = accounts_folder(roots);
    if (accounts && !history_folders(*accounts).empty())
        return accounts;
    for (auto& folder : wine_accounts_folders(roots, clients))
        if (!history_folders(folder).empty())
            return folder;
    return std::nullopt;
}

}  // namespace

SiteCheck detect(const pokerstars::SearchRoots& roots, const SiteLocations& chosen) {
    auto clients = client_paths(roots, chosen);
    auto folder = hand_history_folder(roots, chosen, clients);
    SiteCheck check{.site = SiteId::winamax,
                    .status = ok_when(!clients.empty()),
                    .hand_history = ok_when(folder.has_value())};
    auto prefix = wine::first_prefix(clients);
    // The folder's own prefix is asked for only when the clients gave none, as when hand histories
    // remain but no client is found.
    if (!prefix && folder)
        prefix = wine::prefix_holding(*folder);
    if (prefix)
        check.wine_prefix = path_text(*prefix);
    if (folder) {
        check.hand_history_path = path_text(*folder);
        check.tournament_summaries = ok_when(has_tournament_summaries(*folder));
    }
    return check;
}

}  // namespace sites::winamax
