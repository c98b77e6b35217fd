#include "sites/winamax/detect.hpp"

#include "sites/folder_reads.hpp"
#include "sites/path_components.hpp"
#include "sites/winamax/accounts.hpp"
#include "sites/winamax/clients.hpp"

namespace sites::winamax {

namespace {

std::optional<std::filesystem::path> hand_history_folder(const pokerstars::SearchRoots& roots,
                                                         const SiteLocations& chosen) {
    if (chosen.hand_history && is_folder(*chosen.hand_history))
        return std::filesystem::path(*chosen.hand_history);
    auto accounts = accounts_folder(roots);
    if (accounts && !history_folders(*accounts).empty())
        return accounts;
    return std::nullopt;
}

}  // namespace

SiteCheck detect(const pokerstars::SearchRoots& roots, const SiteLocations& chosen) {
    auto folder = hand_history_folder(roots, chosen);
    SiteCheck check{.site = SiteId::winamax,
                    .status = ok_when(!client_paths(roots, chosen).empty()),
                    .hand_history = ok_when(folder.has_value())};
    if (folder) {
        check.hand_history_path = path_text(*folder);
        check.tournament_summaries = ok_when(has_tournament_summaries(*folder));
    }
    return check;
}

}  // namespace sites::winamax
