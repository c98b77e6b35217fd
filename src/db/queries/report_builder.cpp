/*
 * Answers a report on the user's own hands, split by one grouping and optionally a second inside
 * it. The scope and the query become conditions, and a set of flags then picks one source of rows:
 * a pre-summed table that keeps both keys, or the hands themselves. Both kinds of statement give
 * the same column layout, two keys, the table size, the waiting all-ins and then the sums, so a
 * single loop reads either. That loop folds the rows into parent groups, child groups and a total,
 * adding as it goes. Session details are looked up last, from the keys of the finished rows.
 */
#include "db/queries/report_builder.hpp"

#include <algorithm>
#include <array>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "db/hero/results.hpp"
#include "db/queries/report.hpp"
#include "db/queries/summed_hands.hpp"
#include "support/try.hpp"

namespace db::queries {

namespace {

// The order is a contract with `read_builder_group`, which reads by position: `count(*)` is column
// 4, behind the two keys, the table size and the waiting all-ins. SQLite's comparisons give 0, 1
// or NULL and `sum` skips NULL, so `IS NOT NULL` counts the hands that have a value and `= 1`
// those where it is set. A sum added, dropped or moved here has to change in the pre-summed list
// too.
constexpr std::string_view builder_sums =
    "count(*), sum(shown_cents(h.hero_net, h.currency, h.day)), sum(h.hero_net_bb), sum(h.ev),\n"
    "  sum(h.hero_net_bb * h.hero_net_bb), sum(h.ev * h.ev), sum(h.saw_flop), sum(h.showdown),\n"
    "  sum(h.showdown AND h.collected), sum(h.saw_flop AND NOT h.showdown AND h.collected),\n"
    "  sum(CASE WHEN h.showdown THEN h.hero_net_bb ELSE 0 END),\n"
    "  sum(h.acted), sum(h.hero_vpip), sum(h.hero_pfr),\n"
    "  sum(h.acted AND h.raises = 0 AND h.first_move <> 'raise'), sum(h.acted AND h.raises = 0 AND h.first_move = "
    "'call'),\n"
    "  sum(h.three_bet IS NOT NULL), sum(h.three_bet = 1),\n"
    "  sum(h.spot IN ('open', 'openFold', 'openCall', 'openFourBet', 'limp', 'foldFirst')),\n"
    "  sum(h.spot IN ('open', 'openFold', 'openCall', 'openFourBet')),\n"
    "  sum(h.raises >= 1 AND h.blind = 0), sum(h.raises >= 1 AND h.blind = 0 AND h.first_move = 'call'),\n"
    "  sum(h.spot IN ('stealFold', 'stealCall', 'stealThreeBet')), sum(h.spot = 'stealCall'),\n"
    "  sum(h.spot = 'stealThreeBet'),\n"
    "  sum(h.cbet IS NOT NULL), sum(h.cbet = 1), sum(h.cbet IS NOT NULL AND h.ip = 1), sum(h.cbet = 1 AND h.ip = 1),\n"
    "  sum(h.cbet IS NOT NULL AND h.ip = 0), sum(h.cbet = 1 AND h.ip = 0),\n"
    "  sum(h.river_cbet IS NOT NULL), sum(h.river_cbet = 1), sum(h.fold_to_xr IS NOT NULL), sum(h.fold_to_xr = 1),\n"
    "  sum(h.aggressive), sum(h.aggressive + h.passive), sum(h.pfr_chance)";

// Every column the sums read, under short names, for the hands of the answer.
constexpr std::string_view builder_hand_columns =
    "hands.hero_net AS hero_net, hands.currency AS currency, hands.day AS day, hands.hero_net_bb AS hero_net_bb,\n"
    "  hands.big_blind AS big_blind, hands.hero_all_in AS hero_all_in, hands.hero_all_in_ev AS hero_all_in_ev,\n"
    "  {} AS awaits_ev, hands.saw_flop AS saw_flop, hands.showdown AS showdown, hands.max_seats AS max_seats,\n"
    "  {} AS ev, hands.hero_vpip AS hero_vpip, hands.hero_pfr AS hero_pfr,\n"
    "  hands.hero_preflop_raises AS raises, hands.hero_first_move AS first_move,\n"
    "  hands.hero_preflop_raises IS NOT NULL AS acted, hands.hero_position IN ('sb', 'bb') AS blind,\n"
    "  hands.hero_spot AS spot, hands.hero_cbet AS cbet, hands.hero_flop_ip AS ip, hands.hero_river_cbet AS "
    "river_cbet,\n"
    "  hands.hero_fold_to_xr AS fold_to_xr, hands.hero_aggressive AS aggressive, hands.hero_passive AS passive,\n"
    "  hands.hero_collected AS collected, hands.hero_pfr_chance AS pfr_chance, hands.hero_three_bet AS three_bet,\n"
    "  {} AS k1, {} AS k2";

// Whether the builder tables keep a grouping's key in their columns.
bool summed_grouping(ReportGrouping grouping) {
    // Saying yes to a grouping sends the query to rows where its key expression must resolve, so a
    // grouping belongs here only if those rows have its column.
    return grouping == ReportGrouping::position || grouping == ReportGrouping::stakes ||
           grouping == ReportGrouping::table_size;
}

// Whether the spot rows keep a grouping's key in their columns: they keep
// no stakes.
bool spot_grouping(ReportGrouping grouping) {
    // Position and table size are in the builder tables as well; `report_builder` asks those first
    // and comes here when the other key is the spot or the stack depth.
    return grouping == ReportGrouping::position || grouping == ReportGrouping::table_size ||
           grouping == ReportGrouping::preflop_spot || grouping == ReportGrouping::stack_depth;
}

// Whether the builder's local day rows keep a grouping's key: the day and
// what follows from it, the weekday and the month, beside the scope's table
// size and the position.
bool local_day_grouping(ReportGrouping grouping) {
    // Position, table size and month do not choose these rows by themselves: `report_builder` also
    // wants the day or the weekday among the keys.
    return grouping == ReportGrouping::day || grouping == ReportGrouping::weekday ||
           grouping == ReportGrouping::month || grouping == ReportGrouping::position ||
           grouping == ReportGrouping::table_size;
}

// Whether the builder's hour rows keep a grouping's key.
bool hour_grouping(ReportGrouping grouping) {
    // As with the day rows, the hour itself has to be one of the keys before these rows are read.
    return grouping == ReportGrouping::hour || grouping == ReportGrouping::position ||
           grouping == ReportGrouping::table_size;
}

// Whether the builder's holding rows keep a grouping's key: the holding
// beside the scope's table size.
bool held_grouping(ReportGrouping grouping) {
    return grouping == ReportGrouping::holding || grouping == ReportGrouping::table_size;
}

// The builder's sums over pre-summed rows read "FROM summed AS hands": the
// waiting all-ins first, then the columns `read_builder_group` reads.
std::string summed_builder_sums() {
    // Waiting all-ins go first to land in column 3, where the statement over the hands has
    // `sum(awaits_ev)`. The loop then leaves `pending` out, since a second copy would shift each
    // later column by one.
    std::vector<std::string> sums = {"sum(hands.pending)"};
    for (const auto& [column, value] : hero::builder_sums())
        if (column != "pending")
            sums.push_back(fmt::format("sum(hands.{})", column));
    return fmt::format("{}", fmt::join(sums, ", "));
}

// A sum over nothing but NULLs is NULL and counts as 0. A negative sum becomes 0 too, as the cast
// to unsigned would turn -1 into a huge count.
std::expected<std::uint64_t, sqlite::Error> builder_count(const sqlite::Statement& row, int column) {
    const auto value = TRY(row.get<std::optional<std::int64_t>>(column));
    return value && *value > 0 ? static_cast<std::uint64_t>(*value) : 0;
}

// Unlike the counts, a negative value is kept, because results in big blinds can be losses.
std::expected<double, sqlite::Error> builder_real(const sqlite::Statement& row, int column) {
    return TRY(row.get<std::optional<double>>(column)).value_or(0.0);
}

}  // namespace

// Columns 0 to 3 belong to the caller, who passes the key and parent as text; the sums start at
// column 4. A statement read this way needs 15 columns plus one for each entry of `counts`.
std::expected<BuilderGroup, sqlite::Error> read_builder_group(const sqlite::Statement& row, std::string key,
                                                              std::optional<std::string> parent) {
    BuilderGroup group;
    group.key = std::move(key);
    group.parent = std::move(parent);
    group.hands = TRY(builder_count(row, 4));
    group.net = TRY(row.get<std::optional<std::int64_t>>(5)).value_or(0);
    group.net_bb = TRY(builder_real(row, 6));
    group.ev_bb = TRY(builder_real(row, 7));
    group.net_bb_squares = TRY(builder_real(row, 8));
    group.ev_bb_squares = TRY(builder_real(row, 9));
    group.saw_flop = TRY(builder_count(row, 10));
    group.showdowns = TRY(builder_count(row, 11));
    group.won_at_showdown = TRY(builder_count(row, 12));
    group.won_without_showdown = TRY(builder_count(row, 13));
    group.showdown_bb = TRY(builder_real(row, 14));
    // The size of `counts` decides how many columns are read: entry 0 is column 15, entry 1 is
    // column 16, and so on to the end of the row.
    for (std::size_t i = 0; i < group.counts.size(); ++i)
        group.counts[i] = TRY(builder_count(row, 15 + static_cast<int>(i)));
    return group;
}

// Leaves the key and parent of `into` alone, so the same row can go into the total, a parent and a
// child. Sums of squares add up like the rest, which keeps a spread computable after merging:
// results of 3 and -1 give a sum of 2 and squares of 10, so a mean of 1 and a variance of 10 / 2 -
// 1 = 4.
void add_group(BuilderGroup& into, const BuilderGroup& group) {
    into.hands += group.hands;
    // Added as unsigned numbers because signed overflow is undefined; a sum beyond the range wraps
    // around instead.
    into.net = static_cast<std::int64_t>(static_cast<std::uint64_t>(into.net) + static_cast<std::uint64_t>(group.net));
    into.net_bb += group.net_bb;
    into.ev_bb += group.ev_bb;
    into.net_bb_squares += group.net_bb_squares;
    into.ev_bb_squares += group.ev_bb_squares;
    into.saw_flop += group.saw_flop;
    into.showdowns += group.showdowns;
    into.won_at_showdown += group.won_at_showdown;
    into.won_without_showdown += group.won_without_showdown;
    into.showdown_bb += group.showdown_bb;
    for (std::size_t i = 0; i < into.counts.size(); ++i)
        into.counts[i] += group.counts[i];
}

std::expected<BuilderReport, hands::StoreError> report_builder(sqlite::Connection& connection,
                                                               const ReportScope& scope, const BuilderQuery& query,
                                                               const Clock& clock, const time::Zone& zone,
                                                               const std::optional<rates::Conversion>& conversion) {
    // SQLite looks up function names when a statement is prepared, so this has to come before the
    // statements below.
    TRY(rates::register_functions(connection, conversion));
    Conditions conditions = report_conditions(scope, clock, zone);
    // No chosen positions means no condition, not an empty list that would match nothing.
    if (!query.positions.empty()) {
        std::vector<sqlite::Value> values;
        std::vector<std::string_view> marks;
        for (const std::string& position : query.positions) {
            values.emplace_back(position);
            marks.push_back("{}");
        }
        // The marks pass through this call as plain text: two positions give `hands.hero_position
        // IN ({}, {})`, with one value for each mark.
        conditions.add_all(fmt::format("hands.hero_position IN ({})", fmt::join(marks, ", ")), std::move(values));
    }
    // Three states: unset adds no condition, true keeps hands with a showdown, and false keeps
    // those without one.
    if (query.showdown)
        conditions.add("hands.showdown = {}", std::int64_t{*query.showdown ? 1 : 0});

    // Naming the same grouping twice counts as no split. The second key is then the literal NULL,
    // so no child groups arise.
    const bool split = query.then && *query.then != query.grouping;
    const std::string_view first_key = key_expression(query.grouping);
    const std::string_view second_key = split ? key_expression(*query.then) : "NULL";
    std::vector<ReportGrouping> groupings = {query.grouping};
    if (query.then)
        groupings.push_back(*query.then);
    // The pre-summed rows hold amounts as played: a conversion rounds each
    // hand's amount at its own day's rate, so converted money comes from
    // the hands, as do the groupings the tables do not file by.
    const bool summed = !conversion && summed_grouping(query.grouping) && (!split || summed_grouping(*query.then));
    // Tried after the builder tables, so position with table size stays there, while position with
    // stack depth comes here. Stakes with stack depth fit neither and are read from the hands.
    const bool by_spot =
        !conversion && !summed && spot_grouping(query.grouping) && (!split || spot_grouping(*query.then));
    // By month, the month rows keep the other groupings of the tables too.
    const auto by_month_or_summed = [](ReportGrouping grouping) {
        return grouping == ReportGrouping::month || summed_grouping(grouping);
    };
    // One key must be the month itself and the other, if any, one the builder tables keep. Month
    // with position qualifies; month with day does not and falls to the local day rows.
    const bool by_month = !conversion && !summed && by_month_or_summed(query.grouping) &&
                          (!split || by_month_or_summed(*query.then)) &&
                          (query.grouping == ReportGrouping::month || query.then == ReportGrouping::month);
    const auto either_is = [&](std::initializer_list<ReportGrouping> wanted) {
        return std::ranges::find(wanted, query.grouping) != wanted.end() ||
               (split && std::ranges::find(wanted, *query.then) != wanted.end());
    };
    const auto both = [&](bool (*kept)(ReportGrouping)) { return kept(query.grouping) && (!split || kept(*query.then)); };
    const bool by_local_day = !conversion && !summed && !by_spot && !by_month && both(local_day_grouping) &&
                              either_is({ReportGrouping::day, ReportGrouping::weekday});
    const bool by_hour = !conversion && !summed && !by_spot && both(hour_grouping) && either_is({ReportGrouping::hour});
    // The holding rows know no position, so a choice of positions reads the hands.
    const bool by_held = !conversion && query.positions.empty() && both(held_grouping) &&
                         either_is({ReportGrouping::holding});
    // The table size is a grouping key even when nobody asked for it, as the commonest size is
    // worked out from these rows. The reading loop adds the sizes of one group back together.
    const std::string summed_select =
        fmt::format("SELECT {0} AS k1, {1} AS k2, hands.max_seats, {2}\n"
                    "FROM summed AS hands WHERE {3} AND {0} IS NOT NULL\n"
                    "GROUP BY k1, k2, hands.max_seats",
                    first_key, second_key, summed_builder_sums(), conditions.clause());
    sqlite::Statement rows = TRY([&]() -> std::expected<sqlite::Statement, sqlite::Error> {
        if (summed || by_spot)
            return prepare_summed(connection, scope.period.bounds(clock, zone), summed_select, conditions.params(),
                                  summed ? Summed::builder : Summed::spots);
        if (by_month || by_local_day || by_hour || by_held) {
            const Bounds bounds = scope.period.bounds(clock, zone);
            // The conditions take the first parameter numbers and the pre-summed rows continue
            // after them: with three condition values, `first` is 4. The values are therefore
            // appended in that order, although the `WITH` text stands in front.
            const int first = static_cast<int>(conditions.params().size()) + 1;
            const SummedHands rows = by_month       ? summed_builder_months(bounds, zone, first)
                                     : by_local_day ? summed_builder_local_days(bounds, zone, first)
                                     : by_hour      ? summed_builder_hours(bounds, first)
                                                    : summed_builder_held(bounds, first);
            std::vector<sqlite::Value> values = conditions.params();
            values.insert(values.end(), rows.values.begin(), rows.values.end());
            return prepare_bound(connection, rows.with + summed_select, values);
        }
        // The four placeholders are filled by position: awaiting EV, EV in big blinds, first key,
        // second key. `fmt::runtime` puts off the check of the string, so a missing argument
        // throws when this runs instead of failing the build.
        const std::string columns =
            fmt::format(fmt::runtime(builder_hand_columns), awaits_all_in_ev, all_in_ev_bb, first_key, second_key);
        return prepare_bound(connection,
                             fmt::format("WITH h AS (SELECT {} FROM hands {} WHERE {} AND {} IS NOT NULL)\n"
                                         "SELECT k1, k2, max_seats, sum(awaits_ev), {} FROM h GROUP BY k1, k2, max_seats",
                                         columns, joins_for(groupings), conditions.clause(), first_key, builder_sums),
                             conditions.params());
    }());

    BuilderReport answer;
    // Groups come out in the order of their keys as text, so "10" stands before "2".
    std::map<std::string, BuilderGroup> parents;
    // Keyed by both texts, since the same second key can occur under several parents.
    std::map<std::pair<std::string, std::string>, BuilderGroup> children;
    std::map<std::uint8_t, std::uint64_t> hands_by_seats;
    while (TRY(rows.step())) {
        const std::string first = key_text(rows.value(0));
        const auto seats = static_cast<std::uint8_t>(TRY(rows.get<std::int64_t>(2)));
        answer.pending_all_ins += TRY(builder_count(rows, 3));
        const BuilderGroup group = TRY(read_builder_group(rows, first, std::nullopt));
        hands_by_seats[seats] += group.hands;
        add_group(answer.total, group);
        // A key seen before keeps its group and is added to: rows for `sb` with 40 hands at one
        // table size and 10 at another end as one group of 50.
        auto [parent, created] = parents.try_emplace(first, BuilderGroup{.key = first});
        add_group(parent->second, group);
        // A hand without a second key still counts in its parent and the total, so the children of
        // a parent can add up to less than it does.
        if (!rows.is_null(1)) {
            const std::string second = key_text(rows.value(1));
            auto [child, made] = children.try_emplace({first, second}, BuilderGroup{.key = second, .parent = first});
            add_group(child->second, group);
        }
    }
    // Parents precede all children in the answer; a child is tied to its parent by the `parent`
    // key, not by its place.
    for (auto& [key, group] : parents)
        answer.rows.push_back(std::move(group));
    for (auto& [key, group] : children)
        answer.rows.push_back(std::move(group));
    // Sizes are visited in ascending order and only a strictly larger count replaces the choice,
    // so 120 hands each at 6 and 9 seats give 6. Without rows, `commonest_seats` keeps its initial
    // value.
    std::optional<std::uint64_t> most;
    for (const auto& [seats, hands] : hands_by_seats)
        if (!most || hands > *most) {
            most = hands;
            answer.commonest_seats = seats;
        }

    const bool by_session = query.grouping == ReportGrouping::session || query.then == ReportGrouping::session;
    if (by_session && !answer.rows.empty()) {
        std::vector<std::int64_t> ids;
        for (const BuilderGroup& row : answer.rows)
            if (auto id = parse_integer(row.key))
                ids.push_back(*id);
        // The ids travel as one JSON array, so the statement has a single parameter however many
        // there are. `IN` tests membership, so an id repeated under several parents still gives
        // one session.
        sqlite::Statement sessions = TRY(connection.prepare(
            "SELECT id, started_ms, ended_ms FROM sessions WHERE id IN (SELECT value FROM json_each(?1)) ORDER BY id"));
        TRY(sessions.bind(fmt::format("[{}]", fmt::join(ids, ","))));
        while (TRY(sessions.step()))
            answer.sessions.push_back(BuilderSession{std::to_string(TRY(sessions.get<std::int64_t>(0))),
                                                     TRY(sessions.get<std::int64_t>(1)),
                                                     TRY(sessions.get<std::int64_t>(2))});
    }
    return answer;
}

}  // namespace db::queries
