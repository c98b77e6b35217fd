#include "sites/winamax/clients.hpp"

#include "sites/client_apps.hpp"
#include "sites/folder_reads.hpp"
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
    return check_app(path, is_client, "That is not the Winamax app: choose Winamax.app itself");
}

std::vector<std::filesystem::path> client_paths(const SearchRoots& roots, const SiteLocations& chosen) {
    return found_and_chosen(apps_in(roots.apps, is_client), chosen.client,
                            [](const std::filesystem::path& path) { return !check_client(path); });
}

}  // namespace sites::winamax
