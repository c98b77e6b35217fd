// Storing the texts of every site: each site's hands go through that site's
// reader, and each site's tournament summaries are told apart and stored
// under their own site.
#include <gtest/gtest.h>

#include "db/hands/store.hpp"
#include "store_support.hpp"
#include "../hands/fixture_text.hpp"
#include "../hands/partypoker/fixtures.hpp"
#include "../hands/winamax_fixtures.hpp"

namespace {

class StoreSites : public store_test::StoreFixture {
protected:
    std::string ggpoker(const std::string& name) {
        return hands_test::read_text(std::filesystem::path(TARSK_SOURCE_DIR) / "tests" / "hands" / "ggpoker" /
                                     "fixtures" / name);
    }
    // Joins every row into one text, so that a single comparison checks the number of rows as well
    // as their values: two rows would read "winamax carl, winamax carl". group_concat gives null
    // for a table without rows, which coalesce turns into an empty text.
    std::string stored_rows(std::string_view table) {
        return db_test::value<std::string>(
            connection, fmt::format("SELECT coalesce(group_concat(site || ' ' || hero, ', '), '') FROM {}", table));
    }
};

// A summary of a freeroll the user won, as short as the reader allows.
const std::string winamax_summary = winamax_fixtures::lines({
    "Winamax Poker - Tournament summary : Freeroll (987654)",
    "Player : anna",
    "Buy-In : 0€",
    "Tournament started 2020/5/6 7:08:09 UTC",
    "You finished in 1st place",
});

TEST_F(StoreSites, WinamaxHandsAreReadByTheWinamaxReader) {
    auto stored = store(winamax_fixtures::cash_game, {"carl"}, std::nullopt, sites::SiteId::winamax);
    EXPECT_EQ(stored.added, 1u);
    EXPECT_TRUE(stored.refused.empty());
    EXPECT_EQ(stored_rows("hands"), "winamax carl");
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT count(*) FROM counters WHERE site = 'winamax'"), 3);
}

TEST_F(StoreSites, AWinamaxSummaryIsStoredUnderWinamaxWhateverTheSiteGiven) {
    auto stored = store(winamax_summary, {"anna"}, std::nullopt, sites::SiteId::pokerstars);
    EXPECT_EQ(stored.summaries, 1u);
    EXPECT_EQ(stored_rows("tournament_summaries"), "winamax anna");
    // The text holds no hand, yet storing its summary moves the version from db:0 to db:1.
    EXPECT_EQ(version(), "db:1");
}

TEST_F(StoreSites, GgpokerSummariesAndHandsNeedNoScreenName) {
    const std::string summary = ggpoker("summary.txt");
    const std::string hands = ggpoker("tournament.txt");
    // An empty fixture text stops the test here, before it could show up below as a count of zero
    // that looks like the reader's doing.
    ASSERT_FALSE(summary.empty());
    ASSERT_FALSE(hands.empty());

    EXPECT_EQ(store(summary, {}, std::nullopt, sites::SiteId::ggpoker).summaries, 1u);
    EXPECT_EQ(stored_rows("tournament_summaries"), "ggpoker Hero");

    auto stored = store(hands, {}, std::nullopt, sites::SiteId::ggpoker);
    EXPECT_EQ(stored.added, 1u);
    EXPECT_TRUE(stored.heroes.empty());
    EXPECT_EQ(stored_rows("hands"), "ggpoker Hero");
    // Nothing is kept about the other players.
    EXPECT_EQ(db_test::value<std::string>(connection, "SELECT group_concat(player) FROM counters"), "Hero");
}

TEST_F(StoreSites, AGgpokerTextThatIsNeitherSummaryNorHandsReadsAsNothing) {
    // The text is a Winamax hand. Unlike the Winamax summary above, which is recognised whatever
    // the site given, hands go to the reader of the site given, so nothing is found and nothing is
    // refused either.
    auto stored = store(winamax_fixtures::cash_game, {"carl"}, std::nullopt, sites::SiteId::ggpoker);
    // None of the counts can be negative, so a sum of zero means that each one is zero.
    EXPECT_EQ(stored.added + stored.not_own + stored.refused.size() + stored.summaries_skipped, 0u);
    EXPECT_EQ(version(), "db:0");
}

TEST_F(StoreSites, APartyPokerTournamentFileGivesItsGamesAndItsSummary) {
    auto stored = store(partypoker_fixtures::tournament_session(), {"hero"}, std::nullopt, sites::SiteId::partypoker);
    EXPECT_EQ(stored.added, 1u);
    EXPECT_EQ(stored.summaries, 1u);
    EXPECT_EQ(stored_rows("hands"), "partypoker hero");
    EXPECT_EQ(stored_rows("tournament_summaries"), "partypoker hero");
    // One call stored both, and the counter still went up by two from db:0: a game and a summary
    // of the same text do not share one step.
    EXPECT_EQ(version(), "db:2");
}

}  // namespace
