// The phrases with which the PokerStars readers refuse a hand, each naming
// what did not read. Callers and tests compare against these exact texts.
#pragma once

#include <expected>
#include <string_view>

namespace hands::pokerstars::refusals {

// A refusal as the readers' steps return it.
inline std::unexpected<std::string_view> refuse(std::string_view reason) {
    return std::unexpected(reason);
}

// Cards and play lines.
inline constexpr std::string_view unreadable_cards = "unreadable cards";
inline constexpr std::string_view not_at_table = "a player who is not at the table";
inline constexpr std::string_view unknown_line = "a line the parser does not know";
inline constexpr std::string_view no_returned_amount = "no returned amount";
inline constexpr std::string_view no_hole_cards = "no hole cards";
inline constexpr std::string_view hero_cash_out = "the user took a Cash Out, which a hand has no place for yet";

// Header.
inline constexpr std::string_view ends_after_first_line = "the hand ends after its first line";
inline constexpr std::string_view not_a_hand_start = "not the start of a PokerStars hand";
inline constexpr std::string_view not_a_hand = "not a hand";
inline constexpr std::string_view no_hand_number = "no hand number";
inline constexpr std::string_view no_tournament_number = "no tournament number";
inline constexpr std::string_view other_game = "a game other than No Limit Hold'em";
inline constexpr std::string_view unknown_buy_in = "a buy-in the parser has not seen";
inline constexpr std::string_view no_level = "no tournament level";
inline constexpr std::string_view no_stakes = "no stakes";
inline constexpr std::string_view unreadable_stakes = "stakes that are neither play money nor a currency it reads";
inline constexpr std::string_view unreadable_time = "an unreadable time";

// Table line.
inline constexpr std::string_view expected_table = "expected the table";
inline constexpr std::string_view no_table_name = "no table name";
inline constexpr std::string_view no_table_size = "no table size";
inline constexpr std::string_view no_button_seat = "no button seat";

// Seat lines (and summary seat lines).
inline constexpr std::string_view no_seat_number = "no seat number";
inline constexpr std::string_view no_bounty = "no bounty";
inline constexpr std::string_view no_stack = "no stack";

// Markers.
inline constexpr std::string_view board_does_not_follow = "the board does not follow from the street before";
inline constexpr std::string_view second_run_does_not_follow = "the second run does not follow from the cards before it";
inline constexpr std::string_view second_showdown_out_of_place = "a second showdown that does not follow the first";
inline constexpr std::string_view sections_out_of_order = "the hand's sections are out of order";

// Summary lines.
inline constexpr std::string_view unknown_summary_line = "a summary line the parser does not know";
inline constexpr std::string_view empty_seat = "a seat nobody sat in";
inline constexpr std::string_view seat_changed_hands = "the seat changed hands";
inline constexpr std::string_view no_rake = "no rake";
inline constexpr std::string_view unknown_pot_line = "a pot line the parser does not know";
inline constexpr std::string_view side_pots_do_not_add_up = "the main and side pots do not add up to the total";

// Checks after the last line.
inline constexpr std::string_view no_total_pot = "the hand has no summary with a total pot";
inline constexpr std::string_view run_twice_does_not_add_up = "a hand run twice whose second run does not add up";
inline constexpr std::string_view summary_board_differs = "the summary's board differs from the cards dealt";
inline constexpr std::string_view summary_without_board = "the summary has no board, but cards were dealt";
// "the pot does not add up: {} collected + {} rake is not {}"
inline constexpr std::string_view pot_does_not_add_up = "the pot does not add up: ";

// A text that should hold one hand: "expected one hand, found {}".
inline constexpr std::string_view expected_one_hand = "expected one hand, found ";

}  // namespace hands::pokerstars::refusals
