/*
 * Turns printed amounts into whole numbers without floating point. The kind chosen from the header
 * picks the reader, and both money forms end in the same hundredths reader, so euros only add the
 * check for the sign.
 */
#include "hands/winamax/amounts.hpp"

#include "text/text.hpp"

namespace hands::winamax {

namespace {

using text::all_ascii_digits;

// Plain ASCII digits only: the shared integer reader also takes a "+".
std::optional<std::uint64_t> digits_value(std::string_view text) {
    if (text.empty() || !all_ascii_digits(text))
        return std::nullopt;
    return text::parse_uint<std::uint64_t>(text);
}

}  // namespace

std::optional<std::uint64_t> hundredths(std::string_view text) {
    std::string_view whole = text;
    std::uint64_t fraction = 0;
    if (std::size_t point = text.find('.'); point != std::string_view::npos) {
        whole = text.substr(0, point);
        std::string_view decimals = text.substr(point + 1);
        if (decimals.empty() || decimals.size() > 2 || !all_ascii_digits(decimals))
            return std::nullopt;
        // A single decimal counts tens: "12.5" gives 50 and then 1250, while "0.05" gives 0 plus
        // 5.
        fraction = static_cast<std::uint64_t>(decimals[0] - '0') * 10;
        if (decimals.size() == 2)
            fraction += static_cast<std::uint64_t>(decimals[1] - '0');
    }
    // The whole part must have a digit, so ".50" is refused.
    auto units = digits_value(whole);
    if (!units)
        return std::nullopt;
    // Both steps are checked because either can overflow: 184467440737095516.15 is the largest
    // value that fits, and .16 fails only at the addition.
    auto scaled = text::checked_mul<std::uint64_t>(*units, 100);
    if (!scaled)
        return std::nullopt;
    return text::checked_add<std::uint64_t>(*scaled, fraction);
}

std::optional<std::uint64_t> amount(std::string_view text, AmountKind kind) {
    switch (kind) {
    case AmountKind::chips: return digits_value(text);
    case AmountKind::euros: return money(text);
    case AmountKind::play: return hundredths(text);
    }
    return std::nullopt;
}

std::optional<std::uint64_t> money(std::string_view text) {
    if (text.size() < euro_sign.size() || !text.ends_with(euro_sign))
        return std::nullopt;
    text.remove_suffix(euro_sign.size());
    return hundredths(text);
}

}  // namespace hands::winamax
