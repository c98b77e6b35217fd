#include "db/queries/report.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include <fmt/format.h>

#include "db/hero/results.hpp"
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

// The same sums over the builder's pre-summed rows, whose `showdown` is a
// key of the row.
constexpr std::string_view builder_row_sums =
    "sum(hands.hands), sum(hands.net), sum(hands.net_bb), sum(hands.ev_bb), sum(hands.flops),\n"
    "  sum(hands.showdowns), sum(hands.won_at_showdown)";

// Which pre-summed rows keep a grouping's key as a column, if any do: the
// builder's four-week rows are the fewest, the results' day rows keep the
// local day, the spot rows the preflop spot and the stack depth.
std::optional<Summed> summed_key(ReportGrouping grouping) {
    switch (grouping) {
    case ReportGrouping::position:
    case ReportGrouping::stakes:
    case ReportGrouping::table_size: return Summed::builder;
    case ReportGrouping::month:
    case ReportGrouping::day: return Summed::results;
    case ReportGrouping::holding: return Summed::holdings;
    case ReportGrouping::weekday:
    case ReportGrouping::hour: return Summed::clock;
    case ReportGrouping::preflop_spot:
    case ReportGrouping::stack_depth: return Summed::spots;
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

namespace {

// One row of the single pass over the pre-summed rows: a group's sums for
// one table size and money kind.
struct ScopeRow {
    std::optional<std::string> key;
    std::uint8_t seats = 0;
    std::string money;
    ReportGroup sums;
    std::uint64_t pending = 0;
};

void add_sums(ReportGroup& into, const ReportGroup& from) {
    into.hands += from.hands;
    into.net += from.net;
    into.net_bb += from.net_bb;
    into.ev_bb += from.ev_bb;
    into.saw_flop += from.saw_flop;
    into.showdowns += from.showdowns;
    into.won_at_showdown += from.won_at_showdown;
}

// The pre-summed rows of the scope's game, period and sites, by the
// grouping's key (when `key` is given), table size and money kind: one read
// of the rows gives the groups, the total, the waiting all-ins and both
// pickers, where one statement for each read them five times. The holding
// rows keep no waiting all-ins.
std::expected<std::vector<ScopeRow>, sqlite::Error> scope_rows(sqlite::Connection& connection, const Bounds& bounds,
                                                               const Conditions& pickers,
                                                               std::optional<std::string_view> key,
                                                               Summed which) {
    sqlite::Statement rows = TRY(prepare_summed(
        connection, bounds,
        fmt::format("SELECT {0} AS k, {1}, hands.max_seats, coalesce(shown_money(hands.currency), 'play') AS m,\n"
                    "  {3}\n"
                    "FROM summed AS hands WHERE {2} GROUP BY k, hands.max_seats, m",
                    key.value_or("NULL"), which == Summed::builder || which == Summed::spots ? builder_row_sums : summed_sums,
                    pickers.clause(),
                    which == Summed::holdings || which == Summed::clock ? "0" : "coalesce(sum(hands.pending), 0)"),
        pickers.params(), which));
    std::vector<ScopeRow> out;
    while (TRY(rows.step())) {
        ScopeRow row;
        if (!rows.is_null(0))
            row.key = key_text(rows.value(0));
        row.sums = TRY(read_report_group(rows, ""));
        row.seats = static_cast<std::uint8_t>(TRY(rows.get<std::int64_t>(8)));
        row.money = TRY(rows.get<std::string>(9));
        row.pending = TRY(read_count(rows, 10));
        out.push_back(std::move(row));
    }
    return out;
}

// The groups by `key` over the pre-summed rows that `summed_of` makes for
// the span, in the order of their keys; `joins` are the key's own.
std::expected<std::vector<ReportGroup>, sqlite::Error> summed_groups(sqlite::Connection& connection,
                                                                     const Conditions& conditions,
                                                                     const Bounds& bounds,
                                                                     SummedHands (*summed_of)(const Bounds&, int),
                                                                     std::string_view key, std::string_view joins) {
    SummedHands summed = summed_of(bounds, static_cast<int>(conditions.params().size()) + 1);
    std::vector<sqlite::Value> values = conditions.params();
    values.insert(values.end(), summed.values.begin(), summed.values.end());
    sqlite::Statement rows = TRY(prepare_bound(
        connection,
        fmt::format("{0}SELECT {1} AS k, {2} FROM summed AS hands {3} WHERE {4} AND {1} IS NOT NULL GROUP BY k",
                    summed.with, key, summed_sums, joins, conditions.clause()),
        values));
    std::vector<ReportGroup> groups;
    while (TRY(rows.step()))
        groups.push_back(TRY(read_report_group(rows, key_text(rows.value(0)))));
    return groups;
}

}  // namespace

// The rows are summed here: SQLite took longer to sort a few hundred
// thousand rows into four hours than to read them, and to work each row's
// hour out than this does. A group is listed when a row is counted in it
// whole or its hands come to more than none, as a grouped statement over
// the hands would list it.
std::expected<std::vector<ReportGroup>, sqlite::Error> session_hour_groups(sqlite::Connection& connection,
                                                                           const Conditions& conditions,
                                                                           const Bounds& bounds) {
    struct Sums {
        std::int64_t hands = 0;
        std::int64_t net = 0;
        double net_bb = 0;
        double ev_bb = 0;
        std::int64_t saw_flop = 0;
        std::int64_t showdowns = 0;
        std::int64_t won_at_showdown = 0;
        bool whole = false;
    };
    constexpr std::int64_t hour_ms = 3'600'000;
    constexpr std::int64_t quarter_ms = hero::results_quarter_ms;
    std::map<std::int64_t, Sums> hours;
    for (const SummedHands& arm : summed_session_hours(bounds, static_cast<int>(conditions.params().size()) + 1)) {
        std::vector<sqlite::Value> values = conditions.params();
        values.insert(values.end(), arm.values.begin(), arm.values.end());
        sqlite::Statement rows = TRY(prepare_bound(
            connection,
            fmt::format("{}SELECT hands.kind, hands.quarter_at, hands.started_ms, hands.ended_ms, hands.hand_at, "
                        "hands.hands, hands.hero_net, hands.hero_net_bb, hands.ev_bb, hands.saw_flop, hands.showdown, "
                        "hands.won_at_showdown FROM summed AS hands WHERE {}",
                        arm.with, conditions.clause()),
            values));
        const auto value = [&](int column) -> std::expected<std::int64_t, sqlite::Error> {
            return TRY(rows.get<std::optional<std::int64_t>>(column)).value_or(0);
        };
        while (TRY(rows.step())) {
            const auto kind = static_cast<SessionHourRow>(TRY(value(0)));
            const std::int64_t started = TRY(value(2));
            const std::int64_t ended = TRY(value(3));
            // The hour of the session at a time of it, the fourth and later as
            // the fourth: the report's key, as SQL's integer division gives it.
            const auto hour_at = [&](std::int64_t at) { return std::min<std::int64_t>(3, (at - started) / hour_ms); };
            Sums row;
            row.hands = TRY(value(5));
            row.net = TRY(value(6));
            row.net_bb = TRY(rows.get<std::optional<double>>(7)).value_or(0.0);
            row.ev_bb = TRY(rows.get<std::optional<double>>(8)).value_or(0.0);
            row.saw_flop = TRY(value(9));
            row.showdowns = TRY(value(10));
            row.won_at_showdown = TRY(value(11));
            const auto add = [&](Sums& into, int sign) {
                into.hands += sign * row.hands;
                into.net += sign * row.net;
                into.net_bb += sign * row.net_bb;
                into.ev_bb += sign * row.ev_bb;
                into.saw_flop += sign * row.saw_flop;
                into.showdowns += sign * row.showdowns;
                into.won_at_showdown += sign * row.won_at_showdown;
            };
            if (kind == SessionHourRow::hand) {
                Sums& hour = hours[hour_at(TRY(value(4)))];
                add(hour, 1);
                hour.whole = true;
                continue;
            }
            // A quarter's first and last times its session's hands can have:
            // when an hour begins between them, the part of the quarter after
            // that beginning is the shorter one if it ends it at least half
            // way in.
            const std::int64_t quarter = TRY(value(1));
            const std::int64_t first_hour = hour_at(std::max(quarter, started));
            const bool one_hour = first_hour == hour_at(std::min(quarter + quarter_ms - 1, ended));
            const std::int64_t next_hour_at = started + (first_hour + 1) * hour_ms;
            const std::int64_t longer_hour =
                one_hour || 2 * next_hour_at >= 2 * quarter + quarter_ms ? first_hour : first_hour + 1;
            if (kind == SessionHourRow::quarter) {
                Sums& hour = hours[longer_hour];
                add(hour, 1);
                hour.whole = hour.whole || one_hour;
            } else {
                add(hours[hour_at(TRY(value(4)))], 1);
                add(hours[longer_hour], -1);
            }
        }
    }
    std::vector<ReportGroup> groups;
    for (const auto& [hour, sums] : hours) {
        if (!sums.whole && sums.hands <= 0)
            continue;
        const auto count = [](std::int64_t n) { return n > 0 ? static_cast<std::uint64_t>(n) : 0; };
        groups.push_back(ReportGroup{std::to_string(hour), count(sums.hands), sums.net, sums.net_bb, sums.ev_bb,
                                     count(sums.saw_flop), count(sums.showdowns), count(sums.won_at_showdown)});
    }
    return groups;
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
    const std::optional<Summed> summed_rows = summed_money ? summed_key(grouping) : std::nullopt;
    if (!summed_rows) {
        if (summed_money && grouping == ReportGrouping::session_length) {
            answer.rows = TRY(session_hour_groups(connection, conditions, bounds));
        } else if (summed_money &&
                   (grouping == ReportGrouping::session || grouping == ReportGrouping::tournament_format)) {
            // A hand's tournament format follows from its tournament, its
            // table size and its session, which the tournament sessions'
            // rows keep.
            answer.rows = TRY(summed_groups(
                connection, conditions, bounds,
                grouping == ReportGrouping::session ? summed_sessions : summed_tournament_sessions,
                key_expression(grouping), joins_for(groupings)));
        } else {
            sqlite::Statement rows = TRY(prepare_bound(
                connection,
                fmt::format("SELECT {0} AS k, {1} FROM hands {2} WHERE {3} AND {0} IS NOT NULL GROUP BY k",
                            key_expression(grouping), report_sums, joins_for(groupings), where),
                conditions.params()));
            while (TRY(rows.step()))
                answer.rows.push_back(TRY(read_report_group(rows, key_text(rows.value(0)))));
        }
    }
    if (!summed_money) {
        sqlite::Statement total = TRY(prepare_bound(
            connection, fmt::format("SELECT 'total', {} FROM hands WHERE {}", report_sums, where), conditions.params()));
        if (TRY(total.step()))
            answer.total = TRY(read_report_group(total, "total"));
    }

    // The rows by holding stand for the hands with both cards known only,
    // and the clock's rows keep no waiting all-ins: their groups come from
    // their own rows, the total and the rest are read over every hand.
    const Conditions pickers = picker_conditions(scope, clock, zone);
    const Summed summed_kind = summed_rows.value_or(Summed::builder);
    const bool own_rows = summed_rows && (summed_kind == Summed::holdings || summed_kind == Summed::clock);
    const std::vector<ScopeRow> rows =
        TRY(scope_rows(connection, bounds, pickers,
                       summed_rows && !own_rows ? std::optional(key_expression(grouping)) : std::nullopt,
                       summed_rows && !own_rows ? summed_kind : Summed::builder));
    const auto in_scope = [&](const ScopeRow& row) {
        return (!scope.seats || row.seats == *scope.seats) &&
               (!scope.money || scope.game != ReportGame::cash || row.money == *scope.money);
    };
    // The groups in the order the statement gives their keys (numbers as
    // numbers), as a grouped statement over them would.
    std::map<std::string, std::size_t> group_of;
    const auto add_to_group = [&](const ScopeRow& row) {
        auto [at, added] = group_of.try_emplace(*row.key, answer.rows.size());
        if (added)
            answer.rows.push_back(ReportGroup{.key = *row.key});
        add_sums(answer.rows[at->second], row.sums);
    };
    std::set<std::uint8_t> sizes;
    std::map<std::string, std::uint64_t> kinds;
    for (const ScopeRow& row : rows) {
        sizes.insert(row.seats);
        if (scope.game == ReportGame::cash)
            kinds[row.money] += row.sums.hands;
        if (!in_scope(row))
            continue;
        answer.pending_all_ins += row.pending;
        if (summed_money)
            add_sums(answer.total, row.sums);
        if (summed_rows && !own_rows && row.key)
            add_to_group(row);
    }
    if (own_rows)
        for (const ScopeRow& row : TRY(scope_rows(connection, bounds, pickers, key_expression(grouping), summed_kind)))
            if (in_scope(row) && row.key)
                add_to_group(row);
    answer.table_sizes.assign(sizes.begin(), sizes.end());
    for (const auto& [money, hands] : kinds)
        answer.money_kinds.push_back(MoneyCount{money, hands});
    std::ranges::stable_sort(answer.money_kinds, std::greater{}, &MoneyCount::hands);
    return answer;
}

}  // namespace db::queries
