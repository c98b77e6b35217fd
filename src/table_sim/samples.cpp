// The two hand histories the simulator plays, written as each client writes
// its files (a byte-order mark first, hands apart by blank lines).
#include "table_sim/hand_player.hpp"

namespace table_sim {

namespace {

constexpr std::string_view pokerstars_sample = "\xEF\xBB\xBF" R"(PokerStars Hand #100000000001:  Hold'em No Limit (100/200) - 2026/10/26 20:14:08 ET
Table 'Tarsk Dojo' 6-max (Play Money) Seat #4 is the button
Seat 1: Tarsk Hero (8000 in chips)
Seat 2: luckyduck (32752 in chips)
Seat 3: tarskfish77 (31835 in chips) is sitting out
Seat 4: riverrat88 (47477 in chips)
Seat 5: foldmaster (14900 in chips)
Seat 6: NitPicker42 (48716 in chips)
foldmaster: posts small blind 100
NitPicker42: posts big blind 200
*** HOLE CARDS ***
Dealt to Tarsk Hero [As 3s]
Tarsk Hero: calls 200
luckyduck: calls 200
riverrat88: folds
foldmaster: calls 100
NitPicker42: checks
*** FLOP *** [2h 9c 6d]
foldmaster: checks
NitPicker42: checks
Tarsk Hero: checks
luckyduck: checks
*** TURN *** [2h 9c 6d] [Tc]
foldmaster: checks
NitPicker42: checks
Tarsk Hero: checks
luckyduck: checks
*** RIVER *** [2h 9c 6d Tc] [5h]
foldmaster: checks
NitPicker42: checks
Tarsk Hero: checks
luckyduck: checks
*** SHOW DOWN ***
foldmaster: shows [Kd 4c] (high card King)
NitPicker42: mucks hand
Tarsk Hero: shows [As 3s] (high card Ace)
luckyduck: mucks hand
Tarsk Hero collected 756 from pot
*** SUMMARY ***
Total pot 800 | Rake 44
Board [2h 9c 6d Tc 5h]
Seat 1: Tarsk Hero showed [As 3s] and won (756) with high card Ace
Seat 2: luckyduck mucked
Seat 4: riverrat88 (button) folded before Flop (didn't bet)
Seat 5: foldmaster (small blind) showed [Kd 4c] and lost with high card King
Seat 6: NitPicker42 (big blind) mucked


PokerStars Hand #100000000002:  Hold'em No Limit (100/200) - 2026/10/26 20:15:31 ET
Table 'Tarsk Dojo' 6-max (Play Money) Seat #5 is the button
Seat 1: Tarsk Hero (8556 in chips)
Seat 2: luckyduck (32552 in chips)
Seat 3: tarskfish77 (31835 in chips) is sitting out
Seat 4: riverrat88 (47477 in chips)
Seat 5: foldmaster (14700 in chips)
Seat 6: NitPicker42 (48516 in chips)
NitPicker42: posts small blind 100
Tarsk Hero: posts big blind 200
*** HOLE CARDS ***
Dealt to Tarsk Hero [9d 7c]
luckyduck: raises 400 to 600
riverrat88: calls 600
foldmaster: folds
NitPicker42: folds
Tarsk Hero: folds
*** FLOP *** [Jh 4s 4d]
luckyduck: bets 900
riverrat88: folds
Uncalled bet (900) returned to luckyduck
luckyduck collected 1450 from pot
luckyduck: doesn't show hand
*** SUMMARY ***
Total pot 1500 | Rake 50
Board [Jh 4s 4d]
Seat 1: Tarsk Hero (big blind) folded before Flop
Seat 2: luckyduck collected (1450)
Seat 4: riverrat88 folded on the Flop
Seat 5: foldmaster (button) folded before Flop (didn't bet)
Seat 6: NitPicker42 (small blind) folded before Flop
)";

constexpr std::string_view winamax_sample = "\xEF\xBB\xBF" R"(Winamax Poker - CashGame - HandId: #19283746-1-1787337334 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:35:34 UTC
Table: 'Kyoto' 6-max (real money) Seat #4 is the button
Seat 1: Tarsk Hero (10€)
Seat 2: luckyduck (12.40€)
Seat 3: tarskfish77 (9.85€)
Seat 4: riverrat88 (15€)
Seat 5: foldmaster (7.20€)
Seat 6: NitPicker42 (11.05€)
*** ANTE/BLINDS ***
foldmaster posts small blind 0.05€
NitPicker42 posts big blind 0.10€
Dealt to Tarsk Hero [Ah Qd]
*** PRE-FLOP *** 
Tarsk Hero raises 0.20€ to 0.30€
luckyduck folds
tarskfish77 folds
riverrat88 calls 0.30€
foldmaster folds
NitPicker42 folds
*** FLOP *** [Qs 8h 3c]
Tarsk Hero bets 0.40€
riverrat88 folds
Tarsk Hero collected 1.15€ from pot
*** SUMMARY ***
Total pot 1.15€ | No rake
Board: [Qs 8h 3c]
Seat 1: Tarsk Hero won 1.15€


Winamax Poker - CashGame - HandId: #19283746-2-1787337392 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:36:32 UTC
Table: 'Kyoto' 6-max (real money) Seat #5 is the button
Seat 1: Tarsk Hero (10.75€)
Seat 2: luckyduck (12.40€)
Seat 3: tarskfish77 (9.85€)
Seat 4: riverrat88 (14.70€)
Seat 5: foldmaster (7.15€)
Seat 6: NitPicker42 (10.95€)
*** ANTE/BLINDS ***
NitPicker42 posts small blind 0.05€
Tarsk Hero posts big blind 0.10€
Dealt to Tarsk Hero [7s 2d]
*** PRE-FLOP *** 
luckyduck calls 0.10€
tarskfish77 folds
riverrat88 folds
foldmaster folds
NitPicker42 calls 0.05€
Tarsk Hero checks
*** FLOP *** [Kc 7h 5d]
NitPicker42 checks
Tarsk Hero bets 0.20€
luckyduck calls 0.20€
NitPicker42 folds
*** TURN *** [Kc 7h 5d][9s]
Tarsk Hero checks
luckyduck bets 0.50€
Tarsk Hero folds
luckyduck collected 1.16€ from pot
*** SUMMARY ***
Total pot 1.16€ | Rake 0.04€
Board: [Kc 7h 5d 9s]
Seat 2: luckyduck won 1.16€


Winamax Poker - CashGame - HandId: #19283746-3-1787337447 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:37:27 UTC
Table: 'Kyoto' 6-max (real money) Seat #6 is the button
Seat 1: Tarsk Hero (10.45€)
Seat 2: luckyduck (12.86€)
Seat 3: tarskfish77 (9.85€)
Seat 4: riverrat88 (14.70€)
Seat 5: foldmaster (7.15€)
Seat 6: NitPicker42 (10.85€)
*** ANTE/BLINDS ***
Tarsk Hero posts small blind 0.05€
luckyduck posts big blind 0.10€
Dealt to Tarsk Hero [Jc Jh]
*** PRE-FLOP *** 
tarskfish77 raises 0.15€ to 0.25€
riverrat88 folds
foldmaster folds
NitPicker42 folds
Tarsk Hero raises 0.65€ to 0.90€
luckyduck folds
tarskfish77 calls 0.65€
*** FLOP *** [4c 9d 2s]
Tarsk Hero bets 0.80€
tarskfish77 calls 0.80€
*** TURN *** [4c 9d 2s][6h]
Tarsk Hero checks
tarskfish77 checks
*** RIVER *** [4c 9d 2s 6h][Kd]
Tarsk Hero bets 1.20€
tarskfish77 folds
Tarsk Hero collected 4.62€ from pot
*** SUMMARY ***
Total pot 4.62€ | Rake 0.08€
Board: [4c 9d 2s 6h Kd]
Seat 1: Tarsk Hero (small blind) won 4.62€
)";

}  // namespace

std::pair<std::string_view, std::string_view> sample_of(sites::SiteId site) {
    if (site == sites::SiteId::winamax)
        return {"table-winamax-6.txt", winamax_sample};
    return {"table-6.txt", pokerstars_sample};
}

}  // namespace table_sim
