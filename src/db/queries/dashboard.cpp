/*
 * Builds the dashboard's answer from several reads on one connection, the first failure ending the
 * whole call. The period narrows the listed cash sessions and tournaments. The four flags ignore
 * it, so a period with no play can still be told from a user who has none.
 */
#include "db/queries/dashboard.hpp"

#include <fmt/format.h>

#include "support/try.hpp"

namespace db::queries {

namespace {

// The start time is inclusive: a session begun exactly at `since_ms` counts as recent. EXISTS lets
// SQLite stop at the first match.
std::expected<bool, sqlite::Error> recent_session(sqlite::Connection& connection, std::string_view format,
                                                  std::int64_t since_ms) {
    auto found = TRY(connection.query_value<bool>(
        "SELECT EXISTS (SELECT 1 FROM sessions WHERE format = ?1 AND started_ms >= ?2)", format, since_ms));
    return found.value_or(false);
}

}  // namespace

std::expected<Dashboard, hands::StoreError> dashboard(sqlite::Connection& connection, const Period& period,
                                                      const Clock& clock, const time::Zone& zone,
                                                      const std::optional<rates::Conversion>& conversion) {
    Dashboard answer;
    Conditions conditions;
    conditions.add("format = 'cash'");
    conditions.period("started_ms", "started_ms", period, clock, zone);
    auto cash = TRY(read_sessions(connection,
                                  fmt::format("SELECT {} FROM sessions WHERE {} ORDER BY started_ms, id",
                                              sessions::COLUMNS, conditions.clause()),
                                  conditions.params()));
    for (const sessions::Session& session : cash)
        answer.cash.push_back(SessionRow::of(session, conversion));
    // The last 30 days are worked out here on their own, with the same clock and zone, whatever
    // period was asked for. Without a lower bound the current time stands in.
    const std::int64_t month_ago =
        Period(Period::Named::last_30_days).bounds(clock, zone).lower.value_or(clock.now_ms);
    answer.tournaments = TRY(tournaments(connection, period, std::nullopt, {}, clock, zone, conversion));
    answer.any_cash = TRY(exists(connection, "format = 'cash'"));
    answer.any_tournaments = TRY(exists(connection, "format = 'tournament'"));
    answer.recent_cash = TRY(recent_session(connection, "cash", month_ago));
    answer.recent_tournaments = TRY(recent_session(connection, "tournament", month_ago));
    return answer;
}

}  // namespace db::queries
