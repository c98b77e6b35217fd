#include "db/queries/report.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "db/queries/summed_hands.hpp"
#include "support/try.hpp"
#include "text/text.hpp"

namespace db::queries {

namespace {

constexpr std::string_view report_sums =
    "count(*), sum(shown_cents(hands.hero_net, hands.currency, hands.day)), sum(hands.hero_net_bb),\n"
    "  sum(CASE WHEN hands.big_blind > 0 THEN coalesce(hands.hero_all_in_ev, hands.hero_net) * 1.0 / "
    "hands.big_blind ELSE 0 END),\n"
    "  sum(hands.saw_flop), sum(hands.showdown), sum(hands.showdown AND hands.hero_collected)";

// The same sums over pre-summed rows read "FROM summed AS hands".
constexpr std::string_view summed_sums =
    "sum(hands.hands), sum(hands.hero_net), sum(hands.hero_net_bb), sum(hands.ev_bb), sum(hands.saw_flop),\n"
    "  sum(hands.showdown), sum(hands.won_at_showdown)";

// Which pre-summed rows keep a grouping's key as a column, if any do.
std::optional<Summed> summed_key(ReportGrouping grouping) {
    switch (grouping) {
    case ReportGrouping::position:
    case ReportGrouping::stakes:
    case ReportGrouping::table_size:
    case ReportGrouping::month:
    case ReportGrouping::day: return Summed::results;
    case ReportGrouping::holding: return Summed::holdings;
    default: return std::nullopt;
    }
}

std::expected<std::uint64_t, sqlite::Error> read_count(const sqlite::Statement& row, int column) {
    const auto value = TRY(row.get<std::optional<std::int64_t>>(column));
    return value && *value > 0 ? static_cast<std::uint64_t>(*value) : 0;
}

std::expected<ReportGroup, sqlite::Error> read_report_group(const sqlite::Statement& row, std::string key) {
    ReportGroup group;
    group.key = std::move(key);
    group.hands = TRY(read_count(row, 1));
    group.net = TRY(row.get<std::optional<std::int64_t>>(2)).value_or(0);
    group.net_bb = TRY(row.get<std::optional<double>>(3)).value_or(0.0);
    group.ev_bb = TRY(row.get<std::optional<double>>(4)).value_or(0.0);
    group.saw_flop = TRY(read_count(row, 5));
    group.showdowns = TRY(read_count(row, 6));
    group.won_at_showdown = TRY(read_count(row, 7));
    return group;
}

// The scope's hands with a known position, game, period and sites, without
// its table size and money, so that choosing one never hides the others.
Conditions picker_conditions(const ReportScope& scope, const Clock& clock, const time::Zone& zone) {
    Conditions conditions;
    conditions.add("hero_position IS NOT NULL");
    conditions.format(scope.game == ReportGame::cash ? stats::GameFormat::cash : stats::GameFormat::tournament);
    conditions.period("played_at_ms", "played_at_ms", scope.period, clock, zone);
    site_condition(conditions, "site", scope.site_list());
    return conditions;
}

}  // namespace

std::string key_text(const sqlite::Value& value) {
    return std::visit(
        [](const auto& inner) -> std::string {
            using T = std::decay_t<decltype(inner)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                return "";
            } else if constexpr (std::is_same_v<T, double>) {
                if (std::isnan(inner))
                    return "0";
                if (inner >= 9223372036854775807.0)
                    return std::to_string(std::numeric_limits<std::int64_t>::max());
                if (inner <= -9223372036854775808.0)
                    return std::to_string(std::numeric_limits<std::int64_t>::min());
                return std::to_string(static_cast<std::int64_t>(inner));
            } else if constexpr (std::is_same_v<T, std::string>) {
                return text::is_valid_utf8(inner) ? inner : text::decode_lossy(inner);
            } else {
                return std::to_string(inner);
            }
        },
        value);
}

std::expected<Report, hands::StoreError> report(sqlite::Connection& connection, const ReportScope& scope,
                                                ReportGrouping grouping, const Clock& clock, const time::Zone& zone,
                                                const std::optional<rates::Conversion>& conversion) {
    TRY(rates::register_functions(connection, conversion));
    const Conditions conditions = report_conditions(scope, clock, zone);
    const std::string where = conditions.clause();
    const std::array groupings = {grouping};
    const Bounds bounds = scope.period.bounds(clock, zone);
    Report answer;

    // The pre-summed rows hold amounts as played: a conversion rounds each
    // hand's amount at its own day's rate, so converted money comes from the
    // hands. Counts, pickers and the rows of other groupings never convert.
    const bool summed_money = !conversion;
    const std::optional<Summed> summed_rows = summed_key(grouping);
    sqlite::Statement rows = TRY(
        summed_money && summed_rows
            ? prepare_summed(connection, bounds,
                             fmt::format("SELECT {0} AS k, {1} FROM summed AS hands WHERE {2} AND {0} IS NOT NULL "
                                         "GROUP BY k",
                                         key_expression(grouping), summed_sums, where),
                             conditions.params(), *summed_rows)
            : prepare_bound(connection,
                            fmt::format("SELECT {0} AS k, {1} FROM hands {2} WHERE {3} AND {0} IS NOT NULL GROUP BY k",
                                        key_expression(grouping), report_sums, joins_for(groupings), where),
                            conditions.params()));
    while (TRY(rows.step()))
        answer.rows.push_back(TRY(read_report_group(rows, key_text(rows.value(0)))));

    sqlite::Statement total = TRY(
        summed_money
            ? prepare_summed(connection, bounds,
                             fmt::format("SELECT 'total', {} FROM summed AS hands WHERE {}", summed_sums, where),
                             conditions.params())
            : prepare_bound(connection, fmt::format("SELECT 'total', {} FROM hands WHERE {}", report_sums, where),
                            conditions.params()));
    if (TRY(total.step()))
        answer.total = TRY(read_report_group(total, "total"));

    sqlite::Statement pending = TRY(prepare_summed(
        connection, bounds, fmt::format("SELECT coalesce(sum(hands.pending), 0) FROM summed AS hands WHERE {}", where),
        conditions.params()));
    if (TRY(pending.step()))
        answer.pending_all_ins = static_cast<std::uint64_t>(std::max<std::int64_t>(0, TRY(pending.get<std::int64_t>(0))));

    const Conditions pickers = picker_conditions(scope, clock, zone);
    sqlite::Statement sizes = TRY(prepare_summed(
        connection, bounds,
        fmt::format("SELECT DISTINCT max_seats FROM summed AS hands WHERE {} ORDER BY max_seats", pickers.clause()),
        pickers.params()));
    while (TRY(sizes.step()))
        answer.table_sizes.push_back(static_cast<std::uint8_t>(TRY(sizes.get<std::int64_t>(0))));

    sqlite::Statement kinds = TRY(prepare_summed(
        connection, bounds,
        fmt::format("SELECT coalesce(shown_money(currency), 'play'), sum(hands.hands) FROM summed AS hands\n"
                    "WHERE {} AND format = 'cash'\n"
                    "GROUP BY coalesce(shown_money(currency), 'play') ORDER BY sum(hands.hands) DESC",
                    pickers.clause()),
        pickers.params()));
    while (TRY(kinds.step()))
        answer.money_kinds.push_back(
            MoneyCount{TRY(kinds.get<std::string>(0)), static_cast<std::uint64_t>(TRY(kinds.get<std::int64_t>(1)))});
    return answer;
}

}  // namespace db::queries
