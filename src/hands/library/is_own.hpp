// Whether a hand is one of the user's own: dealt to one of the user's screen
// names on the hand's site. Pure function, safe from any thread.
#pragma once

#include <string>
#include <vector>

#include "hands/hand.hpp"

namespace hands::library {

// True when the hand has a hero whose name is one of `names`, the user's
// names on the hand's site; a hand without a hero is never the user's, even
// when one of the user's names sits at the table.
bool is_dealt_to_one_of(const Hand& hand, const std::vector<std::string>& names);

}  // namespace hands::library
