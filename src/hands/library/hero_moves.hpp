// The hero's decisions as the summary keeps them: what he faced before his
// first preflop decision with every preflop decision he made, and his
// decisions on the flop, turn and river. Pure functions of the hand; any
// thread.
#pragma once

#include <optional>
#include <string_view>

#include "hands/hand.hpp"
#include "hands/library/hand_summary.hpp"

namespace hands::library {

// The player's preflop spot; nothing when he made no preflop decision (a
// walk, or a player who only posted).
std::optional<PreflopSpot> preflop_spot(const Hand& hand, std::string_view hero);

// The player's decisions after the flop, street by street.
PostflopMoves postflop_moves(const Hand& hand, std::string_view hero);

}  // namespace hands::library
