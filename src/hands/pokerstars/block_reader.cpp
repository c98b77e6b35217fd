// Reading one hand block: the header, the table line, then the body line by
// line through its sections (seats, preflop, flop, turn, river, showdown,
// summary), which may only move forward; street markers must repeat the board
// dealt so far; after the last line the summary, the runs and the pot must
// agree with what was dealt and collected.
#include <string>

#include "hands/block_file.hpp"
#include "hands/cut.hpp"
#include "hands/pokerstars/blocks.hpp"
#include "hands/pokerstars/cards.hpp"
#include "hands/pokerstars/header.hpp"
#include "hands/pokerstars/play_lines.hpp"
#include "hands/pokerstars/refusals.hpp"
#include "hands/pokerstars/run_twice.hpp"
#include "hands/pokerstars/summary_lines.hpp"
#include "hands/pokerstars/wide_sum.hpp"

namespace hands::pokerstars {

namespace {

// The order of the values carries the rules: open_section compares them with <=, and being on a
// street means the range from preflop to river. Moving one changes which markers are accepted.
enum class Section : std::uint8_t { seats, preflop, flop, turn, river, showdown, summary };

using Result = std::expected<void, std::string_view>;

struct Marker {
    std::string_view phrase;
    Section street;
    std::size_t cards_before;
};

// Holds the state of one block: the hand being filled, what the summary and the second run say,
// and the section reached. Nothing here resets it, so each block needs a new reader, as
// parse_block makes.
struct BlockReader {
    explicit BlockReader(const Phrases& phrases);

    const Phrases& p;
    PlayLineReader play_lines;
    Marker second_runs[3];
    Marker boards[6];
    // First bytes of every marker: any other line is an ordinary line at once.
    ByteSet marker_starts;
    Hand hand;
    Summary summary;
    Section section = Section::seats;

    Result read_header(std::string_view line) { return pokerstars::read_header(hand, line, p); }
    Result read_table_line(std::string_view line) { return pokerstars::read_table_line(hand, line, p); }
    Result read_body_line(std::string_view line);
    Result read_board_marker(std::string_view cards_text, Section street);
    Result open_section(Section next);
    Result read_ordinary_line(std::string_view line);
    std::expected<void, std::string> check_after_last_line();
    Result check_summary();
    std::expected<void, std::string> check_pot() const;
};

BlockReader::BlockReader(const Phrases& phrases)
    : p(phrases),
      play_lines(phrases),
      second_runs{{p.second_flop, Section::flop, 0}, {p.second_turn, Section::turn, 3}, {p.second_river, Section::river, 4}},
      boards{{p.flop, Section::flop, 0},
             {p.turn, Section::turn, 3},
             {p.river, Section::river, 4},
             {p.first_flop, Section::flop, 0},
             {p.first_turn, Section::turn, 3},
             {p.first_river, Section::river, 4}} {
    // A marker tested in read_body_line must have its first byte entered here, or its lines go to
    // read_ordinary_line without being compared.
    for (const Marker& marker : second_runs)
        marker_starts.add_first_of(marker.phrase);
    for (const Marker& marker : boards)
        marker_starts.add_first_of(marker.phrase);
    for (std::string_view marker : {p.second_show_down, p.hole_cards, p.show_down, p.first_show_down, p.summary})
        marker_starts.add_first_of(marker);
}

Result BlockReader::read_body_line(std::string_view line) {
    if (line.empty() || !marker_starts.has(line.front()))
        return read_ordinary_line(line);
    for (const Marker& marker : second_runs)
        if (begins(line, marker.phrase)) {
            // Second-run markers leave the section as it is; read_second_run is told whether the
            // hand stands between preflop and river.
            bool on_a_street = section >= Section::preflop && section <= Section::river;
            return read_second_run(hand, summary, line.substr(marker.phrase.size()), marker.cards_before,
                                   on_a_street);
        }
    // The second showdown opens no section: it is accepted once, inside the showdown, after a
    // second board has been read.
    if (line == p.second_show_down) {
        if (section != Section::showdown || summary.second_board.empty() || summary.second_showdown_seen)
            return std::unexpected(refusals::second_showdown_out_of_place);
        summary.second_showdown_seen = true;
        return {};
    }
    // The flag is set on the way: these phrases are also in boards, so the loop below still reads
    // the cards.
    if (begins(line, p.first_flop) || begins(line, p.first_turn) || begins(line, p.first_river))
        summary.first_run_seen = true;

    for (const Marker& marker : boards)
        if (begins(line, marker.phrase))
            return read_board_marker(line.substr(marker.phrase.size()), marker.street);

    // These markers must fill the line, while the board markers above are prefixes because their
    // cards follow.
    if (line == p.hole_cards)
        return open_section(Section::preflop);
    if (line == p.show_down || line == p.first_show_down)
        return open_section(Section::showdown);
    if (line == p.summary)
        return open_section(Section::summary);
    return read_ordinary_line(line);
}

Result BlockReader::read_board_marker(std::string_view cards_text, Section street) {
    std::size_t expected_before = street == Section::flop ? 0 : street == Section::turn ? 3 : 4;
    // The size must be taken before extend_board, which appends the new cards. On a turn marker
    // with the three flop cards and one new card, dealt_before is 3 and the board then holds 4.
    std::size_t dealt_before = hand.board.size();
    auto follows = extend_board(hand.board, cards_text);
    if (!follows)
        return std::unexpected(follows.error());
    // Both tests are needed: the repeated cards may agree with the board while the street is the
    // wrong one, as with a turn marker after four cards.
    if (!*follows || dealt_before != expected_before)
        return std::unexpected(refusals::board_does_not_follow);
    return open_section(street);
}

Result BlockReader::open_section(Section next) {
    // Equal counts as backwards, so a second opening of the same section is refused. Sections may
    // be skipped: a hand without a flop can go from preflop (1) to summary (6).
    if (next <= section)
        return std::unexpected(refusals::sections_out_of_order);
    section = next;
    return {};
}

Result BlockReader::read_ordinary_line(std::string_view line) {
    switch (section) {
    case Section::seats:
        // Before the hole cards, lines that are not seats are already play and count to the
        // preflop street.
        if (begins(line, p.seat))
            return read_seat_line(hand, line, p);
        return play_lines.read(hand, Street::preflop, line);
    case Section::preflop: return play_lines.read(hand, Street::preflop, line);
    case Section::flop: return play_lines.read(hand, Street::flop, line);
    case Section::turn: return play_lines.read(hand, Street::turn, line);
    case Section::river:
    // The showdown has no street of its own here, so its lines are read as river lines.
    case Section::showdown: return play_lines.read(hand, Street::river, line);
    case Section::summary: return parse_summary_line(hand, summary, line, p);
    }
    return {};
}

std::expected<void, std::string> BlockReader::check_after_last_line() {
    // The summary comes first: check_pot reads hand.totalPot and dereferences summary.total_pot,
    // which check_summary sets and verifies.
    if (auto checked = check_summary(); !checked)
        return std::unexpected(std::string(checked.error()));
    return check_pot();
}

Result BlockReader::check_summary() {
    if (!summary.total_pot)
        return std::unexpected(refusals::no_total_pot);
    if (!run_twice_adds_up(hand, summary))
        return std::unexpected(refusals::run_twice_does_not_add_up);
    if (summary.summary_board) {
        if (*summary.summary_board != hand.board)
            return std::unexpected(refusals::summary_board_differs);
    } else if (!hand.board.empty()) {
        return std::unexpected(refusals::summary_without_board);
    }
    hand.totalPot = *summary.total_pot;
    return {};
}

// What was collected plus the rake is the total pot. Uncalled bets went
// back before the pot was counted; pots not awarded to a player who cashed
// out count as collected. The refusal says "the pot does not add up: {}
// collected + {} rake is not {}".
std::expected<void, std::string> BlockReader::check_pot() const {
    // With 30 not awarded, one payout of 950 and a rake of 20, collected is 980 and taken is 1000,
    // which must equal the total pot.
    WideSum collected = summary.not_awarded;
    for (const Payout& payout : hand.collected)
        collected.add(payout.amount);
    // A copy, since the refusal states the collected sum without the rake.
    WideSum taken = collected;
    taken.add(hand.rake);
    if (taken.equals(hand.totalPot))
        return {};
    std::string reason(refusals::pot_does_not_add_up);
    reason += collected.decimal();
    reason += " collected + ";
    reason += std::to_string(hand.rake);
    reason += " rake is not ";
    reason += std::to_string(*summary.total_pot);
    return std::unexpected(std::move(reason));
}

}  // namespace

std::expected<Hand, ParseError> parse_block(std::span<const NumberedLine> block, const Phrases& phrases) {
    BlockReader reader(phrases);
    reader.hand.site = sites::SiteId::pokerstars;
    return block_file::read_block(block, reader, refusals::ends_after_first_line);
}

}  // namespace hands::pokerstars
