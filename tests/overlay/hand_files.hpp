// Small PokerStars hand histories dealt to "anna", written for the live
// tables and the follow loop: a cash hand at a named table, and a tournament
// hand at a numbered table.
#pragma once

#include <cstdint>
#include <string>

#include <fmt/format.h>

namespace overlay::testing {

// Three seats with a gap: the user in 1, bob in 2, carol in 4, so a reader that renumbers seats is
// caught. `blinds` changes the header alone; the posts stay at $0.05 and $0.10 and the stacks at
// their amounts, so it serves tests about the table's stakes, not about the betting.
inline std::string cash_hand(std::uint64_t id, std::string_view table, std::string_view user = "anna",
                             std::string_view blinds = "$0.05/$0.10") {
    // The placeholders are numbered because the user appears many times and the arguments are not
    // in the order of the text. The blank lines at the end separate hands, so results can be
    // joined with + into one file.
    return fmt::format(
        "PokerStars Hand #{0}:  Hold'em No Limit ({2} USD) - 2024/01/01 21:04:05 ET\n"
        "Table '{1}' 6-max Seat #1 is the button\n"
        "Seat 1: {3} ($10 in chips)\n"
        "Seat 2: bob ($10 in chips)\n"
        "Seat 4: carol ($0.10 in chips)\n"
        "{3}: posts small blind $0.05\n"
        "bob: posts big blind $0.10\n"
        "*** HOLE CARDS ***\n"
        "Dealt to {3} [Ah Kh]\n"
        "carol: folds\n"
        "{3}: folds\n"
        "Uncalled bet ($0.05) returned to bob\n"
        "bob collected $0.10 from pot\n"
        "*** SUMMARY ***\n"
        "Total pot $0.10 | Rake $0\n"
        "Seat 1: {3} (small blind) folded before Flop\n"
        "Seat 2: bob (big blind) collected ($0.10)\n"
        "Seat 4: carol folded before Flop (didn't bet)\n\n\n",
        id, table, blinds, user);
}

// A tournament hand; with `busted` the user loses every chip to bob.
inline std::string tournament_hand(std::uint64_t id, std::uint64_t tournament, int table, bool busted = false) {
    // The busted amounts add up: anna starts with 1500, posts 50 and raises to 1500, bob adds 1400
    // to his blind of 100, and the pot is 3000. In the other branch bob gets back 50 of his 100,
    // which leaves a pot of 50 + 50 = 100.
    std::string play = busted ? "anna: raises 1400 to 1500 and is all-in\n"
                                "bob: calls 1400\n"
                                "*** FLOP *** [2c 3d 4h]\n*** TURN *** [2c 3d 4h] [9s]\n"
                                "*** RIVER *** [2c 3d 4h 9s] [Tc]\n*** SHOW DOWN ***\n"
                                "anna: shows [7c 8d] (high card Ten)\n"
                                "bob: shows [Ac Ad] (a pair of Aces)\n"
                                "bob collected 3000 from pot\n"
                                "anna finished the tournament in 9th place\n"
                                "*** SUMMARY ***\nTotal pot 3000 | Rake 0\n"
                                "Board [2c 3d 4h 9s Tc]\n"
                                "Seat 1: anna (small blind) showed [7c 8d] and lost with high card Ten\n"
                                "Seat 2: bob (big blind) showed [Ac Ad] and won (3000) with a pair of Aces\n"
                              : "anna: folds\n"
                                "Uncalled bet (50) returned to bob\n"
                                "bob collected 100 from pot\n"
                                "*** SUMMARY ***\nTotal pot 100 | Rake 0\n"
                                "Seat 1: anna (small blind) folded before Flop\n"
                                "Seat 2: bob (big blind) collected (100)\n";
    // The table name is the tournament number, a space and the table number, for instance
    // '3100000001 7'. `play` goes in as an argument, so its text is not scanned for placeholders;
    // it ends with a newline of its own, and the two added here make the blank lines between
    // joined hands.
    return fmt::format(
        "PokerStars Hand #{0}: Tournament #{1}, $4.40+$0.40 USD Hold'em No Limit - Level IV (50/100) - "
        "2024/01/02 3:04:05 CET [2024/01/01 21:04:05 ET]\n"
        "Table '{1} {2}' 9-max Seat #1 is the button\n"
        "Seat 1: anna (1500 in chips)\n"
        "Seat 2: bob (3000 in chips)\n"
        "anna: posts small blind 50\n"
        "bob: posts big blind 100\n"
        "*** HOLE CARDS ***\n"
        "Dealt to anna [7c 8d]\n"
        "{3}\n\n",
        id, tournament, table, play);
}

}  // namespace overlay::testing
