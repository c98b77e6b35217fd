#include "hands/pokerstars/amounts.hpp"

#include "hands/cut.hpp"
#include "text/text.hpp"

namespace hands::pokerstars {

namespace {

constexpr std::string_view euro_signs[] = {"€"};
constexpr std::string_view dollar_signs[] = {"$"};
constexpr std::string_view pound_signs[] = {"£"};
constexpr std::string_view canadian_signs[] = {"C$", "$"};

bool all_ascii_digits(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Thousands separators: at most three characters before the first comma and
// groups of exactly three after each further one. A whole part whose only
// comma is its last character passes too, so that "1," reads as one.
bool separators_fit(std::string_view whole) {
    std::size_t first = whole.find(',');
    if (first == std::string_view::npos || first == whole.size() - 1)
        return true;
    if (first > 3)
        return false;
    std::string_view groups = whole.substr(first + 1);
    while (true) {
        std::size_t comma = groups.find(',');
        if (groups.substr(0, comma).size() != 3)
            return false;
        if (comma == std::string_view::npos)
            return true;
        groups.remove_prefix(comma + 1);
    }
}

// The whole part with its commas left out, as a number.
std::optional<std::uint64_t> whole_number(std::string_view whole) {
    char digits[32];
    std::size_t length = 0;
    for (char c : whole) {
        if (c == ',')
            continue;
        if (length == sizeof digits)
            return std::nullopt;  // more digits than any 64-bit number has
        digits[length++] = c;
    }
    std::string_view joined(digits, length);
    return all_ascii_digits(joined) ? text::parse_uint<std::uint64_t>(joined) : std::nullopt;
}

// Hundredths of one or two decimal digits (a single digit counts as tenths).
std::optional<std::uint64_t> hundredths(std::string_view fraction) {
    if (fraction.empty() || fraction.size() > 2 || !all_ascii_digits(fraction))
        return std::nullopt;
    std::uint64_t value = static_cast<std::uint64_t>(fraction[0] - '0') * 10;
    if (fraction.size() == 2)
        value += static_cast<std::uint64_t>(fraction[1] - '0');
    return value;
}

std::optional<std::uint64_t> to_cents(std::uint64_t units, std::uint64_t fraction) {
    auto scaled = text::checked_mul<std::uint64_t>(units, 100);
    if (!scaled)
        return std::nullopt;
    return text::checked_add<std::uint64_t>(*scaled, fraction);
}

// The general reading of money digits, thousands separators included.
std::optional<std::uint64_t> cents_with_separators(std::string_view digits) {
    std::string_view whole = digits;
    std::string_view fraction = "0";
    if (std::size_t dot = digits.find('.'); dot != std::string_view::npos) {
        whole = digits.substr(0, dot);
        fraction = digits.substr(dot + 1);
    }
    if (!separators_fit(whole))
        return std::nullopt;
    auto units = whole_number(whole);
    auto decimals = hundredths(fraction);
    if (!units || !decimals)
        return std::nullopt;
    return to_cents(*units, *decimals);
}

}  // namespace

std::span<const std::string_view> currency_signs(Currency currency) {
    switch (currency) {
    case Currency::eur: return euro_signs;
    case Currency::usd: return dollar_signs;
    case Currency::gbp: return pound_signs;
    case Currency::cad: return canadian_signs;
    }
    return euro_signs;
}

std::optional<std::uint64_t> cents(std::string_view digits) {
    // Nearly every amount is plain digits with at most two decimals: those
    // are read in one pass; a text with separators takes the general way.
    std::uint64_t units = 0;
    std::size_t at = 0;
    for (; at < digits.size() && digits[at] >= '0' && digits[at] <= '9'; ++at) {
        auto shifted = text::checked_mul<std::uint64_t>(units, 10);
        auto next = shifted ? text::checked_add<std::uint64_t>(*shifted, static_cast<std::uint64_t>(digits[at] - '0'))
                            : std::nullopt;
        if (!next)
            return std::nullopt;
        units = *next;
    }
    if (at < digits.size() && digits[at] == ',')
        return cents_with_separators(digits);
    if (at == 0)
        return std::nullopt;
    if (at == digits.size())
        return to_cents(units, 0);
    if (digits[at] != '.')
        return std::nullopt;
    auto decimals = hundredths(digits.substr(at + 1));
    if (!decimals)
        return std::nullopt;
    return to_cents(units, *decimals);
}

std::optional<std::uint64_t> amount(std::string_view text, std::optional<Currency> currency) {
    text = trim_line_end(text);
    if (!currency)
        return all_ascii_digits(text) ? text::parse_uint<std::uint64_t>(text) : std::nullopt;
    for (std::string_view sign : currency_signs(*currency))
        if (begins(text, sign))
            return cents(text.substr(sign.size()));
    return std::nullopt;
}

std::optional<std::uint64_t> euros(std::string_view text) {
    for (std::string_view sign : {"€", "$", "£", "C$"})
        if (begins(text, sign))
            return cents(text.substr(sign.size()));
    return std::nullopt;
}

}  // namespace hands::pokerstars
