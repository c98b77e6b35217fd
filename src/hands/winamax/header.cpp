// The header is "Winamax Poker - " GAME " - HandId: #" NUMBER " - Holdem no
// limit (" STAKES ") - " TIME, where GAME is a tournament (with its name,
// buy-in and level), an "ESCAPE" fast-fold pool (with its name) or
// "CashGame". The table line is "Table: '" NAME "' " SIZE "-max (real money)
// Seat #" BUTTON " is the button"; a tournament's table name ends with its
// number in parentheses.
#include "hands/winamax/header.hpp"

#include "hands/cut.hpp"
#include "hands/winamax/refusals.hpp"
#include "hands/winamax/times.hpp"
#include "support/try.hpp"
#include "text/text.hpp"

namespace hands::winamax {

namespace {

using Result = std::expected<void, std::string_view>;

using refusals::refuse;

using text::all_ascii_digits;

// The sum of the buy-in's parts joined by " + ", each a euro amount.
std::optional<std::uint64_t> buy_in_cents(std::string_view buy_in) {
    // "0.90€ + 0.10€" adds 90 and 10 to give 100. Each part needs its own sign, so one part
    // without it refuses the whole buy-in.
    std::uint64_t sum = 0;
    while (true) {
        auto part = cut_first(buy_in, " + ");
        auto cents = money(part ? part->before : buy_in);
        if (!cents)
            return std::nullopt;
        auto added = text::checked_add(sum, *cents);
        if (!added)
            return std::nullopt;
        sum = *added;
        if (!part)
            return sum;
        buy_in = part->after;
    }
}

// `Tournament "NAME" buyIn: BUYIN level: LEVEL - ...`; `rest` is left after
// the " - " that follows the level.
Result read_tournament(Hand& hand, std::string_view& rest) {
    // The cut is at the whole marker, so a quotation mark inside the name does no harm. The name
    // itself is not kept from here.
    auto name = cut_first(rest, "\" buyIn: ");
    if (!name)
        return refuse(refusals::no_buy_in);
    auto buy_in = cut_first(name->after, " level: ");
    if (!buy_in)
        return refuse(refusals::no_level);
    auto level = cut_first(buy_in->after, " - ");
    if (!level)
        return refuse(refusals::no_level);
    auto level_number = text::parse_uint<std::uint32_t>(level->before);
    if (!level_number)
        return refuse(refusals::unreadable_level);
    auto cents = buy_in_cents(buy_in->before);
    if (!cents)
        return refuse(refusals::unreadable_buy_in);
    // The header doesn't hold the tournament's number, so it is 0 until parse_table_line fills it
    // in. Setting the tournament here also makes read_stakes read chips.
    hand.tournament = Tournament{0, std::string(buy_in->before), *level_number, *cents, Currency::eur};
    rest = level->after;
    return {};
}

// GAME and its " - ": a tournament, an "ESCAPE" pool or a "CashGame".
Result read_game(Hand& hand, std::string_view& rest) {
    if (take_prefix(rest, "Tournament \""))
        return read_tournament(hand, rest);
    if (take_prefix(rest, "ESCAPE \"")) {
        auto pool = cut_first(rest, "\" - ");
        if (!pool)
            return refuse(refusals::no_hand_number);
        // The tournament stays unset, so a pool's stakes are read as those of a cash game.
        hand.format = TableFormat::fastFold;
        rest = pool->after;
        return {};
    }
    if (take_prefix(rest, "CashGame - "))
        return {};
    return refuse(refusals::unknown_game_kind);
}

// "HandId: #" A "-" B "-" C " - ": three groups of digits.
Result read_hand_number(Hand& hand, std::string_view& rest) {
    if (!take_prefix(rest, "HandId: #"))
        return refuse(refusals::no_hand_number);
    auto number = cut_first(rest, " - ");
    if (!number)
        return refuse(refusals::no_hand_number);
    auto first = cut_first(number->before, "-");
    auto second = first ? cut_first(first->after, "-") : std::nullopt;
    // Exactly three groups pass: "12-34" has no second cut, and "12-34-56-78" leaves a dash in the
    // last group.
    if (!second || second->after.find('-') != std::string_view::npos)
        return refuse(refusals::unreadable_hand_number);
    for (std::string_view part : {first->before, second->before, second->after})
        if (part.empty() || !all_ascii_digits(part))
            return refuse(refusals::unreadable_hand_number);
    // Only the first two groups make the id, so numbers that differ in the third alone share it;
    // the site number keeps all three.
    hand.id = hand_id(first->before, second->before);
    hand.siteNumber = std::string(number->before);
    rest = number->after;
    return {};
}

// The stakes: SB/BB, or ANTE/SB/BB in a tournament (the ante is not kept).
std::expected<AmountKind, std::string_view> read_stakes(Hand& hand, std::string_view stakes) {
    AmountKind kind = AmountKind::chips;
    if (!hand.tournament) {
        // The end of the stakes decides the kind for every part, so "0.01€/0.02€" reads as euros,
        // while "0.01/0.02€" is refused at its first part.
        bool euros = stakes.size() > 2 && stakes.ends_with(euro_sign);
        kind = euros ? AmountKind::euros : AmountKind::play;
        if (euros)
            hand.currency = Currency::eur;
    }
    std::uint64_t parts[3];
    std::size_t count = 0;
    while (true) {
        std::size_t slash = stakes.find('/');
        auto value = amount(stakes.substr(0, slash), kind);
        // The count is tested before the store below, so a fourth value is refused instead of
        // being written past the array.
        if (!value || count == 3)
            return refuse(refusals::unreadable_stakes);
        parts[count++] = *value;
        if (slash == std::string_view::npos)
            break;
        stakes.remove_prefix(slash + 1);
    }
    if (count != 2 && !(count == 3 && hand.tournament))
        return refuse(refusals::unreadable_stakes);
    // The blinds are counted from the end: "25/100/200" gives 100 and 200, and "100/200" gives the
    // same. The check above ensures at least two values, without which the index would wrap.
    hand.smallBlind = parts[count - 2];
    hand.bigBlind = parts[count - 1];
    return kind;
}

}  // namespace

// This is the 64-bit FNV-1a hash over the first group, a dash and the second group. A change to
// the constants, the dash or the mask would give the same hand a different id.
std::uint64_t hand_id(std::string_view first, std::string_view second) {
    constexpr std::uint64_t offset_basis = 0xCBF29CE484222325;
    constexpr std::uint64_t prime = 0x100000001B3;
    std::uint64_t hash = offset_basis;
    auto mix = [&hash](std::string_view bytes) {
        for (char byte : bytes) {
            hash ^= static_cast<unsigned char>(byte);
            hash *= prime;
        }
    };
    mix(first);
    // The dash keeps the groups "1" and "23" apart from "12" and "3", which would otherwise hash
    // alike.
    mix("-");
    mix(second);
    // Keeps the low 53 bits, so the id stays in the range of whole numbers a double holds exactly.
    return hash & 0x1FFFFFFFFFFFFF;
}

// Reads from left to right, each step leaving the rest of the line for the next. The game must
// come before the stakes, since read_stakes asks whether the hand is a tournament. A refusal can
// leave the hand partly filled.
std::expected<AmountKind, std::string_view> parse_header(Hand& hand, std::string_view line) {
    std::string_view rest = line;
    if (!take_prefix(rest, header_start))
        return refuse(refusals::not_a_hand_start);
    TRY(read_game(hand, rest));
    TRY(read_hand_number(hand, rest));
    if (!take_prefix(rest, "Holdem no limit ("))
        return refuse(refusals::not_no_limit_holdem);
    auto stakes = cut_first(rest, ") - ");
    if (!stakes)
        return refuse(refusals::no_stakes);
    auto time = parse_time(stakes->after);
    if (!time)
        return refuse(refusals::unreadable_time);
    hand.playedAt = std::move(*time);
    return read_stakes(hand, stakes->before);
}

std::expected<void, std::string_view> parse_table_line(Hand& hand, AmountKind kind, std::string_view line) {
    std::string_view rest = line;
    if (!take_prefix(rest, "Table: '"))
        return refuse(refusals::expected_table);
    // The last closing quote ends the name, so a name that itself holds a quote and a blank is
    // kept whole.
    auto name = cut_last(rest, "' ");
    if (!name)
        return refuse(refusals::no_table_name);
    auto size = cut_first(name->after, "-max ");
    if (!size)
        return refuse(refusals::no_table_size);
    auto money_kind = cut_first(size->after, ") ");
    if (!money_kind)
        return refuse(refusals::no_button_seat);
    // Tournaments are expected to say real money too; only play-money cash games differ. The
    // closing parenthesis is missing because the cut above removed it.
    std::string_view expected_money = kind == AmountKind::play ? "(play money" : "(real money";
    if (money_kind->before != expected_money)
        return refuse(refusals::table_money_differs);
    std::string_view button = money_kind->after;
    // The two fixed parts are 6 and 14 characters long, together 20; what remains between them is
    // the seat number.
    if (button.size() < 20 || !take_prefix(button, "Seat #") || !take_suffix(button, " is the button"))
        return refuse(refusals::no_button_seat);
    auto max_seats = text::parse_uint<std::uint8_t>(size->before);
    if (!max_seats)
        return refuse(refusals::no_table_size);
    auto button_seat = text::parse_uint<std::uint8_t>(button);
    if (!button_seat)
        return refuse(refusals::no_button_seat);

    if (hand.tournament) {
        // For "Name(123)#004" the id is 123, and "004" is only checked for digits. Cutting at the
        // last parenthesis lets the name hold others.
        auto number = cut_last(name->before, "(");
        auto parts = number ? cut_first(number->after, ")#") : std::nullopt;
        auto id = parts ? text::parse_uint<std::uint64_t>(parts->before) : std::nullopt;
        // An id exists only when the parts do, so the parts are read only when they are there.
        if (!id || !all_ascii_digits(parts->after))
            return refuse(refusals::no_tournament_number);
        hand.tournament->id = *id;
    }
    // The hand is changed only once every check has passed, so a refused table line leaves it as
    // it was. The table name keeps its tournament number.
    hand.table = std::string(name->before);
    hand.maxSeats = *max_seats;
    hand.buttonSeat = *button_seat;
    return {};
}

}  // namespace hands::winamax
