/*
 * Builds the points of a running-result chart from pre-summed quarter hours where it can and from
 * single hands where it must. A count of the scope's hands fixes the spacing of the points; then
 * one query delivers sums in quarter order, which are merged per quarter and handed to `take`.
 * That adds the quarter whole or leaves it to `walk_hands`, and both advance the same state:
 * `running`, `number`, `just_added` and `time_in_quarter`. Quarters must therefore arrive in
 * ascending order. Points that end on a whole quarter get their times from a last query.
 */
#include "db/queries/results_chart.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "db/columns/hand_row.hpp"
#include "db/hero/results.hpp"
#include "db/queries/summed_hands.hpp"
#include "support/try.hpp"

namespace db::queries {

namespace {

// Fifteen minutes. The SQL in chart_quarters spells out the same 900000, so the two must change
// together.
constexpr std::int64_t chart_quarter_ms = 900'000;

// The sum columns of the chart table, in order.
std::string chart_sum_columns(std::string_view prefix = "") {
    // results_chart reads these columns by index: hands first, then net, ev, showdown,
    // non_showdown and the six position groups. The order of hero::chart_sums() must keep to that.
    std::vector<std::string> names;
    for (const auto& [column, value] : hero::chart_sums())
        names.push_back(fmt::format("{}{}", prefix, column));
    return fmt::format("{}", fmt::join(names, ", "));
}

// The rows of the span: whole quarter hours from the chart table, the hands
// of the ragged minutes at its ends one by one, each with its quarter.
struct ChartQuarters {
    std::string select;
    std::vector<sqlite::Value> values;
};

// Both kinds of row give the same columns in the same order, as UNION ALL matches them by
// position. Table rows are shaped to fit the scope's clauses: 'play' becomes a null currency, and
// the start of the quarter stands in for the time of play. Placeholders count up from
// `first_parameter`, and `values` holds their values in that order.
ChartQuarters chart_quarters(const Bounds& bounds, int first_parameter) {
    // Every row of the table is a hand with a position.
    static const std::string table_row = fmt::format(
        "SELECT quarter, site, format, nullif(money, 'play') AS currency, max_seats, 1 AS hero_position, session, "
        "{}, quarter * 900000 AS played_at_ms FROM hero_chart_by_quarter",
        chart_sum_columns());
    static const std::string hand_row = [] {
        std::vector<std::string> sums;
        for (const auto& [column, value] : hero::chart_sums())
            sums.push_back(fmt::format("{} AS {}", value, column));
        // The double modulo rounds down for times before 1970 too: -1 ms leaves remainder 899999
        // and gives quarter -1, where plain division would give 0. Session 0 stands for no
        // session.
        return fmt::format(
            "SELECT (played_at_ms - ((played_at_ms % 900000) + 900000) % 900000) / 900000 AS quarter, site, format, "
            "currency, max_seats, hero_position, coalesce(session_id, 0) AS session, {}, played_at_ms "
            "FROM hands WHERE hero_position IS NOT NULL",
            fmt::join(sums, ", "));
    }();
    ChartQuarters out;
    int next = first_parameter;
    std::vector<std::string> arms;
    const auto range = [&](std::string_view column, std::optional<std::int64_t> lower,
                           std::optional<std::int64_t> upper) {
        std::vector<std::string> clauses;
        if (lower) {
            clauses.push_back(fmt::format("{} >= ?{}", column, next++));
            out.values.emplace_back(*lower);
        }
        if (upper) {
            clauses.push_back(fmt::format("{} < ?{}", column, next++));
            out.values.emplace_back(*upper);
        }
        return clauses;
    };
    const auto hands = [&](std::optional<std::int64_t> lower, std::optional<std::int64_t> upper) {
        std::vector<std::string> clauses = range("played_at_ms", lower, upper);
        arms.push_back(fmt::format("{}{}{}", hand_row, clauses.empty() ? "" : " AND ", fmt::join(clauses, " AND ")));
    };
    const std::optional<WholeUnits> whole = whole_units(bounds, chart_quarter_ms);
    if (!whole) {
        hands(bounds.lower, bounds.upper);
    } else {
        std::vector<std::string> clauses = range("quarter", whole->first, whole->end);
        arms.push_back(
            fmt::format("{}{}{}", table_row, clauses.empty() ? "" : " WHERE ", fmt::join(clauses, " AND ")));
        for (const Bounds& part : whole->ragged)
            hands(part.lower, part.upper);
    }
    // UNION ALL keeps two hands that are alike in every column; UNION would drop one and lose its
    // sums.
    out.select = fmt::format("{}", fmt::join(arms, "\n  UNION ALL "));
    return out;
}

}  // namespace

std::expected<std::vector<ResultPoint>, hands::StoreError> results_chart(
    sqlite::Connection& connection, const ReportScope& scope, const Clock& clock, const time::Zone& zone,
    const std::optional<rates::Conversion>& conversion) {
    TRY(rates::register_functions(connection, conversion));
    const Conditions conditions = report_conditions(scope, clock, zone);
    const std::string where = conditions.clause();
    const Bounds bounds = scope.period.bounds(clock, zone);
    // The count comes from the pre-summed rows, the builder's four-week
    // ones being the fewest.
    sqlite::Statement counting = TRY(prepare_summed(
        connection, bounds, fmt::format("SELECT coalesce(sum(hands.hands), 0) FROM summed AS hands WHERE {}", where),
        conditions.params(), Summed::builder));
    const std::int64_t counted = TRY(counting.step()) ? TRY(counting.get<std::int64_t>(0)) : 0;
    const std::uint64_t total = counted > 0 ? static_cast<std::uint64_t>(counted) : 0;
    // Rounds up so that the regular points stay within chart_points: 5000 hands give (5000 + 1999)
    // / 2000 = 3, a point at every third hand. The floor of 1 keeps the divisions by `step` valid
    // for an empty scope.
    const std::uint64_t step = std::max<std::uint64_t>(1, (total + chart_points - 1) / chart_points);

    // The chart starts with a point of zero hands, so an empty scope still returns one point.
    // `just_added` starts true because that point already stands for the state before the first
    // hand.
    std::vector<ResultPoint> points(1);
    ResultPoint running;
    bool just_added = true;
    std::uint64_t number = 0;
    // After a quarter added whole, the time of its last hand is looked up
    // only when a point needs it, for all those points at once at the end.
    std::optional<std::int64_t> time_in_quarter;
    std::vector<std::pair<std::size_t, std::int64_t>> times_wanted;  // the point, its quarter

    std::vector<sqlite::Value> values = conditions.params();
    // Placeholders count from 1 and the vector from 0, so placeholder `first_extra` takes its
    // value from index `first_extra - 1`. The two slots hold the start and the exclusive end of a
    // quarter and are overwritten for each one.
    const std::size_t first_extra = values.size() + 1;
    values.emplace_back(std::int64_t{0});
    values.emplace_back(std::int64_t{0});
    const auto quarter_values = [&](std::int64_t quarter) {
        values[first_extra - 1] = quarter * chart_quarter_ms;
        values[first_extra] = (quarter + 1) * chart_quarter_ms;
        return std::span<const sqlite::Value>(values);
    };
    const std::string in_quarter =
        fmt::format("{} AND played_at_ms >= ?{} AND played_at_ms < ?{}", where, first_extra, first_extra + 1);

    const auto push = [&]() -> std::expected<void, sqlite::Error> {
        // The index is noted before the push, so it names the point about to be added.
        if (time_in_quarter)
            times_wanted.emplace_back(points.size(), *time_in_quarter);
        points.push_back(running);
        return {};
    };

    // What one hand adds to the running sums.
    struct HandRow {
        std::int64_t played_at = 0;
        std::optional<std::int64_t> session;
    };
    const auto read_hand = [&](sqlite::Statement& hands, ResultPoint& sums) -> std::expected<HandRow, sqlite::Error> {
        const std::int64_t net = TRY(hands.get<std::int64_t>(0));
        const auto all_in_ev = TRY(hands.get<std::optional<double>>(1));
        const std::int64_t big_blind = TRY(hands.get<std::int64_t>(2));
        const bool showdown = TRY(hands.get<std::int64_t>(3)) != 0;
        HandRow row;
        row.played_at = TRY(hands.get<std::int64_t>(4));
        row.session = TRY(hands.get<std::optional<std::int64_t>>(5));
        const auto position = TRY(hands.get<std::optional<std::string>>(6));
        // Amounts are divided by the big blind, or by 1 when it is not positive: a net of 250 at a
        // big blind of 100 adds 2.5. Without an all-in value the net counts for `ev` too.
        const double divisor = big_blind > 0 ? static_cast<double>(big_blind) : 1.0;
        const double net_bb = static_cast<double>(net) / divisor;
        const double ev_bb = (all_in_ev ? *all_in_ev : static_cast<double>(net)) / divisor;
        sums.net += net_bb;
        sums.ev += ev_bb;
        (showdown ? sums.showdown : sums.non_showdown) += net_bb;
        if (position)
            if (auto group = columns::position_group_from_key(*position))
                sums.ev_by_position[static_cast<std::size_t>(*group)] += ev_bb;
        return row;
    };
    constexpr std::string_view hand_columns =
        "SELECT hero_net, hero_all_in_ev, big_blind, showdown, played_at_ms, session_id, hero_position FROM hands";

    // One hand at a time, in a quarter that a change of session or more than
    // one point falls inside.
    const auto walk_hands = [&](std::int64_t quarter) -> std::expected<void, sqlite::Error> {
        sqlite::Statement hands = TRY(prepare_bound(
            connection, fmt::format("{} WHERE {} ORDER BY played_at_ms, id", hand_columns, in_quarter),
            quarter_values(quarter)));
        while (TRY(hands.step())) {
            ResultPoint added;
            const HandRow row = TRY(read_hand(hands, added));
            ++number;

            // A point at the last hand of a session the thinning would skip.
            if (!just_added && row.session != running.session)
                TRY(push());

            // From here `running` includes this hand; the push above still saw the previous one
            // with its session, count and pending time.
            running.net += added.net;
            running.ev += added.ev;
            running.showdown += added.showdown;
            running.non_showdown += added.non_showdown;
            for (std::size_t group = 0; group < running.ev_by_position.size(); ++group)
                running.ev_by_position[group] += added.ev_by_position[group];
            running.hands = number;
            running.at_ms = row.played_at;
            time_in_quarter.reset();
            running.session = row.session;

            just_added = number % step == 0 || number == total;
            if (just_added)
                TRY(push());
        }
        return {};
    };

    // The first `count` hands of a quarter in time order, or its last ones
    // from the end backwards: their sums, and the time of the last one read
    // forwards or of the hand just before them backwards.
    std::vector<sqlite::Value> limited = values;
    limited.emplace_back(std::int64_t{0});
    const auto some_hands = [&](std::int64_t quarter, std::int64_t count, bool backwards, ResultPoint& sums,
                                std::int64_t& time) -> std::expected<void, sqlite::Error> {
        limited[first_extra - 1] = quarter * chart_quarter_ms;
        limited[first_extra] = (quarter + 1) * chart_quarter_ms;
        // Read backwards, the one extra row is the hand at the point itself: its sums go to
        // `ignored` and only its time is kept. With ten hands and the point at the seventh, three
        // are summed and the fourth from the end gives the time.
        limited[first_extra + 1] = backwards ? count + 1 : count;
        sqlite::Statement hands = TRY(prepare_bound(
            connection,
            fmt::format("{0} WHERE {1} ORDER BY played_at_ms{2}, id{2} LIMIT ?{3}", hand_columns, in_quarter,
                        backwards ? " DESC" : "", first_extra + 2),
            limited));
        for (std::int64_t read = 0; TRY(hands.step()); ++read) {
            ResultPoint ignored;
            time = TRY(read_hand(hands, read < count ? sums : ignored)).played_at;
        }
        return {};
    };

    // The sums of one quarter hour of the scope from the chart table's rows.
    struct Quarter {
        std::int64_t quarter = 0;
        std::int64_t hands = 0;
        std::int64_t lowest_session = 0;
        std::int64_t highest_session = 0;
        ResultPoint sums;
    };
    const auto add_sums = [](ResultPoint& to, const ResultPoint& from, double sign) {
        to.net += sign * from.net;
        to.ev += sign * from.ev;
        to.showdown += sign * from.showdown;
        to.non_showdown += sign * from.non_showdown;
        for (std::size_t group = 0; group < to.ev_by_position.size(); ++group)
            to.ev_by_position[group] += sign * from.ev_by_position[group];
    };

    // A quarter that holds one session and at most one point before its last
    // hand is added whole; the hands before that point, or those after it
    // when they are fewer, are read one by one.
    const auto take = [&](const Quarter& unit) -> std::expected<void, sqlite::Error> {
        if (unit.hands <= 0)
            return {};
        const std::uint64_t count = static_cast<std::uint64_t>(unit.hands);
        const std::uint64_t last = number + count;
        // The first multiple of `step` above `number`. With a step of 3, 7 hands done and 4 to
        // come, the next point is 9 and the last hand 11; 9 + 3 is not below 11, so the quarter is
        // added whole with one point inside. Were the last hand 12, the second point would fall on
        // the quarter's end and come from the final push. Mixed sessions need the walk, because
        // the sums don't tell where the change falls.
        const std::uint64_t next_point = (number / step + 1) * step;
        if (unit.lowest_session != unit.highest_session || next_point + step < last)
            return walk_hands(unit.quarter);
        const std::optional<std::int64_t> session =
            unit.lowest_session == 0 ? std::nullopt : std::optional<std::int64_t>(unit.lowest_session);
        // `running` still ends at the previous session's last hand here, so this must come before
        // the new sums are added.
        if (!just_added && session != running.session)
            TRY(push());
        if (next_point < last) {
            const std::uint64_t before = next_point - number;
            const std::uint64_t after = count - before;
            // The point inside the quarter is a copy of `running`, which itself moves on to the
            // quarter's end. Its sums come from whichever side has fewer hands: the earlier ones
            // are added, or the whole quarter is added and the later ones are taken off.
            ResultPoint point = running;
            std::int64_t at = 0;
            if (before <= after) {
                TRY(some_hands(unit.quarter, static_cast<std::int64_t>(before), false, point, at));
            } else {
                ResultPoint later;
                TRY(some_hands(unit.quarter, static_cast<std::int64_t>(after), true, later, at));
                add_sums(point, unit.sums, 1.0);
                add_sums(point, later, -1.0);
            }
            point.hands = next_point;
            point.at_ms = at;
            point.session = session;
            // Added directly and not through `push`, which could list it for a time lookup
            // although its exact time is known.
            points.push_back(point);
        }
        add_sums(running, unit.sums, 1.0);
        number = last;
        running.hands = number;
        running.session = session;
        // `running.at_ms` is out of date from here until a single hand is walked; with this mark
        // `push` asks for the time later.
        time_in_quarter = unit.quarter;
        just_added = number % step == 0 || number == total;
        if (just_added)
            TRY(push());
        return {};
    };

    // The span's placeholders are numbered after the scope's, so their values are appended behind
    // the scope's values. The subquery is named `hands` so that the scope's clauses fit it
    // unchanged.
    ChartQuarters quarters = chart_quarters(bounds, static_cast<int>(conditions.params().size()) + 1);
    std::vector<sqlite::Value> unit_values = conditions.params();
    unit_values.insert(unit_values.end(), quarters.values.begin(), quarters.values.end());
    sqlite::Statement units = TRY(prepare_bound(
        connection,
        fmt::format("SELECT hands.quarter, hands.session, {}\nFROM ({}) AS hands WHERE {} ORDER BY hands.quarter",
                    chart_sum_columns("hands."), quarters.select, where),
        unit_values));
    // One quarter can come as several rows, such as the single hands of a ragged end. The ordering
    // keeps them together, so a new quarter number means that the held quarter is complete.
    std::optional<Quarter> unit;
    while (TRY(units.step())) {
        const std::int64_t quarter = TRY(units.get<std::int64_t>(0));
        const std::int64_t session = TRY(units.get<std::int64_t>(1));
        if (unit && unit->quarter != quarter) {
            TRY(take(*unit));
            unit.reset();
        }
        if (!unit) {
            unit.emplace();
            unit->quarter = quarter;
            unit->lowest_session = session;
            unit->highest_session = session;
        }
        unit->lowest_session = std::min(unit->lowest_session, session);
        unit->highest_session = std::max(unit->highest_session, session);
        unit->hands += TRY(units.get<std::int64_t>(2));
        unit->sums.net += TRY(units.get<double>(3));
        unit->sums.ev += TRY(units.get<double>(4));
        unit->sums.showdown += TRY(units.get<double>(5));
        unit->sums.non_showdown += TRY(units.get<double>(6));
        for (std::size_t group = 0; group < unit->sums.ev_by_position.size(); ++group)
            unit->sums.ev_by_position[group] += TRY(units.get<double>(7 + static_cast<int>(group)));
    }
    // The loop hands over a quarter only when the next one begins, so the last is still held here.
    if (unit)
        TRY(take(*unit));

    if (!times_wanted.empty()) {
        // The quarters go in as one JSON array. Sorting by the array index gives one row per
        // wanted point in the order of `times_wanted`, repeats included, so both can be read side
        // by side. The greatest time in the quarter is the right one because these points end on
        // its last hand in scope.
        std::vector<std::int64_t> quarters;
        for (const auto& [point, quarter] : times_wanted)
            quarters.push_back(quarter);
        std::vector<sqlite::Value> lookup = conditions.params();
        lookup.emplace_back(fmt::format("[{}]", fmt::join(quarters, ",")));
        sqlite::Statement times = TRY(prepare_bound(
            connection,
            fmt::format("SELECT (SELECT max(hands.played_at_ms) FROM hands WHERE {0} AND hands.played_at_ms >= "
                        "wanted.value * {1} AND hands.played_at_ms < (wanted.value + 1) * {1})\n"
                        "FROM json_each(?{2}) AS wanted ORDER BY wanted.key",
                        where, chart_quarter_ms, lookup.size()),
            lookup));
        for (const auto& [point, quarter] : times_wanted) {
            if (!TRY(times.step()))
                break;
            points[point].at_ms = TRY(times.get<std::optional<std::int64_t>>(0));
        }
    }
    return points;
}

}  // namespace db::queries
