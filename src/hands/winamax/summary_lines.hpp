// The summary section of a Winamax hand (after "*** SUMMARY ***"): the total
// pot with its rake, the board, and the seat lines that say who won what and
// which cards were shown. Pure function, safe from any thread.
#pragma once

#include <expected>
#include <string_view>

#include "hands/hand.hpp"
#include "hands/winamax/reading.hpp"

namespace hands::winamax {

// Reads one summary line into the hand and the working state, or answers the
// refusal phrase.
std::expected<void, std::string_view> parse_summary_line(Hand& hand, Reading& reading, std::string_view line);

}  // namespace hands::winamax
