// The PokerStars clients on this machine: the apps found in the application
// folders, the program folders found in the Wine prefixes (a client run
// under Wine is the folder that holds its PokerStars.exe) and the one the
// user pointed at. Reads the disk only, keeps no
// state; safe from any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sites/pokerstars/search_roots.hpp"
#include "sites/site_locations.hpp"

namespace sites::pokerstars {

// Whether the path is a folder whose name (exact case) begins with
// "PokerStars" and ends with ".app", or a folder holding a "PokerStars*.exe"
// (any case).
bool is_client(const std::filesystem::path& path);

// Nothing when the path is a PokerStars client; else why not ("That is not
// there any more", "That is not the PokerStars client: ...").
std::optional<std::string> check_client(const std::filesystem::path& path);

// The client apps in the roots' application folders, in scan order, then
// the program folders of the roots' Wine prefixes, prefix by prefix.
std::vector<std::filesystem::path> installed_clients(const SearchRoots& roots);

// The installed client apps sorted by path, then the chosen client when it
// passes check_client and is not listed already.
std::vector<std::filesystem::path> clients(const SearchRoots& roots, const SiteLocations& chosen);

}  // namespace sites::pokerstars
