// "Poker Hand #" NUMBER ": " GAME, GAME being either
//   "Tournament #" ID ", " NAME " Hold'em No Limit - Level" LEVEL "(" BLINDS ") - " TIME
//   "Hold'em No Limit (" STAKES ") - " TIME
// and "Table '" NAME "' " SIZE "-max Seat #" BUTTON " is the button".
#include "hands/ggpoker/header.hpp"

#include "hands/cut.hpp"
#include "hands/ggpoker/amounts.hpp"
#include "hands/ggpoker/hand_id.hpp"
#include "hands/ggpoker/refusals.hpp"
#include "hands/ggpoker/times.hpp"
#include "support/try.hpp"
#include "text/text.hpp"

namespace hands::ggpoker {

namespace {

using Result = std::expected<void, std::string_view>;

constexpr std::string_view hand_start = "Poker Hand #";
constexpr std::string_view tournament_start = "Tournament #";
constexpr std::string_view cash_game = "Hold'em No Limit (";
constexpr std::string_view tournament_game = " Hold'em No Limit - Level";
constexpr std::string_view blinds_end = ") - ";

// The texts of the game part that the header's checks need before any is read.
struct GameParts {
    std::string_view small_blind;
    std::string_view big_blind;
    std::string_view time;
};

Result read_tournament(Hand& hand, std::string_view rest, GameParts& parts) {
    auto number = cut_first(rest, ", ");
    if (!number)
        return std::unexpected(refusals::no_tournament_number);
    auto name = cut_first(number->after, tournament_game);
    if (!name)
        return std::unexpected(refusals::other_game);
    auto level = cut_first(name->after, "(");
    if (!level)
        return std::unexpected(refusals::no_level);
    auto blinds = cut_first(level->after, blinds_end);
    if (!blinds)
        return std::unexpected(refusals::no_blinds);
    // "100/200(25)": the ante in brackets is not read.
    std::string_view stakes = blinds->before.substr(0, blinds->before.find('('));
    auto small_big = cut_first(stakes, "/");
    if (!small_big)
        return std::unexpected(refusals::no_blinds);
    auto id = text::parse_uint<std::uint64_t>(number->before);
    if (!id)
        return std::unexpected(refusals::no_tournament_number);
    auto level_number = text::parse_uint<std::uint32_t>(text::trim(level->before));
    if (!level_number)
        return std::unexpected(refusals::no_level);
    hand.tournament = Tournament{*id, std::string(name->before), *level_number, std::nullopt, Currency::usd};
    parts = GameParts{small_big->before, small_big->after, blinds->after};
    return {};
}

Result read_cash_game(Hand& hand, std::string_view rest, GameParts& parts) {
    auto stakes = cut_first(rest.substr(cash_game.size()), blinds_end);
    if (!stakes)
        return std::unexpected(refusals::no_stakes);
    auto small_big = cut_first(stakes->before, "/");
    if (!small_big)
        return std::unexpected(refusals::no_stakes);
    hand.currency = Currency::usd;
    parts = GameParts{small_big->before, small_big->after, stakes->after};
    return {};
}

}  // namespace

std::expected<void, std::string_view> read_header(Hand& hand, std::string_view line) {
    std::string_view rest = line;
    if (!take_prefix(rest, hand_start))
        return std::unexpected(refusals::not_a_hand_start);
    auto number = cut_first(rest, ": ");
    if (!number)
        return std::unexpected(refusals::no_hand_number);
    auto id = hand_id(number->before);
    if (!id)
        return std::unexpected(refusals::no_hand_number);
    hand.id = *id;
    hand.siteNumber = std::string(number->before);
    hand.format = begins(number->before, "RC") ? TableFormat::fastFold : TableFormat::regular;

    rest = number->after;
    if (rest.size() < 12)
        return std::unexpected(refusals::other_game);
    GameParts parts;
    if (begins(rest, tournament_start)) {
        TRY(read_tournament(hand, rest.substr(tournament_start.size()), parts));
    } else if (rest.size() >= cash_game.size() && begins(rest, cash_game)) {
        TRY(read_cash_game(hand, rest, parts));
    } else {
        return std::unexpected(refusals::other_game);
    }

    bool in_chips = !hand.currency;
    auto small_blind = amount(parts.small_blind, in_chips);
    if (!small_blind)
        return std::unexpected(refusals::unreadable_stakes);
    auto big_blind = amount(parts.big_blind, in_chips);
    if (!big_blind)
        return std::unexpected(refusals::unreadable_stakes);
    hand.smallBlind = *small_blind;
    hand.bigBlind = *big_blind;
    auto played_at = parse_time(parts.time);
    if (!played_at)
        return std::unexpected(refusals::unreadable_time);
    hand.playedAt = std::move(*played_at);
    return {};
}

std::expected<void, std::string_view> read_table_line(Hand& hand, std::string_view line) {
    constexpr std::string_view seat_start = " Seat #";
    constexpr std::string_view button_end = " is the button";
    std::string_view rest = line;
    if (!take_prefix(rest, "Table '"))
        return std::unexpected(refusals::expected_table);
    auto name = cut_last(rest, "' ");
    if (!name)
        return std::unexpected(refusals::no_table_name);
    auto size = cut_first(name->after, "-max");
    if (!size)
        return std::unexpected(refusals::no_table_size);
    std::string_view button = size->after;
    if (button.size() < seat_start.size() + button_end.size() || !take_prefix(button, seat_start) ||
        !take_suffix(button, button_end))
        return std::unexpected(refusals::no_button_seat);
    auto max_seats = text::parse_uint<std::uint8_t>(size->before);
    if (!max_seats)
        return std::unexpected(refusals::no_table_size);
    auto button_seat = text::parse_uint<std::uint8_t>(button);
    if (!button_seat)
        return std::unexpected(refusals::no_button_seat);
    hand.table = std::string(name->before);
    hand.maxSeats = *max_seats;
    hand.buttonSeat = *button_seat;
    return {};
}

}  // namespace hands::ggpoker
