// The HUD's reads of players' counters: summed from the counters table for
// cash play and whole histories, and for one tournament counted again from
// its stored hands (the counters table sums every tournament of a format and
// size), with a small cache of those counts that its owner keeps and passes
// in. Reads run on the caller's read-only connection and take no lock.
#pragma once

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "db/hands/store_error.hpp"
#include "db/sqlite.hpp"
#include "sites/site_id.hpp"
#include "stats/counting.hpp"

namespace db::hands {

// The summed counters of each named player with at least one hand, over the
// rows the format, table size and site let through (an absent filter lets
// everything through).
std::expected<stats::CountsByPlayer, StoreError> counters_for(sqlite::Connection& connection,
                                                              const std::vector<std::string>& players,
                                                              std::optional<stats::GameFormat> format,
                                                              std::optional<std::uint8_t> max_seats,
                                                              std::optional<sites::SiteId> site);

// Every player's counters in the tournament's stored hands, counted again.
std::expected<stats::CountsByPlayer, StoreError> counters_of_tournament(sqlite::Connection& connection,
                                                                        sites::SiteId site, std::uint64_t tournament);

// One player's counters in the tournament; none when he was never dealt in.
std::expected<std::optional<stats::PlayerCounters>, StoreError> counters_in_tournament(
    sqlite::Connection& connection, sites::SiteId site, std::uint64_t tournament, std::string_view player);

// The counts of recently asked tournaments, each kept while the tournament's
// hand count and highest hand id stay the same; at most 64. Owned by one
// caller; not shared between threads.
class TournamentCounters {
public:
    // The counters of the named players who played in the tournament.
    std::expected<stats::CountsByPlayer, StoreError> get(sqlite::Connection& connection, sites::SiteId site,
                                                         std::uint64_t tournament,
                                                         const std::vector<std::string>& players);

    std::size_t size() const { return entries_.size(); }

    static constexpr std::size_t capacity = 64;

private:
    struct Entry {
        std::pair<std::int64_t, std::int64_t> stamp;  // hand count, highest hand id
        stats::CountsByPlayer counts;
    };
    std::map<std::pair<sites::SiteId, std::uint64_t>, Entry> entries_;
};

}  // namespace db::hands
