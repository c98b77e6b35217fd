// GGPoker tournament summaries: the recogniser and the reader.
#include <gtest/gtest.h>

#include "fixture.hpp"
#include "hands/ggpoker/summary_reader.hpp"
#include "printers.hpp"

namespace {

using hands::ggpoker::is_summary;
using hands::pokerstars::summary::TournamentSummary;

const std::string header = "Tournament #44958215, Daily Special $10.80, Hold'em No Limit\n";

TEST(GgpokerSummary, ReadsAWholeSummary) {
    auto summary = hands::ggpoker::parse_summary(ggpoker_test::fixture("summary.txt"));
    ASSERT_TRUE(summary.has_value()) << testing::PrintToString(summary.error());
    // Starts from a default summary and compares the whole struct, so a field the reader fills
    // without being listed here also fails the test.
    TournamentSummary expected;
    expected.id = 44958215;
    expected.name = "Daily Special $10.80";
    expected.game = "Hold'em No Limit";
    expected.players = 18;
    expected.buyIn = "$5+$0.80+$5";
    // The parts of the buy-in are summed in cents, 500 + 80 + 500 = 1080, while the text above
    // keeps them as written.
    expected.buyInCents = 1080;
    expected.currency = hands::Currency::usd;
    expected.prizePool = 16200;
    expected.started = hands::SiteTime{"2021-06-17T16:00:00", "local"};
    expected.hero = "Hero";
    expected.place = 1;
    expected.prize = 5425;
    expected.reEntries = 2;
    EXPECT_EQ(*summary, expected);
}

TEST(GgpokerSummary, HeaderAloneAndBlankLines) {
    auto summary = hands::ggpoker::parse_summary("\xEF\xBB\xBF\n\n" + header + "\n   \n");
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(summary->id, 44958215u);
    EXPECT_EQ(summary->buyIn, "");
    EXPECT_FALSE(summary->buyInCents);
    EXPECT_FALSE(summary->hero);
    EXPECT_FALSE(summary->players);
    // The currency is already dollars although no buy-in line was read.
    EXPECT_EQ(summary->currency, hands::Currency::usd);
    EXPECT_EQ(hands::ggpoker::parse_summary(" \n\r\n").error(), (hands::ParseError{"", "an empty summary", 1}));
}

TEST(GgpokerSummary, Lines) {
    struct Case {
        std::string line;
        std::string reason;  // empty when the line reads
    };
    // The buy-in that starts with $184467440737095516.15 is exactly the largest 64-bit number of
    // cents, so adding one more cent overflows the sum and must be refused. A prize line is
    // accepted for the hero alone, which is why the one naming "Seat 3" fails.
    const Case cases[] = {
        {"Buy-in: $5+", "an unreadable buy-in"},
        {"Buy-in: 5", "an unreadable buy-in"},
        {"Buy-in: $184467440737095516.15+$0.01", "an unreadable buy-in"},
        {"1x Players", "an unreadable field"},
        {" Players", "an unreadable field"},
        {"Total Prize Pool: 162.00", "an unreadable prize pool"},
        {"Tournament started 2021/06/17", "an unreadable time"},
        {"1st : Seat 3, $54.25", "somebody other than the player"},
        {"first : Hero, $54.25", "an unreadable place"},
        {"1st : Hero", "an unreadable place"},
        {"1st : Hero, 54.25", "an unreadable prize"},
        {"You made two re-entries", "an unreadable re-entry"},
        {"You made 2", "an unreadable re-entry"},
        {"You finished the tournament in 1st place.", ""},
        {"Buy-in: $1 : Hero, $2", "an unreadable buy-in"},  // a buy-in line, tried first
        {"Prize: $5", "a summary line the parser does not know"},
    };
    for (const Case& c : cases) {
        auto summary = hands::ggpoker::parse_summary(header + "\n" + c.line + "  \n");
        if (c.reason.empty()) {
            EXPECT_TRUE(summary.has_value()) << c.line;
            continue;
        }
        ASSERT_FALSE(summary.has_value()) << c.line;
        EXPECT_EQ(summary.error(), (hands::ParseError{c.line, c.reason, 3})) << c.line;
    }
}

// A repeated field overwrites the first value instead of adding to it: the buy-in ends at 100 +
// 100 = 200 cents, not 700.
TEST(GgpokerSummary, LaterLinesReplaceEarlierOnes) {
    auto summary = hands::ggpoker::parse_summary(header + "Buy-in: $5\n18 Players\nBuy-in: $1+$1\n20 Players\n");
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(summary->buyIn, "$1+$1");
    EXPECT_EQ(summary->buyInCents, 200u);
    EXPECT_EQ(summary->players, 20u);
}

TEST(GgpokerSummary, Headers) {
    struct Case {
        std::string line;
        std::string reason;
    };
    // The first comma ends the tournament number, so a header without one has no number. With only
    // that comma, the rest is taken as the name and the game is missing.
    const Case cases[] = {
        {"Tournament #44958215, Daily Special $10.80", "no game"},
        {"Tournament #44958215 Daily Special", "no tournament number"},
        {"Tournament #4495x, Daily, Hold'em No Limit", "no tournament number"},
        {"Poker Hand #RC1: Hold'em No Limit ($0.01/$0.02) - 2022/07/16 20:07:25", "not a tournament summary"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hands::ggpoker::parse_summary(c.line + "\nBuy-in: $5").error(), (hands::ParseError{c.line, c.reason, 1}));
    // The name may hold commas itself: the game is what follows the last comma, and "A, B, C" is
    // everything between the number and the game.
    auto commas = hands::ggpoker::parse_summary("Tournament #7, A, B, C, Hold'em No Limit");
    ASSERT_TRUE(commas.has_value());
    EXPECT_EQ(commas->name, "A, B, C");
    EXPECT_EQ(commas->game, "Hold'em No Limit");
}

// The recogniser asks for more than the reader does: a header followed by a buy-in line at the
// start of its line. A header alone can be parsed but is not recognised.
TEST(GgpokerSummary, Recogniser) {
    EXPECT_TRUE(is_summary(ggpoker_test::fixture("summary.txt")));
    // A byte-order mark, blank lines, indentation before the header and carriage returns are all
    // tolerated.
    EXPECT_TRUE(is_summary("\xEF\xBB\xBF\r\n  Tournament #1, A, B\r\nBuy-in: $5\r\n"));
    // A hand header further down rules the text out, even after a good summary start.
    EXPECT_FALSE(is_summary(header + "Buy-in: $5\nPoker Hand #RC1: Hold'em"));
    // Unlike the header, the buy-in line may not be indented.
    EXPECT_FALSE(is_summary(header + " Buy-in: $5\n"));
    EXPECT_FALSE(is_summary(header + "18 Players\n"));
    EXPECT_FALSE(is_summary("Buy-in: $5\n" + header));
    EXPECT_FALSE(is_summary(ggpoker_test::fixture("tournament.txt")));
}

}  // namespace
