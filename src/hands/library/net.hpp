// What each player put into a hand's pot and what a player won or lost, in
// cents or chips. Sums and differences saturate at their type's limits rather
// than wrap. Pure functions of the hand; safe from any thread.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "hands/hand.hpp"

namespace hands::library {

// The amount every player with an action put in, uncalled bets given back;
// one entry per such player in order of first action. Names borrow from
// `hand`.
std::vector<std::pair<std::string_view, std::uint64_t>> invested(const Hand& hand);

// The player's result: everything collected minus everything put in; 0 for a
// name that took no part.
std::int64_t net(const Hand& hand, std::string_view player);

}  // namespace hands::library
