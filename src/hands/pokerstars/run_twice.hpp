// A PokerStars hand run twice: the first run fills the hand's board through
// the first-run markers, the second run a board of its own through the
// second-run markers, and the summary states both. These check that the
// second run follows from the cards before it and that the whole adds up.
// Pure functions, safe from any thread.
#pragma once

#include <cstddef>
#include <expected>
#include <string_view>

#include "hands/hand.hpp"
#include "hands/pokerstars/summary_lines.hpp"

namespace hands::pokerstars {

// Reads a second-run marker's cards (`cards_text`, after the marker) into
// the summary's second board; `cards_before` is 0 for the flop, 3 for the
// turn and 4 for the river; `on_a_street` whether the current section is a
// betting street. The refusal phrase when the run does not follow.
std::expected<void, std::string_view> read_second_run(const Hand& hand, Summary& summary, std::string_view cards_text,
                                                      std::size_t cards_before, bool on_a_street);

// Whether a hand run twice states both runs of five cards consistently, and
// a hand run once claims no second run.
bool run_twice_adds_up(const Hand& hand, const Summary& summary);

}  // namespace hands::pokerstars
