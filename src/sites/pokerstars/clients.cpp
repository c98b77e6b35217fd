/*
 * Gathers client folders from the application folders and the Wine prefixes and joins the user's
 * chosen one to them. is_client is the test behind both the application folder scan and
 * check_client, and check_client in turn decides whether the chosen path may join the list.
 */
#include "sites/pokerstars/clients.hpp"

#include <iterator>

#include "sites/client_apps.hpp"
#include "sites/folder_reads.hpp"
#include "sites/wine/client_layouts.hpp"
#include "sites/wine/program.hpp"

namespace sites::pokerstars {

namespace {

constexpr std::string_view refusal = "That is not the PokerStars client: choose the folder that holds PokerStars.exe";

}  // namespace

bool is_client(const std::filesystem::path& path) {
    return is_app_named(path, "PokerStars", 10, false) ||
           (is_folder(path) && wine::holds_program_named(path, {"pokerstars"}));
}

std::optional<std::string> check_client(const std::filesystem::path& path) {
    return check_app(path, is_client, refusal);
}

std::vector<std::filesystem::path> installed_clients(const SearchRoots& roots) {
    auto found = apps_in(roots.apps, is_client);
    for (const auto& prefix : roots.prefixes)
        std::ranges::move(wine::pokerstars_clients(prefix), std::back_inserter(found));
    return found;
}

std::vector<std::filesystem::path> clients(const SearchRoots& roots, const SiteLocations& chosen) {
    // check_client returns the reason for a refusal, so an empty result means accepted and the
    // negation turns it into a yes.
    return found_and_chosen(installed_clients(roots), chosen.client,
                            [](const std::filesystem::path& path) { return !check_client(path); });
}

}  // namespace sites::pokerstars
