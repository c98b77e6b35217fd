// What each player put into a hand's pot and what he came out with. Used by
// the summariser, the statistics engine and the live tables of the overlay.
// Sums and differences stop at their type's limits instead of wrapping. Pure
// functions of the hand; any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "hands/hand.hpp"

namespace hands::library {

// The player's result: what he collected less what he put into the pot
// (antes, blinds, calls, bets and raises, less any uncalled bet returned to
// him).
std::int64_t net(const Hand& hand, std::string_view player);

}  // namespace hands::library
