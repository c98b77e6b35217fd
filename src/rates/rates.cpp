/*
 * Reads daily euro rates from two CSV forms and writes one of them back. Both readers split the
 * text into lines and then fields, and pass each number through rate_of and each date through
 * is_day, so a table they build holds real dates with finite rates above zero. Bad lines are
 * dropped one at a time instead of failing the whole text; only from_ecb can return an error. The
 * string views passed between the helpers point into the caller's text, which must stay alive
 * until the table has been built with its own copies. to_file writes with plain_number what
 * from_file reads back to the same values.
 */
#include "rates/rates.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>
#include <vector>

namespace rates {

namespace {

// A newline ends a line and does not start another, so "a\n" gives one line and empty text gives
// none, while "a\n\nb" gives three with an empty one between.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        std::string_view line = text.substr(start, last ? std::string_view::npos : end - start);
        // Only a line that ended in a newline loses its carriage return; a last line without one
        // is kept as it stands.
        if (!last && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (last)
            break;
        start = end + 1;
    }
    return lines;
}

// Empty fields are kept so that positions hold: "a,,b" gives three fields and an empty line gives
// one. Quotes are ordinary characters here.
std::vector<std::string_view> fields_of(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return fields;
}

// A rate: an optional sign, digits with an optional point, an optional
// exponent, nothing around it; finite and above zero.
std::optional<double> rate_of(std::string_view field) {
    std::string_view digits = field;
    // from_chars accepts a leading minus but no plus, so one plus is taken off first; a second one
    // is refused below.
    if (!digits.empty() && digits[0] == '+')
        digits.remove_prefix(1);
    if (digits.empty() || digits[0] == '+' || digits[0] == ' ')
        return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                        std::chars_format::general);
    // The whole field must be consumed, so "1.08x" is refused although its start reads as a
    // number.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    // from_chars also reads "inf" and "nan"; neither is a rate.
    if (!std::isfinite(value) || !(value > 0))
        return std::nullopt;
    for (char c : digits)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
            return std::nullopt;
    return value;
}

// The slot is the index into DayRates, so this order must match the one that type documents; -1
// marks a currency the table does not hold.
int currency_slot(std::string_view code) {
    if (code == "USD")
        return 0;
    if (code == "GBP")
        return 1;
    if (code == "CAD")
        return 2;
    return -1;
}

}  // namespace

bool is_day(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t sizes[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i)
        for (std::size_t k = 0; k < sizes[i]; ++k) {
            const char c = text[starts[i] + k];
            if (c < '0' || c > '9')
                return false;
            parts[i] = parts[i] * 10 + (c - '0');
        }
    // The digits alone do not make a date: "2024-02-30" passes the loop, and ok() refuses it
    // because February has no such day.
    const std::chrono::year_month_day day{std::chrono::year{parts[0]}, std::chrono::month{static_cast<unsigned>(parts[1])},
                                          std::chrono::day{static_cast<unsigned>(parts[2])}};
    return day.ok();
}

Rates Rates::from_file(std::string_view text, std::size_t* malformed_days) {
    Rates table;
    for (std::string_view line : lines_of(text)) {
        std::vector<std::string_view> fields = fields_of(line);
        if (fields.size() < 4)
            continue;
        DayRates values{};
        bool readable = true;
        for (int i = 0; i < 3 && readable; ++i) {
            auto value = rate_of(fields[1 + i]);
            readable = value.has_value();
            if (value)
                values[i] = *value;
        }
        if (!readable)
            continue;
        // The day is checked after the rates, so a line with unreadable rates is not counted as a
        // malformed day.
        if (!is_day(fields[0])) {
            if (malformed_days != nullptr)
                ++*malformed_days;
            continue;
        }
        // When a day appears twice, the later line wins.
        table.days.insert_or_assign(std::string(fields[0]), values);
    }
    return table;
}

// Expects a finite value. 1.0856 becomes "1.0856e+00", so the digits are "10856", point is 1 and
// the result is "1.0856". 1500 has digits "15" and point 4, which pads to "1500"; 0.00025 has
// digits "25" and point -3, which gives "0.00025".
std::string plain_number(double value) {
    // The shortest round-trip digits, then written out without an exponent.
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (error != std::errc())
        return "0";
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.')
            digits += c;
    int exponent = 0;
    // from_chars refuses a plus sign, so "+03" is read from its first digit; a minus is left for
    // it to read.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    // The value is 0.d1d2... × 10^(exponent + 1).
    const int point = exponent + 1;
    std::string out;
    if (point <= 0) {
        out = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        out = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
    }
    return negative ? "-" + out : out;
}

std::string Rates::to_file() const {
    std::string out;
    for (const auto& [day, values] : days) {
        out += day;
        for (double value : values) {
            out += ',';
            out += plain_number(value);
        }
        out += '\n';
    }
    return out;
}

std::expected<Rates, std::string> Rates::from_ecb(std::string_view body, std::size_t* malformed_days) {
    std::vector<std::string_view> lines = lines_of(body);
    if (lines.empty())
        return std::unexpected(std::string("the answer is empty"));
    std::vector<std::string_view> header = fields_of(lines[0]);
    // Columns are found by name, so their order in the answer may change and further columns do no
    // harm.
    auto position = [&](std::string_view name) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < header.size(); ++i)
            if (header[i] == name)
                return i;
        return std::nullopt;
    };
    const auto currency = position("CURRENCY");
    const auto period = position("TIME_PERIOD");
    const auto observed = position("OBS_VALUE");
    if (!currency || !period || !observed)
        return std::unexpected(std::string("the answer lacks the CURRENCY, TIME_PERIOD or OBS_VALUE column"));

    // Each row carries one currency, so a day's three rates are gathered here from separate rows
    // before it can enter the table.
    std::map<std::string, std::array<std::optional<double>, 3>, std::less<>> partial;
    // One past the rightmost column used: with columns 1, 6 and 7 a row needs 8 fields, which
    // keeps the three lookups below within bounds.
    const std::size_t needed = std::max({*currency, *period, *observed}) + 1;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string_view> fields = fields_of(lines[i]);
        if (fields.size() < needed)
            continue;
        const int slot = currency_slot(fields[*currency]);
        auto value = rate_of(fields[*observed]);
        if (slot < 0 || !value)
            continue;
        // This counts rows, not days: a malformed day given once for each of the three currencies
        // adds three.
        if (!is_day(fields[*period])) {
            if (malformed_days != nullptr)
                ++*malformed_days;
            continue;
        }
        partial[std::string(fields[*period])][static_cast<std::size_t>(slot)] = *value;
    }
    Rates table;
    // A day lacking one of the rates is left out whole, since DayRates has no way to mark a gap.
    for (const auto& [day, slots] : partial)
        if (slots[0] && slots[1] && slots[2])
            table.days.emplace(day, DayRates{*slots[0], *slots[1], *slots[2]});
    if (table.empty())
        return std::unexpected(std::string("no day in the answer carries all three rates"));
    return table;
}

}  // namespace rates
