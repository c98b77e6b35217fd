// The two hand histories the simulator plays, written as each client writes
// its files (a byte-order mark first, hands apart by blank lines).
#include "table_sim/hand_player.hpp"

namespace table_sim {

namespace {

// The byte-order mark is a separate ordinary literal because escapes are not processed in a raw
// string; the compiler joins the two. The raw text ends at the first closing parenthesis followed
// directly by a quote, so that pair must not occur inside it. The two hands fit together: in the
// first, four players put in 200 each, the pot is 800, and 44 rake leaves 756, so the winner goes
// from 8000 to 8556 in the second. Here the total pot includes the rake. The quoted name in the
// table line is what copied searches for.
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

constexpr std::string_view winamax_sample = "\xEF\xBB\xBF" R"hands(Winamax Poker - CashGame - HandId: #19283746-1-1787337334 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:35:34 UTC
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
Dealt to Tarsk Hero [3d 8h]
*** PRE-FLOP *** 
Tarsk Hero folds
luckyduck folds
tarskfish77 folds
riverrat88 raises 0.20€ to 0.30€
foldmaster folds
NitPicker42 calls 0.20€
*** FLOP *** [4s 5d 5c]
NitPicker42 bets 0.30€
riverrat88 folds
NitPicker42 collected 0.92€ from pot
*** SUMMARY ***
Total pot 0.92€ | Rake 0.03€
Board: [4s 5d 5c]
Seat 6: NitPicker42 (big blind) won 0.92€


Winamax Poker - CashGame - HandId: #19283746-2-1787337343 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:35:43 UTC
Table: 'Kyoto' 6-max (real money) Seat #5 is the button
Seat 1: Tarsk Hero (10€)
Seat 2: luckyduck (12.40€)
Seat 3: tarskfish77 (9.85€)
Seat 4: riverrat88 (14.70€)
Seat 5: foldmaster (7.15€)
Seat 6: NitPicker42 (11.37€)
*** ANTE/BLINDS ***
NitPicker42 posts small blind 0.05€
Tarsk Hero posts big blind 0.10€
Dealt to Tarsk Hero [Ah 9d]
*** PRE-FLOP *** 
luckyduck folds
tarskfish77 folds
riverrat88 calls 0.10€
foldmaster folds
NitPicker42 folds
Tarsk Hero checks
*** FLOP *** [4h Td 7h]
Tarsk Hero checks
riverrat88 checks
*** TURN *** [4h Td 7h][7d]
Tarsk Hero checks
riverrat88 bets 0.10€
Tarsk Hero folds
riverrat88 collected 0.34€ from pot
*** SUMMARY ***
Total pot 0.34€ | Rake 0.01€
Board: [4h Td 7h 7d]
Seat 4: riverrat88 won 0.34€


Winamax Poker - CashGame - HandId: #19283746-3-1787337359 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:35:59 UTC
Table: 'Kyoto' 6-max (real money) Seat #6 is the button
Seat 1: Tarsk Hero (9.90€)
Seat 2: luckyduck (12.40€)
Seat 3: tarskfish77 (9.85€)
Seat 4: riverrat88 (14.84€)
Seat 5: foldmaster (7.15€)
Seat 6: NitPicker42 (11.32€)
*** ANTE/BLINDS ***
Tarsk Hero posts small blind 0.05€
luckyduck posts big blind 0.10€
Dealt to Tarsk Hero [Qs 4s]
*** PRE-FLOP *** 
tarskfish77 raises 0.20€ to 0.30€
riverrat88 calls 0.30€
foldmaster folds
NitPicker42 calls 0.30€
Tarsk Hero folds
luckyduck folds
*** FLOP *** [5d 4c Td]
tarskfish77 checks
riverrat88 checks
NitPicker42 checks
*** TURN *** [5d 4c Td][5h]
tarskfish77 checks
riverrat88 bets 0.60€
NitPicker42 folds
tarskfish77 folds
riverrat88 collected 1.60€ from pot
*** SUMMARY ***
Total pot 1.60€ | Rake 0.05€
Board: [5d 4c Td 5h]
Seat 4: riverrat88 won 1.60€


Winamax Poker - CashGame - HandId: #19283746-4-1787337371 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:36:11 UTC
Table: 'Kyoto' 6-max (real money) Seat #1 is the button
Seat 1: Tarsk Hero (9.85€)
Seat 2: luckyduck (12.30€)
Seat 3: tarskfish77 (9.55€)
Seat 4: riverrat88 (15.54€)
Seat 5: foldmaster (7.15€)
Seat 6: NitPicker42 (11.02€)
*** ANTE/BLINDS ***
luckyduck posts small blind 0.05€
tarskfish77 posts big blind 0.10€
Dealt to Tarsk Hero [3c 7c]
*** PRE-FLOP *** 
riverrat88 folds
foldmaster calls 0.10€
NitPicker42 folds
Tarsk Hero folds
luckyduck raises 0.20€ to 0.30€
tarskfish77 folds
foldmaster calls 0.20€
*** FLOP *** [7d 7h 2d]
luckyduck checks
foldmaster checks
*** TURN *** [7d 7h 2d][Qc]
luckyduck checks
foldmaster bets 0.40€
luckyduck folds
foldmaster collected 1.07€ from pot
*** SUMMARY ***
Total pot 1.07€ | Rake 0.03€
Board: [7d 7h 2d Qc]
Seat 5: foldmaster won 1.07€


Winamax Poker - CashGame - HandId: #19283746-5-1787337386 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:36:26 UTC
Table: 'Kyoto' 6-max (real money) Seat #2 is the button
Seat 1: Tarsk Hero (9.85€)
Seat 2: luckyduck (12€)
Seat 3: tarskfish77 (9.45€)
Seat 4: riverrat88 (15.54€)
Seat 5: foldmaster (7.52€)
Seat 6: NitPicker42 (11.02€)
*** ANTE/BLINDS ***
tarskfish77 posts small blind 0.05€
riverrat88 posts big blind 0.10€
Dealt to Tarsk Hero [Kd 7h]
*** PRE-FLOP *** 
foldmaster folds
NitPicker42 folds
Tarsk Hero folds
luckyduck calls 0.10€
tarskfish77 folds
riverrat88 checks
*** FLOP *** [6s Jh 3s]
riverrat88 checks
luckyduck checks
*** TURN *** [6s Jh 3s][Jd]
riverrat88 checks
luckyduck checks
*** RIVER *** [6s Jh 3s Jd][9c]
riverrat88 bets 0.15€
luckyduck folds
riverrat88 collected 0.39€ from pot
*** SUMMARY ***
Total pot 0.39€ | Rake 0.01€
Board: [6s Jh 3s Jd 9c]
Seat 4: riverrat88 (big blind) won 0.39€


Winamax Poker - CashGame - HandId: #19283746-6-1787337399 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:36:39 UTC
Table: 'Kyoto' 6-max (real money) Seat #3 is the button
Seat 1: Tarsk Hero (9.85€)
Seat 2: luckyduck (11.90€)
Seat 3: tarskfish77 (9.40€)
Seat 4: riverrat88 (15.68€)
Seat 5: foldmaster (7.52€)
Seat 6: NitPicker42 (11.02€)
*** ANTE/BLINDS ***
riverrat88 posts small blind 0.05€
foldmaster posts big blind 0.10€
Dealt to Tarsk Hero [4s 2c]
*** PRE-FLOP *** 
NitPicker42 folds
Tarsk Hero folds
luckyduck folds
tarskfish77 raises 0.20€ to 0.30€
riverrat88 folds
foldmaster folds
tarskfish77 collected 0.45€ from pot
*** SUMMARY ***
Total pot 0.45€ | No rake
Seat 3: tarskfish77 (button) won 0.45€


Winamax Poker - CashGame - HandId: #19283746-7-1787337411 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:36:51 UTC
Table: 'Kyoto' 6-max (real money) Seat #4 is the button
Seat 1: Tarsk Hero (9.85€)
Seat 2: luckyduck (11.90€)
Seat 3: tarskfish77 (9.55€)
Seat 4: riverrat88 (15.63€)
Seat 5: foldmaster (7.42€)
Seat 6: NitPicker42 (11.02€)
*** ANTE/BLINDS ***
foldmaster posts small blind 0.05€
NitPicker42 posts big blind 0.10€
Dealt to Tarsk Hero [5d 8d]
*** PRE-FLOP *** 
Tarsk Hero folds
luckyduck folds
tarskfish77 folds
riverrat88 folds
foldmaster folds
NitPicker42 collected 0.15€ from pot
*** SUMMARY ***
Total pot 0.15€ | No rake
Seat 6: NitPicker42 (big blind) won 0.15€


Winamax Poker - CashGame - HandId: #19283746-8-1787337421 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:37:01 UTC
Table: 'Kyoto' 6-max (real money) Seat #5 is the button
Seat 1: Tarsk Hero (9.85€)
Seat 2: luckyduck (11.90€)
Seat 3: tarskfish77 (9.55€)
Seat 4: riverrat88 (15.63€)
Seat 5: foldmaster (7.37€)
Seat 6: NitPicker42 (11.07€)
*** ANTE/BLINDS ***
NitPicker42 posts small blind 0.05€
Tarsk Hero posts big blind 0.10€
Dealt to Tarsk Hero [2c Jc]
*** PRE-FLOP *** 
luckyduck folds
tarskfish77 folds
riverrat88 folds
foldmaster folds
NitPicker42 folds
Tarsk Hero collected 0.15€ from pot
*** SUMMARY ***
Total pot 0.15€ | No rake
Seat 1: Tarsk Hero (big blind) won 0.15€


Winamax Poker - CashGame - HandId: #19283746-9-1787337434 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:37:14 UTC
Table: 'Kyoto' 6-max (real money) Seat #6 is the button
Seat 1: Tarsk Hero (9.90€)
Seat 2: luckyduck (11.90€)
Seat 3: tarskfish77 (9.55€)
Seat 4: riverrat88 (15.63€)
Seat 5: foldmaster (7.37€)
Seat 6: NitPicker42 (11.02€)
*** ANTE/BLINDS ***
Tarsk Hero posts small blind 0.05€
luckyduck posts big blind 0.10€
Dealt to Tarsk Hero [7d 7h]
*** PRE-FLOP *** 
tarskfish77 folds
riverrat88 folds
foldmaster folds
NitPicker42 folds
Tarsk Hero calls 0.05€
luckyduck checks
*** FLOP *** [Kh 3s Ah]
Tarsk Hero checks
luckyduck checks
*** TURN *** [Kh 3s Ah][Qc]
Tarsk Hero checks
luckyduck checks
*** RIVER *** [Kh 3s Ah Qc][Kc]
Tarsk Hero bets 0.15€
luckyduck folds
Tarsk Hero collected 0.34€ from pot
*** SUMMARY ***
Total pot 0.34€ | Rake 0.01€
Board: [Kh 3s Ah Qc Kc]
Seat 1: Tarsk Hero (small blind) won 0.34€


Winamax Poker - CashGame - HandId: #19283746-10-1787337448 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:37:28 UTC
Table: 'Kyoto' 6-max (real money) Seat #1 is the button
Seat 1: Tarsk Hero (9.99€)
Seat 2: luckyduck (11.80€)
Seat 3: tarskfish77 (9.55€)
Seat 4: riverrat88 (15.63€)
Seat 5: foldmaster (7.37€)
Seat 6: NitPicker42 (11.02€)
*** ANTE/BLINDS ***
luckyduck posts small blind 0.05€
tarskfish77 posts big blind 0.10€
Dealt to Tarsk Hero [2s 6s]
*** PRE-FLOP *** 
riverrat88 folds
foldmaster folds
NitPicker42 raises 0.20€ to 0.30€
Tarsk Hero folds
luckyduck calls 0.25€
tarskfish77 folds
*** FLOP *** [Ts 7s 4c]
luckyduck checks
NitPicker42 bets 0.35€
luckyduck folds
NitPicker42 collected 1.02€ from pot
*** SUMMARY ***
Total pot 1.02€ | Rake 0.03€
Board: [Ts 7s 4c]
Seat 6: NitPicker42 won 1.02€


Winamax Poker - CashGame - HandId: #19283746-11-1787337461 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:37:41 UTC
Table: 'Kyoto' 6-max (real money) Seat #2 is the button
Seat 1: Tarsk Hero (9.99€)
Seat 2: luckyduck (11.50€)
Seat 3: tarskfish77 (9.45€)
Seat 4: riverrat88 (15.63€)
Seat 5: foldmaster (7.37€)
Seat 6: NitPicker42 (11.39€)
*** ANTE/BLINDS ***
tarskfish77 posts small blind 0.05€
riverrat88 posts big blind 0.10€
Dealt to Tarsk Hero [4h 9d]
*** PRE-FLOP *** 
foldmaster calls 0.10€
NitPicker42 folds
Tarsk Hero folds
luckyduck folds
tarskfish77 folds
riverrat88 checks
*** FLOP *** [3d 4s 7c]
riverrat88 checks
foldmaster checks
*** TURN *** [3d 4s 7c][Ac]
riverrat88 checks
foldmaster checks
*** RIVER *** [3d 4s 7c Ac][Ad]
riverrat88 checks
foldmaster bets 0.15€
riverrat88 folds
foldmaster collected 0.39€ from pot
*** SUMMARY ***
Total pot 0.39€ | Rake 0.01€
Board: [3d 4s 7c Ac Ad]
Seat 5: foldmaster won 0.39€


Winamax Poker - CashGame - HandId: #19283746-12-1787337471 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:37:51 UTC
Table: 'Kyoto' 6-max (real money) Seat #3 is the button
Seat 1: Tarsk Hero (9.99€)
Seat 2: luckyduck (11.50€)
Seat 3: tarskfish77 (9.40€)
Seat 4: riverrat88 (15.53€)
Seat 5: foldmaster (7.51€)
Seat 6: NitPicker42 (11.39€)
*** ANTE/BLINDS ***
riverrat88 posts small blind 0.05€
foldmaster posts big blind 0.10€
Dealt to Tarsk Hero [6d Jc]
*** PRE-FLOP *** 
NitPicker42 folds
Tarsk Hero folds
luckyduck calls 0.10€
tarskfish77 folds
riverrat88 folds
foldmaster checks
*** FLOP *** [Ts Kd 6h]
foldmaster checks
luckyduck checks
*** TURN *** [Ts Kd 6h][Jd]
foldmaster checks
luckyduck checks
*** RIVER *** [Ts Kd 6h Jd][9h]
foldmaster checks
luckyduck checks
*** SHOW DOWN ***
foldmaster shows [9s 7c] (One pair : Nines)
luckyduck shows [Js 9c] (Two pairs : Jacks and Nines)
luckyduck collected 0.24€ from pot
*** SUMMARY ***
Total pot 0.24€ | Rake 0.01€
Board: [Ts Kd 6h Jd 9h]
Seat 2: luckyduck showed [Js 9c] and won 0.24€ with Two pairs : Jacks and Nines
Seat 5: foldmaster (big blind) showed [9s 7c] and lost with One pair : Nines


Winamax Poker - CashGame - HandId: #19283746-13-1787337481 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:38:01 UTC
Table: 'Kyoto' 6-max (real money) Seat #4 is the button
Seat 1: Tarsk Hero (9.99€)
Seat 2: luckyduck (11.64€)
Seat 3: tarskfish77 (9.40€)
Seat 4: riverrat88 (15.48€)
Seat 5: foldmaster (7.41€)
Seat 6: NitPicker42 (11.39€)
*** ANTE/BLINDS ***
foldmaster posts small blind 0.05€
NitPicker42 posts big blind 0.10€
Dealt to Tarsk Hero [Kd Ah]
*** PRE-FLOP *** 
Tarsk Hero raises 0.20€ to 0.30€
luckyduck folds
tarskfish77 folds
riverrat88 folds
foldmaster folds
NitPicker42 folds
Tarsk Hero collected 0.45€ from pot
*** SUMMARY ***
Total pot 0.45€ | No rake
Seat 1: Tarsk Hero won 0.45€


Winamax Poker - CashGame - HandId: #19283746-14-1787337496 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:38:16 UTC
Table: 'Kyoto' 6-max (real money) Seat #5 is the button
Seat 1: Tarsk Hero (10.14€)
Seat 2: luckyduck (11.64€)
Seat 3: tarskfish77 (9.40€)
Seat 4: riverrat88 (15.48€)
Seat 5: foldmaster (7.36€)
Seat 6: NitPicker42 (11.29€)
*** ANTE/BLINDS ***
NitPicker42 posts small blind 0.05€
Tarsk Hero posts big blind 0.10€
Dealt to Tarsk Hero [Ad 7s]
*** PRE-FLOP *** 
luckyduck raises 0.20€ to 0.30€
tarskfish77 folds
riverrat88 folds
foldmaster folds
NitPicker42 folds
Tarsk Hero folds
luckyduck collected 0.45€ from pot
*** SUMMARY ***
Total pot 0.45€ | No rake
Seat 2: luckyduck won 0.45€


Winamax Poker - CashGame - HandId: #19283746-15-1787337509 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:38:29 UTC
Table: 'Kyoto' 6-max (real money) Seat #6 is the button
Seat 1: Tarsk Hero (10.04€)
Seat 2: luckyduck (11.79€)
Seat 3: tarskfish77 (9.40€)
Seat 4: riverrat88 (15.48€)
Seat 5: foldmaster (7.36€)
Seat 6: NitPicker42 (11.24€)
*** ANTE/BLINDS ***
Tarsk Hero posts small blind 0.05€
luckyduck posts big blind 0.10€
Dealt to Tarsk Hero [Ad Jh]
*** PRE-FLOP *** 
tarskfish77 folds
riverrat88 folds
foldmaster folds
NitPicker42 folds
Tarsk Hero raises 0.20€ to 0.30€
luckyduck calls 0.20€
*** FLOP *** [2h 4d 8c]
Tarsk Hero checks
luckyduck checks
*** TURN *** [2h 4d 8c][9c]
Tarsk Hero checks
luckyduck checks
*** RIVER *** [2h 4d 8c 9c][2d]
Tarsk Hero checks
luckyduck bets 0.35€
Tarsk Hero folds
luckyduck collected 0.92€ from pot
*** SUMMARY ***
Total pot 0.92€ | Rake 0.03€
Board: [2h 4d 8c 9c 2d]
Seat 2: luckyduck (big blind) won 0.92€


Winamax Poker - CashGame - HandId: #19283746-16-1787337524 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:38:44 UTC
Table: 'Kyoto' 6-max (real money) Seat #1 is the button
Seat 1: Tarsk Hero (9.74€)
Seat 2: luckyduck (12.06€)
Seat 3: tarskfish77 (9.40€)
Seat 4: riverrat88 (15.48€)
Seat 5: foldmaster (7.36€)
Seat 6: NitPicker42 (11.24€)
*** ANTE/BLINDS ***
luckyduck posts small blind 0.05€
tarskfish77 posts big blind 0.10€
Dealt to Tarsk Hero [Kh Jc]
*** PRE-FLOP *** 
riverrat88 calls 0.10€
foldmaster folds
NitPicker42 folds
Tarsk Hero raises 0.20€ to 0.30€
luckyduck folds
tarskfish77 folds
riverrat88 folds
Tarsk Hero collected 0.55€ from pot
*** SUMMARY ***
Total pot 0.55€ | No rake
Seat 1: Tarsk Hero (button) won 0.55€


Winamax Poker - CashGame - HandId: #19283746-17-1787337533 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:38:53 UTC
Table: 'Kyoto' 6-max (real money) Seat #2 is the button
Seat 1: Tarsk Hero (9.99€)
Seat 2: luckyduck (12.01€)
Seat 3: tarskfish77 (9.30€)
Seat 4: riverrat88 (15.38€)
Seat 5: foldmaster (7.36€)
Seat 6: NitPicker42 (11.24€)
*** ANTE/BLINDS ***
tarskfish77 posts small blind 0.05€
riverrat88 posts big blind 0.10€
Dealt to Tarsk Hero [7d 8d]
*** PRE-FLOP *** 
foldmaster raises 0.20€ to 0.30€
NitPicker42 folds
Tarsk Hero folds
luckyduck raises 0.60€ to 0.90€
tarskfish77 folds
riverrat88 folds
foldmaster calls 0.60€
*** FLOP *** [Ac 7s 4c]
foldmaster checks
luckyduck bets 1.15€
foldmaster folds
luckyduck collected 3.01€ from pot
*** SUMMARY ***
Total pot 3.01€ | Rake 0.09€
Board: [Ac 7s 4c]
Seat 2: luckyduck (button) won 3.01€


Winamax Poker - CashGame - HandId: #19283746-18-1787337548 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:39:08 UTC
Table: 'Kyoto' 6-max (real money) Seat #3 is the button
Seat 1: Tarsk Hero (9.99€)
Seat 2: luckyduck (12.97€)
Seat 3: tarskfish77 (9.25€)
Seat 4: riverrat88 (15.28€)
Seat 5: foldmaster (6.46€)
Seat 6: NitPicker42 (11.24€)
*** ANTE/BLINDS ***
riverrat88 posts small blind 0.05€
foldmaster posts big blind 0.10€
Dealt to Tarsk Hero [7c 9c]
*** PRE-FLOP *** 
NitPicker42 folds
Tarsk Hero folds
luckyduck folds
tarskfish77 folds
riverrat88 folds
foldmaster collected 0.15€ from pot
*** SUMMARY ***
Total pot 0.15€ | No rake
Seat 5: foldmaster (big blind) won 0.15€


Winamax Poker - CashGame - HandId: #19283746-19-1787337562 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:39:22 UTC
Table: 'Kyoto' 6-max (real money) Seat #4 is the button
Seat 1: Tarsk Hero (9.99€)
Seat 2: luckyduck (12.97€)
Seat 3: tarskfish77 (9.25€)
Seat 4: riverrat88 (15.23€)
Seat 5: foldmaster (6.51€)
Seat 6: NitPicker42 (11.24€)
*** ANTE/BLINDS ***
foldmaster posts small blind 0.05€
NitPicker42 posts big blind 0.10€
Dealt to Tarsk Hero [6c 3h]
*** PRE-FLOP *** 
Tarsk Hero folds
luckyduck folds
tarskfish77 folds
riverrat88 folds
foldmaster folds
NitPicker42 collected 0.15€ from pot
*** SUMMARY ***
Total pot 0.15€ | No rake
Seat 6: NitPicker42 (big blind) won 0.15€


Winamax Poker - CashGame - HandId: #19283746-20-1787337572 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:39:32 UTC
Table: 'Kyoto' 6-max (real money) Seat #5 is the button
Seat 1: Tarsk Hero (9.99€)
Seat 2: luckyduck (12.97€)
Seat 3: tarskfish77 (9.25€)
Seat 4: riverrat88 (15.23€)
Seat 5: foldmaster (6.46€)
Seat 6: NitPicker42 (11.29€)
*** ANTE/BLINDS ***
NitPicker42 posts small blind 0.05€
Tarsk Hero posts big blind 0.10€
Dealt to Tarsk Hero [6d Kd]
*** PRE-FLOP *** 
luckyduck folds
tarskfish77 folds
riverrat88 folds
foldmaster raises 0.20€ to 0.30€
NitPicker42 folds
Tarsk Hero calls 0.20€
*** FLOP *** [Ac Qh 5d]
Tarsk Hero checks
foldmaster checks
*** TURN *** [Ac Qh 5d][2s]
Tarsk Hero checks
foldmaster checks
*** RIVER *** [Ac Qh 5d 2s][9d]
Tarsk Hero checks
foldmaster bets 0.45€
Tarsk Hero folds
foldmaster collected 1.07€ from pot
*** SUMMARY ***
Total pot 1.07€ | Rake 0.03€
Board: [Ac Qh 5d 2s 9d]
Seat 5: foldmaster (button) won 1.07€


Winamax Poker - CashGame - HandId: #19283746-21-1787337587 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:39:47 UTC
Table: 'Kyoto' 6-max (real money) Seat #6 is the button
Seat 1: Tarsk Hero (9.69€)
Seat 2: luckyduck (12.97€)
Seat 3: tarskfish77 (9.25€)
Seat 4: riverrat88 (15.23€)
Seat 5: foldmaster (6.78€)
Seat 6: NitPicker42 (11.24€)
*** ANTE/BLINDS ***
Tarsk Hero posts small blind 0.05€
luckyduck posts big blind 0.10€
Dealt to Tarsk Hero [3c Js]
*** PRE-FLOP *** 
tarskfish77 folds
riverrat88 folds
foldmaster folds
NitPicker42 calls 0.10€
Tarsk Hero folds
luckyduck checks
*** FLOP *** [Kh Qs 4s]
luckyduck checks
NitPicker42 checks
*** TURN *** [Kh Qs 4s][Ac]
luckyduck checks
NitPicker42 checks
*** RIVER *** [Kh Qs 4s Ac][5s]
luckyduck checks
NitPicker42 checks
*** SHOW DOWN ***
luckyduck shows [5d 2s] (One pair : Fives)
NitPicker42 shows [7c Jc] (High card : Ace)
luckyduck collected 0.24€ from pot
*** SUMMARY ***
Total pot 0.24€ | Rake 0.01€
Board: [Kh Qs 4s Ac 5s]
Seat 2: luckyduck (big blind) showed [5d 2s] and won 0.24€ with One pair : Fives
Seat 6: NitPicker42 (button) showed [7c Jc] and lost with High card : Ace


Winamax Poker - CashGame - HandId: #19283746-22-1787337598 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:39:58 UTC
Table: 'Kyoto' 6-max (real money) Seat #1 is the button
Seat 1: Tarsk Hero (9.64€)
Seat 2: luckyduck (13.11€)
Seat 3: tarskfish77 (9.25€)
Seat 4: riverrat88 (15.23€)
Seat 5: foldmaster (6.78€)
Seat 6: NitPicker42 (11.14€)
*** ANTE/BLINDS ***
luckyduck posts small blind 0.05€
tarskfish77 posts big blind 0.10€
Dealt to Tarsk Hero [Kd 4d]
*** PRE-FLOP *** 
riverrat88 folds
foldmaster raises 0.20€ to 0.30€
NitPicker42 folds
Tarsk Hero folds
luckyduck folds
tarskfish77 folds
foldmaster collected 0.45€ from pot
*** SUMMARY ***
Total pot 0.45€ | No rake
Seat 5: foldmaster won 0.45€


Winamax Poker - CashGame - HandId: #19283746-23-1787337612 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:40:12 UTC
Table: 'Kyoto' 6-max (real money) Seat #2 is the button
Seat 1: Tarsk Hero (9.64€)
Seat 2: luckyduck (13.06€)
Seat 3: tarskfish77 (9.15€)
Seat 4: riverrat88 (15.23€)
Seat 5: foldmaster (6.93€)
Seat 6: NitPicker42 (11.14€)
*** ANTE/BLINDS ***
tarskfish77 posts small blind 0.05€
riverrat88 posts big blind 0.10€
Dealt to Tarsk Hero [Kh Td]
*** PRE-FLOP *** 
foldmaster folds
NitPicker42 folds
Tarsk Hero raises 0.20€ to 0.30€
luckyduck folds
tarskfish77 folds
riverrat88 folds
Tarsk Hero collected 0.45€ from pot
*** SUMMARY ***
Total pot 0.45€ | No rake
Seat 1: Tarsk Hero won 0.45€


Winamax Poker - CashGame - HandId: #19283746-24-1787337621 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:40:21 UTC
Table: 'Kyoto' 6-max (real money) Seat #3 is the button
Seat 1: Tarsk Hero (9.79€)
Seat 2: luckyduck (13.06€)
Seat 3: tarskfish77 (9.10€)
Seat 4: riverrat88 (15.13€)
Seat 5: foldmaster (6.93€)
Seat 6: NitPicker42 (11.14€)
*** ANTE/BLINDS ***
riverrat88 posts small blind 0.05€
foldmaster posts big blind 0.10€
Dealt to Tarsk Hero [8c 9h]
*** PRE-FLOP *** 
NitPicker42 folds
Tarsk Hero folds
luckyduck folds
tarskfish77 folds
riverrat88 folds
foldmaster collected 0.15€ from pot
*** SUMMARY ***
Total pot 0.15€ | No rake
Seat 5: foldmaster (big blind) won 0.15€


Winamax Poker - CashGame - HandId: #19283746-25-1787337631 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:40:31 UTC
Table: 'Kyoto' 6-max (real money) Seat #4 is the button
Seat 1: Tarsk Hero (9.79€)
Seat 2: luckyduck (13.06€)
Seat 3: tarskfish77 (9.10€)
Seat 4: riverrat88 (15.08€)
Seat 5: foldmaster (6.98€)
Seat 6: NitPicker42 (11.14€)
*** ANTE/BLINDS ***
foldmaster posts small blind 0.05€
NitPicker42 posts big blind 0.10€
Dealt to Tarsk Hero [3h 8s]
*** PRE-FLOP *** 
Tarsk Hero folds
luckyduck folds
tarskfish77 folds
riverrat88 calls 0.10€
foldmaster folds
NitPicker42 checks
*** FLOP *** [Qh Qd 7s]
NitPicker42 checks
riverrat88 bets 0.10€
NitPicker42 folds
riverrat88 collected 0.34€ from pot
*** SUMMARY ***
Total pot 0.34€ | Rake 0.01€
Board: [Qh Qd 7s]
Seat 4: riverrat88 (button) won 0.34€


Winamax Poker - CashGame - HandId: #19283746-26-1787337639 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:40:39 UTC
Table: 'Kyoto' 6-max (real money) Seat #5 is the button
Seat 1: Tarsk Hero (9.79€)
Seat 2: luckyduck (13.06€)
Seat 3: tarskfish77 (9.10€)
Seat 4: riverrat88 (15.22€)
Seat 5: foldmaster (6.93€)
Seat 6: NitPicker42 (11.04€)
*** ANTE/BLINDS ***
NitPicker42 posts small blind 0.05€
Tarsk Hero posts big blind 0.10€
Dealt to Tarsk Hero [2c 8d]
*** PRE-FLOP *** 
luckyduck calls 0.10€
tarskfish77 folds
riverrat88 folds
foldmaster calls 0.10€
NitPicker42 folds
Tarsk Hero checks
*** FLOP *** [5h Kd 6s]
Tarsk Hero checks
luckyduck bets 0.25€
foldmaster folds
Tarsk Hero folds
luckyduck collected 0.59€ from pot
*** SUMMARY ***
Total pot 0.59€ | Rake 0.01€
Board: [5h Kd 6s]
Seat 2: luckyduck won 0.59€


Winamax Poker - CashGame - HandId: #19283746-27-1787337651 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:40:51 UTC
Table: 'Kyoto' 6-max (real money) Seat #6 is the button
Seat 1: Tarsk Hero (9.69€)
Seat 2: luckyduck (13.30€)
Seat 3: tarskfish77 (9.10€)
Seat 4: riverrat88 (15.22€)
Seat 5: foldmaster (6.83€)
Seat 6: NitPicker42 (10.99€)
*** ANTE/BLINDS ***
Tarsk Hero posts small blind 0.05€
luckyduck posts big blind 0.10€
Dealt to Tarsk Hero [4s 6c]
*** PRE-FLOP *** 
tarskfish77 folds
riverrat88 folds
foldmaster folds
NitPicker42 folds
Tarsk Hero folds
luckyduck collected 0.15€ from pot
*** SUMMARY ***
Total pot 0.15€ | No rake
Seat 2: luckyduck (big blind) won 0.15€


Winamax Poker - CashGame - HandId: #19283746-28-1787337659 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:40:59 UTC
Table: 'Kyoto' 6-max (real money) Seat #1 is the button
Seat 1: Tarsk Hero (9.64€)
Seat 2: luckyduck (13.35€)
Seat 3: tarskfish77 (9.10€)
Seat 4: riverrat88 (15.22€)
Seat 5: foldmaster (6.83€)
Seat 6: NitPicker42 (10.99€)
*** ANTE/BLINDS ***
luckyduck posts small blind 0.05€
tarskfish77 posts big blind 0.10€
Dealt to Tarsk Hero [Kd Td]
*** PRE-FLOP *** 
riverrat88 folds
foldmaster folds
NitPicker42 folds
Tarsk Hero raises 0.20€ to 0.30€
luckyduck folds
tarskfish77 folds
Tarsk Hero collected 0.45€ from pot
*** SUMMARY ***
Total pot 0.45€ | No rake
Seat 1: Tarsk Hero (button) won 0.45€


Winamax Poker - CashGame - HandId: #19283746-29-1787337673 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:41:13 UTC
Table: 'Kyoto' 6-max (real money) Seat #2 is the button
Seat 1: Tarsk Hero (9.79€)
Seat 2: luckyduck (13.30€)
Seat 3: tarskfish77 (9€)
Seat 4: riverrat88 (15.22€)
Seat 5: foldmaster (6.83€)
Seat 6: NitPicker42 (10.99€)
*** ANTE/BLINDS ***
tarskfish77 posts small blind 0.05€
riverrat88 posts big blind 0.10€
Dealt to Tarsk Hero [Jd Qh]
*** PRE-FLOP *** 
foldmaster raises 0.20€ to 0.30€
NitPicker42 folds
Tarsk Hero folds
luckyduck folds
tarskfish77 folds
riverrat88 calls 0.20€
*** FLOP *** [Td Qc 7h]
riverrat88 checks
foldmaster bets 0.35€
riverrat88 folds
foldmaster collected 0.97€ from pot
*** SUMMARY ***
Total pot 0.97€ | Rake 0.03€
Board: [Td Qc 7h]
Seat 5: foldmaster won 0.97€


Winamax Poker - CashGame - HandId: #19283746-30-1787337681 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:41:21 UTC
Table: 'Kyoto' 6-max (real money) Seat #3 is the button
Seat 1: Tarsk Hero (9.79€)
Seat 2: luckyduck (13.30€)
Seat 3: tarskfish77 (8.95€)
Seat 4: riverrat88 (14.92€)
Seat 5: foldmaster (7.15€)
Seat 6: NitPicker42 (10.99€)
*** ANTE/BLINDS ***
riverrat88 posts small blind 0.05€
foldmaster posts big blind 0.10€
Dealt to Tarsk Hero [As 7h]
*** PRE-FLOP *** 
NitPicker42 raises 0.20€ to 0.30€
Tarsk Hero calls 0.30€
luckyduck folds
tarskfish77 folds
riverrat88 folds
foldmaster folds
*** FLOP *** [Ac 3c 8h]
NitPicker42 checks
Tarsk Hero checks
*** TURN *** [Ac 3c 8h][6h]
NitPicker42 checks
Tarsk Hero checks
*** RIVER *** [Ac 3c 8h 6h][9s]
NitPicker42 checks
Tarsk Hero checks
*** SHOW DOWN ***
NitPicker42 shows [5d Ad] (One pair : Aces)
Tarsk Hero shows [As 7h] (One pair : Aces)
Tarsk Hero collected 0.72€ from pot
*** SUMMARY ***
Total pot 0.72€ | Rake 0.03€
Board: [Ac 3c 8h 6h 9s]
Seat 1: Tarsk Hero showed [As 7h] and won 0.72€ with One pair : Aces
Seat 6: NitPicker42 showed [5d Ad] and lost with One pair : Aces


Winamax Poker - CashGame - HandId: #19283746-31-1787337690 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:41:30 UTC
Table: 'Kyoto' 6-max (real money) Seat #4 is the button
Seat 1: Tarsk Hero (10.21€)
Seat 2: luckyduck (13.30€)
Seat 3: tarskfish77 (8.95€)
Seat 4: riverrat88 (14.87€)
Seat 5: foldmaster (7.05€)
Seat 6: NitPicker42 (10.69€)
*** ANTE/BLINDS ***
foldmaster posts small blind 0.05€
NitPicker42 posts big blind 0.10€
Dealt to Tarsk Hero [6c Jd]
*** PRE-FLOP *** 
Tarsk Hero folds
luckyduck folds
tarskfish77 calls 0.10€
riverrat88 folds
foldmaster folds
NitPicker42 checks
*** FLOP *** [Ks 4s Jc]
NitPicker42 bets 0.10€
tarskfish77 folds
NitPicker42 collected 0.34€ from pot
*** SUMMARY ***
Total pot 0.34€ | Rake 0.01€
Board: [Ks 4s Jc]
Seat 6: NitPicker42 (big blind) won 0.34€


Winamax Poker - CashGame - HandId: #19283746-32-1787337700 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:41:40 UTC
Table: 'Kyoto' 6-max (real money) Seat #5 is the button
Seat 1: Tarsk Hero (10.21€)
Seat 2: luckyduck (13.30€)
Seat 3: tarskfish77 (8.85€)
Seat 4: riverrat88 (14.87€)
Seat 5: foldmaster (7€)
Seat 6: NitPicker42 (10.83€)
*** ANTE/BLINDS ***
NitPicker42 posts small blind 0.05€
Tarsk Hero posts big blind 0.10€
Dealt to Tarsk Hero [2d 9d]
*** PRE-FLOP *** 
luckyduck folds
tarskfish77 calls 0.10€
riverrat88 folds
foldmaster folds
NitPicker42 folds
Tarsk Hero checks
*** FLOP *** [8c Ah 9c]
Tarsk Hero checks
tarskfish77 checks
*** TURN *** [8c Ah 9c][Qc]
Tarsk Hero checks
tarskfish77 bets 0.10€
Tarsk Hero folds
tarskfish77 collected 0.34€ from pot
*** SUMMARY ***
Total pot 0.34€ | Rake 0.01€
Board: [8c Ah 9c Qc]
Seat 3: tarskfish77 won 0.34€


Winamax Poker - CashGame - HandId: #19283746-33-1787337712 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:41:52 UTC
Table: 'Kyoto' 6-max (real money) Seat #6 is the button
Seat 1: Tarsk Hero (10.11€)
Seat 2: luckyduck (13.30€)
Seat 3: tarskfish77 (8.99€)
Seat 4: riverrat88 (14.87€)
Seat 5: foldmaster (7€)
Seat 6: NitPicker42 (10.78€)
*** ANTE/BLINDS ***
Tarsk Hero posts small blind 0.05€
luckyduck posts big blind 0.10€
Dealt to Tarsk Hero [Ad 2h]
*** PRE-FLOP *** 
tarskfish77 folds
riverrat88 raises 0.20€ to 0.30€
foldmaster folds
NitPicker42 folds
Tarsk Hero folds
luckyduck calls 0.20€
*** FLOP *** [Qc 5s 9h]
luckyduck checks
riverrat88 checks
*** TURN *** [Qc 5s 9h][9s]
luckyduck bets 0.35€
riverrat88 folds
luckyduck collected 0.97€ from pot
*** SUMMARY ***
Total pot 0.97€ | Rake 0.03€
Board: [Qc 5s 9h 9s]
Seat 2: luckyduck (big blind) won 0.97€


Winamax Poker - CashGame - HandId: #19283746-34-1787337724 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:42:04 UTC
Table: 'Kyoto' 6-max (real money) Seat #1 is the button
Seat 1: Tarsk Hero (10.06€)
Seat 2: luckyduck (13.62€)
Seat 3: tarskfish77 (8.99€)
Seat 4: riverrat88 (14.57€)
Seat 5: foldmaster (7€)
Seat 6: NitPicker42 (10.78€)
*** ANTE/BLINDS ***
luckyduck posts small blind 0.05€
tarskfish77 posts big blind 0.10€
Dealt to Tarsk Hero [9s 3c]
*** PRE-FLOP *** 
riverrat88 raises 0.20€ to 0.30€
foldmaster folds
NitPicker42 folds
Tarsk Hero folds
luckyduck folds
tarskfish77 folds
riverrat88 collected 0.45€ from pot
*** SUMMARY ***
Total pot 0.45€ | No rake
Seat 4: riverrat88 won 0.45€


Winamax Poker - CashGame - HandId: #19283746-35-1787337733 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:42:13 UTC
Table: 'Kyoto' 6-max (real money) Seat #2 is the button
Seat 1: Tarsk Hero (10.06€)
Seat 2: luckyduck (13.57€)
Seat 3: tarskfish77 (8.89€)
Seat 4: riverrat88 (14.72€)
Seat 5: foldmaster (7€)
Seat 6: NitPicker42 (10.78€)
*** ANTE/BLINDS ***
tarskfish77 posts small blind 0.05€
riverrat88 posts big blind 0.10€
Dealt to Tarsk Hero [Ah 3s]
*** PRE-FLOP *** 
foldmaster folds
NitPicker42 calls 0.10€
Tarsk Hero calls 0.10€
luckyduck calls 0.10€
tarskfish77 folds
riverrat88 checks
*** FLOP *** [7s Ts 8s]
riverrat88 checks
NitPicker42 checks
Tarsk Hero checks
luckyduck checks
*** TURN *** [7s Ts 8s][Qc]
riverrat88 checks
NitPicker42 checks
Tarsk Hero checks
luckyduck checks
*** RIVER *** [7s Ts 8s Qc][9s]
riverrat88 bets 0.30€
NitPicker42 raises 0.60€ to 0.90€
Tarsk Hero calls 0.90€
luckyduck calls 0.90€
riverrat88 calls 0.60€
*** SHOW DOWN ***
riverrat88 shows [6h Js] (Straight flush : Jack high)
NitPicker42 shows [Ac Jh] (Straight : Queen high)
Tarsk Hero shows [Ah 3s] (Flush : Ten high)
luckyduck shows [As 5c] (Flush : Ace high)
riverrat88 collected 3.85€ from pot
*** SUMMARY ***
Total pot 3.85€ | Rake 0.20€
Board: [7s Ts 8s Qc 9s]
Seat 1: Tarsk Hero showed [Ah 3s] and lost with Flush : Ten high
Seat 2: luckyduck (button) showed [As 5c] and lost with Flush : Ace high
Seat 4: riverrat88 (big blind) showed [6h Js] and won 3.85€ with Straight flush : Jack high
Seat 6: NitPicker42 showed [Ac Jh] and lost with Straight : Queen high


Winamax Poker - CashGame - HandId: #19283746-36-1787337741 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:42:21 UTC
Table: 'Kyoto' 6-max (real money) Seat #3 is the button
Seat 1: Tarsk Hero (9.06€)
Seat 2: luckyduck (12.57€)
Seat 3: tarskfish77 (8.84€)
Seat 4: riverrat88 (17.57€)
Seat 5: foldmaster (7€)
Seat 6: NitPicker42 (9.78€)
*** ANTE/BLINDS ***
riverrat88 posts small blind 0.05€
foldmaster posts big blind 0.10€
Dealt to Tarsk Hero [As 2s]
*** PRE-FLOP *** 
NitPicker42 folds
Tarsk Hero raises 0.20€ to 0.30€
luckyduck folds
tarskfish77 folds
riverrat88 folds
foldmaster folds
Tarsk Hero collected 0.45€ from pot
*** SUMMARY ***
Total pot 0.45€ | No rake
Seat 1: Tarsk Hero won 0.45€


Winamax Poker - CashGame - HandId: #19283746-37-1787337752 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:42:32 UTC
Table: 'Kyoto' 6-max (real money) Seat #4 is the button
Seat 1: Tarsk Hero (9.21€)
Seat 2: luckyduck (12.57€)
Seat 3: tarskfish77 (8.84€)
Seat 4: riverrat88 (17.52€)
Seat 5: foldmaster (6.90€)
Seat 6: NitPicker42 (9.78€)
*** ANTE/BLINDS ***
foldmaster posts small blind 0.05€
NitPicker42 posts big blind 0.10€
Dealt to Tarsk Hero [4c 2h]
*** PRE-FLOP *** 
Tarsk Hero folds
luckyduck folds
tarskfish77 folds
riverrat88 raises 0.20€ to 0.30€
foldmaster folds
NitPicker42 folds
riverrat88 collected 0.45€ from pot
*** SUMMARY ***
Total pot 0.45€ | No rake
Seat 4: riverrat88 (button) won 0.45€


Winamax Poker - CashGame - HandId: #19283746-38-1787337766 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:42:46 UTC
Table: 'Kyoto' 6-max (real money) Seat #5 is the button
Seat 1: Tarsk Hero (9.21€)
Seat 2: luckyduck (12.57€)
Seat 3: tarskfish77 (8.84€)
Seat 4: riverrat88 (17.67€)
Seat 5: foldmaster (6.85€)
Seat 6: NitPicker42 (9.68€)
*** ANTE/BLINDS ***
NitPicker42 posts small blind 0.05€
Tarsk Hero posts big blind 0.10€
Dealt to Tarsk Hero [Qc 9s]
*** PRE-FLOP *** 
luckyduck folds
tarskfish77 raises 0.20€ to 0.30€
riverrat88 folds
foldmaster folds
NitPicker42 folds
Tarsk Hero folds
tarskfish77 collected 0.45€ from pot
*** SUMMARY ***
Total pot 0.45€ | No rake
Seat 3: tarskfish77 won 0.45€


Winamax Poker - CashGame - HandId: #19283746-39-1787337774 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:42:54 UTC
Table: 'Kyoto' 6-max (real money) Seat #6 is the button
Seat 1: Tarsk Hero (9.11€)
Seat 2: luckyduck (12.57€)
Seat 3: tarskfish77 (8.99€)
Seat 4: riverrat88 (17.67€)
Seat 5: foldmaster (6.85€)
Seat 6: NitPicker42 (9.63€)
*** ANTE/BLINDS ***
Tarsk Hero posts small blind 0.05€
luckyduck posts big blind 0.10€
Dealt to Tarsk Hero [5c 5d]
*** PRE-FLOP *** 
tarskfish77 folds
riverrat88 folds
foldmaster folds
NitPicker42 calls 0.10€
Tarsk Hero folds
luckyduck checks
*** FLOP *** [2d 4h 7s]
luckyduck bets 0.15€
NitPicker42 folds
luckyduck collected 0.39€ from pot
*** SUMMARY ***
Total pot 0.39€ | Rake 0.01€
Board: [2d 4h 7s]
Seat 2: luckyduck (big blind) won 0.39€


Winamax Poker - CashGame - HandId: #19283746-40-1787337789 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:43:09 UTC
Table: 'Kyoto' 6-max (real money) Seat #1 is the button
Seat 1: Tarsk Hero (9.06€)
Seat 2: luckyduck (12.71€)
Seat 3: tarskfish77 (8.99€)
Seat 4: riverrat88 (17.67€)
Seat 5: foldmaster (6.85€)
Seat 6: NitPicker42 (9.53€)
*** ANTE/BLINDS ***
luckyduck posts small blind 0.05€
tarskfish77 posts big blind 0.10€
Dealt to Tarsk Hero [8h Jc]
*** PRE-FLOP *** 
riverrat88 folds
foldmaster folds
NitPicker42 folds
Tarsk Hero folds
luckyduck calls 0.05€
tarskfish77 checks
*** FLOP *** [Ah 3d 6s]
luckyduck checks
tarskfish77 checks
*** TURN *** [Ah 3d 6s][4d]
luckyduck checks
tarskfish77 checks
*** RIVER *** [Ah 3d 6s 4d][5h]
luckyduck checks
tarskfish77 checks
*** SHOW DOWN ***
luckyduck shows [Qs 8s] (High card : Ace)
tarskfish77 shows [Qh 4c] (One pair : Fours)
tarskfish77 collected 0.19€ from pot
*** SUMMARY ***
Total pot 0.19€ | Rake 0.01€
Board: [Ah 3d 6s 4d 5h]
Seat 2: luckyduck (small blind) showed [Qs 8s] and lost with High card : Ace
Seat 3: tarskfish77 (big blind) showed [Qh 4c] and won 0.19€ with One pair : Fours


Winamax Poker - CashGame - HandId: #19283746-41-1787337803 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:43:23 UTC
Table: 'Kyoto' 6-max (real money) Seat #2 is the button
Seat 1: Tarsk Hero (9.06€)
Seat 2: luckyduck (12.61€)
Seat 3: tarskfish77 (9.08€)
Seat 4: riverrat88 (17.67€)
Seat 5: foldmaster (6.85€)
Seat 6: NitPicker42 (9.53€)
*** ANTE/BLINDS ***
tarskfish77 posts small blind 0.05€
riverrat88 posts big blind 0.10€
Dealt to Tarsk Hero [As 8s]
*** PRE-FLOP *** 
foldmaster folds
NitPicker42 raises 0.20€ to 0.30€
Tarsk Hero folds
luckyduck calls 0.30€
tarskfish77 folds
riverrat88 folds
*** FLOP *** [7h 9c 5h]
NitPicker42 checks
luckyduck checks
*** TURN *** [7h 9c 5h][Ks]
NitPicker42 checks
luckyduck checks
*** RIVER *** [7h 9c 5h Ks][6c]
NitPicker42 checks
luckyduck checks
*** SHOW DOWN ***
NitPicker42 shows [Kd Qc] (One pair : Kings)
luckyduck shows [Ac Qs] (High card : Ace)
NitPicker42 collected 0.72€ from pot
*** SUMMARY ***
Total pot 0.72€ | Rake 0.03€
Board: [7h 9c 5h Ks 6c]
Seat 2: luckyduck (button) showed [Ac Qs] and lost with High card : Ace
Seat 6: NitPicker42 showed [Kd Qc] and won 0.72€ with One pair : Kings


Winamax Poker - CashGame - HandId: #19283746-42-1787337818 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:43:38 UTC
Table: 'Kyoto' 6-max (real money) Seat #3 is the button
Seat 1: Tarsk Hero (9.06€)
Seat 2: luckyduck (12.31€)
Seat 3: tarskfish77 (9.03€)
Seat 4: riverrat88 (17.57€)
Seat 5: foldmaster (6.85€)
Seat 6: NitPicker42 (9.95€)
*** ANTE/BLINDS ***
riverrat88 posts small blind 0.05€
foldmaster posts big blind 0.10€
Dealt to Tarsk Hero [Qd 9c]
*** PRE-FLOP *** 
NitPicker42 calls 0.10€
Tarsk Hero folds
luckyduck folds
tarskfish77 folds
riverrat88 raises 0.20€ to 0.30€
foldmaster folds
NitPicker42 folds
riverrat88 collected 0.50€ from pot
*** SUMMARY ***
Total pot 0.50€ | No rake
Seat 4: riverrat88 (small blind) won 0.50€


Winamax Poker - CashGame - HandId: #19283746-43-1787337831 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:43:51 UTC
Table: 'Kyoto' 6-max (real money) Seat #4 is the button
Seat 1: Tarsk Hero (9.06€)
Seat 2: luckyduck (12.31€)
Seat 3: tarskfish77 (9.03€)
Seat 4: riverrat88 (17.77€)
Seat 5: foldmaster (6.75€)
Seat 6: NitPicker42 (9.85€)
*** ANTE/BLINDS ***
foldmaster posts small blind 0.05€
NitPicker42 posts big blind 0.10€
Dealt to Tarsk Hero [3d 7d]
*** PRE-FLOP *** 
Tarsk Hero folds
luckyduck folds
tarskfish77 folds
riverrat88 folds
foldmaster folds
NitPicker42 collected 0.15€ from pot
*** SUMMARY ***
Total pot 0.15€ | No rake
Seat 6: NitPicker42 (big blind) won 0.15€


Winamax Poker - CashGame - HandId: #19283746-44-1787337839 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:43:59 UTC
Table: 'Kyoto' 6-max (real money) Seat #5 is the button
Seat 1: Tarsk Hero (9.06€)
Seat 2: luckyduck (12.31€)
Seat 3: tarskfish77 (9.03€)
Seat 4: riverrat88 (17.77€)
Seat 5: foldmaster (6.70€)
Seat 6: NitPicker42 (9.90€)
*** ANTE/BLINDS ***
NitPicker42 posts small blind 0.05€
Tarsk Hero posts big blind 0.10€
Dealt to Tarsk Hero [Qd 2h]
*** PRE-FLOP *** 
luckyduck folds
tarskfish77 raises 0.20€ to 0.30€
riverrat88 folds
foldmaster folds
NitPicker42 folds
Tarsk Hero folds
tarskfish77 collected 0.45€ from pot
*** SUMMARY ***
Total pot 0.45€ | No rake
Seat 3: tarskfish77 won 0.45€


Winamax Poker - CashGame - HandId: #19283746-45-1787337847 - Holdem no limit (0.05€/0.10€) - 2026/08/21 18:44:07 UTC
Table: 'Kyoto' 6-max (real money) Seat #6 is the button
Seat 1: Tarsk Hero (8.96€)
Seat 2: luckyduck (12.31€)
Seat 3: tarskfish77 (9.18€)
Seat 4: riverrat88 (17.77€)
Seat 5: foldmaster (6.70€)
Seat 6: NitPicker42 (9.85€)
*** ANTE/BLINDS ***
Tarsk Hero posts small blind 0.05€
luckyduck posts big blind 0.10€
Dealt to Tarsk Hero [8d Ad]
*** PRE-FLOP *** 
tarskfish77 folds
riverrat88 folds
foldmaster folds
NitPicker42 calls 0.10€
Tarsk Hero calls 0.05€
luckyduck checks
*** FLOP *** [Qc 4d 2c]
Tarsk Hero checks
luckyduck bets 0.15€
NitPicker42 folds
Tarsk Hero folds
luckyduck collected 0.44€ from pot
*** SUMMARY ***
Total pot 0.44€ | Rake 0.01€
Board: [Qc 4d 2c]
Seat 2: luckyduck (big blind) won 0.44€
)hands";

}  // namespace

// Returns the file name first and the text second; both have the same type, so swapping them would
// still compile. The views point at string literals, which last for the whole run, so a caller may
// keep them without copying. The text starts with its byte-order mark, which is passed on to the
// parser as it is.
std::pair<std::string_view, std::string_view> sample_of(sites::SiteId site) {
    // The name given here becomes the base of the copies' file names: for table 3, copied turns it
    // into "table-winamax-6 - table 3.txt".
    if (site == sites::SiteId::winamax)
        return {"table-winamax-6.txt", winamax_sample};
    // The fallback for every other site, which matches the choice hands_to_play makes before it
    // calls this, so a site without its own sample still gets hands to play.
    return {"table-6.txt", pokerstars_sample};
}

}  // namespace table_sim
