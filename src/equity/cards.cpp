/*
 * Reads a card's text by finding each letter's position in the header's rank and suit strings.
 */
#include "equity/cards.hpp"

namespace equity {

std::optional<Card> parse_card(std::string_view text) {
    if (text.size() != 2)
        return std::nullopt;
    const auto rank = rank_letters.find(text[0]);
    const auto suit = suit_letters.find(text[1]);
    if (rank == std::string_view::npos || suit == std::string_view::npos)
        return std::nullopt;
    // "Td" has rank index 8 and suit index 2, giving 34.
    return static_cast<Card>(4 * rank + suit);
}

}  // namespace equity
