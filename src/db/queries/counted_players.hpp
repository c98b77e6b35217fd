// The players of the players list read in memory: every player the
// counters know under a format and table-size cut, on some sites, with at
// least some hands, each with his hand count, one statistic's count and
// total, and where asked his last sighting, note time and label. The
// counters' rows are read as they lie, brought together by player and
// summed here: grouping them in SQL read each row through the players
// index, and a hash table of the players cost nearly as much. The
// sightings, notes and labels are read as they lie too and joined in the
// same order: looked up for each player, the sightings took seconds.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/queries/player_list_order.hpp"
#include "db/sqlite.hpp"
#include "sites/site_id.hpp"
#include "stats/player_counters.hpp"

namespace db::queries {

// The listed players with the texts their views point into.
struct CountedList {
    std::vector<std::string> sites;
    std::vector<char> names;
    std::vector<CountedPlayer> players;
};

// What the list reads of each player besides his counters.
struct ListReads {
    bool seen = false;
    bool noted = false;
    bool labelled = false;
};

// The players listed under the cut, on `sites` (every site for none), with
// at least `min_hands` hands, in no order; with the count and total of the
// statistic `stem` and what `reads` asks.
std::expected<CountedList, sqlite::Error> counted_players(sqlite::Connection& connection,
                                                          std::optional<stats::GameFormat> format,
                                                          std::optional<std::uint8_t> seats,
                                                          std::span<const sites::SiteId> sites,
                                                          std::uint32_t min_hands,
                                                          std::optional<std::string_view> stem, ListReads reads);

}  // namespace db::queries
