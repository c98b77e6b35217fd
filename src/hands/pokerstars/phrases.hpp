// Every fixed English text the PokerStars readers look for, in one constant
// record that the block reader and the play-line reader take as a parameter:
// a client in another language would be a second record of the same shape.
// Blanks at the ends are part of the texts. Constant data, safe to share.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace hands::pokerstars {

struct Phrases {
    std::string_view header_start;                     // "PokerStars "
    std::string_view zoom;                             // "Zoom "
    std::string_view hand_number;                      // "Hand #"
    std::string_view game;                             // "Hold'em No Limit"
    std::string_view table_start;                      // "Table '"
    std::string_view max_seats;                        // "-max"
    std::string_view play_money;                       // " (Play Money)"
    std::string_view button_seat;                      // " Seat #"
    std::string_view is_the_button;                    // " is the button"
    std::string_view seat;                             // "Seat "
    std::string_view in_chips;                         // " in chips)"
    std::string_view seat_sitting_out;                 // " is sitting out"
    std::string_view out_of_hand;                      // " out of hand (moved ...)"
    std::string_view in_chips_with_bounty;             // " in chips, "
    std::string_view bounty_end;                       // " bounty)"
    std::string_view tournament_number;                // "Tournament #"
    std::string_view level;                            // " - Level "
    std::string_view match_round;                      // " - Match Round "
    std::string_view round_level;                      // ", Level "
    std::string_view freeroll;                         // "Freeroll"
    std::string_view posts_ante;                       // ": posts the ante "
    std::string_view posts_small_blind;                // ": posts small blind "
    std::string_view posts_big_blind;                  // ": posts big blind "
    std::string_view posts_both_blinds;                // ": posts small & big blinds "
    std::string_view folds;                            // ": folds"
    std::string_view checks;                           // ": checks"
    std::string_view calls;                            // ": calls "
    std::string_view bets;                             // ": bets "
    std::string_view raises;                           // ": raises "
    std::string_view raise_to;                         // " to "
    std::string_view all_in;                           // " and is all-in"
    std::string_view shows;                            // ": shows ["
    std::string_view mucks_hand;                       // ": mucks hand"
    std::string_view does_not_show;                    // ": doesn't show hand"
    std::string_view collected;                        // " collected "
    std::array<std::string_view, 4> collected_from;    // " from pot", ...
    std::string_view uncalled_bet;                     // "Uncalled bet ("
    std::string_view returned_to;                      // ") returned to "
    std::string_view dealt_to;                         // "Dealt to "
    std::string_view hole_cards;                       // "*** HOLE CARDS ***"
    std::string_view flop;                             // "*** FLOP *** "
    std::string_view turn;                             // "*** TURN *** "
    std::string_view river;                            // "*** RIVER *** "
    std::string_view show_down;                        // "*** SHOW DOWN ***"
    std::string_view first_flop;                       // "*** FIRST FLOP *** "
    std::string_view first_turn;                       // "*** FIRST TURN *** "
    std::string_view first_river;                      // "*** FIRST RIVER *** "
    std::string_view second_flop;                      // "*** SECOND FLOP *** "
    std::string_view second_turn;                      // "*** SECOND TURN *** "
    std::string_view second_river;                     // "*** SECOND RIVER *** "
    std::string_view first_show_down;                  // "*** FIRST SHOW DOWN ***"
    std::string_view second_show_down;                 // "*** SECOND SHOW DOWN ***"
    std::string_view run_twice;                        // "Hand was run twice"
    std::string_view first_board;                      // "FIRST Board "
    std::string_view second_board;                     // "SECOND Board "
    std::string_view cashed_out;                       // " cashed out the hand for "
    std::string_view cash_out_fee;                     // " | Cash Out Fee "
    std::string_view summary;                          // "*** SUMMARY ***"
    std::string_view total_pot;                        // "Total pot "
    std::string_view main_pot;                         // " Main pot "
    std::string_view side_pot;                         // ". Side pot"
    std::string_view rake;                             // " | Rake "
    std::string_view board;                            // "Board "
    std::string_view showed;                           // " showed ["
    std::string_view mucked;                           // " mucked ["
    std::string_view joins_table;                      // " joins the table at seat #"
    std::string_view said;                             // " said, \""
    std::array<std::string_view, 11> table_events;     // " leaves the table", ...
    std::string_view finished_tournament;              // " finished the tournament"
    std::string_view finish_in;                        // " in "
    std::string_view finish_place;                     // " place"
    std::string_view and_received;                     // " and received "
    std::string_view wins_tournament;                  // " wins the tournament - congratulations!"
    std::string_view wins_tournament_and_receives;     // " wins the tournament and receives "
    std::string_view congratulations;                  // " - congratulations!"
    std::string_view wins_ticket;                      // " wins a '"
    std::string_view ticket;                           // "' ticket"
    std::string_view wins_entry;                       // " wins an entry to tournament #"
    std::string_view wins_the;                         // " wins the "
    std::string_view bounty_for_eliminating;           // " bounty for eliminating "
    std::string_view wins;                             // " wins "
    std::string_view for_eliminating;                  // " for eliminating "
    std::string_view own_bounty_increases;             // " and their own bounty increases by "

    // Texts of real hands beyond the table above; they are not part of
    // phrase_strings, whose list the error reports fix.
    std::string_view removed_from_table;               // " was removed from the table for failing to post"
    std::string_view pot_not_awarded;                  // " (pot not awarded as player cashed out)"
    std::string_view won_amount;                       // " won ("
    std::string_view collected_amount;                 // " collected ("
};

inline constexpr Phrases english_phrases = {
    .header_start = "PokerStars ",
    .zoom = "Zoom ",
    .hand_number = "Hand #",
    .game = "Hold'em No Limit",
    .table_start = "Table '",
    .max_seats = "-max",
    .play_money = " (Play Money)",
    .button_seat = " Seat #",
    .is_the_button = " is the button",
    .seat = "Seat ",
    .in_chips = " in chips)",
    .seat_sitting_out = " is sitting out",
    .out_of_hand = " out of hand (moved from another table into small blind)",
    .in_chips_with_bounty = " in chips, ",
    .bounty_end = " bounty)",
    .tournament_number = "Tournament #",
    .level = " - Level ",
    .match_round = " - Match Round ",
    .round_level = ", Level ",
    .freeroll = "Freeroll",
    .posts_ante = ": posts the ante ",
    .posts_small_blind = ": posts small blind ",
    .posts_big_blind = ": posts big blind ",
    .posts_both_blinds = ": posts small & big blinds ",
    .folds = ": folds",
    .checks = ": checks",
    .calls = ": calls ",
    .bets = ": bets ",
    .raises = ": raises ",
    .raise_to = " to ",
    .all_in = " and is all-in",
    .shows = ": shows [",
    .mucks_hand = ": mucks hand",
    .does_not_show = ": doesn't show hand",
    .collected = " collected ",
    .collected_from = {" from pot", " from main pot", " from side pot", " from side pot-"},
    .uncalled_bet = "Uncalled bet (",
    .returned_to = ") returned to ",
    .dealt_to = "Dealt to ",
    .hole_cards = "*** HOLE CARDS ***",
    .flop = "*** FLOP *** ",
    .turn = "*** TURN *** ",
    .river = "*** RIVER *** ",
    .show_down = "*** SHOW DOWN ***",
    .first_flop = "*** FIRST FLOP *** ",
    .first_turn = "*** FIRST TURN *** ",
    .first_river = "*** FIRST RIVER *** ",
    .second_flop = "*** SECOND FLOP *** ",
    .second_turn = "*** SECOND TURN *** ",
    .second_river = "*** SECOND RIVER *** ",
    .first_show_down = "*** FIRST SHOW DOWN ***",
    .second_show_down = "*** SECOND SHOW DOWN ***",
    .run_twice = "Hand was run twice",
    .first_board = "FIRST Board ",
    .second_board = "SECOND Board ",
    .cashed_out = " cashed out the hand for ",
    .cash_out_fee = " | Cash Out Fee ",
    .summary = "*** SUMMARY ***",
    .total_pot = "Total pot ",
    .main_pot = " Main pot ",
    .side_pot = ". Side pot",
    .rake = " | Rake ",
    .board = "Board ",
    .showed = " showed [",
    .mucked = " mucked [",
    .joins_table = " joins the table at seat #",
    .said = " said, \"",
    .table_events = {" leaves the table", " has timed out", " has timed out while disconnected",
                     " is disconnected", " is connected", ": is sitting out", ": sits out", " is sitting out",
                     " has returned", " has timed out while being disconnected",
                     " will be allowed to play after the button"},
    .finished_tournament = " finished the tournament",
    .finish_in = " in ",
    .finish_place = " place",
    .and_received = " and received ",
    .wins_tournament = " wins the tournament - congratulations!",
    .wins_tournament_and_receives = " wins the tournament and receives ",
    .congratulations = " - congratulations!",
    .wins_ticket = " wins a '",
    .ticket = "' ticket",
    .wins_entry = " wins an entry to tournament #",
    .wins_the = " wins the ",
    .bounty_for_eliminating = " bounty for eliminating ",
    .wins = " wins ",
    .for_eliminating = " for eliminating ",
    .own_bounty_increases = " and their own bounty increases by ",
    .removed_from_table = " was removed from the table for failing to post",
    .pot_not_awarded = " (pot not awarded as player cashed out)",
    .won_amount = " won (",
    .collected_amount = " collected (",
};

// Every text of the English table as one flat list of 94: the single texts in
// table order, then the four endings of a collected pot, then the eleven
// table events. Error reports keep these words readable in refused lines.
std::vector<std::string_view> phrase_strings();

}  // namespace hands::pokerstars
