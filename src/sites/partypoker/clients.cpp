#include "sites/partypoker/clients.hpp"

#include "sites/client_apps.hpp"
#include "sites/folder_reads.hpp"
#include "sites/wine/program.hpp"
#include "sites/path_components.hpp"
#include "text/text.hpp"

namespace sites::partypoker {

std::string name_of(const std::filesystem::path& path) {
    return text::lower(name_text(path));
}

bool is_client(const std::filesystem::path& path) {
    return is_app_named(path, "partypoker", 10, true) ||
           (is_folder(path) && wine::holds_program_named(path, {"partypoker", "partygaming"}));
}

std::optional<std::string> check_client(const std::filesystem::path& path) {
    return check_app(path, is_client, "That is not the Party Poker app: choose PartyPoker.es Online Poker.app itself");
}

std::vector<std::filesystem::path> client_paths(const pokerstars::SearchRoots& roots, const SiteLocations& chosen) {
    return found_and_chosen(apps_in(roots.apps, is_client), chosen.client,
                            [](const std::filesystem::path& path) { return !check_client(path); });
}

}  // namespace sites::partypoker
