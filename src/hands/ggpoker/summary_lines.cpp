/*
 * Reads a hand's summary section one line at a time, choosing the reader by how the line begins.
 * The pot, the rake and revealed cards go into the hand, while the board, the house's share and
 * the run-twice flag go into a SummaryState that the caller keeps from line to line. Order
 * matters: the run-twice line decides which board lines are accepted after it, and seat lines need
 * the hand's seats already filled.
 */
#include "hands/ggpoker/summary_lines.hpp"

#include "hands/cut.hpp"
#include "hands/ggpoker/amounts.hpp"
#include "hands/ggpoker/refusals.hpp"
#include "hands/pokerstars/cards.hpp"
#include "text/text.hpp"

namespace hands::ggpoker {

namespace {

using Result = std::expected<void, std::string_view>;

// What the house takes from a pot, each piece named on the "Total pot " line.
constexpr std::string_view house_pieces[] = {"Rake ", "Jackpot ", "Bingo ", "Fortune ", "Tax "};
constexpr std::string_view piece_separator = " | ";

// "Total pot " AMOUNT (" | " HOUSE_PIECE AMOUNT)*
Result total_pot(Hand& hand, SummaryState& summary, std::string_view rest) {
    // A hand without a currency counts chips; this one choice applies to the total and to each
    // house piece.
    bool in_chips = !hand.currency;
    std::size_t end = find_text(rest, piece_separator);
    auto total = amount(rest.substr(0, end), in_chips);
    if (!total)
        return std::unexpected(refusals::no_total_pot);
    PotSum house;
    // With "$10 | Rake $0.50 | Jackpot $0.20" the total is 1000 cents and two rounds add 50 and
    // 20, so the house has 70. The round whose piece has no separator after it is the last.
    while (end != std::string_view::npos) {
        rest.remove_prefix(end + piece_separator.size());
        end = find_text(rest, piece_separator);
        std::string_view piece = rest.substr(0, end);
        std::optional<std::uint64_t> taken;
        for (std::string_view name : house_pieces)
            if (begins(piece, name)) {
                taken = amount(piece.substr(name.size()), in_chips);
                break;
            }
        if (!taken)
            return std::unexpected(refusals::unknown_pot_line);
        house.add(*taken);
    }
    // Nothing is stored until each piece has read, so a refused line leaves the hand and the
    // summary as they were.
    hand.totalPot = *total;
    // Beyond 64 bits the rake cannot be kept; the pot check refuses the hand.
    hand.rake = house.value().value_or(0);
    summary.house = house;
    summary.total_pot_read = true;
    return {};
}

Result board(std::optional<std::vector<Card>>& stored, std::string_view cards_text) {
    auto cards = pokerstars::parse_cards(cards_text);
    if (!cards)
        return std::unexpected(refusals::unreadable_cards);
    // A later board line replaces the earlier one.
    stored = std::move(*cards);
    return {};
}

// "Seat " NUMBER ": " PLAYER REST, REST revealing cards after " showed [" or " mucked [".
Result seat_line(Hand& hand, std::string_view rest) {
    auto label = cut_first(rest, ": ");
    if (!label)
        return std::unexpected(refusals::no_seat_number);
    auto number = text::parse_uint<std::uint8_t>(label->before);
    if (!number)
        return std::unexpected(refusals::no_seat_number);
    const Seat* seat = nullptr;
    for (const Seat& candidate : hand.seats)
        if (candidate.number == *number) {
            seat = &candidate;
            break;
        }
    if (!seat)
        return std::unexpected(refusals::empty_seat);
    std::string_view after = label->after;
    // The name is matched against the seated player instead of being cut at a delimiter, because a
    // name may contain spaces. The searches below then start after it, so a name holding " showed
    // [" is not taken for a reveal.
    if (!take_prefix(after, seat->player))
        return std::unexpected(refusals::seat_changed_hands);

    std::size_t open = find_text(after, " showed [");
    if (open == std::string_view::npos)
        open = find_text(after, " mucked [");
    if (open == std::string_view::npos)
        return {};
    std::string_view cards_text = after.substr(after.find('[', open));
    std::size_t close = cards_text.find(']');
    // An opening bracket without a closing one reveals nothing, and the line is accepted.
    if (close == std::string_view::npos)
        return {};
    // Cards already recorded for this player stay as they are, so nobody is listed twice from the
    // summary.
    for (const HoleCards& shown : hand.shown)
        if (shown.player == seat->player)
            return {};
    auto cards = pokerstars::parse_cards(cards_text.substr(0, close + 1));
    if (!cards)
        return std::unexpected(refusals::unreadable_cards);
    hand.shown.push_back(HoleCards{seat->player, std::move(*cards)});
    return {};
}

}  // namespace

std::expected<void, std::string_view> read_summary_line(Hand& hand, SummaryState& summary, std::string_view line) {
    if (line.size() < 5)
        return std::unexpected(refusals::unknown_summary_line);
    std::string_view rest = line;
    if (take_prefix(rest, "Total pot "))
        return total_pot(hand, summary, rest);
    if (line == "Hand was run two times") {
        // Board lines read before this point were judged as those of a hand run once.
        summary.run_twice = true;
        return {};
    }
    if (take_prefix(rest, "Board ")) {
        if (summary.run_twice)
            return std::unexpected(refusals::board_without_run);
        return board(summary.board, rest);
    }
    if (take_prefix(rest, "FIRST Board ")) {
        if (!summary.run_twice)
            return std::unexpected(refusals::board_without_run);
        return board(summary.board, rest);
    }
    if (take_prefix(rest, "SECOND Board ")) {
        if (!summary.run_twice)
            return std::unexpected(refusals::second_board_run_once);
        // The cards must still read: an unreadable second board refuses the hand.
        std::optional<std::vector<Card>> second;  // compared with nothing, so not kept
        return board(second, rest);
    }
    if (take_prefix(rest, "Seat "))
        return seat_line(hand, rest);
    return std::unexpected(refusals::unknown_summary_line);
}

}  // namespace hands::ggpoker
