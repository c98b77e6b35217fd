// Small Winamax hand histories written for the tests, one per kind of game,
// and helpers to build variants of them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace winamax_fixtures {

// The lines joined with line feeds, no line feed after the last.
inline std::string lines(std::initializer_list<std::string_view> list) {
    std::string text;
    for (std::string_view line : list) {
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}

// The text with the first occurrence of `from` replaced by `to`; `from` must occur.
inline std::string replaced(std::string text, std::string_view from, std::string_view to) {
    std::size_t at = text.find(from);
    if (at == std::string::npos)
        return "fixture text not found: " + std::string(from);
    return text.replace(at, from.size(), to);
}

// A euro cash game with rake; carl's flop bet is folded to and comes back.
inline const std::string cash_game = lines({
    "Winamax Poker - CashGame - HandId: #5335178-3965-1383796201 - Holdem no limit (0.25€/0.50€) - 2013/11/07 03:50:01 UTC",
    "Table: 'Milwaukee 02' 5-max (real money) Seat #3 is the button",
    "Seat 1: anna (50€)",
    "Seat 2: bob smith (40€)",
    "Seat 3: carl (30.25€)",
    "*** ANTE/BLINDS ***",
    "anna posts small blind 0.25€",
    "bob smith posts big blind 0.50€",
    "Dealt to carl [Ah Kd]",
    "*** PRE-FLOP *** ",
    "carl raises 1€ to 1.50€",
    "anna folds",
    "bob smith calls 1€",
    "*** FLOP *** [8d 7d Ac]",
    "bob smith checks",
    "carl bets 2€",
    "bob smith folds",
    "carl collected 5.15€ from pot",
    "*** SUMMARY ***",
    "Total pot 5.15€ | Rake 0.10€",
    "Board: [8d 7d Ac]",
    "Seat 3: carl (button) won 5.15€",
});

// A fast-fold pool: a raise the blinds fold to, no rake.
inline const std::string escape = lines({
    "Winamax Poker - ESCAPE \"Colorado\" - HandId: #7654321-12-1500000000 - Holdem no limit (0.01€/0.02€) - 2017/1/2 3:04:05 UTC",
    "Table: 'Colorado' 5-max (real money) Seat #1 is the button",
    "Seat 1: anna (2€)",
    "Seat 2: bob (2.50€)",
    "Seat 3: carl (1.98€)",
    "*** ANTE/BLINDS ***",
    "bob posts small blind 0.01€",
    "carl posts big blind 0.02€",
    "*** PRE-FLOP ***",
    "anna raises 0.04€ to 0.06€",
    "bob folds",
    "carl folds",
    "anna collected 0.09€ from pot",
    "*** SUMMARY ***",
    "Total pot 0.09€ | No rake",
    "Seat 1: anna (button) won 0.09€",
});

// A tournament with antes and bounties, an all-in and a showdown.
inline const std::string tournament = lines({
    "Winamax Poker - Tournament \"Sunday (Deep)\" buyIn: 4.50€ + 0.50€ level: 3 - HandId: #987654321-45-1500000000 - Holdem no limit (10/50/100) - 2017/01/02 03:04:05 UTC",
    "Table: 'Sunday (Deep)(123456789)#004' 6-max (real money) Seat #2 is the button",
    "Seat 1: anna (5000, 2.50€ bounty)",
    "Seat 2: bob (4000, 2.50€ bounty)",
    "Seat 3: carl (240, 2.50€ bounty)",
    "*** ANTE/BLINDS ***",
    "anna posts ante 10",
    "bob posts ante 10",
    "carl posts ante 10",
    "carl posts small blind 50",
    "anna posts big blind 100",
    "Dealt to anna [Qs Qh]",
    "*** PRE-FLOP ***",
    "bob folds",
    "carl raises 130 to 230 and is all-in",
    "anna calls 130",
    "*** FLOP *** [2c 3d 4h]",
    "*** TURN *** [2c 3d 4h] [5s]",
    "*** RIVER *** [2c 3d 4h 5s] [9c]",
    "*** SHOW DOWN ***",
    "anna shows [Qs Qh] (One pair : Queens)",
    "carl shows [Ah Kh] (High card : Ace)",
    "anna collected 490 from pot",
    "*** SUMMARY ***",
    "Total pot 490 | No rake",
    "Board: [2c 3d 4h 5s 9c]",
    "Seat 1: anna (big blind) showed [Qs Qh] and won 490 with One pair : Queens",
    "Seat 3: carl (small blind) showed [Ah Kh] and lost with High card : Ace",
});

// A cash game from a file written before about 2014: the turn and the river
// give the board dealt before and the new card with no blank between them;
// bob's river bet is folded to and collected with the pot.
inline const std::string older_cash_game = lines({
    "Winamax Poker - CashGame - HandId: #2123456-789-1350000000 - Holdem no limit (0.05€/0.10€) - 2012/10/12 00:00:00 UTC",
    "Table: 'Lyon 03' 5-max (real money) Seat #1 is the button",
    "Seat 1: anna (10€)",
    "Seat 2: bob (12€)",
    "*** ANTE/BLINDS ***",
    "anna posts small blind 0.05€",
    "bob posts big blind 0.10€",
    "Dealt to bob [Jc Jd]",
    "*** PRE-FLOP *** ",
    "anna calls 0.05€",
    "bob checks",
    "*** FLOP *** [9d 6h 8h]",
    "bob checks",
    "anna checks",
    "*** TURN *** [9d 6h 8h][3h]",
    "bob checks",
    "anna checks",
    "*** RIVER *** [9d 6h 8h 3h][2c]",
    "bob bets 0.20€",
    "anna folds",
    "bob collected 0.40€ from pot",
    "*** SUMMARY ***",
    "Total pot 0.40€ | No rake",
    "Board: [9d 6h 8h 3h 2c]",
    "Seat 2: bob (big blind) won 0.40€",
});

// Play money: amounts in hundredths of the play unit, no currency.
inline const std::string play_money = lines({
    "Winamax Poker - CashGame - HandId: #111-2-333 - Holdem no limit (1/2) - 2020/05/06 07:08:09 UTC",
    "Table: 'Nice 01' 6-max (play money) Seat #1 is the button",
    "Seat 1: anna (200)",
    "Seat 2: bob (150.50)",
    "*** ANTE/BLINDS ***",
    "anna posts small blind 1",
    "bob posts big blind 2",
    "*** PRE-FLOP ***",
    "anna calls 1",
    "bob checks",
    "*** FLOP *** [Tc Jd Qh]",
    "bob bets 2.5",
    "anna folds",
    "bob collected 6.5 from pot",
    "*** SUMMARY ***",
    "Total pot 6.5 | No rake",
    "Board: [Tc Jd Qh]",
    "Seat 2: bob (big blind) won 6.5",
});

}  // namespace winamax_fixtures
