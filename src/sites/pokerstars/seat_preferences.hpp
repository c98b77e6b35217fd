// The PokerStars client's preferred seat for each table size, from the
// "SeatPref=" line of its newest user settings file; the overlay turns tables
// so that the user sits where the client shows them. Reads the disk only;
// safe from any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

#include "sites/pokerstars/search_roots.hpp"
#include "sites/site_locations.hpp"

namespace sites::pokerstars {

// Table size to seat number, ordered by table size.
using SeatPreferences = std::map<std::uint8_t, std::uint8_t>;

// The preferences of the settings file modified last (on equal times the one
// later in path order); empty when no client or no such file is found.
SeatPreferences preferred_seats(const SearchRoots& roots, const SiteLocations& chosen);

// The first "SeatPref=" line's tokens, the first for table size 2, the next
// for 3 and so on, each kept when it reads as a number below its table size;
// nothing when the file cannot be read or has no such line.
std::optional<SeatPreferences> read_seat_preferences(const std::filesystem::path& file);

}  // namespace sites::pokerstars
