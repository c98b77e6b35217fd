#include "hands/pokerstars/levels.hpp"

#include <limits>

namespace hands::pokerstars {

namespace {

int numeral_value(char c) {
    switch (c) {
    case 'I': return 1;
    case 'V': return 5;
    case 'X': return 10;
    case 'L': return 50;
    case 'C': return 100;
    default: return 0;
    }
}

}  // namespace

std::optional<std::uint32_t> roman(std::string_view numerals) {
    if (numerals.empty())
        return std::nullopt;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < numerals.size(); ++i) {
        int value = numeral_value(numerals[i]);
        if (value == 0)
            return std::nullopt;
        int next = i + 1 < numerals.size() ? numeral_value(numerals[i + 1]) : 0;
        total += value < next ? -value : value;
        // Every chain of smaller numerals is outweighed by the larger one
        // after it, so the total never falls below zero; it may outgrow 32 bits.
        if (total > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(total);
}

}  // namespace hands::pokerstars
