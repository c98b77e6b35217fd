// Which of the cards a hand reveals were mucked rather than shown, told from
// the hand's text: the hand model keeps both in one list. Pure function,
// safe from any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hands/hand.hpp"

namespace hands {

// The players of the hand's `shown` list, in that order and once per entry,
// whose cards the text says were mucked: a line that is the name followed by
// ": mucks hand", or a summary line "Seat N: " NAME " ..." that holds
// " mucked [".
std::vector<std::string> mucked_in(const Hand& hand, std::string_view text);

}  // namespace hands
