// The first two lines of a GGPoker hand: the header (hand number, game,
// tournament, blinds, time) and the table line (name, size, button). Each
// fills its fields of the hand or answers the refusal phrase. Pure
// functions, safe from any thread.
#pragma once

#include <expected>
#include <string_view>

#include "hands/hand.hpp"

namespace hands::ggpoker {

// Reads the header into the hand's id, site number, format, blinds,
// currency, time and tournament.
std::expected<void, std::string_view> read_header(Hand& hand, std::string_view line);

// Reads the table line into the hand's table, table size and button seat.
std::expected<void, std::string_view> read_table_line(Hand& hand, std::string_view line);

}  // namespace hands::ggpoker
