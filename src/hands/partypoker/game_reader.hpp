// The reader of one iPoker "game" element: the session's general part gives
// what all games of a session share (game type, money, table, blinds, the
// user's screen name, tournament facts), the game its own number, start,
// players, cards and actions. The actions are played through to work out
// calls, bets and raises, and the money is checked before the hand is made.
// Every other player is named by seat ("Seat 3"); only the user keeps a
// screen name. Pure functions, safe from any thread.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hands/hand.hpp"
#include "hands/parse_error.hpp"
#include "hands/partypoker/element.hpp"

namespace hands::partypoker {

// How one player of a game is named in the file and in the hand.
struct Rename {
    std::string_view raw_name;  // the name attribute exactly as written
    std::string name;           // the same with its references replaced
    std::string display_name;   // the user's own name, else "Seat {}"
};

// A game read: the hand, and one rename per player in the order of the file.
struct ReadGame {
    Hand hand;
    std::vector<Rename> renames;
};

// The hand of `game` (an element of the session `text`), or the refusal of
// the first check that fails. `big_blind_ladder` holds the session's distinct
// big blinds in increasing order; it numbers a tournament's levels when a
// game does not name its own.
std::expected<ReadGame, ParseError> read_game(std::string_view text, const Element& session_general,
                                              const Element& game, std::span<const std::uint64_t> big_blind_ladder);

}  // namespace hands::partypoker
