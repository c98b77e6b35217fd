// The phrases with which the GGPoker readers refuse a hand or a tournament
// summary, each naming what did not read. Callers and tests compare against
// these exact texts.
#pragma once

#include <string_view>

namespace hands::ggpoker::refusals {

// Header.
inline constexpr std::string_view ends_after_first_line = "the hand ends after its first line";
inline constexpr std::string_view not_a_hand_start = "not the start of a GGPoker hand";
inline constexpr std::string_view no_hand_number = "no hand number";
inline constexpr std::string_view other_game = "a game other than No Limit Hold'em";
// In a tournament summary this covers both a first line with no ", " after the number and a number
// that does not fit 64 bits.
inline constexpr std::string_view no_tournament_number = "no tournament number";
inline constexpr std::string_view no_level = "no tournament level";
inline constexpr std::string_view no_blinds = "no blinds";
inline constexpr std::string_view no_stakes = "no stakes";
inline constexpr std::string_view unreadable_stakes = "stakes the parser does not read";
// In a tournament summary, the date or the time was not exactly three numbers. A month of 13 does
// not lead here, because parse_time accepts it.
inline constexpr std::string_view unreadable_time = "an unreadable time";

// Table line.
inline constexpr std::string_view expected_table = "expected the table";
inline constexpr std::string_view no_table_name = "no table name";
inline constexpr std::string_view no_table_size = "no table size";
inline constexpr std::string_view no_button_seat = "no button seat";

// Seat lines.
inline constexpr std::string_view expected_seat = "expected a seat";
// Shared by parse_seat and the summary's seat_line: given for a missing ": " and for a number
// beyond std::uint8_t, such as 300.
inline constexpr std::string_view no_seat_number = "no seat number";
// Covers three failures in parse_seat: no " in chips)" at the end, no " (" before the amount, or
// an amount that does not read.
inline constexpr std::string_view no_stack = "no stack";
inline constexpr std::string_view same_seat = "two players in one seat";

// Markers.
inline constexpr std::string_view unreadable_marker = "an unreadable marker";
inline constexpr std::string_view run_more_than_twice = "a hand run more than twice";
inline constexpr std::string_view unknown_marker = "a marker the parser does not know";
inline constexpr std::string_view unreadable_cards = "unreadable cards";
inline constexpr std::string_view second_board_does_not_follow =
    "the second board does not follow from its street before";
inline constexpr std::string_view first_board_after_second = "the first board dealt after the second";
inline constexpr std::string_view board_does_not_follow = "the board does not follow from the street before";
inline constexpr std::string_view sections_out_of_order = "the hand's sections are out of order";

// Play lines.
inline constexpr std::string_view no_cash_drop = "no Cash Drop amount";
inline constexpr std::string_view insurance = "all-in insurance, which the parser does not read yet";
inline constexpr std::string_view no_returned_amount = "no returned amount";
inline constexpr std::string_view not_at_table = "a player who is not at the table";
inline constexpr std::string_view cards_to_someone_else = "cards dealt to somebody other than the player";
inline constexpr std::string_view hero_ev_cashout =
    "the player took an EV Cashout, which a hand has no place for yet";
inline constexpr std::string_view straddle = "a straddle, which the parser does not read yet";
inline constexpr std::string_view missed_blind = "a missed blind, which the parser does not read yet";
inline constexpr std::string_view unknown_line = "a line the parser does not know";

// Summary lines.
inline constexpr std::string_view unknown_summary_line = "a summary line the parser does not know";
// The "Total pot " line is there, but the amount right after it does not read.
inline constexpr std::string_view no_total_pot = "no total pot";
// Given when a piece after " | " has a name outside house_pieces, and also when the name is known
// but its amount does not read.
inline constexpr std::string_view unknown_pot_line = "a pot line the parser does not know";
// Serves two opposite cases: a plain "Board " after the run-twice line, and a "FIRST Board "
// without that line before it.
inline constexpr std::string_view board_without_run = "a board that does not say which run it is";
inline constexpr std::string_view second_board_run_once = "a second board in a hand run once";
// A summary seat line gives a number that no entry of the hand's seats has.
inline constexpr std::string_view empty_seat = "a seat nobody sat in";
// The seat number is known, but the text after it does not begin with the name of the player
// seated there.
inline constexpr std::string_view seat_changed_hands = "the seat changed hands";

// Checks after the last line.
inline constexpr std::string_view no_summary_with_pot = "the hand has no summary with a total pot";
inline constexpr std::string_view summary_board_differs = "the summary's board differs from the cards dealt";
inline constexpr std::string_view summary_without_board = "the summary has no board, but cards were dealt";
inline constexpr std::string_view no_hero_cards = "no cards dealt to the player";
// "the pot does not add up: {} collected + {} for the house is not {}"
inline constexpr std::string_view pot_does_not_add_up = "the pot does not add up: ";

// A text that should hold one hand: "expected one hand, found {}".
inline constexpr std::string_view expected_one_hand = "expected one hand, found ";

// Tournament summaries.
inline constexpr std::string_view empty_summary = "an empty summary";
inline constexpr std::string_view not_a_summary = "not a tournament summary";
// The first line needs a second ", " after the number; "Tournament #7, Name" stops here.
inline constexpr std::string_view no_game = "no game";
// Also given when the pieces read one by one but their sum leaves 64 bits.
inline constexpr std::string_view unreadable_buy_in = "an unreadable buy-in";
// Used for a line ending in " Players" whose beginning is not a 32-bit number.
inline constexpr std::string_view unreadable_field = "an unreadable field";
inline constexpr std::string_view unreadable_prize_pool = "an unreadable prize pool";
inline constexpr std::string_view unreadable_place = "an unreadable place";
// Takes precedence over an unreadable place, because read_place compares the name before it reads
// the ordinal.
inline constexpr std::string_view somebody_else = "somebody other than the player";
inline constexpr std::string_view unreadable_prize = "an unreadable prize";
inline constexpr std::string_view unreadable_re_entry = "an unreadable re-entry";

}  // namespace hands::ggpoker::refusals
