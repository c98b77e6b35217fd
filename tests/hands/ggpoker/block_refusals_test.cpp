// A small cash hand that reads, and the same hand with one line changed at a
// time: each change must give its exact refusal at the right line, with the
// line's text as named by seat.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fixture.hpp"
#include "hands/ggpoker/hand_text.hpp"
#include "printers.hpp"

namespace {

using ggpoker_test::fixture;

// Splits the fixture at its newlines, which getline drops, so index i holds line i + 1 of the
// file. A newline at the very end adds no empty last line, while a carriage return would stay in
// its line. An unreadable fixture gives no lines, because fixture() then returns an empty string.
std::vector<std::string> base_lines(const std::string& name) {
    std::vector<std::string> lines;
    std::istringstream in(fixture(name));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A change: the 1-based line `line` is replaced by `text`, which may hold
// several lines or none (the line is then removed).
struct Edit {
    // Counted in the base file, from 1 up to its number of lines. It stays the same whatever the
    // other edits of a case add or remove.
    std::size_t line;
    // Needs no newline at its end: "a\nb" puts two lines in the place of one.
    std::string text;
};

// Applies the edits to groups of lines, one group for each base line, and joins the groups at the
// end. No group moves while the edits run, so edits of different lines can be listed in any order
// and still use the base file's numbers. Two edits of the same line do not add up: the later one
// wins. Without edits the base comes back with its lines unchanged.
std::string edited(const std::string& name, const std::vector<Edit>& edits) {
    std::vector<std::string> lines = base_lines(name);
    std::vector<std::vector<std::string>> replaced(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        replaced[i] = {lines[i]};
    for (const Edit& edit : edits) {
        replaced[edit.line - 1].clear();
        // An empty text gives getline nothing to read, so the group stays empty and the line
        // disappears instead of turning into a blank line.
        std::istringstream in(edit.text);
        for (std::string line; std::getline(in, line);)
            replaced[edit.line - 1].push_back(line);
    }
    // Each line gets its newline back here, the last one too, even if the base file ends without
    // one.
    std::string text;
    for (const auto& group : replaced)
        for (const std::string& line : group)
            text += line + "\n";
    return text;
}

// One row of the table below: the edits are made together to one base hand, and parse_hand must
// refuse the result with this reason at this line.
struct Case {
    // Printed with each failed check, since the reason alone does not tell the rows apart: several
    // rows share one.
    const char* name;
    const char* base;
    std::vector<Edit> edits;
    // Compared as a whole, so rewording a refusal in the parser means changing it here too. The
    // pot checks put amounts in cents into it: $0.03 collected from a pot of $0.04 gives "3
    // collected + 0 for the house is not 4".
    std::string reason;
    std::uint32_t line;
    std::string text;  // the refused line's text; not compared when empty
};

// Hero sits in seat 1 and anna in seat 3; the pot is 4 cents and the house takes nothing. The rows
// rely on the exact line numbers of this fixture, so a line added to it shifts each row that edits
// or expects a line further down.
constexpr const char* cash = "refusal_base.txt";
// Serves the rows about the order of first and second boards, which need a hand that is run twice.
constexpr const char* twice = "run_twice.txt";

// 2^64 - 1 cents, and that plus five: a sum that would wrap round to 4.
constexpr const char* largest_dollars = "$184467440737095516.15";

const Case cases[] = {
    // Header.
    {"not a ggpoker hand", cash, {{1, "PokerStars Hand #1: Hold'em No Limit ($0.01/$0.02) - 2022/07/16 20:07:25"}},
     "not the start of a GGPoker hand", 1, ""},
    {"hand number without letters", cash, {{1, "Poker Hand #123: Hold'em No Limit ($0.01/$0.02) - 2022/07/16 20:07:25"}},
     "no hand number", 1, ""},
    {"hand number without colon", cash, {{1, "Poker Hand #RC1 Hold'em No Limit ($0.01/$0.02) - 2022/07/16 20:07:25"}},
     "no hand number", 1, ""},
    {"short game", cash, {{1, "Poker Hand #RC1: Hold'em"}}, "a game other than No Limit Hold'em", 1, ""},
    {"omaha", cash, {{1, "Poker Hand #RC1: Omaha Pot Limit ($0.02/$0.05) - 2022/07/16 20:07:25"}},
     "a game other than No Limit Hold'em", 1, ""},
    {"stakes without dollars", cash, {{1, "Poker Hand #RC1: Hold'em No Limit (0.02/0.05) - 2022/07/16 20:07:25"}},
     "stakes the parser does not read", 1, ""},
    {"stakes without a slash", cash, {{1, "Poker Hand #RC1: Hold'em No Limit ($0.02) - 2022/07/16 20:07:25"}},
     "no stakes", 1, ""},
    {"stakes without their end", cash, {{1, "Poker Hand #RC1: Hold'em No Limit ($0.01/$0.02) 2022/07/16 20:07:25"}},
     "no stakes", 1, ""},
    {"time without hours", cash, {{1, "Poker Hand #RC1: Hold'em No Limit ($0.01/$0.02) - 2022/07/16"}},
     "an unreadable time", 1, ""},
    {"tournament without comma", cash,
     {{1, "Poker Hand #AB1: Tournament #85488223 Daily Hold'em No Limit - Level5(50/100(15)) - 2022/07/16 20:07:25"}},
     "no tournament number", 1, ""},
    {"tournament number with a letter", cash,
     {{1, "Poker Hand #AB1: Tournament #8548x, Daily Hold'em No Limit - Level5(50/100(15)) - 2022/07/16 20:07:25"}},
     "no tournament number", 1, ""},
    {"tournament of another game", cash,
     {{1, "Poker Hand #AB1: Tournament #1, Daily Omaha Pot Limit - Level5(50/100(15)) - 2022/07/16 20:07:25"}},
     "a game other than No Limit Hold'em", 1, ""},
    {"level without bracket", cash,
     {{1, "Poker Hand #AB1: Tournament #1, Daily Hold'em No Limit - Level5 50/100 - 2022/07/16 20:07:25"}},
     "no tournament level", 1, ""},
    {"level not a number", cash,
     {{1, "Poker Hand #AB1: Tournament #1, Daily Hold'em No Limit - LevelV(50/100(15)) - 2022/07/16 20:07:25"}},
     "no tournament level", 1, ""},
    {"blinds without their end", cash,
     {{1, "Poker Hand #AB1: Tournament #1, Daily Hold'em No Limit - Level5(50/100(15)) 2022/07/16 20:07:25"}},
     "no blinds", 1, ""},
    {"blinds without a slash", cash,
     {{1, "Poker Hand #AB1: Tournament #1, Daily Hold'em No Limit - Level5(50-100(15)) - 2022/07/16 20:07:25"}},
     "no blinds", 1, ""},
    {"blinds that do not read", cash,
     {{1, "Poker Hand #AB1: Tournament #1, Daily Hold'em No Limit - Level5(50/1x0(15)) - 2022/07/16 20:07:25"}},
     "stakes the parser does not read", 1, ""},
    {"dollar stacks in a tournament", cash,
     {{1, "Poker Hand #AB1: Tournament #1, Daily Hold'em No Limit - Level 5 (50/100) - 2022/07/16 20:07:25"}},
     "no stack", 3, "Seat 1: Hero ($2 in chips)"},

    // Seat lines.
    {"seat line shorter than its ending", cash, {{4, "Seat 3: in chips)"}}, "no stack", 4, "Seat 3: in chips)"},
    {"seat line shorter than its ending after the header", cash, {{2, "Seat 3: in chips)"}}, "expected the table", 2,
     "Seat 3: in chips)"},
    {"two lines of one seat", cash, {{4, "Seat 3: anna ($2 in chips)\nSeat 3: posts small blind $0. bob ($2 in chips)"}},
     "two players in one seat", 5, ""},

    // Table line and short blocks.
    {"table not named", cash, {{2, "Tab 'Orion7' 6-max Seat #1 is the button"}}, "expected the table", 2, ""},
    {"table name unclosed", cash, {{2, "Table 'Orion7 6-max Seat #1 is the button"}}, "no table name", 2, ""},
    {"table size missing", cash, {{2, "Table 'Orion7' six Seat #1 is the button"}}, "no table size", 2, ""},
    {"table size too large", cash, {{2, "Table 'Orion7' 300-max Seat #1 is the button"}}, "no table size", 2, ""},
    {"button phrase", cash, {{2, "Table 'Orion7' 6-max Seat #1 is button"}}, "no button seat", 2, ""},
    {"button empty", cash, {{2, "Table 'Orion7' 6-max Seat # is the button"}}, "no button seat", 2, ""},

    // Markers.
    {"third run", cash, {{12, "*** THIRD FLOP *** [2c 3d 4h]"}}, "a hand run more than twice", 12, ""},
    {"marker in lower case", cash, {{12, "*** Flop *** [2c 3d 4h]"}}, "a marker the parser does not know", 12, ""},
    {"first run of the summary", cash, {{25, "*** FIRST SUMMARY ***"}}, "a marker the parser does not know", 25, ""},
    {"second run of the hole cards", cash, {{7, "*** SECOND HOLE CARDS ***"}}, "a marker the parser does not know", 7,
     ""},
    {"summary marker with text", cash, {{25, "*** SUMMARY *** now"}}, "an unreadable marker", 25, ""},
    {"summary marker unclosed", cash, {{25, "*** SUMMARY"}}, "an unreadable marker", 25, ""},
    {"hole cards after the flop", cash, {{13, "*** HOLE CARDS ***\nanna: checks"}},
     "the hand's sections are out of order", 13, ""},
    {"second summary", cash, {{27, "*** SUMMARY ***\nBoard [2c 3d 4h 5s 6s]"}}, "the hand's sections are out of order",
     27, ""},
    {"street after the showdown", cash,
     {{15, "*** SHOWDOWN ***"}, {16, "*** TURN *** [2c 3d 4h] [5s]"}, {17, ""}, {18, ""}, {19, ""}, {20, ""},
      {21, ""}},
     "the hand's sections are out of order", 16, ""},
    {"unreadable cards before the order", cash, {{22, "*** TURN *** [2c 3d 4h] [5x]"}}, "unreadable cards", 22, ""},
    {"turn after another flop", cash, {{15, "*** TURN *** [2c 3d 4d] [5s]"}},
     "the board does not follow from the street before", 15, ""},
    {"flop dealt twice", cash, {{15, "*** FLOP *** [5s 6s 7s]"}}, "the board does not follow from the street before",
     15, ""},
    {"second turn with four cards before", twice, {{22, "*** SECOND TURN *** [Kh Qs 4d 8c] [8d]"}},
     "the second board does not follow from its street before", 22, ""},
    {"first river after the second flop", twice,
     {{20, "*** SECOND FLOP *** [Kh Qs 4d]"}, {21, "*** FIRST RIVER *** [2c 7d 9h Js] [3c]"}},
     "the first board dealt after the second", 21, ""},
    {"second flop after the showdown", twice,
     {{21, ""}, {22, ""}, {23, ""}, {25, "*** SECOND FLOP *** [Kh Qs 4d]"}},
     "the hand's sections are out of order", 22, "*** SECOND FLOP *** [Kh Qs 4d]"},

    // Play lines.
    {"insurance", cash, {{21, "*** SHOWDOWN ***\nanna: Pays all-in insurance ($0.01)"}},
     "all-in insurance, which the parser does not read yet", 22, "Seat 3: Pays all-in insurance ($0.01)"},
    {"straddle", cash, {{5, "anna: straddle $0.04"}}, "a straddle, which the parser does not read yet", 5,
     "Seat 3: straddle $0.04"},
    {"posted straddle", cash, {{5, "anna: posts straddle $0.04"}}, "a line the parser does not know", 5,
     "Seat 3: posts straddle $0.04"},
    {"missed blind", cash, {{5, "anna: posts missed blind $0.02"}}, "a missed blind, which the parser does not read yet",
     5, "Seat 3: posts missed blind $0.02"},
    {"user's ev cashout", cash, {{23, "Hero: Chooses to EV Cashout"}},
     "the player took an EV Cashout, which a hand has no place for yet", 23, ""},
    {"user's cashout", cash, {{23, "Hero: Receives Cashout ($0.03)"}},
     "the player took an EV Cashout, which a hand has no place for yet", 23, ""},
    {"cashout risk without amount", cash, {{23, "Hero: Pays Cashout Risk ()"}}, "a line the parser does not know", 23,
     ""},
    {"cash drop in chips", cash, {{6, "Hero: posts big blind $0.02\nCash Drop to Pot : total 5"}},
     "no Cash Drop amount", 7, ""},
    {"cash drop beyond 64 bits", cash,
     {{6, std::string("Hero: posts big blind $0.02\nCash Drop to Pot : total ") + largest_dollars +
              "\nCash Drop to Pot : total $0.01"}},
     "no Cash Drop amount", 8, ""},
    {"uncalled bet to a stranger", cash, {{23, "Uncalled bet ($0.02) returned to bob"}},
     "a player who is not at the table", 23, ""},
    {"uncalled bet to nobody", cash, {{23, "Uncalled bet ($0.02) to anna"}}, "no returned amount", 23, ""},
    {"uncalled bet in chips", cash, {{23, "Uncalled bet (2) returned to anna"}}, "no returned amount", 23,
     "Uncalled bet (2) returned to Seat 3"},
    {"dealt to a stranger", cash, {{9, "Dealt to bob"}}, "a player who is not at the table", 9, ""},
    {"dealt cards to a stranger", cash, {{9, "Dealt to bob [7c 7d]"}}, "a player who is not at the table", 9, ""},
    {"dealt cards to another player", cash, {{9, "Dealt to anna [7c 7d]"}},
     "cards dealt to somebody other than the player", 9, "Dealt to Seat 3 [7c 7d]"},
    {"dealt unreadable cards", cash, {{8, "Dealt to Hero [Xx Kd]"}}, "unreadable cards", 8, ""},
    {"all-in fold", cash, {{11, "Hero: folds and is all-in"}}, "a line the parser does not know", 11, ""},
    {"collected from the main pot", cash, {{24, "Hero collected $0.04 from main pot"}},
     "a line the parser does not know", 24, ""},
    {"stranger's line", cash, {{13, "bob: checks"}}, "a line the parser does not know", 13, ""},

    // Summary lines.
    {"tip on the pot line", cash, {{26, "Total pot $0.04 | Rake $0 | Tip $0.01"}}, "a pot line the parser does not know",
     26, ""},
    {"pot line ending in a bar", cash, {{26, "Total pot $0.04 | Rake $0 | "}}, "a pot line the parser does not know",
     26, ""},
    {"total pot in chips", cash, {{26, "Total pot 4 | Rake $0"}}, "no total pot", 26, ""},
    {"plain board in a hand run twice", cash, {{27, "Hand was run two times\nBoard [2c 3d 4h 5s 6s]"}},
     "a board that does not say which run it is", 28, ""},
    {"first board in a hand run once", cash, {{27, "FIRST Board [2c 3d 4h 5s 6s]"}},
     "a board that does not say which run it is", 27, ""},
    {"second board in a hand run once", cash, {{27, "SECOND Board [2c 3d 4h 5s 6s]"}},
     "a second board in a hand run once", 27, ""},
    {"unreadable summary board", cash, {{27, "Board [2c 3d 4h 5s 6S]"}}, "unreadable cards", 27, ""},
    {"empty seat", cash, {{29, "Seat 2: anna (big blind) folded"}}, "a seat nobody sat in", 29, ""},
    {"seat of another player", cash, {{29, "Seat 3: bob (big blind) folded"}}, "the seat changed hands", 29, ""},
    {"seat number with a letter", cash, {{29, "Seat 3a: anna folded"}}, "no seat number", 29, ""},
    {"unreadable mucked cards", cash, {{29, "Seat 3: anna (big blind) mucked [7c 7]"}}, "unreadable cards", 29, ""},
    {"side pot line", cash, {{27, "Main pot $0.04"}}, "a summary line the parser does not know", 27, ""},
    {"short summary line", cash, {{27, "Seat"}}, "a summary line the parser does not know", 27, ""},

    // Checks after the last line.
    {"no total pot", cash, {{26, ""}}, "the hand has no summary with a total pot", 28, ""},
    {"summary board differs", cash, {{27, "Board [2c 3d 4h 5s 7s]"}}, "the summary's board differs from the cards dealt",
     29, "Seat 3: Seat 3 (big blind) mucked [7c 7d]"},
    {"no summary board", cash, {{27, ""}}, "the summary has no board, but cards were dealt", 28, ""},
    {"no cards for the user", cash, {{8, ""}}, "no cards dealt to the player", 28, ""},
    {"pot short", cash, {{24, "Hero collected $0.03 from pot"}},
     "the pot does not add up: 3 collected + 0 for the house is not 4", 29, ""},
    {"pot short with the house's take", cash,
     {{24, "Hero collected $9.50 from pot"},
      {26, "Total pot $10.50 | Rake $0.50 | Jackpot $0.02 | Bingo $0 | Fortune $0 | Tax $0"}},
     "the pot does not add up: 950 collected + 52 for the house is not 1050", 29, ""},
    {"collections beyond 64 bits", cash,
     {{24, std::string("Hero collected ") + largest_dollars + " from pot\nanna collected $0.05 from pot"}},
     "the pot does not add up: 18446744073709551620 collected + 0 for the house is not 4", 30, ""},
    {"house take beyond 64 bits", cash,
     {{24, "Hero collected $0 from pot"},
      {26, std::string("Total pot $0.04 | Rake ") + largest_dollars + " | Jackpot $0.05"}},
     "the pot does not add up: 0 collected + 18446744073709551620 for the house is not 4", 29, ""},
};

// The refusals below mean something only if both bases read without edits; otherwise a row could
// be refused for a fault of its fixture.
TEST(GgpokerBlockRefusals, BaseHandsRead) {
    for (const char* base : {cash, twice}) {
        auto result = hands::ggpoker::parse_hand(edited(base, {}));
        // The message is built only when the check fails, so error() is not called on a hand that
        // reads.
        EXPECT_TRUE(result.has_value()) << base << ": " << testing::PrintToString(result.error());
    }
    auto hand = hands::ggpoker::parse_hand(edited(cash, {}));
    ASSERT_TRUE(hand.has_value());
    // Stops the test here if the count is wrong, because the next checks use index 1.
    ASSERT_EQ(hand->shown.size(), 2u);
    EXPECT_EQ(hand->shown[1].player, "Seat 3");  // from the summary's mucked cards
    // The outer parentheses keep the macro from taking the comma inside the braces as the start of
    // another argument.
    EXPECT_EQ(hand->shown[1].cards, (std::vector{*hands::Card::parse("7c"), *hands::Card::parse("7d")}));
}

TEST(GgpokerBlockRefusals, EachChangeGivesItsRefusal) {
    for (const Case& c : cases) {
        auto result = hands::ggpoker::parse_hand(edited(c.base, c.edits));
        // A row that reads has no error to compare, so the whole test ends here and the rows after
        // it do not run. The checks below only record a mismatch and let the loop go on.
        ASSERT_FALSE(result.has_value()) << c.name;
        EXPECT_EQ(result.error().reason, c.reason) << c.name;
        EXPECT_EQ(result.error().line, c.line) << c.name;
        // Rows leave the text empty where the reason and the line number already settle the
        // matter.
        if (!c.text.empty()) {
            EXPECT_EQ(result.error().text, c.text) << c.name;
        }
    }
}

// Blocks too short to be a hand, given without a newline at the end. Here the error's three parts,
// text, reason and line, are compared at once.
TEST(GgpokerBlockRefusals, ShortBlocks) {
    const std::string header = "Poker Hand #RC1: Hold'em No Limit ($0.01/$0.02) - 2022/07/16 20:07:25";
    EXPECT_EQ(hands::ggpoker::parse_hand(header).error(),
              (hands::ParseError{header, "the hand ends after its first line", 1}));
    // The length is checked before the header: a single line of junk gets the same reason as a
    // good header standing alone, not the one for a wrong start.
    EXPECT_EQ(hands::ggpoker::parse_hand("junk").error(),
              (hands::ParseError{"junk", "the hand ends after its first line", 1}));
    const std::string table = "Table 'Orion7' 6-max Seat #1 is the button";
    // Two good lines pass the line checks and fail at the end of the block. The cards for the user
    // are missing as well, but the missing total pot is reported first, at the last line.
    EXPECT_EQ(hands::ggpoker::parse_hand(header + "\n" + table).error(),
              (hands::ParseError{table, "the hand has no summary with a total pot", 2}));
}

// Lines that read but add nothing, or add what the hand has room for.
TEST(GgpokerBlockRefusals, AcceptedVariations) {
    // The checks after the loop pick the Cash Drop entry by index 4 and the double pot line as the
    // last entry, so a new entry must go between those two or the indexes must follow. The first
    // two entries are cashout lines that are fine for anna, while the table above has the same
    // kinds of line refused for Hero.
    const std::vector<std::vector<Edit>> accepted = {
        {{23, "anna: Receives Cashout ($5.20)"}},
        {{23, "anna: Chooses to EV Cashout\nanna: Pays Cashout Risk ($0.01)"}},
        {{23, "anna: doesn't show hand"}},
        {{23, "anna: does not show hand"}},
        {{5, "anna: posts small blind $0.01\nCash Drop to Pot : total $0.50\nCash Drop to Pot : total $1"}},
        {{9, ""}},  // no line for the other player's hidden cards
        {{7, ""}},  // no hole-cards marker
        {{26, "Total pot $0.05 | Rake $0.01"}, {29, "Seat 3: anna (big blind) mucked [7c 7d]\nTotal pot $0.04"}},
    };
    for (const auto& edits : accepted) {
        auto result = hands::ggpoker::parse_hand(edited(cash, edits));
        EXPECT_TRUE(result.has_value()) << edits[0].text << ": " << testing::PrintToString(result.error());
    }
    auto dropped = hands::ggpoker::parse_hand(edited(cash, accepted[4]));
    ASSERT_TRUE(dropped.has_value());
    // The two drops are added up in cents: $0.50 and $1 give 50 + 100 = 150.
    EXPECT_EQ(dropped->cashDrop, 150u);
    // The hand collects 4 cents. The first pot line, 5 with a rake of 1, would add up as well, but
    // the second says 4 and names no rake. Had the rake of 1 been kept, 4 + 1 would not match 4
    // and the hand would be refused.
    auto replaced_pot = hands::ggpoker::parse_hand(edited(cash, accepted.back()));
    ASSERT_TRUE(replaced_pot.has_value());
    EXPECT_EQ(replaced_pot->rake, 0u);  // a later pot line replaces the earlier one whole
}

}  // namespace
