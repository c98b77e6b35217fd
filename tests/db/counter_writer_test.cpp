// The counter writer on a real schema: column texts, signed upserts, empty
// rows deleted on the way down, last-seen times moving forward only.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "db/hero/counted.hpp"
#include "db/hero/counter_columns.hpp"
#include "db/hero/stats_table.hpp"
#include "store_support.hpp"

namespace {

using db::hero::Counted;
using db::hero::HeroKey;
using hands::library::Position;
using stats::GameFormat;

// Fills six maps of a batch with small figures whose sums are easy to follow. Ann has two cash
// hands and one tournament hand, which land in separate rows because the format is part of the
// key. Bob has a single hand, so taking the batch away again brings his row down to zero.
Counted sample_batch() {
    Counted batch;
    stats::PlayerCounters ann;
    ann.hands = 2;
    ann.vpip = {1, 2};
    // The two numbers of a stat are kept as they stand: a count of 3 beside a total of 0 is
    // accepted, and the count is read back below, doubled, as 6.
    ann.af = {3, 0};
    ann.foldToCbetOop = {1, 1};
    batch.players[{GameFormat::cash, 6}]["Ann"] = ann;
    batch.players[{GameFormat::cash, 6}]["Bob"].hands = 1;
    batch.players[{GameFormat::tournament, 9}]["Ann"].hands = 1;
    HeroKey key{GameFormat::cash, 6, "usd", Position::btn};
    // 95 is the last quarter of the first UTC day, 96 the first of the next.
    batch.hero_by_quarter[{key, 95}] = ann;
    batch.hero_by_quarter[{key, 96}] = ann;
    batch.totals[key] = {2, -150, -0.75, 1, 1, 0, 1};
    batch.holdings[{GameFormat::cash, Position::btn, "AKs"}] = {2, 0.1, 1};
    batch.tournaments[{"Ann", 77}] = 1;
    batch.see("Ann", {"2024-03-07 20:00:00", "UTC"}, 1709841600000);
    return batch;
}

TEST(CounterColumns, AreBuiltFromTheStatsTable) {
    EXPECT_EQ(db::hero::STATS.size(), 43u);
    EXPECT_EQ(db::hero::STATS[2].stem, "three_bet");
    EXPECT_EQ(db::hero::STATS[2].field, "threeBet");
    EXPECT_TRUE(db::hero::stat_columns().starts_with("hands, vpip_count, vpip_total, pfr_count"));
    EXPECT_TRUE(db::hero::stat_columns().ends_with("fold_to_cbet_oop_total"));
    EXPECT_TRUE(db::hero::stat_additions().starts_with(
        "hands = hands + excluded.hands, vpip_count = vpip_count + excluded.vpip_count"));
    EXPECT_TRUE(db::hero::summed_stat_columns().starts_with("coalesce(sum(hands), 0), coalesce(sum(vpip_count), 0)"));

    stats::PlayerCounters counters;
    counters.hands = 4;
    counters.pfrBb = {1, 3};
    auto values = db::hero::counters_values(counters, -1);
    // One value for hands, then a count and a total for each of the 43 stats: 1 + 2 * 43 = 87.
    // Stat i has its count at 1 + 2 * i and its total at 2 + 2 * i, so stat 33 is found at 67 and
    // 68. This is the same order as in stat_columns.
    EXPECT_EQ(values.size(), 87u);
    EXPECT_EQ(values[0], -4);
    EXPECT_EQ(values[1 + 2 * 33], -1);  // pfr_bb_count
    EXPECT_EQ(values[2 + 2 * 33], -3);
}

TEST(CounterWriter, StoringThenRemovingLeavesTheTablesAsTheyWere) {
    db_test::TempFolder folder;
    auto connection = store_test::migrated(folder);
    // Ann's 5 earlier hands keep her cash row above zero. The removal must therefore subtract from
    // a shared row (5 + 2 - 2) as well as delete rows that the batch alone created, such as Bob's
    // (1 - 1).
    Counted other;
    other.players[{GameFormat::cash, 6}]["Ann"].hands = 5;
    ASSERT_TRUE(other.write(connection, "pokerstars", 1));
    auto before = store_test::snapshot(connection);

    Counted batch = sample_batch();
    ASSERT_TRUE(batch.write(connection, "pokerstars", 1));
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT hands FROM counters WHERE player = 'Bob'"), 1);
    EXPECT_EQ(db_test::value<std::int64_t>(connection,
                                           "SELECT hands FROM counters WHERE player = 'Ann' AND format = 'cash'"),
              7);
    // Quarters 95 and 96 fall in days 95 / 96 = 0 and 96 / 96 = 1, which gives two day rows. The
    // all-time row is not split by day, so both add up there: 2 + 2 hands and an af_count of 3 +
    // 3.
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT count(*) FROM hero_counters_by_day"), 2);
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT hands FROM hero_counters"), 4);
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT af_count FROM hero_counters"), 6);

    ASSERT_TRUE(batch.write(connection, "pokerstars", -1));
    auto after = store_test::snapshot(connection);
    after.erase("players_seen");  // a removal leaves the last-seen times to the hand store
    before.erase("players_seen");
    EXPECT_EQ(after, before);
}

TEST(CounterWriter, AnEmptyBatchOnTheWayDownStillDeletesEmptyRows) {
    db_test::TempFolder folder;
    auto connection = store_test::migrated(folder);
    Counted zero;
    zero.players[{GameFormat::cash, 6}]["Ann"] = {};
    zero.tournaments[{"Ann", 1}] = 0;
    // A write with sign 1 stores rows of zeros and leaves them there. Clearing them belongs to
    // sign -1 and reaches just the rows of the site named: the winamax row goes, the pokerstars
    // row stays.
    ASSERT_TRUE(zero.write(connection, "winamax", 1));
    ASSERT_TRUE(zero.write(connection, "pokerstars", 1));
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT count(*) FROM counters"), 2);
    ASSERT_TRUE(Counted{}.write(connection, "winamax", -1));
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT count(*) FROM counters"), 1);
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT count(*) FROM player_tournaments"), 1);
    ASSERT_TRUE(Counted{}.write(connection, "pokerstars", 0));  // neither deletes nor sees
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT count(*) FROM counters"), 1);
}

TEST(CounterWriter, LastSeenMovesForwardByTheMomentNotTheText) {
    db_test::TempFolder folder;
    auto connection = store_test::migrated(folder);
    auto seen = [&] {
        return db_test::value<std::string>(
            connection, "SELECT played_at || ' ' || zone FROM players_seen WHERE player = 'Ann'");
    };
    Counted first;
    first.see("Ann", {"2024-03-07 20:00:00", "ET"}, 1709859600000);  // 01:00 UTC on the 8th
    ASSERT_TRUE(first.write(connection, "pokerstars", 1));

    // Later as printed text, earlier as a moment: 22:00 UTC on the 7th.
    Counted earlier;
    earlier.see("Ann", {"2024-03-07 23:00:00", "CET"}, 1709848800000);
    // The moments are compared when a batch meets the stored row. Comparing the texts would let
    // 23:00 CET replace 20:00 ET, though it came three hours before it.
    ASSERT_TRUE(earlier.write(connection, "pokerstars", 1));
    EXPECT_EQ(seen(), "2024-03-07 20:00:00 ET");

    // Earlier as text, later as a moment: 02:00 UTC on the 8th.
    Counted later;
    later.see("Ann", {"2024-03-07 21:00:00", "ET"}, 1709863200000);
    ASSERT_TRUE(later.write(connection, "pokerstars", 1));
    EXPECT_EQ(seen(), "2024-03-07 21:00:00 ET");
}

TEST(CounterWriter, TheBatchKeepsEachPlayersNewestSighting) {
    Counted batch;
    batch.see("Ann", {"2024-03-07 21:00:00", "UTC"}, 2000);
    batch.see("Ann", {"2024-03-07 20:00:00", "UTC"}, 1000);
    batch.see("Ann", {"2024-03-07 22:00:00", "UTC"}, 2000);  // the same moment keeps the first
    EXPECT_EQ(batch.seen.at("Ann").played_at.local, "2024-03-07 21:00:00");
}

TEST(CounterColumns, ASumOverNoRowsReadsAsZeros) {
    db_test::TempFolder folder;
    auto connection = store_test::migrated(folder);
    auto statement = connection.prepare(
        fmt::format("SELECT {} FROM counters WHERE player = ?1", db::hero::summed_stat_columns()));
    ASSERT_TRUE(statement);
    ASSERT_TRUE(statement->bind("Nobody"));
    // An aggregate without GROUP BY gives one row even when nothing matches, so step finds a row
    // here. Each sum is NULL in it, and the coalesce in summed_stat_columns turns that into the 0
    // that counters_from_row reads.
    ASSERT_TRUE(*statement->step());
    auto counters = db::hero::counters_from_row(*statement, 0);
    ASSERT_TRUE(counters);
    EXPECT_EQ(*counters, stats::PlayerCounters{});
}

}  // namespace
