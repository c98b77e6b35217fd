// Where the Party Poker client keeps its hand histories: inside its app
// container, "Data/Library/Application Support/partypoker..." holds one
// entry per player, each with "History/Data/Tables" and
// "History/Data/Tournaments". Unlike the other detectors, the search here
// tells a folder it could not read from an empty one, so that a passing read
// failure does not make a found folder vanish. Reads the disk only; safe
// from any thread.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "sites/pokerstars/search_roots.hpp"

namespace sites::partypoker {

using Paths = std::vector<std::filesystem::path>;

// The paths of the folder's entries in listing order; none for a path that
// does not exist or is not a folder; the error when the folder or any of its
// entries cannot be read.
std::expected<Paths, std::error_code> read_entries(const std::filesystem::path& folder);

// Whether a regular file lies in the folder or in sub-folders down to
// `depth` levels below it; the first read error when none is found and some
// place could not be read.
std::expected<bool, std::error_code> holds_a_file(const std::filesystem::path& folder, unsigned depth);

// The candidate data folders: the "partypoker..." entries of the Party Poker
// containers' "Data/Library/Application Support", sorted.
std::expected<Paths, std::error_code> data_folders(const pokerstars::SearchRoots& roots);

// Whether an entry of the candidate holds a file under "History/Data/Tables"
// or "History/Data/Tournaments".
std::expected<bool, std::error_code> has_saved_hands(const std::filesystem::path& candidate);

// The Windows client's data folders in the roots' Wine prefixes: the first
// candidate (sites::wine::partypoker_data_candidates) with saved hands; a
// candidate that cannot be read counts as holding none.
std::optional<std::filesystem::path> wine_search(const pokerstars::SearchRoots& roots);

// The first candidate with saved hands, then wine_search; nothing when none
// has, or the error that stopped the search of the native candidates.
std::expected<std::optional<std::filesystem::path>, std::error_code> search(const pokerstars::SearchRoots& roots);

// The "History/Data" folders of the data folder's entries, sorted; the data
// folder itself when there is none. Never empty.
Paths saved_hands_folders(const std::filesystem::path& folder);

}  // namespace sites::partypoker
