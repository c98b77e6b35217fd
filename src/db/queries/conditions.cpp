/*
 * Turns the filters a user picks into a WHERE text with positional parameters, and runs such text
 * against the hand database. Clauses and values gather side by side in one Conditions object, and
 * a value's place in its list is its number in the text, so the values must be bound in that same
 * order from ?1. Periods become millisecond bounds first and clauses after that. The finished text
 * and values then go to prepare_bound, which checks that their numbers agree before a statement is
 * stepped. A strict integer reader stands apart from this path.
 */
#include "db/queries/conditions.hpp"

#include <chrono>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "db/hands/store.hpp"
#include "support/try.hpp"

namespace db::queries {

namespace {

constexpr std::int64_t period_day_ms = 86'400'000;

// The year of the clock's day: its first four bytes when they end on a
// character boundary, else "1970".
std::string year_of(std::string_view today) {
    if (today.size() >= 4 && (today.size() == 4 || (static_cast<unsigned char>(today[4]) & 0xC0) != 0x80))
        return std::string(today.substr(0, 4));
    return "1970";
}

// Replaces the first "{}" of `text` by "?n".
void number_next(std::string& text, std::size_t position) {
    auto at = text.find("{}");
    if (at != std::string::npos)
        text.replace(at, 2, fmt::format("?{}", position));
}

}  // namespace

// The day is worked out from the same reading as the milliseconds, so the two cannot fall on
// different sides of midnight.
Clock Clock::system(const time::Zone& zone) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    return Clock{ms, time::local_parts(ms, zone).day};
}

Bounds Period::bounds(const Clock& clock, const time::Zone& zone) const {
    if (const Days* days = std::get_if<Days>(&value_))
        return Bounds{time::day_start_ms(days->from, zone), time::day_end_ms(days->to, zone)};
    switch (std::get<Named>(value_)) {
    case Named::today:
        return Bounds{time::day_start_ms(clock.today, zone), time::day_end_ms(clock.today, zone)};
    // The spans of 7 and 30 days roll back from the present moment in steps of 24 hours, so unlike
    // the other periods they do not start at midnight.
    case Named::last_7_days:
        return Bounds{clock.now_ms - 7 * period_day_ms, std::nullopt};
    case Named::last_30_days:
        return Bounds{clock.now_ms - 30 * period_day_ms, std::nullopt};
    case Named::year:
        return Bounds{time::day_start_ms(year_of(clock.today) + "-01-01", zone), std::nullopt};
    case Named::all:
        break;
    }
    return Bounds{};
}

std::optional<stats::GameFormat> format_of(GameFilter game) {
    switch (game) {
    case GameFilter::cash:
        return stats::GameFormat::cash;
    case GameFilter::tournament:
        return stats::GameFormat::tournament;
    case GameFilter::all:
        break;
    }
    return std::nullopt;
}

Conditions& Conditions::add(std::string_view clause) {
    clauses_.emplace_back(clause);
    return *this;
}

Conditions& Conditions::add(std::string_view clause, Value first) {
    return add_all(clause, {std::move(first)});
}

Conditions& Conditions::add(std::string_view clause, Value first, Value second) {
    return add_all(clause, {std::move(first), std::move(second)});
}

// The value is stored before its mark is numbered because SQLite counts parameters from 1. With
// two values already held, "a = {} OR b = {}" becomes "a = ?3 OR b = ?4".
Conditions& Conditions::add_all(std::string_view clause, std::vector<Value> values) {
    std::string text(clause);
    for (Value& value : values) {
        params_.push_back(std::move(value));
        number_next(text, params_.size());
    }
    clauses_.push_back(std::move(text));
    return *this;
}

// Adds no clause: the caller must put the returned mark into its own SQL, or the value has no
// place there.
std::string Conditions::push(Value value) {
    params_.push_back(std::move(value));
    return fmt::format("?{}", params_.size());
}

std::string Conditions::clause() const {
    // Keeps the SQL valid when the caller writes WHERE ahead of an empty set.
    if (clauses_.empty())
        return "1 = 1";
    return fmt::format("{}", fmt::join(clauses_, " AND "));
}

Conditions& Conditions::format(std::optional<stats::GameFormat> format) {
    if (format)
        add("format = {}", std::string(stats::format_key(*format)));
    return *this;
}

Conditions& Conditions::period(std::string_view start_column, std::string_view end_column, const Period& period,
                               const Clock& clock, const time::Zone& zone) {
    const Bounds bounds = period.bounds(clock, zone);
    // The lower bound tests the end and the upper bound the start, so whatever overlaps the period
    // is in: a span from 23:50 to 00:20 belongs to both days. The doubled braces leave a "{}" for
    // add to number.
    if (bounds.lower)
        add(fmt::format("{} >= {{}}", end_column), *bounds.lower);
    if (bounds.upper)
        add(fmt::format("{} < {{}}", start_column), *bounds.upper);
    return *this;
}

Conditions& Conditions::cash_money(std::string_view column_expression, const std::optional<std::string>& money) {
    // The parentheses keep the OR from taking in the neighbouring clauses once they are joined by
    // AND.
    if (money)
        add(fmt::format("(format <> 'cash' OR {} = {{}})", column_expression), *money);
    return *this;
}

// No sites means no restriction; an empty IN list would match no row at all. With one value
// already held, two sites give "IN (?2, ?3)".
void site_condition(Conditions& conditions, std::string_view column, std::span<const sites::SiteId> sites) {
    if (sites.empty())
        return;
    std::vector<sqlite::Value> values;
    std::vector<std::string_view> marks;
    for (sites::SiteId site : sites) {
        values.emplace_back(std::string(hands::site_name(site)));
        marks.push_back("{}");
    }
    conditions.add_all(fmt::format("{} IN ({})", column, fmt::join(marks, ", ")), std::move(values));
}

std::vector<sites::SiteId> site_list(const std::optional<sites::SiteId>& site,
                                     const std::optional<std::vector<sites::SiteId>>& sites) {
    if (sites && !sites->empty())
        return *sites;
    if (site)
        return {*site};
    return {};
}

std::expected<bool, sqlite::Error> exists(sqlite::Connection& connection, std::string_view condition) {
    auto found = TRY(connection.query_value<bool>(fmt::format("SELECT EXISTS (SELECT 1 FROM hands WHERE {})", condition)));
    return found.value_or(false);
}

// SQLite reads an unbound parameter as NULL, so a missing value would quietly change the result
// instead of failing; hence the check before binding.
std::expected<sqlite::Statement, sqlite::Error> prepare_bound(sqlite::Connection& connection, std::string_view sql,
                                                              std::span<const sqlite::Value> values) {
    sqlite::Statement statement = TRY(connection.prepare(sql));
    if (statement.parameter_count() != static_cast<int>(values.size()))
        return std::unexpected(sqlite::Error{25 /* SQLITE_RANGE */,
                                             fmt::format("the statement takes {} values, {} were given",
                                                         statement.parameter_count(), values.size())});
    TRY(statement.bind_list(1, values));
    return statement;
}

std::expected<std::int64_t, sqlite::Error> count(sqlite::Connection& connection, std::string_view sql,
                                                 std::span<const sqlite::Value> values) {
    sqlite::Statement statement = TRY(prepare_bound(connection, sql, values));
    if (!TRY(statement.step()))
        return 0;
    return statement.get<std::int64_t>(0);
}

std::optional<std::int64_t> parse_integer(std::string_view text) {
    std::size_t at = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        at = 1;
    }
    // Refuses an empty text and a lone sign.
    if (at == text.size())
        return std::nullopt;
    // Accumulate negatively so that the smallest value reads too.
    std::int64_t value = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c < '0' || c > '9')
            return std::nullopt;
        const int digit = c - '0';
        // Tests before multiplying, as signed overflow is undefined. At -922337203685477580 a
        // further 8 gives exactly the smallest value and passes; a 9 moves the limit to
        // -922337203685477579 and is refused.
        if (value < (std::numeric_limits<std::int64_t>::min() + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        // The smallest value has no positive counterpart, so 9223372036854775808 reads only with a
        // minus sign.
        if (value == std::numeric_limits<std::int64_t>::min())
            return std::nullopt;
        value = -value;
    }
    return value;
}

}  // namespace db::queries
