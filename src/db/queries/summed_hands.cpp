#include "db/queries/summed_hands.hpp"

#include <fmt/format.h>

#include "db/hero/results.hpp"
#include "support/try.hpp"

namespace db::queries {

namespace {

using hero::quarters_per_day;
using hero::results_quarter_ms;

struct Kind {
    std::string columns;     // of the summed rows
    std::string table_row;   // "{}" the time column times its unit, "{}" the table
    std::string hand_row;    // over the hands table
    std::string_view quarter_table;
    std::string_view day_table;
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
        "hero_results_by_day",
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
            "hero_habits_by_day",
        };
    }();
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
    Builder(const Kind& kind, int first_parameter) : kind_(kind), next_(first_parameter) {}

    // The rows of `table` whose time column lies in [lower, upper).
    void table(std::string_view name, std::string_view column, std::int64_t unit_ms, std::optional<std::int64_t> lower,
               std::optional<std::int64_t> upper) {
        std::string select = fmt::format(fmt::runtime(kind_.table_row), fmt::format("{} * {}", column, unit_ms), name);
        select += range(column, lower, upper, " WHERE ");
        arms_.push_back(std::move(select));
    }

    // The hands played in [lower, upper), one row each.
    void hands(std::optional<std::int64_t> lower, std::optional<std::int64_t> upper) {
        arms_.push_back(kind_.hand_row + range("played_at_ms", lower, upper, " AND "));
    }

    // Whole days, whole quarters at their ends, single hands at theirs.
    void span(const Bounds& bounds) {
        std::optional<std::int64_t> first_quarter;
        std::optional<std::int64_t> end_quarter;
        if (bounds.lower)
            first_quarter = span_ceil_div(*bounds.lower, results_quarter_ms);
        if (bounds.upper)
            end_quarter = span_floor_div(*bounds.upper, results_quarter_ms);
        if (first_quarter && end_quarter && *first_quarter >= *end_quarter) {
            hands(bounds.lower, bounds.upper);
            return;
        }
        if (bounds.lower && *bounds.lower < *first_quarter * results_quarter_ms)
            hands(bounds.lower, *first_quarter * results_quarter_ms);
        if (bounds.upper && *end_quarter * results_quarter_ms < *bounds.upper)
            hands(*end_quarter * results_quarter_ms, bounds.upper);

        std::optional<std::int64_t> first_day;
        std::optional<std::int64_t> end_day;
        if (first_quarter)
            first_day = span_ceil_div(*first_quarter, quarters_per_day);
        if (end_quarter)
            end_day = span_floor_div(*end_quarter, quarters_per_day);
        if (first_day && end_day && *first_day >= *end_day) {
            table(kind_.quarter_table, "quarter", results_quarter_ms, first_quarter, end_quarter);
            return;
        }
        table(kind_.day_table, "utc_day", hero::results_day_ms, first_day, end_day);
        if (first_quarter && *first_quarter < *first_day * quarters_per_day)
            table(kind_.quarter_table, "quarter", results_quarter_ms, first_quarter, *first_day * quarters_per_day);
        if (end_quarter && *end_day * quarters_per_day < *end_quarter)
            table(kind_.quarter_table, "quarter", results_quarter_ms, *end_day * quarters_per_day, end_quarter);
    }

    SummedHands finish() && {
        return SummedHands{
            fmt::format("WITH summed ({}) AS (\n  {}\n)\n", kind_.columns, fmt::join(arms_, "\n  UNION ALL ")),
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

    const Kind& kind_;
    int next_;
    std::vector<std::string> arms_;
    std::vector<sqlite::Value> values_;
};

}  // namespace

SummedHands summed_hands(const Bounds& bounds, int first_parameter) {
    Builder builder(results_kind(), first_parameter);
    builder.span(bounds);
    return std::move(builder).finish();
}

SummedHands summed_habits(std::span<const Bounds> spans, int first_parameter) {
    Builder builder(habits_kind(), first_parameter);
    for (const Bounds& span : spans)
        builder.span(span);
    return std::move(builder).finish();
}

std::expected<sqlite::Statement, sqlite::Error> prepare_summed(sqlite::Connection& connection, const Bounds& bounds,
                                                               std::string_view select,
                                                               std::span<const sqlite::Value> values) {
    SummedHands summed = summed_hands(bounds, static_cast<int>(values.size()) + 1);
    std::vector<sqlite::Value> all(values.begin(), values.end());
    all.insert(all.end(), summed.values.begin(), summed.values.end());
    return prepare_bound(connection, summed.with + std::string(select), all);
}

}  // namespace db::queries
