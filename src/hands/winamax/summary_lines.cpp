// "Total pot 43.45€ | Rake 3€" (or "| No rake"), "Board: [3c 7c Jd 6c 5s]",
// and seat lines: "Seat 2: anna (button) won 1.50€", "Seat 2: anna (small
// blind) showed [Qh Qc] and won 43.45€ with One pair : Queens" or "... showed
// [Kh Ah] and lost with high card : Ace", or "Seat 1: bob (big blind) mucked"
// for a player who reached the showdown and threw the cards away.
#include "hands/winamax/summary_lines.hpp"

#include "hands/cut.hpp"
#include "hands/winamax/cards.hpp"
#include "hands/winamax/play_lines.hpp"
#include "hands/winamax/refusals.hpp"
#include "support/try.hpp"
#include "text/text.hpp"

namespace hands::winamax {

namespace {

using Result = std::expected<void, std::string_view>;

using refusals::refuse;

Result read_total_pot(Hand& hand, Reading& reading, std::string_view text) {
    auto pot = cut_first(text, " | ");
    if (!pot)
        return refuse(refusals::unreadable_total_pot);
    auto total = amount(pot->before, reading.kind);
    if (!total)
        return refuse(refusals::unreadable_total_pot);
    reading.total_pot = *total;
    std::string_view rake = pot->after;
    if (rake == "No rake") {
        hand.rake = 0;
        return {};
    }
    std::optional<std::uint64_t> taken;
    if (take_prefix(rake, "Rake "))
        taken = amount(rake, reading.kind);
    if (!taken)
        return refuse(refusals::unreadable_rake);
    hand.rake = *taken;
    return {};
}

Result add_won(Reading& reading, std::string_view player, std::string_view amount_text) {
    auto value = amount(amount_text, reading.kind);
    if (!value)
        return refuse(refusals::unreadable_amount_won);
    if (!reading.won.add(player, *value))
        return refuse(refusals::amounts_too_large);
    return {};
}

// "[Qh Qc] and won 43.45€ with ..." or "[Kh Ah] and lost with ...".
Result read_showed(Hand& hand, Reading& reading, std::string_view player, std::string_view text) {
    auto cards_text = cut_first(text, "] and ");
    if (!cards_text)
        return refuse(refusals::unknown_line);
    std::string bracketed(cards_text->before);
    bracketed += ']';
    std::vector<Card> cards = TRY(parse_cards(bracketed));
    std::string_view outcome = cards_text->after;
    if (take_prefix(outcome, "won ")) {
        auto won = cut_first(outcome, " with ");
        if (!won)
            return refuse(refusals::unknown_line);
        TRY(add_won(reading, player, won->before));
    } else if (!begins(outcome, "lost with ")) {
        return refuse(refusals::unknown_line);
    }
    for (const HoleCards& shown : hand.shown)
        if (shown.player == player)
            return {};
    hand.shown.push_back(HoleCards{std::string(player), std::move(cards)});
    return {};
}

// Takes the position marks after the name off the front, in any order.
std::string_view without_positions(std::string_view text) {
    while (take_prefix(text, " (button)") || take_prefix(text, " (small blind)") ||
           take_prefix(text, " (big blind)")) {
    }
    return text;
}

Result read_seat(Hand& hand, Reading& reading, std::string_view text) {
    auto number = cut_first(text, ": ");
    if (!number)
        return refuse(refusals::unknown_line);
    auto player = seated_name(hand.seats, number->after);
    if (!player)
        return refuse(refusals::not_seated);
    auto seat_number = text::parse_uint<std::uint8_t>(number->before);
    const Seat* seat = hand.seat_of(*player);
    if (!seat_number || !seat || seat->number != *seat_number)
        return refuse(refusals::summary_seat_not_players);
    std::string_view rest = without_positions(number->after.substr(player->size()));
    if (take_prefix(rest, " won "))
        return add_won(reading, *player, rest);
    if (take_prefix(rest, " showed "))
        return read_showed(hand, reading, *player, rest);
    // A player who mucked at the showdown won nothing and showed nothing.
    if (rest == " mucked")
        return {};
    return refuse(refusals::unknown_line);
}

}  // namespace

std::expected<void, std::string_view> parse_summary_line(Hand& hand, Reading& reading, std::string_view line) {
    std::string_view text = line;
    if (take_prefix(text, "Total pot "))
        return read_total_pot(hand, reading, text);
    if (take_prefix(text, "Board: ")) {
        reading.summary_board = TRY(parse_cards(text));
        return {};
    }
    if (take_prefix(text, "Seat "))
        return read_seat(hand, reading, text);
    return refuse(refusals::unknown_line);
}

}  // namespace hands::winamax
