// Cards as the pot-equity engine counts them: a card value is 4 x rank index
// + suit index (ranks "23456789TJQKA", suits "shdc"), and a set of cards is a
// 64-bit mask with one 16-bit lane of ranks per suit, so that the ranks held
// in a suit are one shift away. Pure functions, safe from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace equity {

// 0 to 51: 4 x rank index (2 is 0, A is 12) + suit index (s 0, h 1, d 2, c 3).
using Card = std::uint8_t;

// Cards as bits: bit 16 x suit + rank index.
using CardMask = std::uint64_t;

inline constexpr std::string_view rank_letters = "23456789TJQKA";
inline constexpr std::string_view suit_letters = "shdc";

// The card of a two-character text such as "Ah" or "Td" (case matters);
// nothing for any other text ("th", "10h", "Ah ", "").
std::optional<Card> parse_card(std::string_view text);

// The card's bit in a card mask.
constexpr CardMask card_bit(Card card) {
    return CardMask{1} << (16 * (card & 3) + (card >> 2));
}

}  // namespace equity
