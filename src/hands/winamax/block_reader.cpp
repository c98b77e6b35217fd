// Reading one hand block: the header, the table line, then the body line by
// line through its sections. Before the first section come the seats; the
// sections may be left out but never repeat or go back ("ANTE/BLINDS", then
// "PRE-FLOP" to "RIVER" in street order, "SHOW DOWN", "SUMMARY"). Every
// street line must repeat the board dealt so far. At each street's end the
// uncalled bet is worked out; after the last line the money is checked.
#include <string>

#include "hands/block_file.hpp"
#include "hands/cut.hpp"
#include "hands/winamax/blocks.hpp"
#include "hands/winamax/cards.hpp"
#include "hands/winamax/hand_checks.hpp"
#include "hands/winamax/header.hpp"
#include "hands/winamax/play_lines.hpp"
#include "hands/winamax/reading.hpp"
#include "hands/winamax/refusals.hpp"
#include "hands/winamax/seat_lines.hpp"
#include "hands/winamax/summary_lines.hpp"
#include "support/try.hpp"
#include "text/text.hpp"

namespace hands::winamax {

namespace {

using Result = std::expected<void, std::string_view>;

// In the order a hand may pass through them.
enum class Section : std::uint8_t { seats, ante_blinds, preflop, flop, turn, river, showdown, summary };

struct SectionName {
    std::string_view name;
    Section section;
};

constexpr SectionName section_names[] = {
    {"ANTE/BLINDS", Section::ante_blinds}, {"PRE-FLOP", Section::preflop}, {"FLOP", Section::flop},
    {"TURN", Section::turn},               {"RIVER", Section::river},      {"SHOW DOWN", Section::showdown},
    {"SUMMARY", Section::summary},
};

using refusals::refuse;

struct BlockReader {
    Hand hand;
    Reading reading;
    Section section = Section::seats;

    Result read_header(std::string_view line);
    Result read_table_line(std::string_view line) { return parse_table_line(hand, reading.kind, line); }
    Result read_body_line(std::string_view line);
    Result read_section_line(std::string_view line);
    Result read_board(Section street, std::string_view cards_text);
    Result read_dealt_to(std::string_view text);
    std::expected<void, std::string> check_after_last_line() { return check_hand(hand, reading); }
};

// The header tells how the hand's amounts are written.
Result BlockReader::read_header(std::string_view line) {
    reading.kind = TRY(parse_header(hand, line));
    return {};
}

Result BlockReader::read_body_line(std::string_view line) {
    if (line.size() >= 4 && begins(line, "*** "))
        return read_section_line(line);
    switch (section) {
    case Section::seats: {
        hand.seats.push_back(TRY(parse_seat(line, reading.kind)));
        return {};
    }
    case Section::ante_blinds:
        if (std::string_view rest = line; take_prefix(rest, "Dealt to "))
            return read_dealt_to(rest);
        return parse_play_line(hand, reading, Street::preflop, line);
    case Section::preflop: return parse_play_line(hand, reading, Street::preflop, line);
    case Section::flop: return parse_play_line(hand, reading, Street::flop, line);
    case Section::turn: return parse_play_line(hand, reading, Street::turn, line);
    case Section::river:
    case Section::showdown: return parse_play_line(hand, reading, Street::river, line);
    case Section::summary: return parse_summary_line(hand, reading, line);
    }
    return {};
}

// "*** NAME ***", with the street's cards after it on "FLOP", "TURN" and "RIVER".
Result BlockReader::read_section_line(std::string_view line) {
    auto name = cut_first(line.substr(4), " ***");
    if (!name)
        return refuse(refusals::unreadable_section);
    const SectionName* found = nullptr;
    for (const SectionName& known : section_names)
        if (known.name == name->before)
            found = &known;
    if (!found)
        return refuse(refusals::unknown_section);
    Section next = found->section;
    std::string_view rest = text::trim(name->after);
    bool deals = next == Section::flop || next == Section::turn || next == Section::river;
    if (deals)
        TRY(read_board(next, rest));
    else if (!rest.empty())
        return refuse(refusals::cards_where_none_dealt);
    if (next != Section::ante_blinds && next != Section::preflop)
        return_uncalled(hand, reading);
    if (next <= section)
        return refuse(refusals::sections_out_of_order);
    section = next;
    return {};
}

// The street's cards: the board so far repeated, then the new ones (three
// on the flop, one on the turn and on the river).
Result BlockReader::read_board(Section street, std::string_view cards_text) {
    StreetCards cards = TRY(street_cards(cards_text));
    std::size_t dealt = street == Section::flop ? 3 : 1;
    if (cards.before != hand.board || cards.added.size() != dealt)
        return refuse(refusals::board_does_not_follow);
    hand.board.insert(hand.board.end(), cards.added.begin(), cards.added.end());
    return {};
}

// "Dealt to NAME [Ah Kd]": the user and the user's cards; a later line replaces them.
Result BlockReader::read_dealt_to(std::string_view text) {
    auto player = seated_name(hand.seats, text);
    if (!player)
        return refuse(refusals::not_seated);
    std::vector<Card> cards = TRY(parse_cards(text::trim_start(text.substr(player->size()))));
    hand.hero = HoleCards{std::string(*player), std::move(cards)};
    return {};
}

}  // namespace

std::expected<Hand, ParseError> parse_block(std::span<const NumberedLine> block) {
    BlockReader reader;
    reader.hand.site = sites::SiteId::winamax;
    return block_file::read_block(block, reader, refusals::ends_after_first_line, refusals::no_total_pot);
}

}  // namespace hands::winamax
