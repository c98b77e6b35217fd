// The first two lines of a PokerStars hand: the header (hand number, game,
// tournament, stakes, time) and the table line (name, size, button). Each
// fills its fields of the hand or answers the refusal phrase. Pure functions,
// safe from any thread.
#pragma once

#include <expected>
#include <string_view>

#include "hands/hand.hpp"
#include "hands/pokerstars/phrases.hpp"

namespace hands::pokerstars {

// Reads the header into the hand's id, format, blinds, currency, time and tournament.
std::expected<void, std::string_view> read_header(Hand& hand, std::string_view line, const Phrases& phrases);

// Reads the table line into the hand's table, table size and button seat.
std::expected<void, std::string_view> read_table_line(Hand& hand, std::string_view line, const Phrases& phrases);

// Appends the seat of a line beginning "Seat " in the seats section.
std::expected<void, std::string_view> read_seat_line(Hand& hand, std::string_view line, const Phrases& phrases);

}  // namespace hands::pokerstars
