#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "json/json.hpp"

namespace json {
namespace {

// The shortest digits that read back to `value` (positive, finite, not
// zero) and the decimal exponent of the first digit: 1234.5 gives "12345", 3.
// Held in place: a results chart writes tens of thousands of fractions, and a
// string per fraction cost more than finding its digits.
struct ShortestDigits {
    char digits[24];
    int count = 0;
    int exponent = 0;

    std::string_view text() const { return {digits, static_cast<std::size_t>(count)}; }
};

ShortestDigits shortest_digits(double value) {
    char buffer[32];
    // Scientific form without a precision is the shortest round-trip form: "1.2345e+03".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const char* e = std::find(buffer, end, 'e');
    ShortestDigits result;
    for (const char* c = buffer; c != e; ++c)
        if (*c != '.')
            result.digits[result.count++] = *c;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, result.exponent);
    return result;
}

}  // namespace

// With n digits and kk such that 10^(kk-1) <= value < 10^kk: whole numbers
// up to 16 digits are written out with ".0", other numbers of that size with
// their point inside the digits, small ones down to 0.00001 as "0.000ddd",
// and the rest in exponent form ("1e21", "1.5e-7").
void write_double(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (std::signbit(value))
        out += '-';
    if (value == 0) {
        out += "0.0";
        return;
    }
    const ShortestDigits shortest = shortest_digits(std::fabs(value));
    const std::string_view digits = shortest.text();
    const int n = shortest.count;
    const int kk = shortest.exponent + 1;
    const int k = kk - n;  // the exponent of the last digit

    if (k >= 0 && kk <= 16) {
        out += digits;
        out.append(static_cast<std::size_t>(k), '0');
        out += ".0";
    } else if (kk > 0 && kk <= 16) {
        out += digits.substr(0, static_cast<std::size_t>(kk));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(kk));
    } else if (kk > -5 && kk <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-kk), '0');
        out += digits;
    } else {
        out += digits[0];
        if (n > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'e';
        char exponent[8];
        const auto [end, error] = std::to_chars(exponent, exponent + sizeof exponent, kk - 1);
        out.append(exponent, end);
    }
}

}  // namespace json
