// The user's pre-summed results stay equal to a sum taken afresh from the
// hands, whatever the store, the removals, the imports, the all-in EVs and
// the time zone did to the hands.
#include <functional>

#include <gtest/gtest.h>

#include "db/columns/column_values.hpp"
#include "db/hands/remove.hpp"
#include "db/hero/hand_sums.hpp"
#include "db/hero/results.hpp"
#include "db/queries/all_in_ev.hpp"
#include "db/rebuild/rebuild.hpp"
#include "hand_texts.hpp"
#include "store_support.hpp"

namespace {

using store_test::cash_hand;
using store_test::tournament_hand;

// Checks that the results tables, which are updated along with the hands, always match what a full
// sum over the hands would give. A test changes the store, copies the tables listed here, has
// refill_results write them anew from the hands and compares the two copies. The connection and
// time zone come from the fixture and are shared by all steps of a test. Further tests pin exact
// rows, the table layout and the sums made in memory. A results table not listed here is left out
// of the comparison.
const std::vector<std::string> results_tables = {"hero_results_by_quarter", "hero_results_by_day",
                                                 "hero_habits_by_quarter", "hero_habits_by_day",
                                                 "hero_chart_by_quarter", "hero_held_by_day",
                                                 "hero_held_by_four_weeks", "hero_builder_by_day",
                                                 "hero_builder_by_four_weeks", "hero_habits_by_four_weeks",
                                                 "hero_clock_by_day",       "hero_clock_by_four_weeks",
                                                 "hero_builder_by_month",   "hero_sessions_by_quarter",
                                                 "hero_spots_by_four_weeks", "hero_builder_by_local_day",
                                                 "hero_builder_by_hour",    "hero_builder_held_by_four_weeks",
                                                 "hero_builder_held_by_52_weeks"};

// The steps of a case are lambdas outside the class that get only a HeroResults&. The using lines
// and the _for_test accessors therefore make public what they need from the fixture.
class HeroResults : public store_test::StoreFixture {
public:
    using StoreFixture::add_import;
    using StoreFixture::store;
    db::sqlite::Connection& connection_for_test() { return connection; }
    const db::time::Zone& zone_for_test() const { return zone; }

    // The condition is SQL over the hands table, and the values fill ?1, ?2 and so on in order.
    // ASSERT_TRUE leaves only this helper, so after a failure the calling steps still go on, with
    // the test already marked failed.
    void remove(std::string_view condition, std::vector<db::hands::ConditionValue> values) {
        auto removed = db::hands::remove_hands(connection, condition, values, zone);
        ASSERT_TRUE(removed) << removed.error().text();
    }

    void remove_import(std::int64_t id) {
        auto removed = db::hands::remove_import(connection, id, zone);
        ASSERT_TRUE(removed) << removed.error().text();
    }

    // Keeps the EV of a single hand as a batch of one, naming the site along with the number.
    void keep_ev(std::uint64_t id, double ev) {
        const db::queries::AllInWorth worth[] = {{id, ev, sites::SiteId::pokerstars}};
        auto kept = db::queries::keep_all_in_ev(connection, worth);
        ASSERT_TRUE(kept) << kept.error().text();
    }

    // Passes the whole list in one call, so a case can put repeated, unknown or siteless hands
    // into the same batch.
    void keep_evs(const std::vector<db::queries::AllInWorth>& worth) {
        auto kept = db::queries::keep_all_in_ev(connection, worth);
        ASSERT_TRUE(kept) << kept.error().text();
    }

    std::map<std::string, std::vector<std::string>> results() {
        return store_test::snapshot(connection, results_tables);
    }

    // The tables as they stand, then as summed afresh from the hands.
    std::pair<std::map<std::string, std::vector<std::string>>, std::map<std::string, std::vector<std::string>>>
    kept_and_fresh() {
        auto kept = results();
        // This writes over the tables just copied, so the copy has to come first. Afterwards the
        // database holds the fresh sums, and a second comparison needs new changes in between to
        // mean anything.
        auto refilled = db::hero::refill_results(connection);
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed refill is
        // recorded here and the snapshots are still compared.
        EXPECT_TRUE(refilled) << refilled.error().text();
        return {kept, results()};
    }

    std::int64_t value(std::string_view sql) { return db_test::value<std::int64_t>(connection, sql); }

    // The first `most` real sample files stored; false when they are not there.
    bool store_real_files(std::size_t most = SIZE_MAX) {
        const auto files = store_test::real_texts();
        // The default of SIZE_MAX takes every file, and a limit above the number of files is
        // harmless because of the min.
        for (std::size_t i = 0; i < std::min(most, files.size()); ++i)
            store(files[i], {store_test::real_hero});
        return !files.empty();
    }
};

// Cash in two moneys and play money on either side of a UTC midnight and
// of quarter hours, tournament hands, and a hand of somebody else.
std::string written_hands() {
    // In January ET is five hours behind UTC, so hand 1 falls at 23:59:59 and hand 2 at 00:00:00
    // the next day. Hand 3, at 00:14:59, still shares the quarter hour of hand 2. Hand 8 is dealt
    // to bob with anna only as an opponent, so these eight texts count as seven hands in the sums.
    return cash_hand(1, "2024/01/01 18:59:59", "T1") + cash_hand(2, "2024/01/01 19:00:00", "T2") +
           cash_hand(3, "2024/01/01 19:14:59", "T1") + cash_hand(4, "2024/01/01 22:00:00", "T1", "anna", "EUR") +
           cash_hand(5, "2024/01/01 22:00:00", "T3", "anna", "") + tournament_hand(6, 77, "2024/01/01 23:00:00", "II") +
           tournament_hand(7, 77, "2024/01/02 09:00:00", "IX") +
           cash_hand(8, "2024/01/02 01:00:00", "T1", "bob", "USD", "anna");
}

// hands_left is the number of hands the sums must still count after the steps, not the number of
// rows in the hands table.
struct Case {
    std::string name;
    std::function<void(HeroResults&)> steps;
    std::int64_t hands_left;
};

// The parameter is an index into cases(), so the case itself is looked up only when the test runs.
class HeroResultsCases : public HeroResults, public testing::WithParamInterface<std::size_t> {};

// The list is a static inside the function, so it is built on the first call, whether that comes
// from the test registration below or from a test body.
const std::vector<Case>& cases() {
    static const std::vector<Case> list = {
        {"stored in one text", [](HeroResults& t) { t.store(written_hands()); }, 7},
        {"stored hand by hand",
         [](HeroResults& t) {
             // The minutes run 07, 14, 21, 28 and 35, so the second and fourth hand each fall into
             // a quarter hour that already has a row, and the others start a new one. Both adding
             // to a row and creating one are covered.
             for (std::uint64_t id = 1; id <= 5; ++id)
                 t.store(cash_hand(id, fmt::format("2024/01/01 20:{:02}:00", id * 7), "T1"));
         },
         5},
        {"stored twice", [](HeroResults& t) { t.store(written_hands()); t.store(written_hands()); }, 7},
        {"some removed",
         [](HeroResults& t) {
             t.store(written_hands());
             t.remove("id IN (?1, ?2)", {std::int64_t{2}, std::int64_t{6}});
         },
         5},
        {"the last hand of a quarter removed",
         [](HeroResults& t) {
             t.store(written_hands());
             // Hand 1 is alone in its quarter hour. A fresh sum has no row for that quarter, so a
             // row left behind with zero hands would show as a difference.
             t.remove("id = ?1", {std::int64_t{1}});
         },
         6},
        {"everything removed",
         [](HeroResults& t) {
             t.store(written_hands());
             t.remove("1 = 1", {});
         },
         0},
        {"an import removed and imported again",
         [](HeroResults& t) {
             // The imports are added before the hands that name them. Hands 3 and 4 then go with
             // import 2 and return under import 3, and must be counted once, which makes 4 in all.
             t.add_import(1);
             t.add_import(2);
             t.store(cash_hand(1, "2024/01/01 20:00:00") + cash_hand(2, "2024/01/01 20:01:00"), {"anna"}, 1);
             t.store(cash_hand(3, "2024/01/01 20:02:00") + cash_hand(4, "2024/01/01 20:03:00"), {"anna"}, 2);
             t.remove_import(2);
             t.add_import(3);
             t.store(cash_hand(3, "2024/01/01 20:02:00") + cash_hand(4, "2024/01/01 20:03:00"), {"anna"}, 3);
         },
         4},
        {"a hand that joins two sessions",
         [](HeroResults& t) {
             t.store(cash_hand(1, "2024/01/01 20:00:00"));
             t.store(cash_hand(2, "2024/01/01 20:50:00"));
             // The first two hands lie 50 minutes apart. This one falls in the middle, 25 minutes
             // from each, and leaves a single session, so sums kept by session have to be merged.
             t.store(cash_hand(3, "2024/01/01 20:25:00"));
             ASSERT_EQ(t.value("SELECT count(*) FROM sessions"), 1);
         },
         3},
        {"the hand that joined two sessions removed",
         [](HeroResults& t) {
             t.store(cash_hand(1, "2024/01/01 20:00:00") + cash_hand(2, "2024/01/01 20:50:00") +
                     cash_hand(3, "2024/01/01 20:25:00"));
             // Taking out the middle hand opens the 50-minute gap again, and the one session must
             // split into two.
             t.remove("id = ?1", {std::int64_t{3}});
             ASSERT_EQ(t.value("SELECT count(*) FROM sessions"), 2);
         },
         2},
        {"all-in EVs kept in one batch",
         [](HeroResults& t) {
             t.store(written_hands());
             // The written hands contain no all-in, so it is set directly in the table. That goes
             // past the code that maintains the sums, which is why they are refilled before any EV
             // is kept.
             db_test::exec(t.connection_for_test(), "UPDATE hands SET hero_all_in = 1 WHERE id IN (1, 2, 3, 6)");
             ASSERT_TRUE(db::hero::refill_results(t.connection_for_test()));
             // By site and without; the same hand twice (the later EV stays);
             // a hand without an all-in and a number of no hand change nothing.
             t.keep_evs({{1, 5.5, sites::SiteId::pokerstars},
                         {2, -3.25, std::nullopt},
                         {3, 1.0, sites::SiteId::pokerstars},
                         {3, 7.0, sites::SiteId::pokerstars},
                         {4, 9.0, std::nullopt},
                         {99, 1.0, std::nullopt}});
             // Hands 1, 2 and 3 get an EV. Hand 4 was not marked all-in and 99 does not exist, so
             // neither adds to the count.
             EXPECT_EQ(t.value("SELECT count(*) FROM hands WHERE hero_all_in_ev IS NOT NULL"), 3);
             EXPECT_EQ(t.value("SELECT hero_all_in_ev = 7.0 FROM hands WHERE id = 3"), 1);
             // Hand 6 is marked all-in but is not in the batch, so it alone is still pending.
             EXPECT_EQ(t.value("SELECT sum(pending) FROM hero_results_by_day"), 1);
         },
         7},
        {"a site removed", [](HeroResults& t) {
             t.store(written_hands());
             auto removed = db::hands::remove_site(t.connection_for_test(), sites::SiteId::pokerstars, t.zone_for_test());
             ASSERT_TRUE(removed);
         },
         0},
    };
    return list;
}

TEST_P(HeroResultsCases, EqualASumTakenAfresh) {
    const Case& c = cases()[GetParam()];
    c.steps(*this);
    // Comparing kept with fresh would also pass if both were wrong in the same way, so the count
    // is first checked against a known number. The coalesce is needed where everything was
    // removed, since sum over no rows is NULL.
    EXPECT_EQ(value("SELECT coalesce(sum(hands), 0) FROM hero_results_by_day"), c.hands_left);
    EXPECT_EQ(value("SELECT coalesce(sum(hands), 0) FROM hero_results_by_quarter"), c.hands_left);
    const auto [kept, fresh] = kept_and_fresh();
    EXPECT_EQ(store_test::differences(kept, fresh), "");
}

INSTANTIATE_TEST_SUITE_P(Steps, HeroResultsCases, testing::Range<std::size_t>(0, cases().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             // Test names may hold only letters, digits and underscores, and each
                             // must be unique. "all-in EVs kept in one batch" becomes
                             // "all_in_EVs_kept_in_one_batch".
                             std::string name = cases()[info.param].name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// Describes each column as name, type, not-null flag and primary key position, in column order, so
// a moved column counts as a difference too. The word notnull is quoted because SQLite reads it as
// an operator otherwise. A table that does not exist gives an empty list.
std::vector<std::string> table_shape(db::sqlite::Connection& connection, const std::string& table) {
    std::vector<std::string> shape;
    auto rows = connection.prepare("SELECT name || ' ' || type || ' ' || \"notnull\" || ' ' || pk FROM pragma_table_info(?1)");
    EXPECT_TRUE(rows);
    EXPECT_TRUE(rows->bind(table));
    while (rows->step().value_or(false))
        shape.push_back(rows->get<std::string>(0).value_or("?"));
    return shape;
}

// The migration keeps its own copy of the tables; the writer's must match.
TEST_F(HeroResults, TheMigratedTablesAreTheOnesTheWriterFills) {
    // A second, empty database gets only the writer's table definitions, while the fixture's
    // connection has the migrated ones.
    db::sqlite::Connection fresh = db_test::open_plain(folder / "fresh.sqlite");
    db_test::exec(fresh, db::hero::results_tables_sql());
    for (const std::string& table : results_tables) {
        // Two missing tables would both have an empty shape and compare as equal, so presence is
        // checked first.
        EXPECT_FALSE(table_shape(connection, table).empty()) << table;
        EXPECT_EQ(table_shape(connection, table), table_shape(fresh, table)) << table;
    }
}

// Hands filed under their quarter, UTC day and local day: 18:59:59 ET is
// 23:59:59 UTC on 1 January, already 2 January in Paris; 19:00 ET is UTC
// midnight. Each hand nets 7 cents (3.5 big blinds) after seeing a flop.
TEST_F(HeroResults, FilesHandsByQuarterUtcDayAndLocalDay) {
    store(cash_hand(1, "2024/01/01 18:59:59") + cash_hand(2, "2024/01/01 19:00:00") +
          cash_hand(3, "2024/01/01 19:14:59") + cash_hand(4, "2024/01/01 22:00:00", "T", "anna", ""));
    // Day 19723 is 1 January 2024 counted from 1970. Hands 2 and 3 share the last row: 2 hands, 14
    // cents and 7 big blinds. Each puts in 6 cents before the flop, gets the 8-cent bet back and
    // collects 13, a net of 7. The play money hand of the same day keeps a row of its own.
    EXPECT_EQ(store_test::rows(connection, "hero_results_by_day"),
              (std::vector<std::string>{
                  "19723|'2024-01-02'|'pokerstars'|'cash'|'usd'|6|'btn'|1|2|1|7|3.500000|3.500000|1|0|0|1|0",
                  "19724|'2024-01-02'|'pokerstars'|'cash'|'play'|6|'btn'|1|2|1|7|3.500000|3.500000|1|0|0|1|0",
                  "19724|'2024-01-02'|'pokerstars'|'cash'|'usd'|6|'btn'|1|2|2|14|7.000000|7.000000|2|0|0|2|0",
              }));
    // A day has 96 quarter hours, so this is the first quarter of 2 January UTC, from 00:00:00 up
    // to 00:14:59, and it holds hands 2 and 3.
    EXPECT_EQ(value("SELECT hands FROM hero_results_by_quarter WHERE quarter = 19724 * 96 AND money = 'usd'"), 2);
    EXPECT_EQ(value("SELECT count(*) FROM hero_results_by_quarter"), 3);
}

TEST_F(HeroResults, KeepingAnEvMovesTheHandFromPendingToItsEv) {
    if (!store_real_files())
        GTEST_SKIP() << "the real sample files are not there";
    auto pending = db::queries::all_ins_pending(connection, 3);
    ASSERT_TRUE(pending) << pending.error().text();
    // Without a pending all-in the loop would do nothing and the test would pass without proving
    // anything.
    ASSERT_FALSE(pending->empty());
    // Read before the loop, because each kept EV lowers this sum by one.
    const std::int64_t waiting = value("SELECT sum(pending) FROM hero_results_by_day");
    for (const auto& hand : *pending)
        keep_ev(hand.id, 123.5);
    EXPECT_EQ(value("SELECT sum(pending) FROM hero_results_by_day"),
              waiting - static_cast<std::int64_t>(pending->size()));
    const auto [kept, fresh] = kept_and_fresh();
    EXPECT_EQ(store_test::differences(kept, fresh), "");
}

// The store and the rebuild sum the hands they hold in memory; kept EVs,
// several sessions and tournaments must come out as the SQL sums them.
TEST_F(HeroResults, RealFilesStoredAndRebuiltWithEvsSumAsTheHandsDo) {
    if (!store_real_files(8))
        GTEST_SKIP() << "the real sample files are not there";
    // Not const, because the same pair is assigned again through std::tie after the rebuild.
    auto [kept, fresh] = kept_and_fresh();
    EXPECT_EQ(store_test::differences(kept, fresh), "");

    auto pending = db::queries::all_ins_pending(connection, 5);
    ASSERT_TRUE(pending) << pending.error().text();
    for (const auto& hand : *pending)
        keep_ev(hand.id, -41.25);
    auto rebuilt = db::rebuild::rebuild(connection, zone, nullptr);
    ASSERT_TRUE(rebuilt) << rebuilt.error().text();
    std::tie(kept, fresh) = kept_and_fresh();
    // Makes sure there are habit rows at all, since two empty tables would compare as equal.
    EXPECT_GT(value("SELECT count(*) FROM hero_habits_by_quarter"), 0);
    EXPECT_EQ(store_test::differences(kept, fresh), "");
}

// The store and the rebuild file each hand by its spot and stack depth in
// memory; a stack at a bucket's bound, just under one, none, and hands
// without a spot must land where the SQL files them.
TEST_F(HeroResults, SpotsAndStackDepthsSummedInMemoryAsTheSqlFilesThem) {
    store(written_hands());
    const std::vector<std::string> stacks = {"10.0", "9.999", "20.0", "40.0", "NULL", "0.0", "39.5"};
    const std::vector<std::string> spots = {"'open'", "NULL", "'stealCall'"};
    {
        auto rowids = connection.prepare("SELECT rowid FROM hands ORDER BY rowid");
        ASSERT_TRUE(rowids);
        // The row ids are gathered before the first UPDATE, so the table is not changed while it
        // is still being read.
        std::vector<std::int64_t> ids;
        while (rowids->step().value_or(false))
            ids.push_back(rowids->get<std::int64_t>(0).value_or(0));
        // With at least as many rows as stacks, every stack value is used at least once.
        ASSERT_GE(ids.size(), stacks.size());
        // The lists have 7 and 3 entries and repeat at different points, so stacks and spots mix:
        // row 0 gets 10.0 with 'open', row 3 gets 40.0 with 'open'. The entries are pasted in as
        // SQL, which is why the spots bring their own quotes and NULL has none.
        for (std::size_t i = 0; i < ids.size(); ++i)
            db_test::exec(connection, fmt::format("UPDATE hands SET hero_stack_bb = {}, hero_spot = {} WHERE rowid = {}",
                                                  stacks[i % stacks.size()], spots[i % spots.size()], ids[i]));
    }
    db::hero::HandSums sums{db::hero::Tables::all};
    auto rows = connection.prepare(fmt::format(
        "SELECT site, small_blind, big_blind, hero_all_in_ev, session_id, {} FROM hands",
        fmt::join(db::columns::derived_columns, ", ")));
    ASSERT_TRUE(rows);
    while (rows->step().value_or(false)) {
        const std::string site = rows->get<std::string>(0).value_or("");
        std::vector<db::sqlite::Value> derived;
        // Five named columns come first in the SELECT, so the derived ones start at index 5 and
        // keep the order of derived_columns. A column added in front needs this offset changed.
        for (std::size_t i = 0; i < db::columns::derived_columns.size(); ++i)
            derived.push_back(rows->value(5 + static_cast<int>(i)));
        // A NULL EV or session is passed on as absent, while NULL blinds become 0.
        sums.add(db::hero::HandFacts{site, derived, rows->get<std::int64_t>(1).value_or(0),
                                     rows->get<std::int64_t>(2).value_or(0),
                                     rows->get<std::optional<double>>(3).value_or(std::nullopt),
                                     rows->get<std::optional<std::int64_t>>(4).value_or(std::nullopt)});
    }
    // The tables still hold what store summed before the UPDATEs. Clearing them makes sure that
    // the comparison sees only what the in-memory sums write.
    ASSERT_TRUE(db::hero::clear_results(connection, db::hero::Tables::all));
    ASSERT_TRUE(sums.write(connection));
    const auto [kept, fresh] = kept_and_fresh();
    EXPECT_EQ(store_test::differences(kept, fresh), "");
    // Seven different stacks come down to five depths. COUNT(DISTINCT) skips NULL, so a depth
    // stored as NULL would not be among the five.
    EXPECT_EQ(value("SELECT count(DISTINCT stack_depth) FROM hero_spots_by_four_weeks"), 5);
    // Hands whose spot is NULL are filed under an empty string and not dropped.
    EXPECT_GT(value("SELECT count(*) FROM hero_spots_by_four_weeks WHERE spot = ''"), 0);
}

TEST_F(HeroResults, ARebuildAndANewZoneSumAfresh) {
    store(written_hands());
    auto rebuilt = db::rebuild::rebuild(connection, zone, nullptr);
    ASSERT_TRUE(rebuilt) << rebuilt.error().text();
    auto [kept, fresh] = kept_and_fresh();
    EXPECT_EQ(store_test::differences(kept, fresh), "");

    // In Tokyo 18:59:59 ET on 1 January is already the 2nd.
    auto moved = db::rebuild::catch_up(connection, db::time::Zone::named("Asia/Tokyo"), nullptr);
    ASSERT_TRUE(moved) << moved.error().text();
    EXPECT_EQ(value("SELECT count(*) FROM hero_results_by_quarter WHERE day = '2024-01-01'"), 0);
    std::tie(kept, fresh) = kept_and_fresh();
    EXPECT_EQ(store_test::differences(kept, fresh), "");
}

}  // namespace
