/*
 * Reads amounts by narrowing a view of the text and checking the characters that remain, without
 * copying the text. Dollars build on chips: the part before the point follows the same digit and
 * comma rules and is then scaled to cents. Arithmetic that would pass 64 bits ends in an absent
 * value instead of wrapping.
 */
#include "hands/ggpoker/amounts.hpp"

#include "hands/cut.hpp"
#include "text/text.hpp"

namespace hands::ggpoker {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_ascii_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The text without white space at either end. Amounts nearly always end in
// ASCII, so Unicode trimming is asked for only when they do not.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_ascii_space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_ascii_space(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && (static_cast<unsigned char>(text.front()) >= 0x80 ||
                          static_cast<unsigned char>(text.back()) >= 0x80))
        return text::trim(text);
    return text;
}

}  // namespace

std::optional<std::uint64_t> chips(std::string_view text) {
    text = trimmed(text);
    std::uint64_t value = 0;
    std::size_t group = 0;  // digits in the current group
    bool grouped = false;   // a comma was seen
    for (char c : text) {
        if (c == ',') {
            // The first group may have one to three digits, later ones exactly three: "1500,000"
            // fails at its comma with four digits counted, "1,50,000" at its second comma with
            // two.
            if (group == 0 || (grouped ? group != 3 : group > 3))
                return std::nullopt;
            grouped = true;
            group = 0;
            continue;
        }
        if (!is_digit(c))
            return std::nullopt;
        // Both steps can overflow: 1844674407370955161 times 10 still fits in 64 bits, but adding
        // a last digit of 6 does not.
        auto scaled = text::checked_mul<std::uint64_t>(value, 10);
        if (!scaled)
            return std::nullopt;
        auto next = text::checked_add<std::uint64_t>(*scaled, static_cast<std::uint64_t>(c - '0'));
        if (!next)
            return std::nullopt;
        value = *next;
        ++group;
    }
    // The last group: some digits at all, and exactly three after a comma.
    if (group == 0 || (grouped && group != 3))
        return std::nullopt;
    return value;
}

std::optional<std::uint64_t> dollars(std::string_view text) {
    text = trimmed(text);
    if (!take_prefix(text, "$"))
        return std::nullopt;
    std::string_view whole = text;
    std::uint64_t hundredths = 0;
    if (std::size_t dot = text.find('.'); dot != std::string_view::npos) {
        whole = text.substr(0, dot);
        std::string_view fraction = text.substr(dot + 1);
        // The fraction is everything after the first point, so a second point is refused here, as
        // in "$1.2.3" or "$1.2.".
        if (fraction.empty() || fraction.size() > 2 || !is_digit(fraction[0]) ||
            (fraction.size() == 2 && !is_digit(fraction[1])))
            return std::nullopt;
        // The first digit counts tens of cents, so ".5" is 50 and ".05" is 5.
        hundredths = static_cast<std::uint64_t>(fraction[0] - '0') * 10;
        if (fraction.size() == 2)
            hundredths += static_cast<std::uint64_t>(fraction[1] - '0');
    }
    // An empty whole part is refused by chips, so "$.50" needs its leading zero.
    auto units = chips(whole);
    if (!units)
        return std::nullopt;
    // For "$1,234.56" the units are 1234, scaled to 123400, and the 56 hundredths make 123456.
    auto scaled = text::checked_mul<std::uint64_t>(*units, 100);
    if (!scaled)
        return std::nullopt;
    return text::checked_add<std::uint64_t>(*scaled, hundredths);
}

std::optional<std::uint64_t> amount(std::string_view text, bool in_chips) {
    return in_chips ? chips(text) : dollars(text);
}

std::optional<std::uint32_t> ordinal(std::string_view text) {
    std::size_t end = text.size();
    // Walks back over the letters, so "22nd" splits into "22" and "nd". The ending must match in
    // lower case and nothing is trimmed: "22ND" and "22nd " are refused.
    while (end > 0 && is_ascii_letter(text[end - 1]))
        --end;
    std::string_view ending = text.substr(end);
    if (ending != "st" && ending != "nd" && ending != "rd" && ending != "th")
        return std::nullopt;
    return text::parse_uint<std::uint32_t>(text.substr(0, end));
}

}  // namespace hands::ggpoker
