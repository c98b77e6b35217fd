#include "db/queries/summed_hands.hpp"

#include <fmt/format.h>

#include "db/hero/results.hpp"
#include "support/try.hpp"

namespace db::queries {

namespace {

struct Kind {
    std::string columns;     // of the summed rows
    std::string table_row;   // "{}" the time column times its unit, "{}" the table
    std::string hand_row;    // over the hands table
    std::string_view fine_table;
    std::string_view fine_column;
    std::int64_t fine_ms;
    std::string_view coarse_table;
    std::string_view coarse_column;
    std::int64_t fines_per_coarse;
};

constexpr std::string_view awaits_ev = "hero_all_in = 1 AND hero_all_in_ev IS NULL AND site <> 'winamax'";

const Kind& results_kind() {
    static const Kind kind{
        "site, format, currency, max_seats, hero_position, small_blind, big_blind, day, played_at_ms, hands, hero_net, "
        "hero_net_bb, ev_bb, saw_flop, showdown, won_at_showdown, won_without_showdown, pending",
        "SELECT site, format, nullif(money, 'play'), max_seats, position, small_blind, big_blind, day, {}, hands, net, "
        "net_bb, ev_bb, flops, showdowns, won_at_showdown, won_without_showdown, pending FROM {}",
        fmt::format("SELECT site, format, currency, max_seats, hero_position, small_blind, big_blind, day, played_at_ms, "
                    "1, hero_net, hero_net_bb, CASE WHEN big_blind > 0 THEN coalesce(hero_all_in_ev, hero_net) * 1.0 / "
                    "big_blind ELSE 0 END, saw_flop, showdown, showdown AND hero_collected, saw_flop AND NOT showdown "
                    "AND hero_collected, {} FROM hands WHERE hero_position IS NOT NULL",
                    awaits_ev),
        "hero_results_by_quarter",
        "quarter",
        hero::results_quarter_ms,
        "hero_results_by_day",
        "utc_day",
        hero::quarters_per_day,
    };
    return kind;
}

const Kind& habits_kind() {
    static const Kind kind = [] {
        std::vector<std::string_view> columns;
        std::vector<std::string_view> values;
        for (const auto& [column, value] : hero::habit_spot_sums()) {
            columns.push_back(column);
            values.push_back(value);
        }
        return Kind{
            fmt::format("site, format, currency, max_seats, hero_position, day, played_at_ms, hands, pending, {}",
                        fmt::join(columns, ", ")),
            fmt::format("SELECT site, format, nullif(money, 'play'), max_seats, position, day, {{}}, hands, pending, {} "
                        "FROM {{}}",
                        fmt::join(columns, ", ")),
            fmt::format("SELECT site, format, currency, max_seats, hero_position, day, played_at_ms, 1, {}, {} "
                        "FROM hands WHERE hero_position IS NOT NULL",
                        awaits_ev, fmt::join(values, ", ")),
            "hero_habits_by_quarter",
            "quarter",
            hero::results_quarter_ms,
            "hero_habits_by_day",
            "utc_day",
            hero::quarters_per_day,
        };
    }();
    return kind;
}

// The habits' rows without their local day (NULL): the four-week rows, the
// day rows where those end, and the hands of the days cut at either end.
const Kind& habit_weeks_kind() {
    static const Kind kind = [] {
        std::vector<std::string_view> columns;
        for (const auto& [column, value] : hero::habit_spot_sums())
            columns.push_back(column);
        const Kind& habits = habits_kind();
        return Kind{
            habits.columns,
            fmt::format("SELECT site, format, nullif(money, 'play'), max_seats, position, NULL, {{}}, hands, pending, "
                        "{} FROM {{}}",
                        fmt::join(columns, ", ")),
            habits.hand_row,
            "hero_habits_by_day",
            "utc_day",
            hero::results_day_ms,
            "hero_habits_by_four_weeks",
            "four_weeks",
            28,
        };
    }();
    return kind;
}

// The hands in which the user's two cards are known, filed by them; the
// rows of the tables know no position, and stand for hands that all had one.
const Kind& holdings_kind() {
    static const Kind kind{
        "site, format, currency, max_seats, hero_position, hero_cards, played_at_ms, hands, hero_net, hero_net_bb, "
        "ev_bb, saw_flop, showdown, won_at_showdown",
        "SELECT site, format, nullif(money, 'play'), max_seats, 'any', hero_cards, {}, hands, net, net_bb, ev_bb, "
        "flops, showdowns, won_at_showdown FROM {}",
        "SELECT site, format, currency, max_seats, hero_position, hero_cards, played_at_ms, 1, hero_net, hero_net_bb, "
        "CASE WHEN big_blind > 0 THEN coalesce(hero_all_in_ev, hero_net) * 1.0 / big_blind ELSE 0 END, saw_flop, "
        "showdown, showdown AND hero_collected FROM hands WHERE hero_position IS NOT NULL AND hero_cards IS NOT NULL",
        "hero_held_by_day",
        "utc_day",
        hero::results_day_ms,
        "hero_held_by_four_weeks",
        "four_weeks",
        28,
    };
    return kind;
}

// Every hand with a position, filed by the weekday and hour of its local
// time; the rows of the tables stand for hands that all had a position.
const Kind& clock_kind() {
    static const Kind kind{
        "site, format, currency, max_seats, hero_position, weekday, hour, played_at_ms, hands, hero_net, "
        "hero_net_bb, ev_bb, saw_flop, showdown, won_at_showdown",
        "SELECT site, format, nullif(money, 'play'), max_seats, 'any', weekday, hour, {}, hands, net, net_bb, ev_bb, "
        "flops, showdowns, won_at_showdown FROM {}",
        "SELECT site, format, currency, max_seats, hero_position, weekday, hour, played_at_ms, 1, hero_net, "
        "hero_net_bb, CASE WHEN big_blind > 0 THEN coalesce(hero_all_in_ev, hero_net) * 1.0 / big_blind ELSE 0 END, "
        "saw_flop, showdown, showdown AND hero_collected FROM hands WHERE hero_position IS NOT NULL",
        "hero_clock_by_day",
        "utc_day",
        hero::results_day_ms,
        "hero_clock_by_four_weeks",
        "four_weeks",
        28,
    };
    return kind;
}

// The builder's sums as the summed tables name their columns, and as the
// same sums are taken over the hands, each list joined with ", ".
const std::pair<std::string, std::string>& builder_sum_lists() {
    static const std::pair<std::string, std::string> lists = [] {
        std::vector<std::string_view> columns;
        std::vector<std::string_view> values;
        for (const auto& [column, value] : hero::builder_sums()) {
            columns.push_back(column);
            values.push_back(value);
        }
        return std::pair{fmt::format("{}", fmt::join(columns, ", ")), fmt::format("{}", fmt::join(values, ", "))};
    }();
    return lists;
}

// Every hand with a position, filed as the builder tables file it, with the
// builder's sums under the tables' column names.
const Kind& builder_kind() {
    static const Kind kind = [] {
        const auto& [columns, values] = builder_sum_lists();
        return Kind{
            fmt::format("site, format, currency, max_seats, hero_position, small_blind, big_blind, showdown, "
                        "played_at_ms, {}",
                        columns),
            fmt::format("SELECT site, format, nullif(money, 'play'), max_seats, position, small_blind, big_blind, "
                        "showdown, {{}}, {} FROM {{}}",
                        columns),
            fmt::format("SELECT site, format, currency, max_seats, hero_position, small_blind, big_blind, showdown, "
                        "played_at_ms, {} FROM hands WHERE hero_position IS NOT NULL",
                        values),
            "hero_builder_by_day",
            "utc_day",
            hero::results_day_ms,
            "hero_builder_by_four_weeks",
            "four_weeks",
            28,
        };
    }();
    return kind;
}

// Every hand with a position, filed by its preflop spot and stack depth as
// the spot tables file it, with the builder's sums under the tables' column
// names. A row's stack stands for its bucket: the least stack in big blinds
// the bucket holds, so that the report's stack-depth key gives the bucket.
const Kind& spots_kind() {
    static const Kind kind = [] {
        const auto& [columns, values] = builder_sum_lists();
        return Kind{
            fmt::format("site, format, currency, max_seats, hero_position, showdown, hero_spot, hero_stack_bb, "
                        "played_at_ms, {}",
                        columns),
            fmt::format("SELECT site, format, nullif(money, 'play'), max_seats, position, showdown, nullif(spot, ''), "
                        "CASE stack_depth WHEN 0 THEN 0.0 WHEN 1 THEN 10.0 WHEN 2 THEN 20.0 WHEN 3 THEN 40.0 END, "
                        "{{}}, {} FROM {{}}",
                        columns),
            fmt::format("SELECT site, format, currency, max_seats, hero_position, showdown, hero_spot, hero_stack_bb, "
                        "played_at_ms, {} FROM hands WHERE hero_position IS NOT NULL",
                        values),
            "hero_spots_by_four_weeks",
            "four_weeks",
            28 * hero::results_day_ms,
            "",
            "",
            1,
        };
    }();
    return kind;
}

// Every hand with a position, filed by its holding as the builder's holding
// tables file it; a table row knows no position (it reads 'any') and files
// the hands whose cards are not known under '', here NULL as in the hands.
const Kind& builder_held_kind() {
    static const Kind kind = [] {
        const auto& [columns, values] = builder_sum_lists();
        return Kind{
            fmt::format("site, format, currency, max_seats, hero_position, showdown, hero_cards, played_at_ms, {}",
                        columns),
            fmt::format("SELECT site, format, nullif(money, 'play'), max_seats, 'any', showdown, "
                        "nullif(hero_cards, ''), {{}}, {} FROM {{}}",
                        columns),
            fmt::format("SELECT site, format, currency, max_seats, hero_position, showdown, hero_cards, played_at_ms, "
                        "{} FROM hands WHERE hero_position IS NOT NULL",
                        values),
            "hero_builder_held_by_four_weeks",
            "four_weeks",
            28 * hero::results_day_ms,
            "hero_builder_held_by_52_weeks",
            "year_weeks",
            13,
        };
    }();
    return kind;
}

// The columns of the builder's rows by local day and by hour: the scope,
// position and showdown, a time, the day, weekday and hour (NULL where a
// table does not keep them), then the builder's sums.
const std::string& builder_clock_columns() {
    static const std::string columns =
        fmt::format("site, format, currency, max_seats, hero_position, showdown, played_at_ms, day, weekday, hour, {}",
                    builder_sum_lists().first);
    return columns;
}

const std::string& builder_clock_hand_row() {
    static const std::string row =
        fmt::format("SELECT site, format, currency, max_seats, hero_position, showdown, played_at_ms, day, weekday, "
                    "hour, {} FROM hands WHERE hero_position IS NOT NULL",
                    builder_sum_lists().second);
    return row;
}

// Every hand with a position, filed by the hour of its local time as the
// hour table files it.
const Kind& builder_hours_kind() {
    static const Kind kind{
        builder_clock_columns(),
        fmt::format("SELECT site, format, nullif(money, 'play'), max_seats, position, showdown, {{}}, NULL, NULL, "
                    "hour, {} FROM {{}}",
                    builder_sum_lists().first),
        builder_clock_hand_row(),
        "hero_builder_by_hour",
        "four_weeks",
        28 * hero::results_day_ms,
        "",
        "",
        1,
    };
    return kind;
}

std::int64_t span_floor_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0)))
        --q;
    return q;
}

std::int64_t span_ceil_div(std::int64_t a, std::int64_t b) { return -span_floor_div(-a, b); }

class Builder {
public:
    Builder(const Kind& kind, int first_parameter) : kind_(&kind), next_(first_parameter) {}

    // The kind of rows the next spans are read as; the columns stay those
    // of the first kind.
    void use(const Kind& kind) { kind_ = &kind; }

    // The rows of `table` whose time column lies in [lower, upper).
    void table(std::string_view name, std::string_view column, std::int64_t unit_ms, std::optional<std::int64_t> lower,
               std::optional<std::int64_t> upper) {
        std::string select = fmt::format(fmt::runtime(kind_->table_row), fmt::format("{} * {}", column, unit_ms), name);
        select += range(column, lower, upper, " WHERE ");
        arms_.push_back(std::move(select));
    }

    // The hands played in [lower, upper), one row each.
    void hands(std::optional<std::int64_t> lower, std::optional<std::int64_t> upper) {
        arms_.push_back(kind_->hand_row + range("played_at_ms", lower, upper, " AND "));
    }

    // Whole coarse units (days), whole fine units (quarters) at their ends,
    // single hands at theirs.
    void span(const Bounds& bounds) {
        const std::int64_t fine_ms = kind_->fine_ms;
        const std::int64_t per_coarse = kind_->fines_per_coarse;
        const std::optional<WholeUnits> fine = whole_units(bounds, fine_ms);
        if (!fine) {
            hands(bounds.lower, bounds.upper);
            return;
        }
        for (const Bounds& part : fine->ragged)
            hands(part.lower, part.upper);
        if (kind_->coarse_table.empty()) {
            table(kind_->fine_table, kind_->fine_column, fine_ms, fine->first, fine->end);
            return;
        }
        const std::optional<WholeUnits> coarse = whole_units(Bounds{fine->first, fine->end}, per_coarse);
        if (!coarse) {
            table(kind_->fine_table, kind_->fine_column, fine_ms, fine->first, fine->end);
            return;
        }
        table(kind_->coarse_table, kind_->coarse_column, fine_ms * per_coarse, coarse->first, coarse->end);
        for (const Bounds& part : coarse->ragged)
            table(kind_->fine_table, kind_->fine_column, fine_ms, part.lower, part.upper);
    }

    SummedHands finish() && {
        return SummedHands{
            fmt::format("WITH summed ({}) AS (\n  {}\n)\n", kind_->columns, fmt::join(arms_, "\n  UNION ALL ")),
            std::move(values_)};
    }

private:
    std::string range(std::string_view column, std::optional<std::int64_t> lower, std::optional<std::int64_t> upper,
                      std::string_view joint) {
        std::vector<std::string> clauses;
        if (lower) {
            clauses.push_back(fmt::format("{} >= ?{}", column, next_++));
            values_.emplace_back(*lower);
        }
        if (upper) {
            clauses.push_back(fmt::format("{} < ?{}", column, next_++));
            values_.emplace_back(*upper);
        }
        if (clauses.empty())
            return "";
        return fmt::format("{}{}", joint, fmt::join(clauses, " AND "));
    }

    const Kind* kind_;
    int next_;
    std::vector<std::string> arms_;
    std::vector<sqlite::Value> values_;
};

}  // namespace

std::optional<WholeUnits> whole_units(const Bounds& bounds, std::int64_t unit) {
    WholeUnits whole;
    if (bounds.lower)
        whole.first = span_ceil_div(*bounds.lower, unit);
    if (bounds.upper)
        whole.end = span_floor_div(*bounds.upper, unit);
    if (whole.first && whole.end && *whole.first >= *whole.end)
        return std::nullopt;
    if (bounds.lower && *bounds.lower < *whole.first * unit)
        whole.ragged.push_back(Bounds{bounds.lower, *whole.first * unit});
    if (bounds.upper && *whole.end * unit < *bounds.upper)
        whole.ragged.push_back(Bounds{*whole.end * unit, bounds.upper});
    return whole;
}

SummedHands summed_hands(const Bounds& bounds, int first_parameter) {
    Builder builder(results_kind(), first_parameter);
    builder.span(bounds);
    return std::move(builder).finish();
}

SummedHands summed_holdings(const Bounds& bounds, int first_parameter) {
    Builder builder(holdings_kind(), first_parameter);
    builder.span(bounds);
    return std::move(builder).finish();
}

SummedHands summed_builder(const Bounds& bounds, int first_parameter) {
    Builder builder(builder_kind(), first_parameter);
    builder.span(bounds);
    return std::move(builder).finish();
}

SummedHands summed_builder_held(const Bounds& bounds, int first_parameter) {
    Builder builder(builder_held_kind(), first_parameter);
    builder.span(bounds);
    return std::move(builder).finish();
}

SummedHands summed_spots(const Bounds& bounds, int first_parameter) {
    Builder builder(spots_kind(), first_parameter);
    builder.span(bounds);
    return std::move(builder).finish();
}

namespace {

// Months from January 1970 of a local day "YYYY-MM-DD".
std::optional<std::int64_t> month_of(std::string_view day) {
    if (day.size() < 7)
        return std::nullopt;
    const auto year = parse_integer(day.substr(0, 4));
    const auto month = parse_integer(day.substr(5, 2));
    if (!year || !month)
        return std::nullopt;
    return (*year - 1970) * 12 + *month - 1;
}

std::string first_day_of(std::int64_t month) {
    return fmt::format("{:04}-{:02}-01", 1970 + span_floor_div(month, 12), month - span_floor_div(month, 12) * 12 + 1);
}

}  // namespace

namespace {

// A local unit of time (a month, a day) by its number and the time it starts.
struct LocalUnit {
    std::int64_t number = 0;
    std::int64_t start_ms = 0;
};

// How a table of local units files its rows: the unit a time falls in, and
// the first unit that starts at or after a time; none where the zone or the
// calendar cannot say.
struct LocalUnits {
    std::string_view column;
    std::optional<LocalUnit> (*at)(std::int64_t ms, const time::Zone& zone);
    std::optional<LocalUnit> (*from)(std::int64_t ms, const time::Zone& zone);
};

// The span's whole local units read from their rows (`unit_row`, its "{}"
// taking a time the span keeps), and the parts it cuts at either end read
// hand by hand (`hand_row`); the whole span hand by hand when it holds no
// whole unit.
SummedHands summed_local_units(const Bounds& bounds, const time::Zone& zone, int first_parameter,
                               const LocalUnits& units, std::string_view columns, const std::string& hand_row,
                               const std::string& unit_row) {
    SummedHands out;
    int next = first_parameter;
    std::vector<std::string> arms;
    const auto bound = [&](std::int64_t value) {
        out.values.emplace_back(value);
        return fmt::format("?{}", next++);
    };
    const auto hands = [&](std::optional<std::int64_t> lower, std::optional<std::int64_t> upper) {
        std::string arm = hand_row;
        if (lower)
            arm += fmt::format(" AND played_at_ms >= {}", bound(*lower));
        if (upper)
            arm += fmt::format(" AND played_at_ms < {}", bound(*upper));
        arms.push_back(std::move(arm));
    };
    // The whole units inside the span: from the first that begins at or
    // after its start to the one its end falls in.
    std::optional<LocalUnit> first;
    std::optional<LocalUnit> end;
    if (bounds.lower)
        first = units.from(*bounds.lower, zone);
    if (bounds.upper)
        end = units.at(*bounds.upper, zone);
    const bool whole = (!bounds.lower || first) && (!bounds.upper || end);
    if (!whole || (first && end && first->number >= end->number)) {
        hands(bounds.lower, bounds.upper);
    } else {
        // Every row of a whole unit lies inside the span: its time is one
        // that the span's own bounds keep.
        std::string arm = fmt::format(fmt::runtime(unit_row),
                                      bound(bounds.lower ? *bounds.lower : bounds.upper ? *bounds.upper - 1 : 0));
        if (first)
            arm += fmt::format(" AND {} >= {}", units.column, bound(first->number));
        if (end)
            arm += fmt::format(" AND {} < {}", units.column, bound(end->number));
        arms.push_back(std::move(arm));
        if (first && *bounds.lower < first->start_ms)
            hands(bounds.lower, first->start_ms);
        if (end && end->start_ms < *bounds.upper)
            hands(end->start_ms, bounds.upper);
    }
    out.with = fmt::format("WITH summed ({}) AS (\n  {}\n)\n", columns, fmt::join(arms, "\n  UNION ALL "));
    return out;
}

// Months from January 1970, each starting at the start of its first local day.
std::optional<LocalUnit> month_at(std::int64_t ms, const time::Zone& zone) {
    const std::optional<std::int64_t> month = month_of(time::local_parts(ms, zone).day);
    if (!month)
        return std::nullopt;
    const std::int64_t start_ms = time::day_start_ms(first_day_of(*month), zone);
    if (start_ms == 0)
        return std::nullopt;
    return LocalUnit{*month, start_ms};
}

std::optional<LocalUnit> month_from(std::int64_t ms, const time::Zone& zone) {
    std::optional<std::int64_t> month = month_of(time::local_parts(ms, zone).day);
    if (month && time::day_start_ms(first_day_of(*month), zone) != ms)
        ++*month;
    if (!month)
        return std::nullopt;
    const std::int64_t start_ms = time::day_start_ms(first_day_of(*month), zone);
    if (start_ms == 0)
        return std::nullopt;
    return LocalUnit{*month, start_ms};
}

// Local days counted from 1970-01-01. A day that starts at or after a time
// is found from the end of the day the time falls in, so that a day without
// a midnight (a clock change at midnight) is not taken to start at the
// time's own day start.
std::optional<LocalUnit> local_day(std::string_view day, std::int64_t start_ms) {
    const std::int64_t number = time::day_number(day);
    if (start_ms == 0 || number == 0)
        return std::nullopt;
    return LocalUnit{number, start_ms};
}

std::optional<LocalUnit> local_day_at(std::int64_t ms, const time::Zone& zone) {
    const std::string day = time::local_parts(ms, zone).day;
    return local_day(day, time::day_start_ms(day, zone));
}

std::optional<LocalUnit> local_day_from(std::int64_t ms, const time::Zone& zone) {
    std::string day = time::local_parts(ms, zone).day;
    std::int64_t start_ms = time::day_start_ms(day, zone);
    if (start_ms != ms) {
        start_ms = time::day_end_ms(day, zone);
        day = time::local_parts(start_ms, zone).day;
    }
    return local_day(day, start_ms);
}

}  // namespace

SummedHands summed_builder_months(const Bounds& bounds, const time::Zone& zone, int first_parameter) {
    static const std::string columns = builder_kind().columns + ", day";
    static const std::string hand_row =
        fmt::format("SELECT site, format, currency, max_seats, hero_position, small_blind, big_blind, showdown, "
                    "played_at_ms, {}, day FROM hands WHERE hero_position IS NOT NULL",
                    builder_sum_lists().second);
    static const std::string month_row =
        fmt::format("SELECT site, format, nullif(money, 'play'), max_seats, position, small_blind, big_blind, "
                    "showdown, {{}}, {}, printf('%04d-%02d-01', 1970 + (local_month - ((local_month % 12) + 12) % 12) / 12, "
                    "((local_month % 12) + 12) % 12 + 1) FROM hero_builder_by_month WHERE 1 = 1",
                    builder_sum_lists().first);
    static constexpr LocalUnits units{"local_month", month_at, month_from};
    return summed_local_units(bounds, zone, first_parameter, units, columns, hand_row, month_row);
}

SummedHands summed_builder_hours(const Bounds& bounds, int first_parameter) {
    Builder builder(builder_hours_kind(), first_parameter);
    builder.span(bounds);
    return std::move(builder).finish();
}

SummedHands summed_builder_local_days(const Bounds& bounds, const time::Zone& zone, int first_parameter) {
    static const std::string day_row =
        fmt::format("SELECT site, format, nullif(money, 'play'), max_seats, position, showdown, {{}}, day, weekday, "
                    "NULL, {} FROM hero_builder_by_local_day WHERE 1 = 1",
                    builder_sum_lists().first);
    static constexpr LocalUnits units{"local_day", local_day_at, local_day_from};
    return summed_local_units(bounds, zone, first_parameter, units, builder_clock_columns(), builder_clock_hand_row(),
                              day_row);
}

std::vector<SummedHands> summed_session_hours(const Bounds& bounds, int first_parameter) {
    // The hour of the session at a time of it, and a quarter's first and
    // last times that its session's hands can have, for the quarters in
    // which an hour of their session begins (the reader works the same out
    // for every row).
    constexpr std::string_view hour_at = "min(3, ({} - s.started_ms) / 3600000)";
    const std::int64_t quarter_ms = hero::results_quarter_ms;
    const std::string quarter_start = fmt::format("q.quarter * {}", quarter_ms);
    const std::string first_in = fmt::format("max({}, s.started_ms)", quarter_start);
    const std::string last_in = fmt::format("min({} + {}, s.ended_ms)", quarter_start, quarter_ms - 1);
    const std::string first_hour = fmt::format(fmt::runtime(hour_at), first_in);
    const std::string one_hour = first_hour + " = " + fmt::format(fmt::runtime(hour_at), last_in);
    // Such a quarter holds one beginning of an hour: its shorter part, before
    // or from it, is read hand by hand.
    const std::string next_hour_at = fmt::format("(s.started_ms + ({} + 1) * 3600000)", first_hour);
    const std::string ends_shorter = fmt::format("(2 * {} >= 2 * {} + {})", next_hour_at, quarter_start, quarter_ms);
    const std::string shorter_from = fmt::format("CASE WHEN {} THEN {} ELSE {} END", ends_shorter, next_hour_at,
                                                 quarter_start);
    const std::string shorter_to = fmt::format("CASE WHEN {} THEN {} + {} ELSE {} END", ends_shorter, quarter_start,
                                               quarter_ms, next_hour_at);
    // A hand's times and sums after its kind and quarter.
    const std::string hand_sums =
        "s.started_ms, s.ended_ms, hands.played_at_ms, 1, hands.hero_net, hands.hero_net_bb, CASE WHEN "
        "hands.big_blind > 0 THEN coalesce(hands.hero_all_in_ev, hands.hero_net) * 1.0 / hands.big_blind ELSE 0 END, "
        "hands.saw_flop, hands.showdown, hands.showdown AND hands.hero_collected";
    const std::string hand_values = fmt::format("hands.site, hands.format, hands.currency, hands.max_seats, "
                                                "hands.hero_position, hands.played_at_ms, {}, NULL, {}",
                                                static_cast<int>(SessionHourRow::hand), hand_sums);
    // The hands of a quarter read under its row's scope and time (the
    // quarter lies wholly inside the span), so that a condition on the scope
    // or the time narrows the quarter rows; the quarters come first (CROSS
    // JOIN keeps that order): SQLite would rather walk every hand of the
    // game and look up the quarters for each.
    const std::string quarter_hand_values =
        fmt::format("q.site, q.format, nullif(q.money, 'play'), q.max_seats, hands.hero_position, {0}, {1}, {0}, {2}",
                    quarter_start, static_cast<int>(SessionHourRow::shorter_part_hand), hand_sums);

    // Each part is read alone: under a UNION ALL, SQLite worked out every
    // column of every row, where alone it works out those the reader asks
    // for and narrows the quarter rows by the reader's conditions.
    std::vector<SummedHands> arms;
    const auto columns = "site, format, currency, max_seats, hero_position, played_at_ms, kind, quarter_at, "
                         "started_ms, ended_ms, hand_at, hands, hero_net, hero_net_bb, ev_bb, saw_flop, showdown, "
                         "won_at_showdown";
    // An arm whose text marks its one or two bounds "{0}" and "{1}".
    const auto add_arm = [&](const std::string& text, const std::vector<std::int64_t>& values) {
        SummedHands arm;
        std::string marks[2];
        for (std::size_t at = 0; at < values.size() && at < 2; ++at) {
            marks[at] = fmt::format("?{}", first_parameter + static_cast<int>(at));
            arm.values.emplace_back(values[at]);
        }
        arm.with = fmt::format("WITH summed ({}) AS (\n  {}\n)\n", columns,
                               fmt::format(fmt::runtime(text), marks[0], marks[1]));
        arms.push_back(std::move(arm));
    };
    const auto hands = [&](std::optional<std::int64_t> lower, std::optional<std::int64_t> upper) {
        std::string arm = fmt::format("SELECT {} FROM hands JOIN sessions AS s ON s.id = hands.session_id "
                                      "WHERE hands.hero_position IS NOT NULL",
                                      hand_values);
        std::vector<std::int64_t> values;
        if (lower) {
            arm += fmt::format(" AND hands.played_at_ms >= {{{}}}", values.size());
            values.push_back(*lower);
        }
        if (upper) {
            arm += fmt::format(" AND hands.played_at_ms < {{{}}}", values.size());
            values.push_back(*upper);
        }
        add_arm(arm, std::move(values));
    };

    const std::optional<WholeUnits> whole = whole_units(bounds, quarter_ms);
    if (!whole) {
        hands(bounds.lower, bounds.upper);
    } else {
        std::string quarters;
        std::vector<std::int64_t> quarter_bounds;
        if (whole->first) {
            quarters += fmt::format(" AND q.quarter >= {{{}}}", quarter_bounds.size());
            quarter_bounds.push_back(*whole->first);
        }
        if (whole->end) {
            quarters += fmt::format(" AND q.quarter < {{{}}}", quarter_bounds.size());
            quarter_bounds.push_back(*whole->end);
        }
        // Every quarter row, counted whole or in its longer part's hour...
        add_arm(fmt::format("SELECT q.site, q.format, nullif(q.money, 'play'), q.max_seats, 'any', {0}, {1}, {0}, "
                            "s.started_ms, s.ended_ms, NULL, q.hands, q.net, q.net_bb, q.ev_bb, q.flops, q.showdowns, "
                            "q.won_at_showdown\n  FROM hero_sessions_by_quarter AS q JOIN sessions AS s ON s.id = "
                            "q.session WHERE 1 = 1",
                            quarter_start, static_cast<int>(SessionHourRow::quarter)) +
                    quarters,
                quarter_bounds);
        // ...and the hands of the shorter part of one in which an hour
        // begins (those of the quarter's session and scope), to be moved from
        // that hour to theirs.
        add_arm(fmt::format(
                    "SELECT {0}\n  FROM hero_sessions_by_quarter AS q CROSS JOIN sessions AS s ON s.id = q.session\n"
                    "  CROSS JOIN hands ON hands.format = q.format AND hands.played_at_ms >= {1} AND "
                    "hands.played_at_ms < {2}\n"
                    "    AND hands.session_id = q.session AND hands.site = q.site AND coalesce(hands.currency, 'play') "
                    "= q.money\n"
                    "    AND hands.max_seats = q.max_seats AND hands.hero_position IS NOT NULL\n"
                    "  WHERE NOT ({3})",
                    quarter_hand_values, shorter_from, shorter_to, one_hour) +
                    quarters,
                quarter_bounds);
        for (const Bounds& part : whole->ragged)
            hands(part.lower, part.upper);
    }
    return arms;
}

namespace {

// The sessions' quarter rows of the whole quarter hours inside the span,
// and the hands of the ragged minutes at its ends one by one. Of the
// tournaments only, each quarter row takes its session's tournament (a
// tournament's hands all lie in its one session), and the hands of no
// session, which share the quarter rows filed under 0 whatever their
// tournament, are read one by one.
SummedHands session_quarters(const Bounds& bounds, int first_parameter, bool tournaments) {
    const std::int64_t quarter_ms = hero::results_quarter_ms;
    SummedHands out;
    int next = first_parameter;
    const auto bound = [&](std::int64_t value) {
        out.values.emplace_back(value);
        return fmt::format("?{}", next++);
    };
    std::vector<std::string> arms;
    // The hands of no session are found by the session index: the terms the
    // report adds to every row would otherwise have them read through an
    // index of every tournament hand or every hand of the span.
    const auto hands = [&](std::optional<std::int64_t> lower, std::optional<std::int64_t> upper, bool sessionless) {
        std::string arm = fmt::format(
            "SELECT site, format, currency, max_seats, hero_position, played_at_ms, session_id, tournament_id, 1, "
            "hero_net, hero_net_bb, CASE WHEN big_blind > 0 THEN coalesce(hero_all_in_ev, hero_net) * 1.0 / "
            "big_blind ELSE 0 END, saw_flop, showdown, showdown AND hero_collected FROM hands {} WHERE "
            "hero_position IS NOT NULL",
            sessionless ? "INDEXED BY hands_session" : "");
        if (tournaments)
            arm += " AND format = 'tournament'";
        if (sessionless)
            arm += " AND session_id IS NULL";
        if (lower)
            arm += fmt::format(" AND played_at_ms >= {}", bound(*lower));
        if (upper)
            arm += fmt::format(" AND played_at_ms < {}", bound(*upper));
        arms.push_back(std::move(arm));
    };
    const std::optional<WholeUnits> whole = whole_units(bounds, quarter_ms);
    if (!whole) {
        hands(bounds.lower, bounds.upper, false);
    } else {
        std::string arm = fmt::format(
            "SELECT q.site, q.format, nullif(q.money, 'play'), q.max_seats, 'any', q.quarter * {}, "
            "nullif(q.session, 0),\n    {}, q.hands, q.net, q.net_bb, q.ev_bb, q.flops, q.showdowns, "
            "q.won_at_showdown\n  FROM hero_sessions_by_quarter AS q {}",
            quarter_ms, tournaments ? "s.tournament_id" : "NULL",
            tournaments ? "JOIN sessions AS s ON s.id = q.session WHERE q.format = 'tournament'" : "WHERE 1 = 1");
        std::optional<std::int64_t> lower;
        std::optional<std::int64_t> upper;
        if (whole->first) {
            arm += fmt::format(" AND q.quarter >= {}", bound(*whole->first));
            lower = *whole->first * quarter_ms;
        }
        if (whole->end) {
            arm += fmt::format(" AND q.quarter < {}", bound(*whole->end));
            upper = *whole->end * quarter_ms;
        }
        arms.push_back(std::move(arm));
        if (tournaments)
            hands(lower, upper, true);
        for (const Bounds& part : whole->ragged)
            hands(part.lower, part.upper, false);
    }
    out.with = fmt::format("WITH summed (site, format, currency, max_seats, hero_position, played_at_ms, session_id, "
                           "tournament_id, hands, hero_net, hero_net_bb, ev_bb, saw_flop, showdown, won_at_showdown) "
                           "AS (\n  {}\n)\n",
                           fmt::join(arms, "\n  UNION ALL "));
    return out;
}

}  // namespace

SummedHands summed_sessions(const Bounds& bounds, int first_parameter) {
    return session_quarters(bounds, first_parameter, false);
}

SummedHands summed_tournament_sessions(const Bounds& bounds, int first_parameter) {
    return session_quarters(bounds, first_parameter, true);
}

SummedHands summed_clock(const Bounds& bounds, int first_parameter) {
    Builder builder(clock_kind(), first_parameter);
    builder.span(bounds);
    return std::move(builder).finish();
}

SummedHands summed_habits(std::span<const Bounds> spans, int first_parameter, std::int64_t days_from) {
    Builder builder(habits_kind(), first_parameter);
    for (const Bounds& span : spans) {
        const bool dayless =
            days_from == no_days_needed || (span.upper && *span.upper <= days_from);
        builder.use(dayless ? habit_weeks_kind() : habits_kind());
        builder.span(span);
    }
    return std::move(builder).finish();
}

std::expected<sqlite::Statement, sqlite::Error> prepare_summed(sqlite::Connection& connection, const Bounds& bounds,
                                                               std::string_view select,
                                                               std::span<const sqlite::Value> values, Summed which) {
    const int first = static_cast<int>(values.size()) + 1;
    SummedHands summed = which == Summed::holdings ? summed_holdings(bounds, first)
                         : which == Summed::builder ? summed_builder(bounds, first)
                         : which == Summed::clock   ? summed_clock(bounds, first)
                         : which == Summed::spots   ? summed_spots(bounds, first)
                                                    : summed_hands(bounds, first);
    std::vector<sqlite::Value> all(values.begin(), values.end());
    all.insert(all.end(), summed.values.begin(), summed.values.end());
    return prepare_bound(connection, summed.with + std::string(select), all);
}

}  // namespace db::queries
