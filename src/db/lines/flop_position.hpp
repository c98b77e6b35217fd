// Whether a player acts last after the flop among the players who saw it,
// by the statistics engine's rule. Pure function; any thread.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "hands/hand.hpp"
#include "hands/library/positions.hpp"

namespace db::lines {

// True when the player acts after every other player who saw the flop, false
// when he does not; nothing when the board has no flop, the player folded
// preflop or is not in `positions`, or fewer than two players saw the flop.
std::optional<bool> in_position_on_flop(const ::hands::Hand& hand, std::string_view player,
                                        const std::vector<::hands::library::PlayerPosition>& positions);

}  // namespace db::lines
