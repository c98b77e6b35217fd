// The lines of a GGPoker hand's summary section: the total pot with what the
// house took, the board or the two boards of a hand run twice, and the seat
// lines that reveal mucked or shown cards. Pure function, safe from any thread.
#pragma once

#include <expected>
#include <optional>
#include <string_view>
#include <vector>

#include "hands/ggpoker/pot_sum.hpp"
#include "hands/hand.hpp"

namespace hands::ggpoker {

// What the summary said that the checks after the last line need.
struct SummaryState {
    bool total_pot_read = false;
    PotSum house;  // rake, jackpot, bingo, fortune and tax of the last "Total pot " line
    bool run_twice = false;
    std::optional<std::vector<Card>> board;  // the plain or first board
};

// Adds what a summary line says to the hand and the summary; the refusal
// phrase when the hand must be refused at this line.
std::expected<void, std::string_view> read_summary_line(Hand& hand, SummaryState& summary, std::string_view line);

}  // namespace hands::ggpoker
