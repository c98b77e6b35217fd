/*
 * Recognises the client by app name or by the program a folder holds, and lists the clients found.
 * client_paths gathers from the application folders and then from the Wine prefixes; that joined
 * list is unsorted until found_and_chosen orders it.
 */
#include "sites/partypoker/clients.hpp"

#include <iterator>

#include "sites/client_apps.hpp"
#include "sites/folder_reads.hpp"
#include "sites/path_components.hpp"
#include "sites/wine/client_layouts.hpp"
#include "sites/wine/program.hpp"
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
    return check_app(path, is_client, "That is not the Party Poker client: choose the folder it is installed in");
}

std::vector<std::filesystem::path> client_paths(const pokerstars::SearchRoots& roots, const SiteLocations& chosen) {
    auto found = apps_in(roots.apps, is_client);
    for (const auto& prefix : roots.prefixes)
        std::ranges::move(wine::partypoker_clients(prefix), std::back_inserter(found));
    // check_client answers with a message when it refuses, so having no value means the chosen
    // path is accepted.
    return found_and_chosen(std::move(found), chosen.client,
                            [](const std::filesystem::path& path) { return !check_client(path); });
}

}  // namespace sites::partypoker
