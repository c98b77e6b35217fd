// Readers of bracketed card lists ("[Ah Kd]") and of the cards after a street
// marker ("[Ah Kd 7c] [2s]"), shared by the PokerStars and GGPoker readers.
// Pure functions, safe from any thread.
#pragma once

#include <expected>
#include <string_view>
#include <vector>

#include "hands/hand.hpp"

namespace hands::pokerstars {

// The cards of "[" CARD (" " CARD)* "]", in order; "unreadable cards" for an
// empty list, doubled or stray blanks, missing brackets or any piece that is
// no card.
std::expected<std::vector<Card>, std::string_view> parse_cards(std::string_view text);

struct StreetCards {
    std::vector<Card> before;  // the board the marker repeats
    std::vector<Card> added;   // the cards the street deals
};

// The cards after a street marker: "[Ah Kd 7c]" deals three, "[Ah Kd 7c] [2s]"
// repeats three and deals one; "unreadable cards" when either list fails.
std::expected<StreetCards, std::string_view> street_cards(std::string_view text);

// How the cards a street marker repeats must match the board so far: in the
// dealt order, or as the same cards in any order (GGPoker may write the board
// of the later streets after an all-in in another order than it dealt it).
enum class BoardOrder { dealt, any };

// The board marker's cards read straight onto the board, without lists of
// their own: true when the cards the marker repeats are `board` (in the order
// `order` asks) and the new ones were appended, false when they differ from
// it; "unreadable cards" when either list fails.
std::expected<bool, std::string_view> extend_board(std::vector<Card>& board, std::string_view text,
                                                   BoardOrder order = BoardOrder::dealt);

}  // namespace hands::pokerstars
