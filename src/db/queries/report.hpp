// A report of the user's own hands for one scope, split by one grouping:
// per group the hands, money, big blinds with and without all-in luck, and
// flop and showdown counts; the total over the scope; the all-in hands still
// waiting for their EV; and the table sizes and money kinds the page offers.
// Runs on the caller's read-only connection.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "db/hands/store_error.hpp"
#include "db/queries/report_scope.hpp"
#include "db/sqlite.hpp"
#include "rates/conversion.hpp"

namespace db::queries {

// Whether a hand's all-in still waits for its EV; Winamax hands never get one.
inline constexpr std::string_view awaits_all_in_ev =
    "(hands.hero_all_in = 1 AND hands.hero_all_in_ev IS NULL AND hands.site <> 'winamax')";

// A hand's result in big blinds with all-in luck taken out.
inline constexpr std::string_view all_in_ev_bb =
    "CASE WHEN hands.big_blind > 0 THEN coalesce(hands.hero_all_in_ev, hands.hero_net) * 1.0 / hands.big_blind "
    "ELSE 0 END";

struct ReportGroup {
    std::string key;
    std::uint64_t hands = 0;
    std::int64_t net = 0;
    double net_bb = 0;
    double ev_bb = 0;
    std::uint64_t saw_flop = 0;
    std::uint64_t showdowns = 0;
    std::uint64_t won_at_showdown = 0;
};

struct Report {
    std::vector<ReportGroup> rows;
    ReportGroup total{.key = "total"};
    std::uint64_t pending_all_ins = 0;
    std::vector<std::uint8_t> table_sizes;
    std::vector<MoneyCount> money_kinds;
};

// The text of a group key read from SQL: integers in decimal, reals cut
// toward zero (saturating, NaN as 0), texts as they are with invalid UTF-8
// replaced, NULL as the empty text.
std::string key_text(const sqlite::Value& value);

// The groups by the hour of the session (keys "0" to "3") of the hands
// under `conditions` (over the columns of "hands") within `bounds`, as a
// grouped statement over the hands would give them, read from the
// sessions' quarter rows.
std::expected<std::vector<ReportGroup>, sqlite::Error> session_hour_groups(sqlite::Connection& connection,
                                                                           const Conditions& conditions,
                                                                           const Bounds& bounds);

std::expected<Report, hands::StoreError> report(sqlite::Connection& connection, const ReportScope& scope,
                                                ReportGrouping grouping, const Clock& clock, const time::Zone& zone,
                                                const std::optional<rates::Conversion>& conversion);

}  // namespace db::queries
