// The user's own statistics for a period: the counters overall and per
// position group, three money summaries (all time, today, the period), the
// first and last day played, hands per table size and the money kinds
// played. Counters come from the pre-summed counter tables (whole UTC days
// from the day table, the ragged edges from the quarter table), so a period
// costs at most three small grouped reads whatever its length. Runs on the
// caller's read-only connection.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "db/hands/store_error.hpp"
#include "db/queries/conditions.hpp"
#include "db/queries/hero_summary.hpp"
#include "db/queries/players.hpp"
#include "db/sqlite.hpp"
#include "rates/conversion.hpp"
#include "stats/player_counters.hpp"

namespace db::queries {

struct HeroStatistics {
    stats::PlayerCounters overall;
    stats::PlayerCounters ep;
    stats::PlayerCounters mp;
    stats::PlayerCounters co;
    stats::PlayerCounters btn;
    stats::PlayerCounters sb;
    stats::PlayerCounters bb;
    HeroSummary summary;
    HeroSummary today;
    HeroSummary in_period;
    std::optional<std::string> first_day;
    std::optional<std::string> last_day;
    std::vector<SeatsCount> hands_by_seats;
    std::optional<std::uint8_t> commonest_seats;
    std::optional<std::uint8_t> seats;
    std::optional<std::string> money;
    std::vector<MoneyCount> money_kinds;
};

// What the user's hands are limited to.
struct HeroScope {
    GameFilter game = GameFilter::all;
    std::optional<std::uint8_t> seats;
    // Limit to the most played table size instead of `seats`.
    bool most = false;
    std::optional<Period> period;
    std::optional<::hands::Currency> preferred;
    std::optional<std::string> money;
    std::vector<sites::SiteId> sites;
};

// The table size with the most hands of the game, money and sites (ties go
// to the smaller size); none when there are no hands.
std::expected<std::optional<std::uint8_t>, sqlite::Error> commonest_seats(sqlite::Connection& connection,
                                                                          GameFilter game,
                                                                          const std::optional<std::string>& money,
                                                                          std::span<const sites::SiteId> sites);

std::expected<HeroStatistics, hands::StoreError> hero_statistics(sqlite::Connection& connection,
                                                                 const HeroScope& scope, const time::Zone& zone,
                                                                 const Clock& clock,
                                                                 const std::optional<rates::Conversion>& conversion);

}  // namespace db::queries
