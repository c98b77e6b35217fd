// How the user (the hero) played one hand, as ten of the hands table's
// columns keep it: the preflop spot he faced and his answer, his stack in big
// blinds, his continuation bets on the flop and the river, his answer to a
// flop check-raise, and his aggressive and passive moves after the flop. The
// habits page and the hands filter read these columns with plain SQL. Pure
// functions of the hand; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hands/hand.hpp"
#include "hands/library/positions.hpp"

namespace db::lines {

struct HeroLines {
    std::optional<double> stack_bb;   // starting stack over the big blind
    std::optional<std::string> spot;  // "open", "limp", "threeBet", ... (see spot_names)
    std::uint32_t aggressive = 0;     // bets and raises on flop, turn and river
    std::uint32_t passive = 0;        // calls and folds on flop, turn and river
    std::optional<bool> cbet;         // flop continuation bet
    std::optional<bool> flop_ip;      // in position on the flop
    std::optional<bool> river_cbet;   // river continuation bet after flop and turn ones
    std::optional<bool> fold_to_xr;   // folded to a check-raise of his flop continuation bet

    friend bool operator==(const HeroLines&, const HeroLines&) = default;
};

// The twenty spot names, in the order of the spot table.
inline constexpr std::string_view spot_names[] = {
    "open",        "openFold",  "openCall",      "openFourBet", "limp",     "checkOption", "foldFirst",
    "overLimp",    "isoRaise",  "foldLimped",    "stealThreeBet", "stealCall", "stealFold", "threeBet",
    "squeeze",     "callOpen",  "foldOpen",      "coldFourBet", "coldCall", "coldFold"};

// The hero's lines; the empty lines for a hand without a hero or whose hero
// was not dealt in.
HeroLines hero_lines(const ::hands::Hand& hand);

// The same, with the hand's positions worked out once by a caller that needs
// them too.
HeroLines hero_lines(const ::hands::Hand& hand, const std::vector<::hands::library::PlayerPosition>& positions);

// One street's continuation bet by the hero: made or not (nothing when he had
// no chance: somebody bet first, or he never acted there), whether his bet
// was raised, and, when the latest raise was a check-raise he answered,
// whether he folded to it.
struct StreetCbet {
    std::optional<bool> cbet;
    bool raised = false;
    std::optional<bool> fold_to_check_raise;

    friend bool operator==(const StreetCbet&, const StreetCbet&) = default;
};

// The hero's continuation bet on `street` (flop, turn or river).
StreetCbet street_cbet(const std::vector<::hands::Action>& actions, ::hands::Street street, std::string_view hero);

}  // namespace db::lines
