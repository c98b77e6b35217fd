/*
 * Lists the format's words by hand, apart from the constants the play-line parser matches, so a
 * phrase added to the parser does not appear here by itself.
 */
#include "hands/winamax/play_lines.hpp"

namespace hands::winamax {

std::vector<std::string_view> phrase_strings() {
    // The views point at string literals, so they stay valid after the vector is gone.
    return {
        "Winamax Poker", "Tournament", "ESCAPE", "CashGame", "buyIn", "level", "HandId", "Holdem no limit",
        "UTC", "Table", "max", "real money", "play money", "out of position", "Seat", "is the button",
        "bounty", "ANTE/BLINDS", "PRE-FLOP", "FLOP", "TURN", "RIVER", "SHOW DOWN", "SUMMARY", "posts ante",
        "posts small blind", "posts big blind", "Dealt to", "folds", "checks", "calls", "bets", "raises",
        "to", "and is all-in", "shows", "collected", "from pot", "from main pot", "from side pot",
        "Total pot", "No rake", "Rake", "Board", "small blind", "big blind", "button", "won", "showed",
        "and won", "and lost with", "with",
    };
}

}  // namespace hands::winamax
