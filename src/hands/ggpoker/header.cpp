// "Poker Hand #" NUMBER ": " GAME, GAME being either
//   "Tournament #" ID ", " NAME " Hold'em No Limit - Level" LEVEL "(" BLINDS ") - " TIME
//   "Hold'em No Limit (" STAKES ") - " TIME
// and "Table '" NAME "' " SIZE "-max Seat #" BUTTON " is the button".
// Some of GGPoker's own files hold a run of blanks where this grammar has one
// blank between two parts ("Hold'em No Limit   - Level14"): the header is read
// with single blanks first, and only when a separator is not found so is it
// looked for again with runs of blanks at those places.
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

// A separator whose blanks between parts may be runs of blanks: its words,
// with a run between them, and a run before the first word or after the last
// when the single-blank grammar has a blank there. The runs go with the
// separator, so the parts around it are cut as with single blanks.
struct SpacedSeparator {
    std::string_view first;
    std::string_view second;
    bool run_before = false;
    bool run_after = false;
};

// ") - ", " Hold'em No Limit - Level" and "Hold'em No Limit (" with runs.
constexpr SpacedSeparator spaced_blinds_end{")", "-", false, true};
constexpr SpacedSeparator spaced_tournament_game{"Hold'em No Limit", "- Level", true, false};
constexpr SpacedSeparator spaced_cash_game{"Hold'em No Limit", "(", false, false};

// The length of the run of blanks at `at` (0 when none).
std::size_t blanks_at(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && text[end] == ' ')
        ++end;
    return end - at;
}

// Where the separator starts at `at`, its run before included, and its
// length from there; nothing when it does not.
std::optional<std::size_t> spaced_length_at(std::string_view text, std::size_t at, const SpacedSeparator& separator) {
    std::size_t end = at;
    if (separator.run_before) {
        const std::size_t run = blanks_at(text, end);
        if (run == 0)
            return std::nullopt;
        end += run;
    }
    if (!begins(text.substr(end), separator.first))
        return std::nullopt;
    end += separator.first.size();
    const std::size_t between = blanks_at(text, end);
    if (between == 0 || !begins(text.substr(end + between), separator.second))
        return std::nullopt;
    end += between + separator.second.size();
    if (separator.run_after) {
        const std::size_t run = blanks_at(text, end);
        if (run == 0)
            return std::nullopt;
        end += run;
    }
    return end - at;
}

// The text around the first place the separator stands with runs of blanks.
std::optional<Cut> cut_first_spaced(std::string_view text, const SpacedSeparator& separator) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A run before the first word starts at the run's first blank.
        if (separator.run_before && (text[at] != ' ' || (at > 0 && text[at - 1] == ' ')))
            continue;
        if (auto length = spaced_length_at(text, at, separator))
            return Cut{text.substr(0, at), text.substr(at + *length)};
    }
    return std::nullopt;
}

// Cuts at the separator written with single blanks, else with runs of blanks.
std::optional<Cut> cut_header(std::string_view text, std::string_view separator, const SpacedSeparator& spaced) {
    if (auto cut = cut_first(text, separator))
        return cut;
    return cut_first_spaced(text, spaced);
}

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
    auto name = cut_header(number->after, tournament_game, spaced_tournament_game);
    if (!name)
        return std::unexpected(refusals::other_game);
    auto level = cut_first(name->after, "(");
    if (!level)
        return std::unexpected(refusals::no_level);
    auto blinds = cut_header(level->after, blinds_end, spaced_blinds_end);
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

// `rest` begins with the cash game's name and its "(".
Result read_cash_game(Hand& hand, std::string_view rest, GameParts& parts) {
    auto stakes = cut_header(rest, blinds_end, spaced_blinds_end);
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
        TRY(read_cash_game(hand, rest.substr(cash_game.size()), parts));
    } else if (auto length = spaced_length_at(rest, 0, spaced_cash_game)) {
        TRY(read_cash_game(hand, rest.substr(*length), parts));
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
