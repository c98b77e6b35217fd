/*
 * Decides whether a practice spot may be stored and whether a text has the stored time form. check
 * goes from the cheap counts to the seats and then to the cards, and returns the first fault as a
 * sentence. Two sets that live for one call carry the seat numbers and cards already met from
 * helper to helper, which is how duplicates are found.
 */
#include <set>

#include <fmt/format.h>

#include "db/practice/practice.hpp"
#include "text/text.hpp"

namespace db::practice {

namespace {

constexpr std::size_t most_practice_seats = 10;
constexpr std::string_view practice_card_ranks = "23456789TJQKA";
constexpr std::string_view practice_card_suits = "cdhs";

// Exactly one rank and one suit, and case matters: "Td" passes, while "10d" fails on its length
// and "tD" on its first character.
bool is_practice_card(std::string_view text) {
    return text.size() == 2 && practice_card_ranks.find(text[0]) != std::string_view::npos &&
           practice_card_suits.find(text[1]) != std::string_view::npos;
}

bool is_practice_chance(double value) {
    return value >= 0.0 && value <= 1.0;  // false for NaN too
}

std::optional<std::string> check_practice_seat(const PracticeSeat& seat, std::set<std::uint8_t>& numbers) {
    // The range is tested first, so a number above 9 never enters the set. insert reports false in
    // second when the number was already there, which refuses two seats numbered 3.
    if (seat.seat > 9 || !numbers.insert(seat.seat).second)
        return fmt::format("seat {} is not a seat of its own", seat.seat);
    if (seat.cards.size() != 2)
        return fmt::format("seat {} has {} cards, not 2", seat.seat, seat.cards.size());
    if (!is_practice_chance(seat.win) || !is_practice_chance(seat.tie))
        return fmt::format("seat {}'s chances are not between 0 and 1", seat.seat);
    if (seat.made && *seat.made > 8)
        return fmt::format("seat {}'s hand made is not a kind of hand", seat.seat);
    return std::nullopt;
}

// seen must be the same set for all seats and the board, since a card may lie in only one place of
// the whole spot.
std::optional<std::string> check_practice_card(const std::string& card, std::set<std::string>& seen) {
    if (!is_practice_card(card))
        return fmt::format("{} is not a card", ::text::debug_quoted(card));
    if (!seen.insert(card).second)
        return fmt::format("{} is there twice", card);
    return std::nullopt;
}

// Reads two characters from at, so the caller must have checked the length. For a month, "12"
// gives 1 * 10 + 2 = 12 and passes a most of 12, while "13" does not.
bool saved_at_field_within(std::string_view text, std::size_t at, int most) {
    if (text[at] < '0' || text[at] > '9' || text[at + 1] < '0' || text[at + 1] > '9')
        return false;
    return (text[at] - '0') * 10 + (text[at + 1] - '0') <= most;
}

}  // namespace

std::optional<std::string> check(const PracticeSpot& spot) {
    if (spot.seats.size() < 2 || spot.seats.size() > most_practice_seats)
        return fmt::format("a spot has 2 to {} players, not {}", most_practice_seats, spot.seats.size());
    const std::size_t board = spot.board.size();
    if (board != 0 && board != 3 && board != 4 && board != 5)
        return fmt::format("a board has 0, 3, 4 or 5 cards, not {}", board);
    std::set<std::uint8_t> numbers;
    for (const PracticeSeat& seat : spot.seats)
        if (auto fault = check_practice_seat(seat, numbers))
            return fault;
    // Card texts wait for a second pass, so a fault in any seat is reported before a fault in any
    // card.
    std::set<std::string> seen;
    for (const PracticeSeat& seat : spot.seats)
        for (const std::string& card : seat.cards)
            if (auto fault = check_practice_card(card, seen))
                return fault;
    for (const std::string& card : spot.board)
        if (auto fault = check_practice_card(card, seen))
            return fault;
    return std::nullopt;
}

bool is_saved_at(std::string_view text) {
    // 2026-10-14T19:42:10.000Z
    if (text.size() != 24 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != '.' || text[23] != 'Z')
        return false;
    // Only the year and the milliseconds are tested here; the two-digit fields have their digits
    // tested together with their upper limits below.
    for (std::size_t at : {0u, 1u, 2u, 3u, 20u, 21u, 22u})
        if (text[at] < '0' || text[at] > '9')
            return false;
    // The helper has no lower limit, so "00" is refused separately for month and day. Hours,
    // minutes and seconds may be "00".
    const bool month_ok = saved_at_field_within(text, 5, 12) && text.substr(5, 2) != "00";
    const bool day_ok = saved_at_field_within(text, 8, 31) && text.substr(8, 2) != "00";
    return month_ok && day_ok && saved_at_field_within(text, 11, 23) && saved_at_field_within(text, 14, 59) && saved_at_field_within(text, 17, 59);
}

}  // namespace db::practice
