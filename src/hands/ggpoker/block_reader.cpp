// Reading one hand block: the header, the table line, then the body line by
// line through its sections (seats, the streets, the second board, the
// showdown, the summary), which may only move forward; board markers must
// repeat the board dealt so far; after the last line the summary's board,
// the user's cards and the pot must agree with what was dealt and collected.
#include <algorithm>
#include <string>

#include "hands/block_file.hpp"
#include "hands/cut.hpp"
#include "hands/ggpoker/blocks.hpp"
#include "hands/ggpoker/header.hpp"
#include "hands/ggpoker/markers.hpp"
#include "hands/ggpoker/play_lines.hpp"
#include "hands/ggpoker/pot_sum.hpp"
#include "hands/ggpoker/refusals.hpp"
#include "hands/ggpoker/seat_lines.hpp"
#include "hands/ggpoker/summary_lines.hpp"
#include "hands/pokerstars/cards.hpp"
#include "support/try.hpp"
#include "text/text.hpp"

namespace hands::ggpoker {

namespace {

using Result = std::expected<void, std::string_view>;

// In the order a hand moves through them; the streets share one place.
enum class Section : std::uint8_t { seats, street, second_board, showdown, summary };

struct BoardStreet {
    Street street;
    std::size_t cards_before;
    std::size_t cards_new;
};

BoardStreet board_street(MarkerName name) {
    switch (name) {
    case MarkerName::turn: return {Street::turn, 3, 1};
    case MarkerName::river: return {Street::river, 4, 1};
    default: return {Street::flop, 0, 3};
    }
}

bool is_seat_line(std::string_view line) {
    return begins(line, "Seat ") && ((line.size() >= 10 && ends(line, " in chips)")) ||
                                     (line.size() >= 15 && ends(line, " is sitting out")));
}

struct BlockReader {
    Hand hand;
    Section section = Section::seats;
    Street street = Street::preflop;  // the street being played while in the street section
    SummaryState summary;

    Result read_header(std::string_view line) { return ggpoker::read_header(hand, line); }
    Result read_table_line(std::string_view line) { return ggpoker::read_table_line(hand, line); }
    Result read_body_line(std::string_view line);
    Result read_marker_line(std::string_view line);
    Result read_board(const Marker& marker);
    Result open_street(Street next);
    Result open_section(Section next);
    std::expected<void, std::string> check_after_last_line() const;
    Result check_summary() const;
    std::expected<void, std::string> check_pot() const;
};

Result BlockReader::read_body_line(std::string_view line) {
    if (begins(line, "*** "))
        return read_marker_line(line);
    switch (section) {
    case Section::seats:
        if (is_seat_line(line)) {
            Seat seat = TRY(parse_seat(line, !hand.currency));
            // Players are named by their seat, so two lines of one seat
            // would make two players one.
            if (std::ranges::any_of(hand.seats, [&](const Seat& taken) { return taken.number == seat.number; }))
                return std::unexpected(refusals::same_seat);
            hand.seats.push_back(std::move(seat));
            return {};
        }
        return parse_play_line(hand, Street::preflop, line);
    case Section::street: return parse_play_line(hand, street, line);
    case Section::second_board:
    case Section::showdown: return parse_play_line(hand, Street::river, line);
    case Section::summary: return read_summary_line(hand, summary, line);
    }
    return {};
}

Result BlockReader::read_marker_line(std::string_view line) {
    Marker marker = TRY(read_marker(line));
    switch (marker.name) {
    case MarkerName::hole_cards: return open_street(Street::preflop);
    case MarkerName::showdown: return open_section(Section::showdown);
    case MarkerName::summary: return open_section(Section::summary);
    default: return read_board(marker);
    }
}

// The second run's cards are only counted: the hand keeps the first board.
Result BlockReader::read_board(const Marker& marker) {
    BoardStreet expected = board_street(marker.name);
    if (marker.run == Run::second || section == Section::second_board) {
        auto cards = pokerstars::street_cards(marker.remainder);
        if (!cards)
            return std::unexpected(refusals::unreadable_cards);
        if (marker.run != Run::second)
            return std::unexpected(refusals::first_board_after_second);
        if (cards->before.size() != expected.cards_before || cards->added.size() != expected.cards_new)
            return std::unexpected(refusals::second_board_does_not_follow);
        return open_section(Section::second_board);
    }
    std::size_t dealt_before = hand.board.size();
    // After an all-in the client may repeat the earlier cards in another
    // order; the same cards still follow, other cards do not.
    auto follows = pokerstars::extend_board(hand.board, marker.remainder, pokerstars::BoardOrder::any);
    if (!follows)
        return std::unexpected(refusals::unreadable_cards);
    if (!*follows || dealt_before != expected.cards_before)
        return std::unexpected(refusals::board_does_not_follow);
    return open_street(expected.street);
}

// A street follows the seats or an earlier street, nothing else.
Result BlockReader::open_street(Street next) {
    if (section != Section::seats && !(section == Section::street && street < next))
        return std::unexpected(refusals::sections_out_of_order);
    section = Section::street;
    street = next;
    return {};
}

// The second board's streets follow one another, and so do the two showdowns.
Result BlockReader::open_section(Section next) {
    bool repeats = next == section && (next == Section::second_board || next == Section::showdown);
    if (next <= section && !repeats)
        return std::unexpected(refusals::sections_out_of_order);
    section = next;
    return {};
}

std::expected<void, std::string> BlockReader::check_after_last_line() const {
    if (auto checked = check_summary(); !checked)
        return std::unexpected(std::string(checked.error()));
    return check_pot();
}

Result BlockReader::check_summary() const {
    if (!summary.total_pot_read)
        return std::unexpected(refusals::no_summary_with_pot);
    if (summary.board) {
        if (!std::ranges::is_permutation(*summary.board, hand.board))
            return std::unexpected(refusals::summary_board_differs);
    } else if (!hand.board.empty()) {
        return std::unexpected(refusals::summary_without_board);
    }
    if (!hand.hero)
        return std::unexpected(refusals::no_hero_cards);
    return {};
}

// What was collected plus what the house took is the total pot; uncalled
// bets and the cash drop lie outside it. Sums beyond 64 bits never match.
std::expected<void, std::string> BlockReader::check_pot() const {
    PotSum collected;
    for (const Payout& payout : hand.collected)
        collected.add(payout.amount);
    std::optional<std::uint64_t> taken;
    if (collected.value() && summary.house.value())
        taken = text::checked_add<std::uint64_t>(*collected.value(), *summary.house.value());
    if (taken && *taken == hand.totalPot)
        return {};
    return std::unexpected(std::string(refusals::pot_does_not_add_up) + collected.decimal() + " collected + " +
                           summary.house.decimal() + " for the house is not " + std::to_string(hand.totalPot));
}

}  // namespace

std::expected<Hand, ParseError> parse_block(std::span<const NumberedLine> block) {
    BlockReader reader;
    reader.hand.site = sites::SiteId::ggpoker;
    return block_file::read_block(block, reader, refusals::ends_after_first_line, refusals::no_summary_with_pot);
}

}  // namespace hands::ggpoker
