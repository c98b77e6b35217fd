#include <gtest/gtest.h>

#include "hands/pokerstars/phrases.hpp"

namespace {

TEST(PhraseStrings, ListsTheSingleTextsThenTheTwoLists) {
    auto texts = hands::pokerstars::phrase_strings();
    ASSERT_EQ(texts.size(), 94u);
    EXPECT_EQ(texts.front(), "PokerStars ");
    EXPECT_EQ(texts[78], " and their own bounty increases by ");
    EXPECT_EQ(texts[79], " from pot");
    EXPECT_EQ(texts[83], " leaves the table");
    EXPECT_EQ(texts.back(), " will be allowed to play after the button");
    // Blanks at the ends belong to the texts.
    EXPECT_EQ(texts[36], "*** HOLE CARDS ***");  // entry 38, after the list of entry 34
    EXPECT_EQ(texts[37], "*** FLOP *** ");
}

}  // namespace
