// The table position of every player dealt into a hand: button, blinds, then
// the early and late seats. Used by the summariser, the statistics engine and
// the hero lines. Pure function of the hand; any thread.
#pragma once

#include <string>
#include <vector>

#include "hands/hand.hpp"
#include "hands/library/hand_summary.hpp"

namespace hands::library {

struct PlayerPosition {
    std::string player;
    Position position = Position::btn;

    friend bool operator==(const PlayerPosition&, const PlayerPosition&) = default;
};

// One entry per player dealt in, going round the table by rising seat number
// from the player on (or just before) the button seat.
std::vector<PlayerPosition> positions(const Hand& hand);

// The player's entry of the list; nothing when he is not in it.
std::optional<Position> position_of(const std::vector<PlayerPosition>& positions, std::string_view player);

}  // namespace hands::library
