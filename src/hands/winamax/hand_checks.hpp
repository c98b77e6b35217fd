// The money of a Winamax hand. The site never states returned uncalled bets
// and counts them in its total pot and in the bettor's collection, so the
// reader works them out at the end of every street and takes them back out
// after checking that the pot, the rake, what was put in and what the
// summary says was won all agree. Pure functions, safe from any thread.
#pragma once

#include <expected>
#include <string>

#include "hands/hand.hpp"
#include "hands/winamax/reading.hpp"

namespace hands::winamax {

// Closes a street: the player who put in most gets back what no other player
// matched (the whole amount when nobody else put anything in), appended to
// the hand's uncalled bets; the street's amounts are then emptied.
void return_uncalled(Hand& hand, Reading& reading);

// The checks after the block's last line; on success the hand's total pot
// and collections no longer hold the uncalled bets. The refusal phrase
// otherwise.
std::expected<void, std::string> check_hand(Hand& hand, const Reading& reading);

}  // namespace hands::winamax
