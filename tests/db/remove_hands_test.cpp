// Removing hands: what goes, what is given back, and what happens to a hand
// whose text no longer parses.
#include <gtest/gtest.h>

#include "db/hands/remove.hpp"
#include "db/rebuild/rebuild.hpp"
#include "hand_texts.hpp"
#include "store_support.hpp"

namespace {

using store_test::cash_hand;

// The tests store small made-up hands, remove some by an SQL condition, an import, a screen name
// or a site, and then read the tables to see what went and what was given back. Removal has to
// undo what storing added: counters, last seen times, sessions and summaries. When a hand's own
// counts cannot be worked out any more, the work passes to the catch-up, which one test runs after
// the removal. The fixture's helper turns an error into a failed expectation and a count of 0.
class RemoveHands : public store_test::StoreFixture {
protected:
    std::size_t remove(std::string_view condition, std::vector<db::hands::ConditionValue> values) {
        auto removed = db::hands::remove_hands(connection, condition, values, zone);
        EXPECT_TRUE(removed) << removed.error().text();
        return removed.value_or(0);
    }
    std::string seen(std::string_view player) {
        return db_test::value<std::string>(connection,
                                           fmt::format("SELECT played_at || ' ' || zone FROM players_seen "
                                                       "WHERE player = '{}'", player));
    }
    std::int64_t rows_of(std::string_view sql) { return db_test::value<std::int64_t>(connection, sql); }
};

TEST_F(RemoveHands, NothingSelectedChangesNothing) {
    store(cash_hand(1, "2024/01/01 20:00:00"));
    // The tables and the version are compared separately, because a removal that selects nothing
    // must leave the version alone too.
    auto before = everything();
    const std::string counter = version();
    EXPECT_EQ(remove("id = ?1", {std::int64_t{99}}), 0u);
    EXPECT_EQ(store_test::differences(before, everything()), "");
    EXPECT_EQ(version(), counter);
}

TEST_F(RemoveHands, AWrongNumberOfValuesIsAnErrorAndChangesNothing) {
    store(cash_hand(1, "2024/01/01 20:00:00"));
    // The condition has two parameters and gets one value. Autocommit is checked afterwards
    // because an error that left a transaction open would spoil the connection's next work.
    auto removed = db::hands::remove_hands(connection, "id = ?1 AND site = ?2", {std::int64_t{1}}, zone);
    EXPECT_FALSE(removed);
    EXPECT_EQ(rows_of("SELECT count(*) FROM hands"), 1);
    EXPECT_TRUE(connection.autocommit());
}

TEST_F(RemoveHands, LastSeenFallsBackToTheNewestRemainingHand) {
    // Dave sits in hand 2 in carol's place, so she has only hands 1 and 3. Removing hand 3 must
    // take her back past 21:00 to 20:00.
    store(cash_hand(1, "2024/01/01 20:00:00") + cash_hand(2, "2024/01/01 21:00:00", "T", "anna", "USD", "dave") +
          cash_hand(3, "2024/01/01 22:00:00"));
    ASSERT_EQ(seen("carol"), "2024-01-01T22:00:00 ET");
    remove("id = ?1", {std::int64_t{3}});
    EXPECT_EQ(seen("carol"), "2024-01-01T20:00:00 ET");
    EXPECT_EQ(seen("dave"), "2024-01-01T21:00:00 ET");  // not his hand: untouched
    // This was dave's only hand: his rows have to go, not stay behind with a count of zero.
    remove("id = ?1", {std::int64_t{2}});
    EXPECT_EQ(rows_of("SELECT count(*) FROM players_seen WHERE player = 'dave'"), 0);
    EXPECT_EQ(rows_of("SELECT count(*) FROM counters WHERE player = 'dave'"), 0);
}

// Texts printed in different zones do not sort by time: the newest remaining
// hand is the latest moment.
TEST_F(RemoveHands, TheNewestRemainingHandIsTheLatestMoment) {
    std::string paris = cash_hand(4, "2024/01/02 03:30:00");  // 09:30 UTC when read as CET
    paris.replace(paris.find(" ET\n"), 4, " CET\n");
    ASSERT_EQ(store(cash_hand(1, "2024/01/02 01:00:00") + paris + cash_hand(5, "2024/01/02 09:00:00")).added, 3u);
    // Hand 5 is the latest of the three, so removing it forces a choice between hands 1 and 4.
    // Compared as text, 03:30 would win over 01:00.
    remove("id = ?1", {std::int64_t{5}});
    // 01:00 ET is 06:00 UTC, later than 03:30 CET (02:30 UTC).
    EXPECT_EQ(seen("carol"), "2024-01-02T01:00:00 ET");
}

TEST_F(RemoveHands, AHandThatNoLongerParsesIsRemovedAndTheCountersAreMadeAgain) {
    store(cash_hand(1, "2024/01/01 20:00:00") + cash_hand(2, "2024/01/01 20:10:00"));
    ASSERT_TRUE(db::rebuild::rebuild(connection, zone, nullptr));  // versions written
    // The text is spoiled only after the rebuild, so the counters still include this hand when it
    // is removed.
    db_test::exec(connection, "UPDATE hands SET raw_text = 'PokerStars Hand #2: nothing more' WHERE id = 2");

    db_test::LogCapture log;
    EXPECT_EQ(remove("id = ?1", {std::int64_t{2}}), 1u);
    EXPECT_EQ(log.count("A stored hand no longer parses"), 1u);
    EXPECT_EQ(rows_of("SELECT count(*) FROM hands"), 1);
    // Its counts could not be taken off: the counters are marked for a recount.
    EXPECT_EQ(rows_of("SELECT hands FROM counters WHERE player = 'carol'"), 2);
    // The rebuild above wrote this row and the removal deleted it. Its absence is what makes the
    // catch-up below count again, taking carol from 2 to 1.
    EXPECT_EQ(rows_of("SELECT count(*) FROM meta WHERE key = 'stats'"), 0);

    auto caught_up = db::rebuild::catch_up(connection, zone, nullptr);
    ASSERT_TRUE(caught_up);
    EXPECT_TRUE(*caught_up);
    EXPECT_EQ(rows_of("SELECT hands FROM counters WHERE player = 'carol'"), 1);
    EXPECT_EQ(rows_of("SELECT sum(hands) FROM hero_totals"), 1);
}

TEST_F(RemoveHands, AnImportTakesItsFilesReadAlong) {
    add_import(1);
    store(cash_hand(1, "2023/11/14 17:13:20"), {"anna"}, 1);  // 22:13:20 UTC: 1,700,000,000 s
    const std::int64_t first = rows_of("SELECT played_at_ms FROM hands");
    // The cutoff is one day before the import's first hand, in whole seconds: 1,700,000,000 -
    // 86,400 = 1,699,913,600. File /a lies within that second and goes; /b, one second earlier,
    // stays. The times of /c and /d have no whole seconds to compare, and those files go as well.
    const std::int64_t cutoff = first / 1000 - 86'400;
    db_test::exec(connection, fmt::format("INSERT INTO files_read (path, size, mtime, heroes, parser) VALUES "
                                          "('/a', 1, '{}.999999999', '[]', 13), ('/b', 1, '{}.000000000', '[]', 13), "
                                          "('/c', 1, '.5', '[]', 13), ('/d', 1, '', '[]', 13)",
                                          cutoff, cutoff - 1));
    auto removed = db::hands::remove_import(connection, 1, zone);
    ASSERT_TRUE(removed) << removed.error().text();
    EXPECT_EQ(*removed, 1u);
    EXPECT_EQ(rows_of("SELECT count(*) FROM imports"), 0);
    EXPECT_EQ(db_test::value<std::string>(connection, "SELECT group_concat(path) FROM files_read"), "/b");
}

TEST_F(RemoveHands, ASiteOrAScreenNameTakesItsSummariesAlong) {
    store(cash_hand(1, "2024/01/01 20:00:00") + cash_hand(2, "2024/01/01 20:10:00", "T", "bob", "USD"),
          {"anna", "bob"});
    // Zed has a summary but no hands, so removing him returns 0, as only hands are counted, and
    // still has to change the version.
    db_test::exec(connection, "INSERT INTO tournament_summaries (site, tournament_id, hero, game, buy_in) VALUES "
                              "('pokerstars', 1, 'zed', 'g', '$1')");
    const std::string counter = version();
    auto removed = db::hands::remove_hands_of(connection, "zed", sites::SiteId::pokerstars, zone);
    ASSERT_TRUE(removed);
    EXPECT_EQ(*removed, 0u);
    EXPECT_NE(version(), counter);  // the summary went
    // One call takes the hands of both heroes, anna's and bob's.
    auto site = db::hands::remove_site(connection, sites::SiteId::pokerstars, zone);
    ASSERT_TRUE(site);
    EXPECT_EQ(*site, 2u);
    for (const std::string& table : store_test::derived_tables)
        EXPECT_EQ(store_test::rows(connection, table), std::vector<std::string>{}) << table;
    EXPECT_EQ(rows_of("SELECT count(*) FROM sessions"), 0);
}

}  // namespace
