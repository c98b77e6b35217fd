// The shared vocabulary of the page and report queries: a WHERE text built
// clause by clause with its bound values (every value from the front-end is
// a positional parameter; only the program's own fragments become text),
// the periods the user picks, the front-end's clock, the game filter, and
// small helpers over a read-only connection. Plain values and functions;
// each query builds its own on its own thread.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "db/sqlite.hpp"
#include "db/time.hpp"
#include "sites/site_id.hpp"
#include "stats/player_counters.hpp"
#include "support/rounding.hpp"

namespace db::queries {

// The front-end's idea of now: UTC milliseconds and the day on the user's clock.
struct Clock {
    std::int64_t now_ms = 0;
    std::string today;

    // The system's time now, with its day in `zone`.
    static Clock system(const time::Zone& zone);

    friend bool operator==(const Clock&, const Clock&) = default;
};

// Millisecond bounds of a period: a time at or after `lower` and before
// `upper` is in; an absent bound does not limit.
struct Bounds {
    std::optional<std::int64_t> lower;
    std::optional<std::int64_t> upper;

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

// The period the user picks: a named span or a range of whole days.
class Period {
public:
    enum class Named { today, last_7_days, last_30_days, year, all };
    struct Days {
        std::string from;
        std::string to;
        friend bool operator==(const Days&, const Days&) = default;
    };

    Period() = default;
    Period(Named named) : value_(named) {}  // NOLINT: a name is a period
    Period(Days days) : value_(std::move(days)) {}  // NOLINT

    // The bounds on the user's clock in `zone`.
    Bounds bounds(const Clock& clock, const time::Zone& zone) const;

    const std::variant<Named, Days>& value() const { return value_; }

    friend bool operator==(const Period&, const Period&) = default;

private:
    std::variant<Named, Days> value_ = Named::all;
};

enum class GameFilter { all, cash, tournament };

// The game format a filter keeps; none for all games.
std::optional<stats::GameFormat> format_of(GameFilter game);

// A WHERE text as clauses and the values bound to them, numbered ?1, ?2 ...
// in the order added; a clause added later never renumbers an earlier one.
class Conditions {
public:
    using Value = sqlite::Value;

    // Appends `clause`, each "{}" in turn replaced by "?n" for the next value.
    Conditions& add(std::string_view clause);
    Conditions& add(std::string_view clause, Value first);
    Conditions& add(std::string_view clause, Value first, Value second);
    // As many values as the clause has "{}".
    Conditions& add_all(std::string_view clause, std::vector<Value> values);

    // Appends a value after the clauses (a LIMIT or an OFFSET); gives "?n".
    std::string push(Value value);

    // The clauses joined by " AND ", or "1 = 1" when there are none.
    std::string clause() const;

    // "format = ?n" for a cash or tournament format; nothing for none.
    Conditions& format(std::optional<stats::GameFormat> format);

    // "<end> >= ?n" for a lower bound, then "<start> < ?n" for an upper one.
    Conditions& period(std::string_view start_column, std::string_view end_column, const Period& period,
                       const Clock& clock, const time::Zone& zone);

    // Cash rows of one money kind; tournament rows stay in.
    Conditions& cash_money(std::string_view column_expression, const std::optional<std::string>& money);

    const std::vector<std::string>& clauses() const { return clauses_; }
    const std::vector<Value>& params() const { return params_; }
    std::vector<Value>& params() { return params_; }

private:
    std::vector<std::string> clauses_;
    std::vector<Value> params_;
};

// "<column> IN (?n, ...)" with each site's key text; nothing for no sites.
void site_condition(Conditions& conditions, std::string_view column, std::span<const sites::SiteId> sites);

// The sites of a `site` and a `sites` argument: the list when it holds any,
// else the one site, else none (every site).
std::vector<sites::SiteId> site_list(const std::optional<sites::SiteId>& site,
                                     const std::optional<std::vector<sites::SiteId>>& sites);

// Whether any hand matches `condition`, which holds no placeholder.
std::expected<bool, sqlite::Error> exists(sqlite::Connection& connection, std::string_view condition);

// Column 0 of the first row of a count statement with the values bound.
std::expected<std::int64_t, sqlite::Error> count(sqlite::Connection& connection, std::string_view sql,
                                                 std::span<const sqlite::Value> values);

// Prepares `sql` and binds `values` from ?1; fails when their number differs
// from the statement's parameters.
std::expected<sqlite::Statement, sqlite::Error> prepare_bound(sqlite::Connection& connection, std::string_view sql,
                                                              std::span<const sqlite::Value> values);

// Reads a signed 64-bit decimal integer: an optional sign, then digits only.
std::optional<std::int64_t> parse_integer(std::string_view text);

using support::round_saturated;

}  // namespace db::queries
