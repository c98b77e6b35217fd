#include "db/queries/results_chart.hpp"

#include <algorithm>
#include <thread>

#include <fmt/format.h>
#include <sqlite3.h>

#include "db/columns/hand_row.hpp"
#include "db/database.hpp"
#include "db/hero/results.hpp"
#include "db/queries/summed_hands.hpp"
#include "support/try.hpp"

namespace db::queries {

namespace {

// Years 1 to 9999; a time beyond them is written as the epoch.
constexpr std::int64_t chart_earliest_ms = -62'135'596'800'000;
constexpr std::int64_t chart_latest_ms = 253'402'300'799'999;

constexpr std::int64_t chart_quarter_ms = 900'000;

std::int64_t chart_floor_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// The sum columns of the chart table, in order.
std::string chart_sum_columns(std::string_view prefix = "") {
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
    std::optional<std::int64_t> first;
    std::optional<std::int64_t> end;
    if (bounds.lower)
        first = -chart_floor_div(-*bounds.lower, chart_quarter_ms);
    if (bounds.upper)
        end = chart_floor_div(*bounds.upper, chart_quarter_ms);
    if (first && end && *first >= *end) {
        hands(bounds.lower, bounds.upper);
    } else {
        std::vector<std::string> clauses = range("quarter", first, end);
        arms.push_back(
            fmt::format("{}{}{}", table_row, clauses.empty() ? "" : " WHERE ", fmt::join(clauses, " AND ")));
        if (bounds.lower && *bounds.lower < *first * chart_quarter_ms)
            hands(bounds.lower, *first * chart_quarter_ms);
        if (bounds.upper && *end * chart_quarter_ms < *bounds.upper)
            hands(*end * chart_quarter_ms, bounds.upper);
    }
    out.select = fmt::format("{}", fmt::join(arms, "\n  UNION ALL "));
    return out;
}

// One hand read inside a quarter hour, as the chart adds it.
struct QuarterHand {
    std::int64_t net = 0;
    std::optional<double> all_in_ev;
    std::int64_t big_blind = 0;
    bool showdown = false;
    std::int64_t played_at = 0;
    std::optional<std::int64_t> session;
    std::optional<columns::PositionGroup> group;
};

// A read of a quarter's hands: every one in time order (count < 0), its
// first `count`, or its last `count` and the one before them, newest first.
struct QuarterRead {
    std::int64_t quarter = 0;
    std::int64_t count = -1;
    bool backwards = false;

    bool operator==(const QuarterRead&) const = default;
};

constexpr std::string_view quarter_hand_columns =
    "SELECT hero_net, hero_all_in_ev, big_blind, showdown, played_at_ms, session_id, hero_position FROM hands";

// The statements of quarter reads over the scope's conditions, whose values
// come first, then the quarter's bounds and the count.
class QuarterReader {
public:
    QuarterReader(const std::string& where, std::vector<sqlite::Value> conditions)
        : values_(std::move(conditions)), first_extra_(values_.size() + 1) {
        const std::string in_quarter = fmt::format("{} AND played_at_ms >= ?{} AND played_at_ms < ?{}", where,
                                                   first_extra_, first_extra_ + 1);
        every_ = fmt::format("{} WHERE {} ORDER BY played_at_ms, id", quarter_hand_columns, in_quarter);
        first_ = fmt::format("{} WHERE {} ORDER BY played_at_ms, id LIMIT ?{}", quarter_hand_columns, in_quarter,
                             first_extra_ + 2);
        last_ = fmt::format("{} WHERE {} ORDER BY played_at_ms DESC, id DESC LIMIT ?{}", quarter_hand_columns,
                            in_quarter, first_extra_ + 2);
        values_.emplace_back(std::int64_t{0});
        values_.emplace_back(std::int64_t{0});
    }

    std::expected<std::vector<QuarterHand>, sqlite::Error> read(sqlite::Connection& connection,
                                                               const QuarterRead& wanted) const {
        std::vector<sqlite::Value> values = values_;
        values[first_extra_ - 1] = wanted.quarter * chart_quarter_ms;
        values[first_extra_] = (wanted.quarter + 1) * chart_quarter_ms;
        if (wanted.count >= 0)
            values.emplace_back(wanted.backwards ? wanted.count + 1 : wanted.count);
        const std::string& sql = wanted.count < 0 ? every_ : wanted.backwards ? last_ : first_;
        sqlite::Statement hands = TRY(prepare_bound(connection, sql, values));
        std::vector<QuarterHand> out;
        while (TRY(hands.step())) {
            QuarterHand hand;
            hand.net = TRY(hands.get<std::int64_t>(0));
            hand.all_in_ev = TRY(hands.get<std::optional<double>>(1));
            hand.big_blind = TRY(hands.get<std::int64_t>(2));
            hand.showdown = TRY(hands.get<std::int64_t>(3)) != 0;
            hand.played_at = TRY(hands.get<std::int64_t>(4));
            hand.session = TRY(hands.get<std::optional<std::int64_t>>(5));
            if (const auto position = TRY(hands.get<std::optional<std::string>>(6)))
                hand.group = columns::position_group_from_key(*position);
            out.push_back(std::move(hand));
        }
        return out;
    }

private:
    std::vector<sqlite::Value> values_;
    std::size_t first_extra_;
    std::string every_;
    std::string first_;
    std::string last_;
};

// Below this many reads the chart reads on its own connection alone.
constexpr std::size_t reads_worth_sharing = 256;
constexpr std::size_t most_readers = 4;

// The hands of every read, in the order of `reads`; a read left empty and
// unmarked in `done` failed and is read again when needed. A large list is
// shared out between the caller's connection and a few more read-only
// connections to the same file, each on a thread of its own: the reads are
// small and many, and apart they take a fraction of the time.
std::vector<std::optional<std::vector<QuarterHand>>> read_quarters(
    sqlite::Connection& connection, const QuarterReader& reader, const std::vector<QuarterRead>& reads,
    const std::optional<rates::Conversion>& conversion) {
    std::vector<std::optional<std::vector<QuarterHand>>> out(reads.size());
    const char* file = sqlite3_db_filename(connection.handle(), "main");
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t readers = reads.size() < reads_worth_sharing || file == nullptr || *file == '\0'
                                    ? 1
                                    : std::min(most_readers, cores);
    const auto read_share = [&](sqlite::Connection& on, std::size_t share) {
        for (std::size_t i = share; i < reads.size(); i += readers) {
            auto hands = reader.read(on, reads[i]);
            if (!hands)
                return;
            out[i] = std::move(*hands);
        }
    };
    {
        std::vector<std::jthread> others;
        const std::filesystem::path path = readers > 1 ? std::filesystem::path(file) : std::filesystem::path();
        for (std::size_t share = 1; share < readers; ++share)
            others.emplace_back([&, share] {
                auto opened = open_reader(path);
                if (!opened || !rates::register_functions(*opened, conversion))
                    return;
                read_share(*opened, share);
            });
        read_share(connection, 0);
    }
    return out;
}

std::string chart_time(std::int64_t utc_ms) {
    if (utc_ms < chart_earliest_ms || utc_ms > chart_latest_ms)
        return time::iso(0);
    return time::iso(utc_ms);
}

}  // namespace

std::expected<std::vector<ResultPoint>, hands::StoreError> results_chart(
    sqlite::Connection& connection, const ReportScope& scope, const Clock& clock, const time::Zone& zone,
    const std::optional<rates::Conversion>& conversion) {
    TRY(rates::register_functions(connection, conversion));
    const Conditions conditions = report_conditions(scope, clock, zone);
    const std::string where = conditions.clause();
    const Bounds bounds = scope.period.bounds(clock, zone);
    // The count comes from the pre-summed results.
    sqlite::Statement counting = TRY(prepare_summed(
        connection, bounds, fmt::format("SELECT coalesce(sum(hands.hands), 0) FROM summed AS hands WHERE {}", where),
        conditions.params()));
    const std::int64_t counted = TRY(counting.step()) ? TRY(counting.get<std::int64_t>(0)) : 0;
    const std::uint64_t total = counted > 0 ? static_cast<std::uint64_t>(counted) : 0;
    const std::uint64_t step = std::max<std::uint64_t>(1, (total + chart_points - 1) / chart_points);

    std::vector<ResultPoint> points(1);
    ResultPoint running;
    bool just_added = true;
    std::uint64_t number = 0;
    // After a quarter added whole, the time of its last hand is looked up
    // only when a point needs it, for all those points at once at the end.
    std::optional<std::int64_t> time_in_quarter;
    std::vector<std::pair<std::size_t, std::int64_t>> times_wanted;  // the point, its quarter

    const QuarterReader reader(where, conditions.params());

    const auto push = [&]() -> std::expected<void, sqlite::Error> {
        if (time_in_quarter)
            times_wanted.emplace_back(points.size(), *time_in_quarter);
        points.push_back(running);
        return {};
    };

    // What one hand adds to the running sums.
    const auto add_hand = [](const QuarterHand& hand, ResultPoint& sums) {
        const double divisor = hand.big_blind > 0 ? static_cast<double>(hand.big_blind) : 1.0;
        const double net_bb = static_cast<double>(hand.net) / divisor;
        const double ev_bb = (hand.all_in_ev ? *hand.all_in_ev : static_cast<double>(hand.net)) / divisor;
        sums.net += net_bb;
        sums.ev += ev_bb;
        (hand.showdown ? sums.showdown : sums.non_showdown) += net_bb;
        if (hand.group)
            sums.ev_by_position[static_cast<std::size_t>(*hand.group)] += ev_bb;
    };

    // The quarters' sums from the chart table's rows, in time order.
    struct Quarter {
        std::int64_t quarter = 0;
        std::int64_t hands = 0;
        std::int64_t lowest_session = 0;
        std::int64_t highest_session = 0;
        ResultPoint sums;
    };
    std::vector<Quarter> quarters_found;
    {
        ChartQuarters quarters = chart_quarters(bounds, static_cast<int>(conditions.params().size()) + 1);
        std::vector<sqlite::Value> unit_values = conditions.params();
        unit_values.insert(unit_values.end(), quarters.values.begin(), quarters.values.end());
        sqlite::Statement units = TRY(prepare_bound(
            connection,
            fmt::format("SELECT hands.quarter, hands.session, {}\nFROM ({}) AS hands WHERE {} ORDER BY hands.quarter",
                        chart_sum_columns("hands."), quarters.select, where),
            unit_values));
        while (TRY(units.step())) {
            const std::int64_t quarter = TRY(units.get<std::int64_t>(0));
            const std::int64_t session = TRY(units.get<std::int64_t>(1));
            if (quarters_found.empty() || quarters_found.back().quarter != quarter) {
                Quarter& added = quarters_found.emplace_back();
                added.quarter = quarter;
                added.lowest_session = session;
                added.highest_session = session;
            }
            Quarter& unit = quarters_found.back();
            unit.lowest_session = std::min(unit.lowest_session, session);
            unit.highest_session = std::max(unit.highest_session, session);
            unit.hands += TRY(units.get<std::int64_t>(2));
            unit.sums.net += TRY(units.get<double>(3));
            unit.sums.ev += TRY(units.get<double>(4));
            unit.sums.showdown += TRY(units.get<double>(5));
            unit.sums.non_showdown += TRY(units.get<double>(6));
            for (std::size_t group = 0; group < unit.sums.ev_by_position.size(); ++group)
                unit.sums.ev_by_position[group] += TRY(units.get<double>(7 + static_cast<int>(group)));
        }
    }

    // A quarter that holds one session and at most one point before its last
    // hand is added whole; the hands before that point, or those after it
    // when they are fewer, are read one by one. Any other quarter is walked
    // hand by hand. Which quarters are read, and how, follows from the counts
    // alone, so the reads are all known, and made, before the walk.
    const auto read_of = [&](const Quarter& unit, std::uint64_t before_it) -> std::optional<QuarterRead> {
        if (unit.hands <= 0)
            return std::nullopt;
        const std::uint64_t last = before_it + static_cast<std::uint64_t>(unit.hands);
        const std::uint64_t next_point = (before_it / step + 1) * step;
        if (unit.lowest_session != unit.highest_session || next_point + step < last)
            return QuarterRead{unit.quarter, -1, false};
        if (next_point >= last)
            return std::nullopt;
        const std::uint64_t before = next_point - before_it;
        const std::uint64_t after = static_cast<std::uint64_t>(unit.hands) - before;
        return before <= after ? QuarterRead{unit.quarter, static_cast<std::int64_t>(before), false}
                               : QuarterRead{unit.quarter, static_cast<std::int64_t>(after), true};
    };
    std::vector<QuarterRead> planned;
    {
        std::uint64_t counted_so_far = 0;
        for (const Quarter& unit : quarters_found) {
            if (auto read = read_of(unit, counted_so_far))
                planned.push_back(*read);
            counted_so_far += static_cast<std::uint64_t>(std::max<std::int64_t>(unit.hands, 0));
        }
    }
    std::vector<std::optional<std::vector<QuarterHand>>> fetched =
        read_quarters(connection, reader, planned, conversion);
    std::size_t next_planned = 0;
    // The hands of a read: fetched ahead when the walk asks what was planned,
    // else (the table and the hands disagreed, or a read failed) read now.
    const auto hands_of = [&](const QuarterRead& wanted) -> std::expected<std::vector<QuarterHand>, sqlite::Error> {
        if (next_planned < planned.size() && planned[next_planned] == wanted) {
            auto& kept = fetched[next_planned++];
            if (kept)
                return std::move(*kept);
        }
        return reader.read(connection, wanted);
    };

    // One hand at a time, in a quarter that a change of session or more than
    // one point falls inside.
    const auto walk_hands = [&](std::int64_t quarter) -> std::expected<void, sqlite::Error> {
        for (const QuarterHand& hand : TRY(hands_of(QuarterRead{quarter, -1, false}))) {
            ResultPoint added;
            add_hand(hand, added);
            ++number;

            // A point at the last hand of a session the thinning would skip.
            if (!just_added && hand.session != running.session)
                TRY(push());

            running.net += added.net;
            running.ev += added.ev;
            running.showdown += added.showdown;
            running.non_showdown += added.non_showdown;
            for (std::size_t group = 0; group < running.ev_by_position.size(); ++group)
                running.ev_by_position[group] += added.ev_by_position[group];
            running.hands = number;
            running.at_ms = hand.played_at;
            time_in_quarter.reset();
            running.session = hand.session;

            just_added = number % step == 0 || number == total;
            if (just_added)
                TRY(push());
        }
        return {};
    };

    // The first `count` hands of a quarter in time order, or its last ones
    // from the end backwards: their sums, and the time of the last one read
    // forwards or of the hand just before them backwards.
    const auto some_hands = [&](std::int64_t quarter, std::int64_t count, bool backwards, ResultPoint& sums,
                                std::int64_t& time) -> std::expected<void, sqlite::Error> {
        const std::vector<QuarterHand> hands = TRY(hands_of(QuarterRead{quarter, count, backwards}));
        for (std::size_t read = 0; read < hands.size(); ++read) {
            ResultPoint ignored;
            add_hand(hands[read], static_cast<std::int64_t>(read) < count ? sums : ignored);
            time = hands[read].played_at;
        }
        return {};
    };

    const auto add_sums = [](ResultPoint& to, const ResultPoint& from, double sign) {
        to.net += sign * from.net;
        to.ev += sign * from.ev;
        to.showdown += sign * from.showdown;
        to.non_showdown += sign * from.non_showdown;
        for (std::size_t group = 0; group < to.ev_by_position.size(); ++group)
            to.ev_by_position[group] += sign * from.ev_by_position[group];
    };

    const auto take = [&](const Quarter& unit) -> std::expected<void, sqlite::Error> {
        const std::optional<QuarterRead> read = read_of(unit, number);
        if (unit.hands <= 0)
            return {};
        if (read && read->count < 0)
            return walk_hands(unit.quarter);
        const std::uint64_t count = static_cast<std::uint64_t>(unit.hands);
        const std::uint64_t last = number + count;
        const std::uint64_t next_point = (number / step + 1) * step;
        const std::optional<std::int64_t> session =
            unit.lowest_session == 0 ? std::nullopt : std::optional<std::int64_t>(unit.lowest_session);
        if (!just_added && session != running.session)
            TRY(push());
        if (read) {
            ResultPoint point = running;
            std::int64_t at = 0;
            if (!read->backwards) {
                TRY(some_hands(unit.quarter, read->count, false, point, at));
            } else {
                ResultPoint later;
                TRY(some_hands(unit.quarter, read->count, true, later, at));
                add_sums(point, unit.sums, 1.0);
                add_sums(point, later, -1.0);
            }
            point.hands = next_point;
            point.at_ms = at;
            point.session = session;
            points.push_back(point);
        }
        add_sums(running, unit.sums, 1.0);
        number = last;
        running.hands = number;
        running.session = session;
        time_in_quarter = unit.quarter;
        just_added = number % step == 0 || number == total;
        if (just_added)
            TRY(push());
        return {};
    };

    for (const Quarter& unit : quarters_found)
        TRY(take(unit));

    if (!times_wanted.empty()) {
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

void write_result_points(json::Writer& out, const std::vector<ResultPoint>& points) {
    out.begin_array();
    for (const ResultPoint& point : points) {
        out.begin_object();
        out.key("hands").value(point.hands);
        out.key("net").value(point.net);
        out.key("ev").value(point.ev);
        out.key("showdown").value(point.showdown);
        out.key("nonShowdown").value(point.non_showdown);
        out.key("at");
        if (point.at_ms)
            out.value(chart_time(*point.at_ms));
        else
            out.value(nullptr);
        out.key("session").value(point.session);
        out.key("evByPosition").begin_array();
        for (double value : point.ev_by_position)
            out.value(value);
        out.end_array();
        out.end_object();
    }
    out.end_array();
}

}  // namespace db::queries
