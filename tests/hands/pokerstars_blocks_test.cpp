// Hand blocks, headers, table and seat lines, markers, the summary and the
// checks after a hand's last line.
#include <gtest/gtest.h>

#include "hands/block_file.hpp"
#include "hands/pokerstars/blocks.hpp"
#include "hands/pokerstars/hand_text.hpp"
#include "hands/pokerstars/header.hpp"
#include "hands/pokerstars/refusals.hpp"

namespace {

using namespace hands;
using namespace hands::pokerstars;
namespace refusals = hands::pokerstars::refusals;

// Every block of the text, in order.
std::vector<Block> hand_blocks(std::string_view text) {
    // The callback hands each block back unchanged, so the tests see the splitter's own output
    // before any header or action is read.
    return block_file::read_each<BlockSplitter>(text, [](const Block& block) { return block; });
}

constexpr std::string_view cash_hand = R"(PokerStars Hand #1001: Hold'em No Limit ($0.01/$0.02 USD) - 2024/01/01 21:04:05 ET
Table 'Kepler II' 6-max Seat #1 is the button
Seat 1: anna ($2 in chips)
Seat 2: bob ($2 in chips)
Seat 3: carol ($2 in chips)
bob: posts small blind $0.01
carol: posts big blind $0.02
*** HOLE CARDS ***
Dealt to anna [Ah Kd]
anna: raises $0.04 to $0.06
bob: folds
carol: calls $0.04
*** FLOP *** [2c 7d 9h]
carol: checks
anna: bets $0.10
carol: folds
Uncalled bet ($0.10) returned to anna
anna collected $0.12 from pot
*** SUMMARY ***
Total pot $0.13 | Rake $0.01
Board [2c 7d 9h]
Seat 1: anna (button) collected ($0.12)
Seat 2: bob (small blind) folded before Flop
Seat 3: carol (big blind) folded on the Flop)";

// The cash hand with one line replaced (or removed, when `to` is empty).
std::string with_line(std::string_view from, std::string_view to) {
    std::string text(cash_hand);
    // The first match is the one changed, so the text searched for must occur first in the wanted
    // line. With a replacement it may be part of a line, as when #1001 becomes #1000.
    std::size_t at = text.find(from);
    // ASSERT_NE cannot be used in a function that returns a value. After a failed search the erase
    // or replace below throws std::out_of_range, because npos lies past the end.
    EXPECT_NE(at, std::string::npos) << from;
    // The extra character is the newline. Left in place, it would make a blank line and split the
    // hand into two blocks. Removal therefore needs a whole line, not a part of one.
    if (to.empty())
        text.erase(at, from.size() + 1);
    else
        text.replace(at, from.size(), to);
    return text;
}

// The cash hand with a line inserted before the line `before`.
std::string with_line_before(std::string_view before, std::string_view line) {
    std::string text(cash_hand);
    std::size_t at = text.find(before);
    EXPECT_NE(at, std::string::npos) << before;
    text.insert(at, std::string(line) + "\n");
    return text;
}

// The refusal of a one-hand text, or a failure when the hand reads.
ParseError refusal_of(std::string_view text) {
    auto result = parse_hand(text);
    EXPECT_FALSE(result) << text;
    // The empty ParseError avoids calling error() on a hand that did read.
    return result ? ParseError{} : result.error();
}

TEST(HandBlocks, SplitsAtBlankLinesAndNumbersTheWholeText) {
    std::string text = "\xEF\xBB\xBF\xEF\xBB\xBFone\r\n  two  \n \t\r\n\nthree\n";
    auto blocks = hand_blocks(text);
    ASSERT_EQ(blocks.size(), 2u);
    // Blanks at the end of a line are cut, while those at its start are kept.
    EXPECT_EQ(blocks[0], (Block{{1, "one"}, {2, "  two"}}));
    EXPECT_EQ(blocks[1], (Block{{5, "three"}}));
    EXPECT_TRUE(hand_blocks("").empty());
    EXPECT_TRUE(hand_blocks(" \n\r\n").empty());
}

TEST(CashHand, ReadsEveryPart) {
    auto hand = parse_hand(cash_hand);
    ASSERT_TRUE(hand) << hand.error().reason;
    EXPECT_EQ(hand->id, 1001u);
    EXPECT_EQ(hand->format, TableFormat::regular);
    EXPECT_EQ(hand->currency, Currency::usd);
    // Money is held in cents, so $0.01 is 1 and $0.02 is 2.
    EXPECT_EQ(hand->smallBlind, 1u);
    EXPECT_EQ(hand->bigBlind, 2u);
    EXPECT_EQ(hand->playedAt, (SiteTime{"2024-01-01T21:04:05", "ET"}));
    EXPECT_EQ(hand->table, "Kepler II");
    EXPECT_EQ(hand->maxSeats, 6);
    EXPECT_EQ(hand->buttonSeat, 1);
    EXPECT_EQ(hand->seats.size(), 3u);
    // Posting a blind counts as an action: post, post, raise, fold, call, check, bet, fold. Index
    // 4 is therefore carol's call and index 6 anna's bet. The returned bet and the collection go
    // into lists of their own.
    ASSERT_EQ(hand->actions.size(), 8u);
    // A call holds the amount added, here 4 cents on top of the big blind of 2, not the 6 carol
    // then has in.
    EXPECT_EQ(hand->actions[4], (Action{Street::preflop, "carol", ActionKind::call(4), false}));
    EXPECT_EQ(hand->actions[6], (Action{Street::flop, "anna", ActionKind::bet(10), false}));
    EXPECT_EQ(hand->hero, (HoleCards{"anna", {*Card::parse("Ah"), *Card::parse("Kd")}}));
    EXPECT_EQ(hand->uncalled, (std::vector<Payout>{{"anna", 10}}));
    EXPECT_EQ(hand->collected, (std::vector<Payout>{{"anna", 12}}));
    EXPECT_EQ(hand->totalPot, 13u);
    EXPECT_EQ(hand->rake, 1u);
    EXPECT_EQ(hand->board.size(), 3u);
    EXPECT_FALSE(hand->tournament);
    EXPECT_EQ(hand->site, sites::SiteId::pokerstars);
}

TEST(CashHand, NeedsNoUserDealtIn) {
    // The hole cards marker stays, so a section with no cards dealt below it is accepted and
    // leaves the hero empty.
    auto hand = parse_hand(with_line("Dealt to anna [Ah Kd]", ""));
    ASSERT_TRUE(hand) << hand.error().reason;
    EXPECT_FALSE(hand->hero);
}

TEST(ParseHand, WantsExactlyOneBlock) {
    std::string two = std::string(cash_hand) + "\r\n\r\n" + std::string(cash_hand);
    EXPECT_EQ(refusal_of(two), (ParseError{std::string(cash_hand.substr(0, cash_hand.find('\n'))),
                                           "expected one hand, found 2", 1}));
    EXPECT_EQ(refusal_of(""), (ParseError{"", "expected one hand, found 0", 1}));
    // The quoted line keeps its byte order mark, although the splitter drops it from a block.
    EXPECT_EQ(refusal_of("\xEF\xBB\xBF\r\n"), (ParseError{"\xEF\xBB\xBF", "expected one hand, found 0", 1}));
}

TEST(ParseFile, RefusesOneHandAndReadsTheOthersWithTheFilesLineNumbers) {
    std::string broken = with_line("carol: checks", "carol: dances");
    std::string file = "\xEF\xBB\xBF" + std::string(cash_hand) + "\n \r\n\n" + broken + "\n\n\n" + std::string(cash_hand);
    auto results = parse_file(file);
    // A refused hand keeps its place in the results and does not stop the hands after it.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0]);
    ASSERT_FALSE(results[1]);
    EXPECT_EQ(results[1].error(), (ParseError{"carol: dances", std::string(refusals::unknown_line), 24 + 3 + 14 - 1}));
    EXPECT_TRUE(results[2]);

    // The blank line in front and the spaces at the end are not part of the stored text, so it
    // equals cash_hand and gives the same result when parsed again.
    auto with_text = parse_file_with_text("  \n" + std::string(cash_hand) + "  \r\n");
    ASSERT_EQ(with_text.size(), 1u);
    EXPECT_EQ(with_text[0].first, cash_hand);
    EXPECT_EQ(parse_hand(with_text[0].first), with_text[0].second);
}

TEST(ParseLastHand, ReadsTheNewestBlock) {
    EXPECT_FALSE(parse_last_hand("\n \n").has_value());
    std::string file = with_line("#1001", "#1000") + "\n\n" + std::string(cash_hand) + "\n\n";
    auto last = parse_last_hand(file);
    // The result has two layers: the outer one is empty when the text holds no block, and the
    // inner one tells whether the last block read. Both must hold before the id is used.
    ASSERT_TRUE(last && *last);
    EXPECT_EQ((*last)->id, 1001u);
}

TEST(Header, ReadsCashFastFoldAndTournamentHands) {
    Hand zoom;
    ASSERT_TRUE(read_header(zoom,
                            "PokerStars Zoom Hand #2: Hold'em No Limit ($0.05/$0.10) - 2024/01/02 3:04:05 CET "
                            "[2024/01/01 21:04:05 ET]",
                            english_phrases));
    EXPECT_EQ(zoom.format, TableFormat::fastFold);
    EXPECT_EQ(zoom.currency, Currency::usd);
    EXPECT_EQ(zoom.smallBlind, 5u);
    EXPECT_EQ(zoom.bigBlind, 10u);
    // The bracketed time wins over the one before it, so the CET time, already on the next day, is
    // dropped.
    EXPECT_EQ(zoom.playedAt, (SiteTime{"2024-01-01T21:04:05", "ET"}));

    Hand tournament;
    ASSERT_TRUE(read_header(tournament,
                            "PokerStars Hand #3: Tournament #77, $1+$0.10 USD Hold'em No Limit - Level IV (50/100) - "
                            "2024/01/01 21:04:05 ET",
                            english_phrases));
    EXPECT_EQ(tournament.format, TableFormat::regular);
    // $1 and $0.10 add up to 110 cents, and the numeral IV is level 4.
    EXPECT_EQ(tournament.tournament, (Tournament{77, "$1+$0.10 USD", 4, 110, Currency::usd}));
    EXPECT_EQ(tournament.smallBlind, 50u);
    EXPECT_EQ(tournament.bigBlind, 100u);
    // The currency belongs to the buy-in alone. Tournament blinds are chips, so 50/100 is stored
    // as it stands and the hand itself has no currency.
    EXPECT_EQ(tournament.currency, std::nullopt);

    struct Case {
        std::string_view buy_in;
        std::optional<std::uint64_t> cents;
    };
    // A freeroll has a known price of 0. The buy-in 100+10 has no currency sign, so its hand reads
    // but no cents are given. With a thousands comma the buy-in is refused.
    for (const Case& c : {Case{"Freeroll", 0}, Case{"100+10", std::nullopt}, Case{"1,000+100", std::nullopt}}) {
        Hand hand;
        std::string line = "PokerStars Hand #3: Tournament #77, " + std::string(c.buy_in) +
                           " Hold'em No Limit - Level IV (50/100) - 2024/01/01 21:04:05 ET";
        auto read = read_header(hand, line, english_phrases);
        if (c.buy_in == "1,000+100") {
            EXPECT_EQ(read.error(), refusals::unknown_buy_in);
            continue;
        }
        ASSERT_TRUE(read) << line;
        EXPECT_EQ(hand.tournament->buyInCents, c.cents) << line;
        EXPECT_EQ(hand.tournament->currency, std::nullopt) << line;
    }

    // In a tournament header the word Zoom stands after the hand number, not before Hand, and
    // still makes the hand fast-fold.
    Hand zoom_tournament;
    ASSERT_TRUE(read_header(zoom_tournament,
                            "PokerStars Hand #3: Zoom Tournament #77, $1+$0.10 USD Hold'em No Limit - Level I (10/20) - "
                            "2024/01/01 21:04:05 ET",
                            english_phrases));
    EXPECT_EQ(zoom_tournament.format, TableFormat::fastFold);
}

TEST(Header, RefusesWithTheFirstFailingCheck) {
    struct Case {
        std::string_view line;
        std::string_view reason;
    };
    // Zoom before the game of a cash hand is not a place the reader knows, so that line counts as
    // another game. Stakes without a slash or without the dash after them are not found at all,
    // whereas a cap, a euro sign next to USD, or dollar signs on tournament blinds make stakes
    // that are found but unreadable. A level needs a Roman numeral in capitals, and a time needs
    // its seconds.
    const Case cases[] = {
        {"PokerStar Hand #1: Hold'em No Limit ($0.01/$0.02) - 2024/01/01 21:04:05 ET", refusals::not_a_hand_start},
        {"PokerStars Game #1: Hold'em No Limit ($0.01/$0.02) - 2024/01/01 21:04:05 ET", refusals::not_a_hand},
        {"PokerStars Hand #1 Hold'em No Limit", refusals::no_hand_number},
        {"PokerStars Hand #x1: Hold'em No Limit ($0.01/$0.02) - 2024/01/01 21:04:05 ET", refusals::no_hand_number},
        {"PokerStars Hand #1: Zoom Hold'em No Limit ($0.01/$0.02) - 2024/01/01 21:04:05 ET", refusals::other_game},
        {"PokerStars Hand #1: Omaha Pot Limit ($0.01/$0.02) - 2024/01/01 21:04:05 ET", refusals::other_game},
        {"PokerStars Hand #1: Hold'em No Limit ($0.01/$0.02) 2024/01/01 21:04:05 ET", refusals::no_stakes},
        {"PokerStars Hand #1: Hold'em No Limit ($0.01 $0.02) - 2024/01/01 21:04:05 ET", refusals::no_stakes},
        {"PokerStars Hand #1: Hold'em No Limit ($2/$4 - $80 Cap - USD) - 2024/01/01 21:04:05 ET",
         refusals::unreadable_stakes},
        {"PokerStars Hand #1: Hold'em No Limit (€0.02/€0.05 USD) - 2024/01/01 21:04:05 ET", refusals::unreadable_stakes},
        {"PokerStars Hand #1: Hold'em No Limit ($0.01/$0.02) - 2024/01/01 21:04 ET", refusals::unreadable_time},
        {"PokerStars Hand #3: Tournament #77 $1+$0.10 USD Hold'em No Limit - Level IV (50/100) - 2024/01/01 21:04:05 ET",
         refusals::no_tournament_number},
        {"PokerStars Hand #3: Tournament #7x7, $1+$0.10 USD Hold'em No Limit - Level IV (50/100) - 2024/01/01 21:04:05 ET",
         refusals::no_tournament_number},
        {"PokerStars Hand #3: Tournament #77, $1+$0.10 USD Omaha Pot Limit - Level IV (50/100) - 2024/01/01 21:04:05 ET",
         refusals::other_game},
        {"PokerStars Hand #3: Tournament #77, $5 USD Hold'em No Limit - Level IV (50/100) - 2024/01/01 21:04:05 ET",
         refusals::unknown_buy_in},
        {"PokerStars Hand #3: Tournament #77, $1+$0.10 USD Hold'em No Limit - Level iv (50/100) - 2024/01/01 21:04:05 ET",
         refusals::no_level},
        {"PokerStars Hand #3: Tournament #77, $1+$0.10 USD Hold'em No Limit - Level 4 (50/100) - 2024/01/01 21:04:05 ET",
         refusals::no_level},
        {"PokerStars Hand #3: Tournament #77, $1+$0.10 USD Hold'em No Limit Level IV (50/100) - 2024/01/01 21:04:05 ET",
         refusals::no_level},
        {"PokerStars Hand #3: Tournament #77, $1+$0.10 USD Hold'em No Limit - Level IV ($50/$100) - 2024/01/01 21:04:05 ET",
         refusals::unreadable_stakes},
    };
    for (const auto& c : cases) {
        Hand hand;
        // The error here is a bare reason. The line's text and number are part of the refusals
        // that parse_hand gives.
        auto read = read_header(hand, c.line, english_phrases);
        ASSERT_FALSE(read) << c.line;
        EXPECT_EQ(read.error(), c.reason) << c.line;
    }
}

TEST(TableLine, ReadsNameSizeAndButton) {
    Hand hand;
    // The note in brackets between the table size and the button seat is passed over.
    ASSERT_TRUE(read_table_line(hand, "Table 'Alpha II' 6-max (Play Money) Seat #3 is the button", english_phrases));
    EXPECT_EQ(hand.table, "Alpha II");
    EXPECT_EQ(hand.maxSeats, 6);
    EXPECT_EQ(hand.buttonSeat, 3);
    // A quote followed by a space does not end the name: it runs on to the quote in front of the
    // table size. The same Hand is used again, so the earlier name is overwritten.
    ASSERT_TRUE(read_table_line(hand, "Table 'Bob' s' Place' 9-max Seat #9 is the button", english_phrases));
    EXPECT_EQ(hand.table, "Bob' s' Place");

    struct Case {
        std::string_view line;
        std::string_view reason;
    };
    // The checks go from left to right through the line: the word Table, the quoted name, the size
    // with its -max, then the button. A size of 300 is refused like a missing one.
    const Case cases[] = {
        {"Tablet 'Alpha' 6-max Seat #3 is the button", refusals::expected_table},
        {"Table 'Alpha 6-max Seat #3 is the button", refusals::no_table_name},
        {"Table 'Alpha' 6 Seat #3 is the button", refusals::no_table_size},
        {"Table 'Alpha' 300-max Seat #3 is the button", refusals::no_table_size},
        {"Table 'Alpha' 6-max Seat #3", refusals::no_button_seat},
        {"Table 'Alpha' 6-max Seat #x is the button", refusals::no_button_seat},
    };
    for (const auto& c : cases) {
        Hand other;
        EXPECT_EQ(read_table_line(other, c.line, english_phrases).error(), c.reason) << c.line;
    }
}

TEST(SeatLines, ReadStacksSittingOutAndBounties) {
    Hand chips;
    // Each call appends one seat, so a single Hand gathers the three in order.
    ASSERT_TRUE(read_seat_line(chips, "Seat 4: bob (1500 in chips) is sitting out", english_phrases));
    // The name may hold brackets, so the first bracket need not open the stack. In the next line
    // the last bracket does not hold it either, as a note follows.
    ASSERT_TRUE(read_seat_line(chips, "Seat 5: bo (b) (1500 in chips, $2 bounty)", english_phrases));
    ASSERT_TRUE(read_seat_line(chips,
                               "Seat 6: carol (20 in chips) out of hand (moved from another table into small blind)",
                               english_phrases));
    // Being out of hand sets the same flag as sitting out. The bounty is read past and leaves no
    // trace in the seat.
    EXPECT_EQ(chips.seats, (std::vector<Seat>{{4, "bob", 1500, true}, {5, "bo (b)", 1500, false}, {6, "carol", 20, true}}));

    struct Case {
        std::string_view line;
        std::string_view reason;
    };
    // Seat 256 is refused just like one that is not a number. The last two lines differ by one
    // comma: with it, the rest is read as a bounty, which lacks its currency sign; without it, the
    // whole bracket fails as a stack.
    const Case cases[] = {
        {"Seat 4 bob (1500 in chips)", refusals::no_seat_number},
        {"Seat x: bob (1500 in chips)", refusals::no_seat_number},
        {"Seat 256: bob (1500 in chips)", refusals::no_seat_number},
        {"Seat 4: bob (1,500 in chips)", refusals::no_stack},
        {"Seat 4: bob (1500)", refusals::no_stack},
        {"Seat 4: bob 1500 in chips)", refusals::no_stack},
        {"Seat 4: bob (1500 in chips, 2 bounty)", refusals::no_bounty},
        {"Seat 4: bob (1500 in chips 2 bounty)", refusals::no_stack},
    };
    for (const auto& c : cases) {
        Hand hand;
        EXPECT_EQ(read_seat_line(hand, c.line, english_phrases).error(), c.reason) << c.line;
    }
}

// A summary seat line must agree with the seats read at the top: seat 7 was not taken, and seat 2
// belongs to bob, not dave. Each is refused at its own line.
TEST(Block, RefusalsCarryTheLineAndItsNumber) {
    struct Case {
        std::string text;
        ParseError expected;
    };
    const std::string first_line(cash_hand.substr(0, cash_hand.find('\n')));
    // Checks that need the whole hand are reported on its last line. That line is number 23 when a
    // line was removed, 24 when one was replaced and 25 when one was added.
    const std::string last_line = "Seat 3: carol (big blind) folded on the Flop";
    // The markers are tied to what came before. A turn must repeat the flop's cards, so 9s in
    // place of 9h is refused. A second flop, hole cards marker or summary marker does not fit, and
    // neither do second-run markers while just a flop has been dealt.
    const Case cases[] = {
        {first_line, {first_line, std::string(refusals::ends_after_first_line), 1}},
        {with_line("Table 'Kepler II' 6-max Seat #1 is the button", "Table 'Kepler II' 6-max"),
         {"Table 'Kepler II' 6-max", std::string(refusals::no_button_seat), 2}},
        {with_line("*** FLOP *** [2c 7d 9h]", "*** FLOP *** [2c 7d 9x]"),
         {"*** FLOP *** [2c 7d 9x]", std::string(refusals::unreadable_cards), 13}},
        {with_line_before("carol: checks", "*** TURN *** [2c 7d 9s] [Ts]"),
         {"*** TURN *** [2c 7d 9s] [Ts]", std::string(refusals::board_does_not_follow), 14}},
        {with_line_before("carol: checks", "*** FLOP *** [Ts Js Qs]"),
         {"*** FLOP *** [Ts Js Qs]", std::string(refusals::board_does_not_follow), 14}},
        {with_line_before("carol: checks", "*** HOLE CARDS ***"),
         {"*** HOLE CARDS ***", std::string(refusals::sections_out_of_order), 14}},
        {with_line_before("Board [2c 7d 9h]", "*** SUMMARY ***"),
         {"*** SUMMARY ***", std::string(refusals::sections_out_of_order), 21}},
        {with_line_before("carol: checks", "*** SECOND SHOW DOWN ***"),
         {"*** SECOND SHOW DOWN ***", std::string(refusals::second_showdown_out_of_place), 14}},
        {with_line_before("carol: checks", "*** SECOND TURN *** [2c 7d 9h] [Ts]"),
         {"*** SECOND TURN *** [2c 7d 9h] [Ts]", std::string(refusals::second_run_does_not_follow), 14}},
        {with_line("Total pot $0.13 | Rake $0.01", "Total pot $0.13 | Rake x"),
         {"Total pot $0.13 | Rake x", std::string(refusals::no_rake), 20}},
        {with_line("Total pot $0.13 | Rake $0.01", "Total pot $0.13 Rake $0.01"),
         {"Total pot $0.13 Rake $0.01", std::string(refusals::unknown_pot_line), 20}},
        {with_line("Total pot $0.13 | Rake $0.01", "Rake $0.01"),
         {"Rake $0.01", std::string(refusals::unknown_summary_line), 20}},
        {with_line("Seat 2: bob (small blind) folded before Flop", "Seat 7: bob (small blind) folded before Flop"),
         {"Seat 7: bob (small blind) folded before Flop", std::string(refusals::empty_seat), 23}},
        {with_line("Seat 2: bob (small blind) folded before Flop", "Seat 2: dave (small blind) folded before Flop"),
         {"Seat 2: dave (small blind) folded before Flop", std::string(refusals::seat_changed_hands), 23}},
        {with_line("Seat 2: bob (small blind) folded before Flop", "Seat x: bob (small blind) folded before Flop"),
         {"Seat x: bob (small blind) folded before Flop", std::string(refusals::no_seat_number), 23}},
        {with_line("Seat 2: bob (small blind) folded before Flop", "Seat 2: bob showed [Ah Kx] and lost"),
         {"Seat 2: bob showed [Ah Kx] and lost", std::string(refusals::unreadable_cards), 23}},
        {with_line("Total pot $0.13 | Rake $0.01", ""),
         {last_line, std::string(refusals::no_total_pot), 23}},
        {with_line("Board [2c 7d 9h]", ""), {last_line, std::string(refusals::summary_without_board), 23}},
        {with_line("Board [2c 7d 9h]", "Board [2c 7d 9h Ts]"),
         {last_line, std::string(refusals::summary_board_differs), 24}},
        {with_line_before("Board [2c 7d 9h]", "Hand was run twice"),
         {last_line, std::string(refusals::run_twice_does_not_add_up), 25}},
        {with_line("Total pot $0.13 | Rake $0.01", "Total pot $0.14 | Rake $0.01"),
         {last_line, "the pot does not add up: 12 collected + 1 rake is not 14", 24}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal_of(c.text), c.expected) << c.text;
}

// The main and side pots must add up to the total less the rake, 13 - 1 = 12: 8 + 4 and 6 + 4 + 2
// pass, while 8 + 3 = 11 does not. The form is strict as well. A single side pot may go without a
// number, several are numbered from 1, a main pot needs a side pot next to it, and each amount
// ends in a full stop.
TEST(PotLine, ChecksMainAndSidePots) {
    struct Case {
        std::string_view pot;
        std::string_view reason;  // empty: the pot line reads
    };
    // The hand's collections (12 cents) plus the rake (1 cent) make 13.
    const Case cases[] = {
        {"Total pot $0.13 Main pot $0.08. Side pot $0.04. | Rake $0.01", ""},
        {"Total pot $0.13 Main pot $0.06. Side pot-1 $0.04. Side pot-2 $0.02. | Rake $0.01", ""},
        {"Total pot $0.13 Main pot $0.08. Side pot-2 $0.04. | Rake $0.01", refusals::unknown_pot_line},
        {"Total pot $0.13 Main pot $0.06. Side pot $0.04. Side pot $0.02. | Rake $0.01", refusals::unknown_pot_line},
        {"Total pot $0.13 Main pot $0.12. | Rake $0.01", refusals::unknown_pot_line},
        {"Total pot $0.13 Main pot $0.08. Side pot $0.04 | Rake $0.01", refusals::unknown_pot_line},
        {"Total pot $0.13 Main pot $0.08. Side pot-1 $0.03. | Rake $0.01", refusals::side_pots_do_not_add_up},
        {"Total pot x Main pot $0.08. Side pot $0.04. | Rake $0.01", refusals::unknown_pot_line},
        {"Total pot x | Rake $0.01", refusals::unknown_pot_line},
    };
    for (const auto& c : cases) {
        // The collections stay at 12 cents, so a case that reads has passed the check of the total
        // against collections and rake too.
        auto hand = parse_hand(with_line("Total pot $0.13 | Rake $0.01", c.pot));
        if (c.reason.empty()) {
            // The message is built when the expectation fails, so error() is not called on a hand
            // that read.
            EXPECT_TRUE(hand) << c.pot << ": " << hand.error().reason;
        } else {
            ASSERT_FALSE(hand) << c.pot;
            EXPECT_EQ(hand.error().reason, c.reason) << c.pot;
        }
    }
}

TEST(PotCheck, NamesCollectedRakeAndTotal) {
    // Collected, rake and total all differ, so a message that mixed them up would not match: 105 +
    // 5 = 110, not 120.
    std::string text = with_line("Total pot $0.13 | Rake $0.01", "Total pot $1.20 | Rake $0.05");
    std::string_view collected = "anna collected $0.12 from pot";
    text.replace(text.find(collected), collected.size(), "anna collected $1.05 from pot");
    EXPECT_EQ(refusal_of(text).reason, "the pot does not add up: 105 collected + 5 rake is not 120");
}

TEST(PotCheck, SumsThatOverflowAreRefusedNotWrapped) {
    // Two collections whose sum wraps around 64 bits to exactly the total pot.
    std::string text(cash_hand);
    // A missing text is not reported as in with_line, but find then gives npos and replace throws.
    auto swap_line = [&](std::string_view from, std::string_view to) { text.replace(text.find(from), from.size(), to); };
    // $92233720368547758.08 is 2 to the 63rd in cents. Twice that is 2 to the 64th, which wraps to
    // 0, and the rake of 1 would then match the total of 1.
    swap_line("anna collected $0.12 from pot",
              "anna collected $92233720368547758.08 from pot\ncarol collected $92233720368547758.08 from pot");
    swap_line("Total pot $0.13 | Rake $0.01", "Total pot $0.01 | Rake $0.01");
    // The sum in the message is one more than 64 bits can hold, so it has to be added up and
    // printed in something wider.
    EXPECT_EQ(refusal_of(text).reason,
              "the pot does not add up: 18446744073709551616 collected + 1 rake is not 1");

    std::string sides(cash_hand);
    std::string_view pot = "Total pot $0.13 | Rake $0.01";
    // The two pots would wrap to 0 here, which is just what the total of 12 less the rake of 12
    // leaves.
    sides.replace(sides.find(pot), pot.size(),
                  "Total pot $0.12 Main pot $92233720368547758.08. Side pot $92233720368547758.08. | Rake $0.12");
    // Collections of 12 and a rake of 12 do not make 12 either, so this reason also shows that the
    // pots are checked before the collections.
    EXPECT_EQ(refusal_of(sides).reason, refusals::side_pots_do_not_add_up);
}

TEST(PotCheck, PotsNotAwardedAfterACashOutCountAsCollected) {
    std::string text(cash_hand);
    auto swap_line = [&](std::string_view from, std::string_view to) { text.replace(text.find(from), from.size(), to); };
    // The newline is part of the text removed, as a blank line would end the block.
    swap_line("Dealt to anna [Ah Kd]\n", "");
    swap_line("anna collected $0.12 from pot", "anna cashed out the hand for $0.10");
    // No collection line is left, so the 12 cents come from this summary line: 12 + 1 rake = 13.
    // Counting the 10 cents paid for the cash-out would give 11 and refuse the hand.
    swap_line("Seat 1: anna (button) collected ($0.12)",
              "Seat 1: anna (button) collected ($0.12) (pot not awarded as player cashed out)");
    EXPECT_TRUE(parse_hand(text));
}

TEST(Recognisers, TellPokerStarsHandsAndLanguages) {
    // The byte order mark, blank lines and leading spaces are passed over to reach the first line
    // with text.
    EXPECT_TRUE(is_hand_history("\xEF\xBB\xBF\n  \r\n PokerStars Hand #123: Hold'em"));
    EXPECT_TRUE(is_hand_history("PokerStars Zoom Hand #123:"));
    // The site's name is not enough: a tournament line without Hand is no hand history.
    EXPECT_FALSE(is_hand_history("PokerStars Tournament #123, No Limit Hold'em"));
    EXPECT_FALSE(is_hand_history("\n\n"));
    EXPECT_FALSE(is_hand_history("Winamax Poker - CashGame"));

    EXPECT_FALSE(is_in_another_language(cash_hand));
    // The first line of this hand has English words, so the answer has to come from the lines
    // below it.
    std::string german =
        "PokerStars Hand #1: Hold'em No Limit (0,01 $/0,02 $) - 2024/01/01 21:04:05 ET\n"
        "Tisch 'Kepler II' 6-max Platz #1 ist der Button\n"
        "bob: setzt Small Blind 0,01 $\n"
        "carol: setzt Big Blind 0,02 $\n"
        "*** ZUSAMMENFASSUNG ***\n";
    EXPECT_TRUE(is_in_another_language(german));
    // The question is asked of hands alone: a foreign tournament text gives false, as does another
    // site's.
    EXPECT_FALSE(is_in_another_language("PokerStars Turnier #123, Hold'em No Limit\nBuy-In: 1 $/0,10 $\n"));
    EXPECT_FALSE(is_in_another_language("PokerStars Tournament #123, Hold'em No Limit\n"));
    EXPECT_FALSE(is_in_another_language("Winamax Poker - x\n"));
    // One action line in English is enough to turn the answer to false.
    EXPECT_FALSE(is_in_another_language(german + "bob: folds\n"));
}

}  // namespace
