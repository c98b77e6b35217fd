// Readers of Winamax card lists: bracketed cards separated by single blanks
// ("[Ah Kd]"), and the cards of a street line ("[3c 7d 2s] [Jh]"), which
// repeat the board dealt before. The grammar is PokerStars', whose readers
// these are. Pure functions, safe from any thread.
#pragma once

#include <expected>
#include <string_view>
#include <vector>

#include "hands/hand.hpp"
#include "hands/pokerstars/cards.hpp"

namespace hands::winamax {

// The cards in brackets, in order; "unreadable cards" for missing brackets,
// empty brackets, doubled blanks or any piece that is no card.
std::expected<std::vector<Card>, std::string_view> parse_cards(std::string_view text);

using StreetCards = pokerstars::StreetCards;

// The cards of a "FLOP", "TURN" or "RIVER" line: with "] [" the cards before
// its last occurrence repeat the board and those after it are new; without,
// all are new. Older files write "][" for "] [", which reads the same.
// "unreadable cards" when either list fails.
std::expected<StreetCards, std::string_view> street_cards(std::string_view text);

}  // namespace hands::winamax
