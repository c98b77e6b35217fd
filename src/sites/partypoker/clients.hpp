// The Party Poker client apps on this machine and the lower-cased names every
// Party Poker rule compares. Reads the disk only, keeps no state; safe from
// any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sites/pokerstars/search_roots.hpp"
#include "sites/site_locations.hpp"

namespace sites::partypoker {

// The path's last component as text, lower-cased; empty when it has none.
std::string name_of(const std::filesystem::path& path);

// Whether the path is a folder whose lower-cased name begins with
// "partypoker" and ends with ".app", or a folder holding a "PartyPoker*.exe"
// or "PartyGaming*.exe" (any case).
bool is_client(const std::filesystem::path& path);

// Nothing when the path is the Party Poker client app; else why not.
std::optional<std::string> check_client(const std::filesystem::path& path);

// The client apps of the application folders and the program folders of the
// Wine prefixes, sorted by path, then the chosen client when it passes
// check_client and is not listed already.
std::vector<std::filesystem::path> client_paths(const pokerstars::SearchRoots& roots, const SiteLocations& chosen);

}  // namespace sites::partypoker
