// Single play lines read into a hand that has its seats.
#include <gtest/gtest.h>

#include "hands/ggpoker/play_lines.hpp"
#include "printers.hpp"

namespace {

using hands::Action;
using hands::ActionKind;
using hands::Street;

// Builds the dollar hand that the tests below read lines into. The player "5f3c" is a prefix of
// "5f3c2a", so a line naming either one shows whether the reader matches a whole name. Stacks are
// in cents, so 500 stands for $5.
hands::Hand gg_cash_hand() {
    hands::Hand hand;
    hand.currency = hands::Currency::usd;
    hand.seats = {{1, "Hero", 500, false}, {3, "5f3c2a", 500, false}, {4, "5f3c", 500, false}};
    return hand;
}

TEST(GgpokerPlayLines, Actions) {
    struct Case {
        std::string_view line;
        bool in_chips;
        Action action;
    };
    // Dollar rows expect cents and chip rows expect the plain number: "$1.5" becomes 150, while
    // "1,500" becomes 1500. A raise keeps both of its figures, so "$2 to $4" gives 200 and 400.
    const Case cases[] = {
        {"Hero: raises $2 to $4 and is all-in", false, {Street::turn, "Hero", ActionKind::raise(200, 400), true}},
        {"Hero: calls 1,500", true, {Street::turn, "Hero", ActionKind::call(1500), false}},
        {"Hero: bets $1.5", false, {Street::turn, "Hero", ActionKind::bet(150), false}},
        {"5f3c2a: folds", false, {Street::turn, "5f3c2a", ActionKind::fold(), false}},
        {"5f3c: checks", false, {Street::turn, "5f3c", ActionKind::check(), false}},
        {"5f3c: posts the ante 15", true, {Street::turn, "5f3c", ActionKind::post_ante(15), false}},
        {"5f3c: posts small blind $0.01", false, {Street::turn, "5f3c", ActionKind::post_small_blind(1), false}},
        {"5f3c: posts big blind 100 and is all-in", true,
         {Street::turn, "5f3c", ActionKind::post_big_blind(100), true}},
    };
    for (const Case& c : cases) {
        hands::Hand hand = gg_cash_hand();
        // The reader takes no chips flag, so an empty currency on the hand is what marks the
        // amounts as chips.
        if (c.in_chips)
            hand.currency.reset();
        auto read = hands::ggpoker::parse_play_line(hand, Street::turn, c.line);
        ASSERT_TRUE(read.has_value()) << c.line << ": " << read.error();
        // Each row has a fresh hand, so one line must leave exactly one action; the assertion also
        // guards the index below.
        ASSERT_EQ(hand.actions.size(), 1u) << c.line;
        EXPECT_EQ(hand.actions[0], c.action) << c.line;
    }
}

// The start of "Seat 3: calls $1" also spells the longer name, but no colon follows it there, so
// the line belongs to "Seat 3". In the second line the longer name must win, or "calls: folds"
// would be left as the action. The longer name is seated last, so trying names in seat order would
// not be enough.
TEST(GgpokerPlayLines, LongerNamesFirstThenShorterOnes) {
    hands::Hand hand = gg_cash_hand();
    hand.seats.push_back({5, "Seat 3", 500, false});
    hand.seats.push_back({6, "Seat 3: calls", 500, false});
    ASSERT_TRUE(hands::ggpoker::parse_play_line(hand, Street::flop, "Seat 3: calls $1"));
    ASSERT_TRUE(hands::ggpoker::parse_play_line(hand, Street::flop, "Seat 3: calls: folds"));
    ASSERT_EQ(hand.actions.size(), 2u);
    EXPECT_EQ(hand.actions[0], (Action{Street::flop, "Seat 3", ActionKind::call(100), false}));
    EXPECT_EQ(hand.actions[1], (Action{Street::flop, "Seat 3: calls", ActionKind::fold(), false}));
}

TEST(GgpokerPlayLines, CardsPotsAndReturns) {
    hands::Hand hand = gg_cash_hand();
    for (std::string_view line : {"Dealt to Hero [Ah Kd]", "Dealt to 5f3c", "5f3c2a: shows [Qs Qh] (a pair of Queens)",
                                  "5f3c collected $10.40 from pot", "Uncalled bet ($2) returned to 5f3c2a",
                                  "Cash Drop to Pot : total $0.50", "Cash Drop to Pot : total $1",
                                  "5f3c: Receives Cashout ($5.20)", "5f3c2a: mucks hand"})
        ASSERT_TRUE(hands::ggpoker::parse_play_line(hand, Street::river, line)) << line;
    // "Dealt to 5f3c" carries no cards and must be accepted without replacing the hero.
    EXPECT_EQ(hand.hero, (hands::HoleCards{"Hero", {*hands::Card::parse("Ah"), *hands::Card::parse("Kd")}}));
    EXPECT_EQ(hand.shown,
              (std::vector<hands::HoleCards>{{"5f3c2a", {*hands::Card::parse("Qs"), *hands::Card::parse("Qh")}}}));
    // The $5.20 cashout line is read but adds no payout here.
    EXPECT_EQ(hand.collected, (std::vector<hands::Payout>{{"5f3c", 1040}}));
    EXPECT_EQ(hand.uncalled, (std::vector<hands::Payout>{{"5f3c2a", 200}}));
    // Cash drops add up: 50 + 100 = 150 cents.
    EXPECT_EQ(hand.cashDrop, 150u);
    EXPECT_TRUE(hand.actions.empty());
}

}  // namespace
