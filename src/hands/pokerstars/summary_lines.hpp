// The summary section of a PokerStars hand (after "*** SUMMARY ***"): the pot
// line with its main and side pots and rake, the boards, and the seat lines
// that reveal mucked or shown cards. What the block reader checks after the
// hand's last line is gathered here in hands::pokerstars::Summary. Pure
// functions, safe from any thread.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>
#include <vector>

#include "hands/hand.hpp"
#include "hands/pokerstars/phrases.hpp"
#include "hands/pokerstars/wide_sum.hpp"

namespace hands::pokerstars {

struct Summary {
    std::optional<std::uint64_t> total_pot;               // of the last "Total pot " line
    std::vector<Card> second_board;                       // built from the second-run markers
    std::optional<std::vector<Card>> summary_board;        // the last "Board " or "FIRST Board " line
    std::optional<std::vector<Card>> summary_second_board; // the last "SECOND Board " line
    bool first_run_seen = false;
    bool second_showdown_seen = false;
    bool run_twice_stated = false;
    // Pots won by players who had cashed out: the site keeps them, so they
    // are in the total pot but collected by nobody.
    WideSum not_awarded;
};

// Reads one line of the summary section into the hand and the summary state,
// or answers the refusal phrase.
std::expected<void, std::string_view> parse_summary_line(Hand& hand, Summary& summary, std::string_view line,
                                                         const Phrases& phrases);

}  // namespace hands::pokerstars
