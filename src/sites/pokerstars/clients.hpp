// The PokerStars client apps on this machine: those found in the application
// folders and the one the user pointed at. Reads the disk only, keeps no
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
// "PokerStars" and ends with ".app".
bool is_client(const std::filesystem::path& path);

// Nothing when the path is a PokerStars client app; else why not ("That is
// not there any more", "That is not the PokerStars app: ...").
std::optional<std::string> check_client(const std::filesystem::path& path);

// The client apps in the roots' application folders, in scan order.
std::vector<std::filesystem::path> installed_clients(const SearchRoots& roots);

// The installed client apps sorted by path, then the chosen client when it
// passes check_client and is not listed already.
std::vector<std::filesystem::path> clients(const SearchRoots& roots, const SiteLocations& chosen);

}  // namespace sites::pokerstars
