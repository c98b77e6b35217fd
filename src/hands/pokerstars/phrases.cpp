/*
 * Flattens the English phrase table into one list of views, which stay valid because they point at
 * string literals.
 */
#include "hands/pokerstars/phrases.hpp"

namespace hands::pokerstars {

std::vector<std::string_view> phrase_strings() {
    const Phrases& p = english_phrases;
    // The list is written by hand, so a text added to Phrases appears here only when it is named
    // too. The 79 single texts here, 4 pot endings and 11 table events make the 94 the header
    // promises.
    std::vector<std::string_view> texts = {
        p.header_start, p.zoom, p.hand_number, p.game, p.table_start, p.max_seats, p.play_money,
        p.button_seat, p.is_the_button, p.seat, p.in_chips, p.seat_sitting_out, p.out_of_hand,
        p.in_chips_with_bounty, p.bounty_end, p.tournament_number, p.level, p.freeroll, p.posts_ante,
        p.posts_small_blind, p.posts_big_blind, p.posts_both_blinds, p.folds, p.checks, p.calls, p.bets,
        p.raises, p.raise_to, p.all_in, p.shows, p.mucks_hand, p.does_not_show, p.collected,
        p.uncalled_bet, p.returned_to, p.dealt_to, p.hole_cards, p.flop, p.turn, p.river, p.show_down,
        p.first_flop, p.first_turn, p.first_river, p.second_flop, p.second_turn, p.second_river,
        p.first_show_down, p.second_show_down, p.run_twice, p.first_board, p.second_board, p.cashed_out,
        p.cash_out_fee, p.summary, p.total_pot, p.main_pot, p.side_pot, p.rake, p.board, p.showed,
        p.mucked, p.joins_table, p.said, p.finished_tournament, p.finish_in, p.finish_place,
        p.and_received, p.wins_tournament, p.wins_tournament_and_receives, p.congratulations,
        p.wins_ticket, p.ticket, p.wins_entry, p.wins_the, p.bounty_for_eliminating, p.wins,
        p.for_eliminating, p.own_bounty_increases,
    };
    // The arrays are appended whole, so a longer array changes the length of the list without any
    // edit here.
    texts.insert(texts.end(), p.collected_from.begin(), p.collected_from.end());
    texts.insert(texts.end(), p.table_events.begin(), p.table_events.end());
    return texts;
}

}  // namespace hands::pokerstars
