// The phrases with which the Winamax readers refuse a hand, each naming what
// did not read. Callers and tests compare against these exact texts.
#pragma once

#include <expected>
#include <string_view>

namespace hands::winamax::refusals {

// A refusal as the readers' steps return it.
inline std::unexpected<std::string_view> refuse(std::string_view reason) {
    return std::unexpected(reason);
}

// First line.
inline constexpr std::string_view ends_after_first_line = "the hand ends after its first line";
inline constexpr std::string_view not_a_hand_start = "not the start of a Winamax hand";
inline constexpr std::string_view unknown_game_kind = "not a kind of game read yet";
inline constexpr std::string_view no_buy_in = "no buy-in";
inline constexpr std::string_view no_level = "no level";
inline constexpr std::string_view unreadable_level = "unreadable level";
inline constexpr std::string_view unreadable_buy_in = "unreadable buy-in";
inline constexpr std::string_view no_hand_number = "no hand number";
inline constexpr std::string_view unreadable_hand_number = "unreadable hand number";
inline constexpr std::string_view not_no_limit_holdem = "not no-limit hold'em";
inline constexpr std::string_view no_stakes = "no stakes";
inline constexpr std::string_view unreadable_time = "unreadable time";
inline constexpr std::string_view unreadable_stakes = "unreadable stakes";

// Table line.
inline constexpr std::string_view expected_table = "expected the table";
inline constexpr std::string_view no_table_name = "no table name";
inline constexpr std::string_view no_table_size = "no table size";
inline constexpr std::string_view no_button_seat = "no button seat";
inline constexpr std::string_view table_money_differs = "the table's money differs from the stakes'";
inline constexpr std::string_view no_tournament_number = "no tournament number in the table's name";

// Seat lines.
inline constexpr std::string_view expected_seat = "expected a seat";
inline constexpr std::string_view no_stack = "no stack";
inline constexpr std::string_view unreadable_bounty = "unreadable bounty";
inline constexpr std::string_view unreadable_seat_number = "unreadable seat number";
inline constexpr std::string_view unreadable_stack = "unreadable stack";

// Cards.
inline constexpr std::string_view unreadable_cards = "unreadable cards";

// Sections.
inline constexpr std::string_view unreadable_section = "unreadable section";
inline constexpr std::string_view unknown_section = "an unknown section";
inline constexpr std::string_view cards_where_none_dealt = "cards where none are dealt";
inline constexpr std::string_view board_does_not_follow = "the board does not follow from the cards dealt before";
inline constexpr std::string_view sections_out_of_order = "the hand's sections are out of order";

// Play lines.
inline constexpr std::string_view not_seated = "a player who is not seated";
inline constexpr std::string_view unknown_line = "an unknown line";
inline constexpr std::string_view unreadable_pot = "unreadable pot";
inline constexpr std::string_view unknown_pot = "an unknown pot";
inline constexpr std::string_view unreadable_amount = "unreadable amount";
inline constexpr std::string_view unreadable_raise = "unreadable raise";
inline constexpr std::string_view raise_does_not_add_up = "a raise that does not add up";
inline constexpr std::string_view bet_before_blind = "a bet before any blind";

// Summary lines.
inline constexpr std::string_view unreadable_total_pot = "unreadable total pot";
inline constexpr std::string_view unreadable_rake = "unreadable rake";
inline constexpr std::string_view summary_seat_not_players = "a summary seat that is not the player's";
inline constexpr std::string_view unreadable_amount_won = "unreadable amount won";

// Amounts whose sum passes the 64-bit range: no real hand comes near, so
// such a text is refused rather than added with wrapping.
inline constexpr std::string_view amounts_too_large = "amounts too large to add up";

// Checks after the last line.
inline constexpr std::string_view no_total_pot = "the hand has no summary with a total pot";
inline constexpr std::string_view summary_board_differs = "the summary's board differs from the cards dealt";
inline constexpr std::string_view summary_without_board = "the summary has no board, but cards were dealt";
inline constexpr std::string_view no_seats = "the hand has no seats";
// "the pot does not add up: {} collected is not {}"
inline constexpr std::string_view pot_does_not_add_up = "the pot does not add up: ";
// "{} put in is not the pot of {} and {} rake"
inline constexpr std::string_view won_differs = "what the summary says was won differs from what was collected";
inline constexpr std::string_view uncalled_not_collected = "an uncalled bet its bettor did not collect";

// A text that should hold one hand: "expected one hand, found {}".
inline constexpr std::string_view expected_one_hand = "expected one hand, found ";

}  // namespace hands::winamax::refusals
