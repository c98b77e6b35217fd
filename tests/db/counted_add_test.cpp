// What one hand adds to a counter batch, the same whether the hand's
// positions are worked out by the batch or handed to it by the store.
#include <gtest/gtest.h>

#include "db/columns/hand_row.hpp"
#include "db/hero/counted.hpp"
#include "hand_texts.hpp"
#include "hands/library/positions.hpp"
#include "hands/pokerstars/hand_text.hpp"

namespace {

using store_test::cash_hand;
using store_test::tournament_hand;

// The text goes through the PokerStars parser whatever site is asked for, and the site is stamped
// on afterwards. Two calls with the same text and different sites therefore give hands that differ
// in nothing but the site, so a difference in what is counted can only come from it.
hands::Hand parsed(const std::string& text, sites::SiteId site = sites::SiteId::pokerstars) {
    auto hand = hands::pokerstars::parse_hand(text);
    EXPECT_TRUE(hand);
    hand->site = site;
    return *hand;
}

// The two ways a hand is added: the positions worked out by the batch, or
// once by the caller for the row and the batch alike.
enum class Positions { by_the_batch, handed_over };
constexpr Positions both_ways[] = {Positions::by_the_batch, Positions::handed_over};

// Both branches give the batch the same hand and a row made in the UTC zone, so a test can expect
// equal counters from either. With handed_over, one positions result feeds HandRow::of and add
// alike, and it has to belong to that same hand.
db::hero::Counted batch_of(const std::vector<hands::Hand>& hands, Positions way) {
    db::hero::Counted batch;
    const auto zone = db::time::Zone::named("UTC");
    for (const hands::Hand& hand : hands) {
        if (way == Positions::by_the_batch) {
            batch.add(hand, db::columns::HandRow::of(hand, zone));
            continue;
        }
        const auto positions = hands::library::positions(hand);
        batch.add(hand, db::columns::HandRow::of(hand, zone, positions), positions);
    }
    return batch;
}

TEST(CountedAdd, EveryPlayerOnPokerStarsOnlyTheUserOnPartyPokerAndGGPoker) {
    for (Positions way : both_ways) {
        SCOPED_TRACE(static_cast<int>(way));
        auto stars = batch_of({parsed(tournament_hand(1, 5, "2024/01/01 20:00:00"))}, way);
        EXPECT_EQ(stars.players.at({stats::GameFormat::tournament, 9}).size(), 3u);
        EXPECT_EQ(stars.seen.size(), 3u);
        EXPECT_EQ(stars.tournaments.size(), 3u);

        for (sites::SiteId site : {sites::SiteId::partypoker, sites::SiteId::ggpoker}) {
            auto own = batch_of({parsed(tournament_hand(1, 5, "2024/01/01 20:00:00"), site)}, way);
            const auto& players = own.players.at({stats::GameFormat::tournament, 9});
            ASSERT_EQ(players.size(), 1u);
            EXPECT_TRUE(players.contains("anna"));
            EXPECT_EQ(own.seen.size(), 1u);
            EXPECT_TRUE(own.seen.contains("anna"));
            EXPECT_EQ(own.tournaments.size(), 1u);
            EXPECT_EQ(own.totals.size(), 1u);

            // With no hero set, a hand from these two sites has nobody to count: the five maps
            // checked here stay empty instead of falling back to the other players at the table.
            hands::Hand watched = parsed(tournament_hand(2, 5, "2024/01/01 20:00:00"), site);
            watched.hero.reset();
            auto nothing = batch_of({watched}, way);
            EXPECT_TRUE(nothing.players.empty());
            EXPECT_TRUE(nothing.seen.empty());
            EXPECT_TRUE(nothing.tournaments.empty());
            EXPECT_TRUE(nothing.totals.empty());
            EXPECT_TRUE(nothing.hero_by_quarter.empty());
        }
    }
}

TEST(CountedAdd, FilesTheUsersCountersByMoneyPositionAndQuarter) {
    for (Positions way : both_ways) {
        SCOPED_TRACE(static_cast<int>(way));
        // 23:59:59 and 00:00:00 ET: two UTC days, two quarters, one all-time key.
        auto batch = batch_of({parsed(cash_hand(1, "2024/01/01 18:59:59", "T", "anna", "")),
                               parsed(cash_hand(2, "2024/01/01 19:00:00", "T", "anna", ""))},
                              way);
        ASSERT_EQ(batch.totals.size(), 1u);
        const auto& [key, totals] = *batch.totals.begin();
        EXPECT_EQ(key.money, "play");
        EXPECT_EQ(key.position, hands::library::Position::btn);
        EXPECT_EQ(totals.hands, 2);
        EXPECT_EQ(totals.net, 14);
        EXPECT_EQ(totals.flops, 2);
        EXPECT_EQ(totals.won_without_showdown, 2);
        EXPECT_EQ(batch.hero_by_quarter.size(), 2u);
        // A day has 24 * 4 = 96 quarters, numbered 0 to 95, so the remainder is the quarter within
        // the UTC day. 23:59:59 falls in 23 * 4 + 3 = 95, while the second hand's midnight would
        // give 0. The check expects begin() to be the earlier hand.
        EXPECT_EQ(batch.hero_by_quarter.begin()->first.second % 96, 95);
        // The key of a holding has no time in it, so the hands on either side of midnight add up
        // in one entry.
        EXPECT_EQ(batch.holdings.size(), 1u);
        EXPECT_EQ(batch.holdings.begin()->first.hero_cards, "AKo");
        EXPECT_EQ(batch.holdings.begin()->second.dealt, 2);
    }
}

}  // namespace
