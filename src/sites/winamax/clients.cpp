/*
 * Lists the Winamax clients by joining three sources: the application folders, the Wine prefixes
 * and the user's own choice. is_client is the test behind both the search of the application
 * folders and check_client, which in turn decides whether the chosen path may join the list.
 */
#include "sites/winamax/clients.hpp"

#include <iterator>

#include "sites/client_apps.hpp"
#include "sites/folder_reads.hpp"
#include "sites/wine/client_layouts.hpp"
#include "sites/wine/program.hpp"

namespace sites::winamax {

SearchRoots roots_for_this_machine() {
    return SearchRoots::for_this_machine();
}

bool is_client(const std::filesystem::path& path) {
    return is_app_named(path, "winamax", 7, true) ||
           (is_folder(path) && wine::holds_program_named(path, {"winamax"}));
}

std::optional<std::string> check_client(const std::filesystem::path& path) {
    return check_app(path, is_client, "That is not the Winamax client: choose the folder that holds Winamax Poker.exe");
}

std::vector<std::filesystem::path> client_paths(const SearchRoots& roots, const SiteLocations& chosen) {
    auto found = apps_in(roots.apps, is_client);
    for (const auto& prefix : roots.prefixes)
        std::ranges::move(wine::winamax_clients(prefix), std::back_inserter(found));
    // check_client returns the reason for a refusal, so an empty result means the path is
    // accepted; hence the negation.
    return found_and_chosen(std::move(found), chosen.client,
                            [](const std::filesystem::path& path) { return !check_client(path); });
}

}  // namespace sites::winamax
