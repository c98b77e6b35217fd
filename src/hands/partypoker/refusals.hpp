// The phrases with which the iPoker readers refuse a session, a game or a
// tournament file, each naming what did not read. Callers and tests compare
// against these exact texts.
#pragma once

#include <string>
#include <string_view>

namespace hands::partypoker::refusals {

// XML reader.
inline constexpr std::string_view text_where_element = "text where an element should be";
inline constexpr std::string_view name_does_not_read = "a name that does not read";
inline constexpr std::string_view attribute_does_not_read = "an attribute that does not read";
inline constexpr std::string_view ends_too_soon = "the file ends too soon";
inline constexpr std::string_view closed_by_another = "an element closed by another's end";
inline constexpr std::string_view xml_not_read = "a part of XML not read";
inline constexpr std::string_view entity_does_not_read = "an entity that does not read";
inline constexpr std::string_view more_after_session = "more after the end of the session";
inline constexpr std::string_view nested_too_deep = "elements nested too deep to read";

// Sessions and one-game documents.
inline constexpr std::string_view not_a_session = "not an iPoker session";
inline constexpr std::string_view session_without_general = "a session without its general part";

// "expected one hand, found {}".
inline std::string expected_one_hand(std::size_t found) {
    // With none found this reads "expected one hand, found 0".
    return "expected one hand, found " + std::to_string(found);
}

// Game reader: the session's general part.
// "no {} in the session", naming the missing child.
inline std::string missing_in_session(std::string_view child) {
    // Gives "no tablename in the session" for a missing "tablename". The result is a temporary,
    // which is fine for refused: refusal copies the reason into the ParseError before the
    // temporary ends.
    return "no " + std::string(child) + " in the session";
}
// Given when the game type is neither "Holdem NL" alone nor "Holdem NL" followed by a space and
// more.
inline constexpr std::string_view other_game = "a game other than No Limit Hold'em";
inline constexpr std::string_view other_mode = "a mode other than real or play money";
// Reached only by real-money cash games; a tournament whose currency is unknown is still read.
inline constexpr std::string_view currency_not_read = "a currency not read yet";
inline constexpr std::string_view table_size_does_not_read = "a table size that does not read";
inline constexpr std::string_view tournament_number_does_not_read = "a tournament number that does not read";

// Game reader: the game, its players and rounds.
inline constexpr std::string_view game_without_number = "a game without its number";
inline constexpr std::string_view game_without_general = "a game without its general part";
inline constexpr std::string_view game_without_start = "a game without its start";
// Differs from the phrase above in that the start date is there but site_time could not read it;
// both point at the game's general part.
inline constexpr std::string_view start_does_not_read = "a start that does not read";
// Shared by blinds, a player's chips, bet, win and rake, and the sums of actions; the line in the
// refusal tells them apart.
inline constexpr std::string_view amount_does_not_read = "an amount that does not read";
// Only for a level that is present; a missing one is worked out from the big blinds.
inline constexpr std::string_view level_does_not_read = "a level that does not read";
// The players are looked for inside the game's general part, not directly under the game.
inline constexpr std::string_view game_without_players = "a game without its players";
// Covers name, seat, chips, dealer, bet and win, also when the attribute is there but holds a
// reference that does not read. A missing "rakeamount" is no refusal and leaves the rake at 0.
inline constexpr std::string_view player_missing_field = "a player missing a field";
inline constexpr std::string_view seat_does_not_read = "a seat that does not read";
// Given when seat_numbers finds no numbering for the players' seats at the stated table size.
inline constexpr std::string_view seats_of_no_table = "seats numbered as no table seen yet";
inline constexpr std::string_view same_name = "two players of the same name";
inline constexpr std::string_view same_seat = "two players in one seat";
// Arises when the user's screen name is, say, "Seat 3" and another player sits in the hand's seat
// 3: both would be shown under one name.
inline constexpr std::string_view named_like_a_seat = "a player named like another player's seat";
// A round number must be a single digit from 0 to 4; a missing one is refused too.
inline constexpr std::string_view round_does_not_read = "a round that does not read";
inline constexpr std::string_view cards_do_not_read = "cards that do not read";
// Concerns pocket cards only, as board cards need no player.
inline constexpr std::string_view cards_of_nobody = "cards of nobody";
// Used for pocket cards and for actions alike, when the player they name is not in the game's
// list.
inline constexpr std::string_view not_at_table = "a player not at the table";
inline constexpr std::string_view board_card_hidden = "a board card not shown";
// Also given when the cards have no type at all.
inline constexpr std::string_view cards_of_unread_kind = "cards of a kind not read yet";
// read_action checks number, player, sum and type in this order, so an action that lacks several
// is refused for the first.
inline constexpr std::string_view action_without_number = "an action without its number";
inline constexpr std::string_view action_of_nobody = "an action of nobody";
// The sum is required of each action whatever its type, so even a fold must carry one.
inline constexpr std::string_view action_without_sum = "an action without its sum";
inline constexpr std::string_view action_without_type = "an action without its type";
inline constexpr std::string_view round_part_not_read = "a part of a round not read yet";

// Betting replay and checks.
inline constexpr std::string_view fold_or_check_with_money = "a fold or check with money in it";
inline constexpr std::string_view raise_to_no_more = "a raise to no more than the bet";
inline constexpr std::string_view action_type_not_read = "an action of a type not read yet";
inline constexpr std::string_view more_than_had = "more than the player had";
inline constexpr std::string_view all_in_leaves_chips = "an all-in that leaves the player chips";
inline constexpr std::string_view bets_do_not_add_up = "the actions do not add up to what a player bet";
inline constexpr std::string_view pot_does_not_add_up = "what was won and the rake do not add up to the pot";
inline constexpr std::string_view no_button = "no player on the button";
inline constexpr std::string_view sum_too_large = "amounts too large to add up";

// Tournament files.
inline constexpr std::string_view buy_in_does_not_read = "a buy-in that does not read";
inline constexpr std::string_view prize_does_not_read = "a prize that does not read";

}  // namespace hands::partypoker::refusals
