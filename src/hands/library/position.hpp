// Table positions and where each player of a hand sat: the button first, then
// round the table, named from the blinds. Pure functions of the hand; safe
// from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "hands/hand.hpp"

namespace hands::library {

enum class Position : std::uint8_t { btn, sb, bb, utg, utg1, utg2, mp, lj, hj, co };

// "btn", "sb", "bb", "utg", "utg1", "utg2", "mp", "lj", "hj" or "co".
std::string_view position_key(Position position);

// The position of that exact key; nothing for any other text.
std::optional<Position> position_from_key(std::string_view key);

// One (player, position) pair per player dealt in, beginning with the player
// on the button and going round the table, so that the small blind comes
// second. The names borrow from `hand`, which must outlive the list.
std::vector<std::pair<std::string_view, Position>> positions(const Hand& hand);

}  // namespace hands::library
