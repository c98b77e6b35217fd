/*
 * Turns a report's grouping and scope into SQL text over a row source named `hands`. A caller
 * takes the key expression of a grouping, adds the joins that joins_for gives for the same
 * groupings, and filters with report_conditions. The names `sessions` and `ts` in the keys exist
 * only through those joins. The filter uses columns of `hands` alone, so results_chart can run it
 * over another source under that alias.
 */
#include "db/queries/report_scope.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "support/try.hpp"

namespace db::queries {

namespace {

constexpr std::string_view sessions_join = "LEFT JOIN sessions ON sessions.id = hands.session_id";
constexpr std::string_view summaries_join =
    "LEFT JOIN tournament_summaries AS ts ON ts.site = hands.site AND ts.tournament_id = hands.tournament_id";

// The first matching branch wins, so each bound is an exclusive upper limit: 9.9 gives 0, 10 gives
// 1 and 40 gives 3.
constexpr std::string_view stack_depth_key =
    "CASE WHEN hands.hero_stack_bb IS NULL THEN NULL WHEN hands.hero_stack_bb < 10 THEN 0\n"
    "     WHEN hands.hero_stack_bb < 20 THEN 1 WHEN hands.hero_stack_bb < 40 THEN 2 ELSE 3 END";

// The order of the branches decides. Three seats without a summary are 'spin', because the missing
// player count falls back to 3; three seats with 18 players become 'mtt' unless the name contains
// "spin". Without a summary, a larger table is 'mtt' only when its session lists more than one
// table, else 'other'.
constexpr std::string_view tournament_format_key =
    "CASE WHEN hands.tournament_id IS NULL THEN NULL\n"
    "     WHEN lower(coalesce(ts.name, '')) LIKE '%spin%'\n"
    "       OR (hands.max_seats = 3 AND coalesce(ts.players, 3) = 3) THEN 'spin'\n"
    "     WHEN ts.players IS NOT NULL AND ts.players <= hands.max_seats THEN 'sng'\n"
    "     WHEN ts.players IS NOT NULL OR json_array_length(sessions.tables) > 1 THEN 'mtt'\n"
    "     ELSE 'other' END";

}  // namespace

std::vector<sites::SiteId> ReportScope::site_list() const {
    return queries::site_list(site, sites);
}

std::string_view key_expression(ReportGrouping grouping) {
    switch (grouping) {
    case ReportGrouping::position:
        return "hands.hero_position";
    case ReportGrouping::stakes:
        return "coalesce(hands.currency, 'play') || ':' || hands.small_blind || '/' || hands.big_blind";
    case ReportGrouping::table_size:
        return "hands.max_seats";
    case ReportGrouping::month:
        return "substr(hands.day, 1, 7)";
    case ReportGrouping::holding:
        return "hands.hero_cards";
    case ReportGrouping::weekday:
        return "hands.weekday";
    case ReportGrouping::hour:
        return "hands.hour";
    case ReportGrouping::session_length:
        // Whole hours since the session began, capped at 3: two and a half hours are 9000000 ms
        // and give 2, five hours give 3.
        return "min(3, (hands.played_at_ms - sessions.started_ms) / 3600000)";
    case ReportGrouping::preflop_spot:
        return "hands.hero_spot";
    case ReportGrouping::stack_depth:
        return stack_depth_key;
    case ReportGrouping::tournament_format:
        return tournament_format_key;
    case ReportGrouping::session:
        return "hands.session_id";
    case ReportGrouping::day:
        return "hands.day";
    }
    return "NULL";
}

std::string joins_for(std::span<const ReportGrouping> groupings) {
    std::vector<std::string_view> joins;
    auto add = [&](std::string_view join) {
        if (std::ranges::find(joins, join) == joins.end())
            joins.push_back(join);
    };
    for (ReportGrouping grouping : groupings) {
        if (grouping == ReportGrouping::session_length) {
            add(sessions_join);
        } else if (grouping == ReportGrouping::tournament_format) {
            add(summaries_join);
            add(sessions_join);
        }
    }
    return fmt::format("{}", fmt::join(joins, " "));
}

Conditions report_conditions(const ReportScope& scope, const Clock& clock, const time::Zone& zone) {
    Conditions conditions;
    conditions.add("hands.hero_position IS NOT NULL");
    conditions.add("hands.format = {}", std::string(scope.game == ReportGame::cash ? "cash" : "tournament"));
    conditions.period("hands.played_at_ms", "hands.played_at_ms", scope.period, clock, zone);
    if (scope.seats)
        conditions.add("hands.max_seats = {}", static_cast<std::int64_t>(*scope.seats));
    // Tournament reports ignore the money filter. shown_money is no SQLite built-in, so it must be
    // registered on the connection before this clause is prepared.
    if (scope.money && scope.game == ReportGame::cash)
        conditions.add("coalesce(shown_money(hands.currency), 'play') = {}", *scope.money);
    const std::vector<sites::SiteId> sites = scope.site_list();
    site_condition(conditions, "hands.site", sites);
    return conditions;
}

}  // namespace db::queries
