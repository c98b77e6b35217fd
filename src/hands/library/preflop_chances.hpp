// Three of the statistics engine's preflop statistics for one player of one
// hand, as the hand summary keeps them: whether he raised preflop, three-bet
// and folded to a three-bet, each only when the counting rules give him the
// chance. The rules are the engine's (raise room, sitting-out players, one
// chance per player and hand), applied to one player. Pure function; any
// thread.
#pragma once

#include <optional>
#include <string_view>

#include "hands/hand.hpp"

namespace hands::library {

// Each flag: nothing when the player had no chance, else whether he took it.
struct PreflopChances {
    std::optional<bool> pfr;
    std::optional<bool> threeBet;
    std::optional<bool> foldToThreeBet;

    friend bool operator==(const PreflopChances&, const PreflopChances&) = default;
};

// The player's three preflop statistics in the hand.
PreflopChances preflop_chances(const Hand& hand, std::string_view player);

}  // namespace hands::library
