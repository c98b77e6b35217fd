// Detecting Party Poker: whether its client app is here and which data folder
// inside its app container holds saved hands. A search that cannot read a
// folder it needs keeps the folder found before under the same roots: the
// one piece of state, a process-wide table behind a mutex that is not held
// while the disk is searched. Safe from any thread.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <system_error>

#include "sites/pokerstars/search_roots.hpp"
#include "sites/site_check.hpp"
#include "sites/site_locations.hpp"

namespace sites::partypoker {

// The search's folder, remembered for the roots' data folder; nothing when it
// found none (the memory is dropped); after a failed search, the folder
// remembered before (logged at debug level), or nothing.
std::optional<std::filesystem::path> found_or_last(
    const pokerstars::SearchRoots& roots,
    const std::expected<std::optional<std::filesystem::path>, std::error_code>& outcome);

// The Party Poker check, from the roots and the places the user chose.
SiteCheck detect(const pokerstars::SearchRoots& roots, const SiteLocations& chosen);

}  // namespace sites::partypoker
