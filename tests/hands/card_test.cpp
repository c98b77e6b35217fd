/*
 * Checks that a card text is read only as one rank and one lowercase suit, and that the dealt-in
 * players follow from seats and actions together.
 */
#include <gtest/gtest.h>

#include "hands/hand.hpp"

namespace {

using hands::Card;

TEST(Card, ReadsExactlyRankThenSuit) {
    EXPECT_EQ(Card::parse("Ts"), (Card{U'T', U's'}));
    EXPECT_EQ(Card::parse("2c"), (Card{U'2', U'c'}));
    EXPECT_EQ(Card::parse("Ah")->text(), "Ah");
    for (std::string_view text : {"10s", "ts", "TS", "T", "", "Ahh", "1c", "ah", "AH", "\xC3\x80s", "A\xC3\x80"})
        EXPECT_EQ(Card::parse(text), std::nullopt) << text;
}

hands::Action action(std::string player, hands::ActionKind kind) {
    return hands::Action{hands::Street::preflop, std::move(player), kind, false};
}

TEST(Hand, DealtInFollowsSeatsAndNeedsAnAction) {
    hands::Hand hand;
    hand.seats = {{1, "anna", 100, false}, {2, "bob", 100, false}, {3, "carol", 100, true}, {4, "dave", 100, false}};
    hand.actions = {action("dave", hands::ActionKind::post_small_blind(1)),
                    action("bob", hands::ActionKind::post_big_blind(2)), action("dave", hands::ActionKind::fold())};
    // anna and carol have seats but no action, so both are left out. bob comes before dave by
    // seat, although dave acted first.
    EXPECT_EQ(hand.dealt_in(), (std::vector<std::string>{"bob", "dave"}));
}

}  // namespace
