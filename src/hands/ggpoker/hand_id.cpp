/*
 * Packs a two-letter, digits-only number into one integer by giving each letter pair its own range
 * of 10^13 consecutive values.
 */
#include "hands/ggpoker/hand_id.hpp"

namespace hands::ggpoker {

namespace {

constexpr std::uint64_t digits_span = 10'000'000'000'000;  // 10^13
constexpr std::size_t max_digits = 13;

bool is_capital(char c) {
    return c >= 'A' && c <= 'Z';
}

}  // namespace

std::optional<std::uint64_t> hand_id(std::string_view text) {
    // The cap on digits keeps number below digits_span, so the ranges of neighbouring letter pairs
    // cannot overlap.
    if (text.size() < 3 || text.size() > 2 + max_digits || !is_capital(text[0]) || !is_capital(text[1]))
        return std::nullopt;
    std::uint64_t number = 0;
    for (char c : text.substr(2)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // AA gives 1 and RC gives 26 × 17 + 2 + 1 = 445.
    auto letters = static_cast<std::uint64_t>(26 * (text[0] - 'A') + (text[1] - 'A') + 1);
    // At most 676 × 10^13 + 10^13 - 1, far inside 64 bits.
    return letters * digits_span + number;
}

}  // namespace hands::ggpoker
