/*
 * Reads the lines of a hand's summary section one at a time; parse_summary_line picks the reader
 * by the line's opening phrase and refuses a line that fits none. The hand's seats and currency
 * must be filled in beforehand, because seat lines are matched against the seated players and
 * amounts are read in that currency. Results go partly into the hand (rake, shown cards) and
 * partly into the Summary (total pot, boards, pots not awarded). A later pot or board line
 * replaces what an earlier one stored.
 */
#include "hands/pokerstars/summary_lines.hpp"

#include <string>

#include "hands/cut.hpp"
#include "hands/pokerstars/amounts.hpp"
#include "hands/pokerstars/cards.hpp"
#include "hands/pokerstars/refusals.hpp"
#include "hands/pokerstars/wide_sum.hpp"
#include "text/text.hpp"

namespace hands::pokerstars {

namespace {

using Result = std::expected<void, std::string_view>;

using refusals::refuse;

// The pots after " Main pot ": MAIN ". Side pot" [" " | "-1 "] AMOUNT (". Side pot-" k " " AMOUNT)* "."
// added to `sum`; false when the text does not read.
bool add_main_and_side_pots(std::string_view pots, const Hand& hand, const Phrases& p, WideSum& sum) {
    if (pots.empty() || pots.back() != '.')
        return false;
    pots.remove_suffix(1);
    // Counts the side pot phrases passed so far: 0 means the piece at hand is the main pot, k
    // means it is side pot k. For "$10. Side pot-1 $6. Side pot-2 $4." the pieces are "$10", "-1
    // $6" and "-2 $4", and the sum grows by $20.
    std::size_t side_pots = 0;
    while (true) {
        std::size_t end = find_text(pots, p.side_pot);
        std::string_view piece = pots.substr(0, end);
        std::optional<std::uint64_t> pot;
        if (side_pots == 0) {
            pot = amount(piece, hand.currency);
        } else {
            std::string_view rest = piece;
            // A numbered side pot must carry its own position, so a skipped or repeated number is
            // refused. Only the first side pot may come without a number.
            bool numbered = take_prefix(rest, "-");
            if (numbered) {
                auto label = cut_first(rest, " ");
                if (!label || label->before != std::to_string(side_pots))
                    return false;
                rest = label->after;
            } else if (side_pots != 1 || !take_prefix(rest, " ")) {
                return false;
            }
            pot = amount(rest, hand.currency);
        }
        if (!pot)
            return false;
        sum.add(*pot);
        // The last piece has no phrase after it. A main pot without any side pot is refused here,
        // since the "Main pot" form needs at least one.
        if (end == std::string_view::npos)
            return side_pots > 0;
        pots.remove_prefix(end + p.side_pot.size());
        ++side_pots;
    }
}

// TOTAL [" Main pot " MAIN ". Side pot" SIDES "."] " | Rake " RAKE
Result pot_line(Hand& hand, Summary& summary, std::string_view text, const Phrases& p) {
    auto rake_cut = cut_first(text, p.rake);
    if (!rake_cut)
        return refuse(refusals::unknown_pot_line);
    auto rake = amount(rake_cut->after, hand.currency);
    if (!rake)
        return refuse(refusals::no_rake);
    std::optional<std::uint64_t> total;
    if (auto main = cut_first(rake_cut->before, p.main_pot)) {
        total = amount(main->before, hand.currency);
        WideSum pots;
        // The stated total includes the rake, so it is added to the pots before comparing: main
        // $10.00, side $6.00 and rake $0.50 must match a total of $16.50.
        pots.add(*rake);
        if (!total || !add_main_and_side_pots(main->after, hand, p, pots))
            return refuse(refusals::unknown_pot_line);
        if (!pots.equals(*total))
            return refuse(refusals::side_pots_do_not_add_up);
    } else {
        total = amount(rake_cut->before, hand.currency);
        if (!total)
            return refuse(refusals::unknown_pot_line);
    }
    // Stored only after every check has passed, so a refused pot line leaves the hand and the
    // summary as they were.
    summary.total_pot = *total;
    hand.rake = *rake;
    return {};
}

// The pots a summary seat line says were won but not awarded because the
// player had cashed out: "... won ($0.81) with ... (pot not awarded as player cashed out)".
void add_pots_not_awarded(std::string_view after_name, const Hand& hand, const Phrases& p, Summary& summary) {
    if (!ends(after_name, p.pot_not_awarded))
        return;
    // Each phrase is searched from the start of the text again, and the search goes on after each
    // closing bracket, so a line with two won amounts adds both. An amount that does not read is
    // passed over without refusing the line.
    for (std::string_view phrase : {p.won_amount, p.collected_amount}) {
        std::string_view rest = after_name;
        while (auto won = cut_first(rest, phrase)) {
            auto pot = cut_first(won->after, ")");
            if (!pot)
                break;
            if (auto amount_won = amount(pot->before, hand.currency))
                summary.not_awarded.add(*amount_won);
            rest = pot->after;
        }
    }
}

// "Seat " NUMBER ": " NAME ... (" showed [" | " mucked [") CARDS "]" ...
Result seat_line(Hand& hand, Summary& summary, std::string_view text, const Phrases& p) {
    auto number = cut_first(text, ": ");
    if (!number)
        return refuse(refusals::no_seat_number);
    auto seat_number = text::parse_uint<std::uint8_t>(number->before);
    if (!seat_number)
        return refuse(refusals::no_seat_number);
    const Seat* seat = nullptr;
    for (const Seat& candidate : hand.seats)
        if (candidate.number == *seat_number) {
            seat = &candidate;
            break;
        }
    if (!seat)
        return refuse(refusals::empty_seat);
    std::string_view after_name = number->after;
    // The name is matched against the player already known for the seat instead of being cut out
    // of the line, so blanks or brackets inside a name do no harm.
    if (!take_prefix(after_name, seat->player))
        return refuse(refusals::seat_changed_hands);
    // Has to come before the search for cards, which returns early for a line that shows none.
    add_pots_not_awarded(after_name, hand, p, summary);
    std::size_t phrase = find_text(after_name, p.showed);
    std::size_t phrase_size = p.showed.size();
    if (phrase == std::string_view::npos) {
        phrase = find_text(after_name, p.mucked);
        phrase_size = p.mucked.size();
    }
    if (phrase == std::string_view::npos)
        return {};
    // The phrase ends in "[", and stepping back one keeps that bracket for parse_cards. With "
    // showed [Ah Kd]" at 0 the phrase is 9 long, open is 8, close is 14, and the 7 characters "[Ah
    // Kd]" are passed on.
    std::size_t open = phrase + phrase_size - 1;
    std::size_t close = after_name.find(']', open);
    if (close == std::string_view::npos)
        return {};
    // One entry per player: cards already recorded stay, and those on this line are not read or
    // compared.
    for (const HoleCards& shown : hand.shown)
        if (shown.player == seat->player)
            return {};
    auto cards = parse_cards(after_name.substr(open, close + 1 - open));
    if (!cards)
        return refuse(cards.error());
    hand.shown.push_back(HoleCards{seat->player, std::move(*cards)});
    return {};
}

Result board_line(std::optional<std::vector<Card>>& board, std::string_view text) {
    auto cards = parse_cards(text);
    if (!cards)
        return refuse(cards.error());
    board = std::move(*cards);
    return {};
}

}  // namespace

std::expected<void, std::string_view> parse_summary_line(Hand& hand, Summary& summary, std::string_view line,
                                                         const Phrases& p) {
    std::string_view rest = line;
    if (take_prefix(rest, p.total_pot))
        return pot_line(hand, summary, rest, p);
    rest = line;
    if (take_prefix(rest, p.board) || take_prefix(rest, p.first_board))
        return board_line(summary.summary_board, rest);
    rest = line;
    if (take_prefix(rest, p.second_board))
        return board_line(summary.summary_second_board, rest);
    // The whole line must match here, not just its beginning.
    if (line == p.run_twice) {
        summary.run_twice_stated = true;
        return {};
    }
    rest = line;
    if (take_prefix(rest, p.seat))
        return seat_line(hand, summary, rest, p);
    return refuse(refusals::unknown_summary_line);
}

}  // namespace hands::pokerstars
