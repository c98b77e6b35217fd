// The hand-written texts of the store's tests read as the hands they mean.
#include <gtest/gtest.h>

#include "hand_texts.hpp"
#include "hands/pokerstars/hand_text.hpp"

namespace {

// Sends the generated cash texts, one per money, and a tournament text through the PokerStars
// parser, so the other store tests can rely on their templates.
TEST(HandTexts, ReadAsHands) {
    for (const std::string money : {"USD", "EUR", ""}) {
        auto hand = hands::pokerstars::parse_hand(store_test::cash_hand(7, "2024/01/01 21:04:05", "T", "anna", money));
        ASSERT_TRUE(hand) << money << ": " << hand.error().reason << " at " << hand.error().text;
        EXPECT_EQ(hand->id, 7u);
        EXPECT_EQ(hand->hero->player, "anna");
        // Play money, passed as an empty string, must parse to no currency at all.
        EXPECT_EQ(hand->currency.has_value(), !money.empty());
    }
    auto tournament = hands::pokerstars::parse_hand(store_test::tournament_hand(8, 99, "2024/01/01 21:04:05", "V"));
    ASSERT_TRUE(tournament) << tournament.error().reason << " at " << tournament.error().text;
    EXPECT_EQ(tournament->tournament->id, 99u);
    // Level V in the text reads as 5.
    EXPECT_EQ(tournament->tournament->level, 5u);
}

}  // namespace
