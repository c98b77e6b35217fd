// Turning one parsed hand into its summary: the hand's identity, stakes and
// board, and the hero's position, result and decisions. The hand store calls
// it for every hand it stores and derives the hand's columns from it. Pure
// function of the hand: no state, no I/O, no failure; any thread.
#pragma once

#include "hands/hand.hpp"
#include "hands/library/hand_summary.hpp"
#include "hands/library/positions.hpp"

namespace hands::library {

// The hand's summary, with source "folder" and no import: the hand store and
// the hands list put in the real ones.
HandSummary summarize(const Hand& hand);

// The same, with the hand's `positions` (positions.hpp) worked out once by a
// caller that needs them too.
HandSummary summarize(const Hand& hand, const std::vector<PlayerPosition>& positions);

}  // namespace hands::library
