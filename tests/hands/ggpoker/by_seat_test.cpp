// Naming every player but the user by seat, line by line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hands/ggpoker/by_seat.hpp"

namespace {

using hands::ggpoker::Block;
using hands::ggpoker::NumberedLine;

// One line as the site writes it and the same line as it must come out of by_seat; the two are
// equal where nothing may change.
struct Rewrite {
    std::string before;
    std::string after;
};

// Rewrites the lines, numbered 10, 20, 30, ..., and compares each with its
// expected text and number.
void expect_rewrites(const std::vector<Rewrite>& lines) {
    Block block;
    // The gaps of ten make the numbers differ from the positions, so a by_seat that counted the
    // lines anew instead of carrying their numbers over would be noticed.
    for (std::size_t i = 0; i < lines.size(); ++i)
        block.push_back(NumberedLine{static_cast<std::uint32_t>(10 * (i + 1)), lines[i].before});
    hands::ggpoker::SeatNamedBlock named = hands::ggpoker::by_seat(block);
    // Lines must stay one to one, as the loop below pairs them by index. The assertion leaves this
    // helper only, not the test that called it.
    ASSERT_EQ(named.lines().size(), lines.size());
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(named.lines()[i].text, lines[i].after) << "from: " << lines[i].before;
        EXPECT_EQ(named.lines()[i].number, 10 * (i + 1));
        // The newline goes before each line but the first, so the expected whole text has none at
        // its end.
        joined += (i > 0 ? "\n" : "") + lines[i].after;
    }
    EXPECT_EQ(named.text(), joined);
}

// Here 5f3c is the beginning of 5f3c2a. Matching the shorter name first would credit the lines of
// seat 3 to seat 4 or leave them alone. A name must also match up to its end: 5f3cx and 5f3c2
// belong to nobody at the table and stay as they are.
TEST(GgpokerBySeat, NamesSharingAPrefixTakeTheLongerFirst) {
    expect_rewrites({
        {"Seat 1: Hero ($5 in chips)", "Seat 1: Hero ($5 in chips)"},
        {"Seat 3: 5f3c2a ($5 in chips)", "Seat 3: Seat 3 ($5 in chips)"},
        {"Seat 4: 5f3c ($5 in chips)", "Seat 4: Seat 4 ($5 in chips)"},
        {"5f3c2a: posts small blind $0.01", "Seat 3: posts small blind $0.01"},
        {"5f3c: posts big blind $0.02", "Seat 4: posts big blind $0.02"},
        {"Dealt to Hero [Ah Kd]", "Dealt to Hero [Ah Kd]"},
        {"Dealt to 5f3c2a", "Dealt to Seat 3"},
        {"Dealt to 5f3c [Qs Qh]", "Dealt to Seat 4 [Qs Qh]"},
        {"5f3cx: folds", "5f3cx: folds"},
        {"Hero: raises $2 to $4", "Hero: raises $2 to $4"},
        {"5f3c2a: calls $3.99 and is all-in", "Seat 3: calls $3.99 and is all-in"},
        {"Uncalled bet ($2) returned to 5f3c", "Uncalled bet ($2) returned to Seat 4"},
        {"Uncalled bet ($2) returned to 5f3c2", "Uncalled bet ($2) returned to 5f3c2"},
        {"5f3c collected $2 from pot", "Seat 4 collected $2 from pot"},
        {"*** SUMMARY ***", "*** SUMMARY ***"},
        {"Seat 1: Hero (big blind) won ($2)", "Seat 1: Hero (big blind) won ($2)"},
        {"Seat 3: 5f3c2a (button) folded before Flop", "Seat 3: Seat 3 (button) folded before Flop"},
        {"Seat 4: 5f3c showed [Qs Qh] and won ($2)", "Seat 4: Seat 4 showed [Qs Qh] and won ($2)"},
    });
}

// A seat line that does not read gives no name to replace, which is why "anna: folds" stays. In
// "Seat 3: in chips)" the label takes 8 characters and the ending with its leading blank 10, but
// the line has only 17: they share a blank and leave no room for a name.
TEST(GgpokerBySeat, BlocksWithoutRenamesComeBackUnchanged) {
    // Only the user; a player already named by seat; a seat number that does
    // not read; seat lines whose ending overlaps the label's ": ".
    expect_rewrites({
        {"Seat 1: Hero ($5 in chips)", "Seat 1: Hero ($5 in chips)"},
        {"Seat 3: Seat 3 ($5 in chips)", "Seat 3: Seat 3 ($5 in chips)"},
        {"Seat x: anna ($5 in chips)", "Seat x: anna ($5 in chips)"},
        {"Seat 300: bert ($5 in chips)", "Seat 300: bert ($5 in chips)"},
        {"Seat 3: in chips)", "Seat 3: in chips)"},
        {"Seat 4: in chips) is sitting out", "Seat 4: in chips) is sitting out"},
        {"anna: folds", "anna: folds"},
        {"Seat 3: folds", "Seat 3: folds"},
    });
}

// The name runs up to the bracket of the stack, not to the first bracket. "al (b)" cut at its own
// bracket would be "al", and the line "al (b): folds" would keep the player's name.
TEST(GgpokerBySeat, SittingOutPlayersAreRenamedToo) {
    expect_rewrites({
        {"Seat 5: zed ($1 in chips) is sitting out", "Seat 5: Seat 5 ($1 in chips) is sitting out"},
        {"Seat 6: al (b) ($1 in chips)", "Seat 6: Seat 6 ($1 in chips)"},
        {"al (b): folds", "Seat 6: folds"},
    });
}

// A player literally named like another seat's label never turns that seat's
// own lines into his: only the name after a label is renamed.
TEST(GgpokerBySeat, SeatLabelsAreNeverTakenForNames) {
    // The same label can mean two things. "Seat 1: posts" is a line of the player called Seat 1,
    // who sits in seat 2, while "Seat 1: Hero" is the label of seat 1. The players of seats 3 and
    // 4 carry each other's labels, so each line may be renamed just once: a second pass would turn
    // "Seat 3: raises" into Seat 4 and back again.
    expect_rewrites({
        {"Seat 1: Hero ($5 in chips)", "Seat 1: Hero ($5 in chips)"},
        {"Seat 2: Seat 1 ($5 in chips)", "Seat 2: Seat 2 ($5 in chips)"},
        {"Seat 3: Seat 4 ($5 in chips)", "Seat 3: Seat 3 ($5 in chips)"},
        {"Seat 4: Seat 3 ($5 in chips)", "Seat 4: Seat 4 ($5 in chips)"},
        {"Seat 1: posts small blind $0.01", "Seat 2: posts small blind $0.01"},
        {"Seat 4: posts big blind $0.02", "Seat 3: posts big blind $0.02"},
        {"Seat 3: raises $0.04 to $0.06", "Seat 4: raises $0.04 to $0.06"},
        {"Dealt to Seat 4", "Dealt to Seat 3"},
        {"Uncalled bet ($0.04) returned to Seat 3", "Uncalled bet ($0.04) returned to Seat 4"},
        {"Seat 3 collected $0.05 from pot", "Seat 4 collected $0.05 from pot"},
        {"*** SUMMARY ***", "*** SUMMARY ***"},
        {"Seat 1: Hero (button) folded before Flop", "Seat 1: Hero (button) folded before Flop"},
        {"Seat 2: Seat 1 (small blind) folded before Flop", "Seat 2: Seat 2 (small blind) folded before Flop"},
        {"Seat 3: Seat 4 (big blind) folded before Flop", "Seat 3: Seat 3 (big blind) folded before Flop"},
        {"Seat 4: Seat 3 collected ($0.05)", "Seat 4: Seat 4 collected ($0.05)"},
    });
}

// The lines of a SeatNamedBlock point into its own text. A copy or a move therefore has to aim
// them at the new object's text, or they would still refer to the old one.
TEST(GgpokerBySeat, CopiesAndMovesKeepTheirOwnLines) {
    // Short texts live inside the string object itself, so a move copies them.
    Block block{{1, "Seat 2: b ($1 in chips)"}, {2, "b: x"}};
    hands::ggpoker::SeatNamedBlock named = hands::ggpoker::by_seat(block);
    // The copy is made before the move, while the source still holds its lines.
    hands::ggpoker::SeatNamedBlock copy = named;
    hands::ggpoker::SeatNamedBlock moved = std::move(named);
    for (const auto* result : {&copy, &moved}) {
        ASSERT_EQ(result->lines().size(), 2u);
        EXPECT_EQ(result->lines()[1].text, "Seat 2: x");
        // Both ends of the line must lie within the text of the same object. Comparing the
        // characters alone would not show a line that still points into another object's equal
        // text.
        EXPECT_GE(result->lines()[1].text.data(), result->text().data());
        EXPECT_LE(result->lines()[1].text.data() + result->lines()[1].text.size(),
                  result->text().data() + result->text().size());
    }
    // One character is short enough to be kept inside the string object, so the move changes its
    // address. With a single line, the line must start exactly where the text starts.
    Block tiny{{7, "x"}};
    hands::ggpoker::SeatNamedBlock small = hands::ggpoker::by_seat(tiny);
    hands::ggpoker::SeatNamedBlock small_moved = std::move(small);
    EXPECT_EQ(small_moved.lines()[0].text.data(), small_moved.text().data());
    // Done last, because the check above needs the text still in its place.
    EXPECT_EQ(small_moved.take_text(), "x");
}

}  // namespace

namespace {

// Players named like the first word of the site's own lines leave those lines
// alone; their own lines are still renamed.
TEST(GgpokerBySeat, SiteWordsAreNeverTakenForNames) {
    // The first word does not decide; the shape of the line does. "Total collected" and "Total:
    // raises" belong to the player in seat 5, but "Total pot" is the site's. In "Dealt to Dealt"
    // only the second word is a name, and the player called *** leaves the markers untouched.
    expect_rewrites({
        {"Seat 1: Hero ($5 in chips)", "Seat 1: Hero ($5 in chips)"},
        {"Seat 2: Dealt ($5 in chips)", "Seat 2: Seat 2 ($5 in chips)"},
        {"Seat 3: Uncalled ($5 in chips)", "Seat 3: Seat 3 ($5 in chips)"},
        {"Seat 4: Cash ($5 in chips)", "Seat 4: Seat 4 ($5 in chips)"},
        {"Seat 5: Total ($5 in chips)", "Seat 5: Seat 5 ($5 in chips)"},
        {"Seat 6: *** ($5 in chips)", "Seat 6: Seat 6 ($5 in chips)"},
        {"Dealt: posts small blind $0.01", "Seat 2: posts small blind $0.01"},
        {"Cash Drop to Pot : total $1", "Cash Drop to Pot : total $1"},
        {"*** HOLE CARDS ***", "*** HOLE CARDS ***"},
        {"Dealt to Hero [Ah Kd]", "Dealt to Hero [Ah Kd]"},
        {"Dealt to Dealt", "Dealt to Seat 2"},
        {"Total: raises $1 to $2", "Seat 5: raises $1 to $2"},
        {"Uncalled bet ($1) returned to Total", "Uncalled bet ($1) returned to Seat 5"},
        {"Total collected $1 from pot", "Seat 5 collected $1 from pot"},
        {"*** SUMMARY ***", "*** SUMMARY ***"},
        {"Total pot $1 | Rake $0", "Total pot $1 | Rake $0"},
        {"Seat 5: Total won ($1)", "Seat 5: Seat 5 won ($1)"},
    });
}

}  // namespace
