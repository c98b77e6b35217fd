// The European Central Bank's daily euro reference rates for US dollars,
// pounds and Canadian dollars, by day, and their two text forms: the cache
// file "exchange-rates.csv" and the bank's CSV answer. A Rates value is
// never changed once shared; a fetch builds a new one. Pure functions; any
// thread.
#pragma once

#include <array>
#include <cstddef>
#include <expected>
#include <map>
#include <string>
#include <string_view>

namespace rates {

// US dollars, pounds and Canadian dollars per euro, in that order; every
// value finite and above zero.
using DayRates = std::array<double, 3>;

// Whether `text` is a real date written "%Y-%m-%d".
bool is_day(std::string_view text);

struct Rates {
    // Days as "%Y-%m-%d", which sort as text in date order.
    std::map<std::string, DayRates, std::less<>> days;

    // The table of a cache file's text. Lines without four readable fields
    // are skipped quietly; lines of a malformed day are skipped and counted
    // in `malformed_days` when given.
    static Rates from_file(std::string_view text, std::size_t* malformed_days = nullptr);

    // The cache file's text: one line per day in key order, each number in
    // the shortest plain decimal form that reads back the same.
    std::string to_file() const;

    // The days of the bank's answer that carry all three rates; the reason
    // as an error when the answer yields none. Lines of a malformed day are
    // skipped and counted in `malformed_days` when given.
    static std::expected<Rates, std::string> from_ecb(std::string_view body, std::size_t* malformed_days = nullptr);

    bool empty() const { return days.empty(); }

    friend bool operator==(const Rates&, const Rates&) = default;
};

// The shortest plain decimal text of `value` that reads back to it: no
// exponent, no decimal point for a whole number ("1", "1.0856").
std::string plain_number(double value);

}  // namespace rates
