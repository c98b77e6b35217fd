// GGPoker play lines, between the table line and the summary: postings and
// actions, cards dealt and shown, uncalled bets, pots collected, the cash
// drop, and the lines the reader refuses (all-in insurance, straddles, missed
// blinds, the user's EV Cashout). Pure function, safe from any thread.
#pragma once

#include <expected>
#include <string_view>

#include "hands/hand.hpp"

namespace hands::ggpoker {

// Adds what the line says to the hand being built, actions on `street`;
// amounts are chips when the hand has no currency. The refusal phrase when
// the hand must be refused at this line.
std::expected<void, std::string_view> parse_play_line(Hand& hand, Street street, std::string_view line);

}  // namespace hands::ggpoker
