/*
 * Reads the header, table and seat lines by cutting views of the line at fixed phrases and
 * converting the pieces. Each reader answers a refusal at the first piece that does not fit. The
 * header must be read before the seats, because stacks are read in the currency it stores. Within
 * the header, a tournament is stored first, and its presence then decides how the stakes are read.
 */
#include "hands/pokerstars/header.hpp"

#include "hands/cut.hpp"
#include "hands/pokerstars/amounts.hpp"
#include "hands/pokerstars/buy_ins.hpp"
#include "hands/pokerstars/levels.hpp"
#include "hands/pokerstars/refusals.hpp"
#include "hands/pokerstars/stakes.hpp"
#include "hands/pokerstars/times.hpp"
#include "text/text.hpp"

namespace hands::pokerstars {

namespace {

using Result = std::expected<void, std::string_view>;

using refusals::refuse;

// Two or three chip parts joined by "+" (100+10), the buy-in of play money.
bool is_play_money_buy_in(std::string_view buy_in) {
    std::size_t parts = 0;
    while (true) {
        // For "100+10" the parts are "100" and "10". Without a further plus, substr takes the
        // whole rest, so the last part passes the same checks; "100+" fails on its empty last
        // part.
        std::size_t plus = buy_in.find('+');
        std::string_view part = trim_line_end(buy_in.substr(0, plus));
        if (part.empty() || part.front() == '+' || !text::parse_uint<std::uint64_t>(part))
            return false;
        ++parts;
        if (plus == std::string_view::npos)
            break;
        buy_in.remove_prefix(plus + 1);
    }
    return parts == 2 || parts == 3;
}

// Once buy_in_parts can read the text, its number of parts decides alone; the play money form is
// tried only when it cannot.
bool is_known_buy_in(std::string_view buy_in, const Phrases& p) {
    if (buy_in == p.freeroll)
        return true;
    if (auto parts = buy_in_parts(buy_in))
        return parts->size() == 2 || parts->size() == 3;
    return is_play_money_buy_in(buy_in);
}

// GAME after "Tournament #": TOURNAMENT ", " BUYIN "Hold'em No Limit - Level " LEVEL " (" ...
// On success `stakes_and_time` is the text after the level's " (".
Result read_tournament(Hand& hand, std::string_view game, const Phrases& p, std::string_view& stakes_and_time) {
    // "123, 100+10 Hold'em No Limit - Level IV (10/20) - TIME" gives number "123", buy-in
    // "100+10", level 4 and the rest "10/20) - TIME". The cuts come before the number and level
    // are converted, so another game is refused as such even when the number is unreadable.
    auto number = cut_first(game, ", ");
    if (!number)
        return refuse(refusals::no_tournament_number);
    auto named_game = cut_first(number->after, p.game);
    if (!named_game)
        return refuse(refusals::other_game);
    std::string_view buy_in = trim_line_end(named_game->before);
    if (!is_known_buy_in(buy_in, p))
        return refuse(refusals::unknown_buy_in);
    std::string_view after_game = named_game->after;
    if (!take_prefix(after_game, p.level))
        return refuse(refusals::no_level);
    auto level_text = cut_first(after_game, " (");
    if (!level_text)
        return refuse(refusals::no_level);
    auto id = text::parse_uint<std::uint64_t>(number->before);
    if (!id)
        return refuse(refusals::no_tournament_number);
    auto level = roman(level_text->before);
    if (!level)
        return refuse(refusals::no_level);
    hand.tournament = Tournament{*id, std::string(buy_in), *level, buy_in_cents(buy_in, p.freeroll),
                                 buy_in_currency(buy_in)};
    stakes_and_time = level_text->after;
    return {};
}

}  // namespace

Result read_header(Hand& hand, std::string_view line, const Phrases& p) {
    std::string_view rest = line;
    if (!take_prefix(rest, p.header_start))
        return refuse(refusals::not_a_hand_start);
    // The word may stand before "Hand #" or, for tournaments, before "Tournament #"; either place
    // makes the hand fast-fold.
    bool fast_fold = take_prefix(rest, p.zoom);
    if (!take_prefix(rest, p.hand_number))
        return refuse(refusals::not_a_hand);
    auto number = cut_first(rest, ":");
    if (!number)
        return refuse(refusals::no_hand_number);
    std::string_view game = text::trim_start(number->after);

    std::string_view stakes_and_time;
    // take_prefix shortens the view it is given, so the tournament attempt works on a copy and the
    // cash branch starts again from the whole game text.
    std::string_view tournament_game = game;
    bool zoom_tournament = take_prefix(tournament_game, p.zoom);
    if (take_prefix(tournament_game, p.tournament_number)) {
        if (auto read = read_tournament(hand, tournament_game, p, stakes_and_time); !read)
            return read;
        fast_fold = fast_fold || zoom_tournament;
    } else {
        // A cash game is fast-fold only through "PokerStars Zoom ".
        std::string_view cash_game = game;
        if (!take_prefix(cash_game, p.game) || !take_prefix(cash_game, " ("))
            return refuse(refusals::other_game);
        stakes_and_time = cash_game;
    }

    // Both branches leave the text just after the opening bracket, as in "10/20) - TIME", so one
    // cut serves tournaments and cash games.
    auto stakes_cut = cut_first(stakes_and_time, ") - ");
    if (!stakes_cut)
        return refuse(refusals::no_stakes);
    std::string_view stakes = stakes_cut->before;
    std::optional<Currency> currency;
    // Relies on the hand arriving without a tournament, since a value left from before would make
    // a cash game skip its currency. Tournament blinds are read with no currency.
    if (!hand.tournament) {
        StakesCurrency cash = stakes_currency(stakes);
        stakes = cash.stakes;
        currency = cash.currency;
    }
    auto blinds = cut_first(stakes, "/");
    if (!blinds)
        return refuse(refusals::no_stakes);
    auto id = text::parse_uint<std::uint64_t>(number->before);
    if (!id)
        return refuse(refusals::no_hand_number);
    auto small_blind = amount(blinds->before, currency);
    auto big_blind = amount(blinds->after, currency);
    if (!small_blind || !big_blind)
        return refuse(refusals::unreadable_stakes);
    auto played_at = parse_played_at(stakes_cut->after);
    if (!played_at)
        return refuse(refusals::unreadable_time);

    // These fields are written only after every piece was read, so a refused header leaves them as
    // they were; the tournament is already stored by then.
    hand.id = *id;
    hand.format = fast_fold ? TableFormat::fastFold : TableFormat::regular;
    hand.smallBlind = *small_blind;
    hand.bigBlind = *big_blind;
    hand.currency = currency;
    hand.playedAt = std::move(*played_at);
    return {};
}

Result read_table_line(Hand& hand, std::string_view line, const Phrases& p) {
    std::string_view rest = line;
    if (!take_prefix(rest, p.table_start))
        return refuse(refusals::expected_table);
    // Cutting at the last quote and blank keeps such pairs inside the name: "Bob' s II' 6-max Seat
    // #3 is the button" gives the name "Bob' s II", size 6 and button 3.
    auto name = cut_last(rest, "' ");
    if (!name)
        return refuse(refusals::no_table_name);
    auto size = cut_first(name->after, p.max_seats);
    if (!size)
        return refuse(refusals::no_table_size);
    std::string_view button = size->after;
    // The play money mark is optional, so the result is ignored; the button phrase must follow
    // either way.
    take_prefix(button, p.play_money);
    if (!take_prefix(button, p.button_seat) || !take_suffix(button, p.is_the_button))
        return refuse(refusals::no_button_seat);
    auto max_seats = text::parse_uint<std::uint8_t>(size->before);
    if (!max_seats)
        return refuse(refusals::no_table_size);
    auto button_seat = text::parse_uint<std::uint8_t>(button);
    if (!button_seat)
        return refuse(refusals::no_button_seat);
    hand.table = std::string(name->before);
    hand.maxSeats = *max_seats;
    hand.buttonSeat = *button_seat;
    return {};
}

// "Seat " NUMBER ": " NAME " (" STACK " in chips" [", " BOUNTY " bounty"] ")" [sitting out]
Result read_seat_line(Hand& hand, std::string_view line, const Phrases& p) {
    // Only the length of the prefix is dropped, without comparing it, so the caller must have
    // matched it already; substr throws on a line shorter than the prefix.
    std::string_view rest = line.substr(p.seat.size());
    auto number = cut_first(rest, ": ");
    if (!number)
        return refuse(refusals::no_seat_number);
    rest = number->after;
    // These endings come off first because the stack and bounty phrases below are matched at the
    // end of what remains. A player out of the hand is stored as sitting out too.
    bool sitting_out = take_suffix(rest, p.seat_sitting_out) || take_suffix(rest, p.out_of_hand);
    // The stack part: REST up to " in chips)", or up to " in chips, " when a bounty follows.
    std::string_view stack_part;
    bool has_stack_part = false;
    // A copy, so that rest stays whole for the plain stack form when no bounty is found.
    std::string_view bounty_rest = rest;
    if (take_suffix(bounty_rest, p.bounty_end)) {
        if (auto bounty = cut_last(bounty_rest, p.in_chips_with_bounty)) {
            // The bounty must be readable in euros but is not stored.
            if (!euros(bounty->after))
                return refuse(refusals::no_bounty);
            stack_part = bounty->before;
            has_stack_part = true;
        }
    }
    if (!has_stack_part) {
        stack_part = rest;
        if (!take_suffix(stack_part, p.in_chips))
            return refuse(refusals::no_stack);
    }
    // The last bracket opens the stack, so a name may hold brackets itself: "Al (x) (1500" gives
    // "Al (x)" and 1500.
    auto name = cut_last(stack_part, " (");
    if (!name)
        return refuse(refusals::no_stack);
    auto seat_number = text::parse_uint<std::uint8_t>(number->before);
    if (!seat_number)
        return refuse(refusals::no_seat_number);
    auto stack = amount(name->after, hand.currency);
    if (!stack)
        return refuse(refusals::no_stack);
    // The seat is added last, so a refused line adds none.
    hand.seats.push_back(Seat{*seat_number, std::string(name->before), *stack, sitting_out});
    return {};
}

}  // namespace hands::pokerstars
