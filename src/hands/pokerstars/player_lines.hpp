// What a PokerStars play line that begins with a seated player's name means:
// an action, both blinds at once, cards shown, a pot collected, a cash out, a
// fold that shows cards, a tournament event, or nothing the hand keeps.
// Reading a line and adding it to the hand are separate steps so that a line
// that fits no form can be tried with the next, shorter player name.
// Pure functions, safe from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "hands/hand.hpp"
#include "hands/pokerstars/phrases.hpp"

namespace hands::pokerstars {

struct PlayerLine {
    struct Act {
        ActionKind kind;
        bool allIn = false;
    };
    struct BothBlinds {
        std::uint64_t amount = 0;
        bool allIn = false;
    };
    struct Shows {
        std::vector<Card> cards;
    };
    struct Collects {
        std::uint64_t amount = 0;
    };
    struct CashOut {};
    struct Nothing {};
    struct FoldShowing {
        std::vector<Card> cards;
    };
    struct Finished {
        std::optional<std::uint32_t> place;
        std::optional<std::uint64_t> prize;
    };
    struct WinsBounty {
        std::uint64_t amount = 0;
    };

    std::variant<Act, BothBlinds, Shows, Collects, CashOut, Nothing, FoldShowing, Finished, WinsBounty> meaning;
};

// The meaning of REST, the text of a line after a player's name, in the hand
// read so far; nothing when no form fits (the caller then tries a shorter name).
std::optional<PlayerLine> read_player_line(std::string_view rest, const Hand& hand, const Phrases& phrases);

// The place of an ordinal such as "3rd": digits followed by "st", "nd", "rd"
// or "th" (the letters are not matched to the number); nothing otherwise.
std::optional<std::uint32_t> ordinal(std::string_view text);

}  // namespace hands::pokerstars
