// The Winamax client apps on this machine and the roots Winamax is looked
// for under: the ordinary search roots of this machine. Reads the disk only,
// keeps no state; safe from any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sites/pokerstars/search_roots.hpp"
#include "sites/site_locations.hpp"

namespace sites::winamax {

using pokerstars::SearchRoots;

// The search roots of this machine.
SearchRoots roots_for_this_machine();

// Whether the path is a folder whose lower-cased name begins with "winamax"
// and ends with ".app", or a folder holding a "Winamax*.exe" (any case).
bool is_client(const std::filesystem::path& path);

// Nothing when the path is the Winamax client app; else why not.
std::optional<std::string> check_client(const std::filesystem::path& path);

// The client apps of the application folders and the program folders of the
// Wine prefixes, sorted by path, then the chosen client when it passes
// check_client and is not listed already.
std::vector<std::filesystem::path> client_paths(const SearchRoots& roots, const SiteLocations& chosen);

}  // namespace sites::winamax
