// Catching up derived data: when it runs, what it writes and what it tells.
#include <chrono>

#include <fmt/chrono.h>

#include <gtest/gtest.h>

#include "db/columns/column_values.hpp"
#include "db/rebuild/rebuild.hpp"
#include "hand_texts.hpp"
#include "killed_child.hpp"
#include "store_support.hpp"

namespace {

using store_test::cash_hand;

class Rebuild : public store_test::StoreFixture {
protected:
    std::vector<std::pair<std::size_t, std::size_t>> calls;
    db::rebuild::Progress progress = [this](std::size_t done, std::size_t total) { calls.emplace_back(done, total); };

    bool catch_up() {
        auto done = db::rebuild::catch_up(connection, zone, progress);
        EXPECT_TRUE(done) << done.error().text();
        return done.value_or(false);
    }
    std::optional<std::int64_t> meta(std::string_view key) { return db::rebuild::meta(connection, key).value(); }
    void set_meta(std::string_view key, std::string_view value) {
        db_test::exec(connection, fmt::format("INSERT OR REPLACE INTO meta (key, value) VALUES ('{}', {})", key, value));
    }
};

TEST_F(Rebuild, AnOldOrMissingVersionMakesEverythingAgain) {
    store(cash_hand(1, "2024/01/01 20:00:00"));
    set_meta("derived", "12");
    set_meta("stats", "19");  // a newer build's counts as current
    set_meta("summaries", "11");
    db_test::LogCapture log;
    EXPECT_TRUE(catch_up());
    EXPECT_EQ(meta("derived"), 13);
    EXPECT_EQ(meta("stats"), 18);
    EXPECT_EQ(meta("summaries"), 11);
    EXPECT_EQ(db::rebuild::meta_text(connection, "zone").value(), "Europe/Paris");
    EXPECT_EQ(log.count("Everything derived made again from every hand kept"), 1u);
    EXPECT_FALSE(catch_up());
}

TEST_F(Rebuild, AnEmptyTableIsRebuiltWithoutProgress) {
    EXPECT_TRUE(catch_up());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(meta("derived"), 13);
    EXPECT_EQ(version(), "db:1");
}

TEST_F(Rebuild, ProgressAfterEachThousandHands) {
    std::string text;
    for (int i = 0; i < 2500; ++i)
        text += cash_hand(1000 + i, fmt::format("2024/01/01 {:02}:{:02}:{:02}", 10 + i / 3600, i / 60 % 60, i % 60));
    ASSERT_EQ(store(text).added, 2500u);
    auto stored = everything();
    EXPECT_TRUE(catch_up());
    EXPECT_EQ(calls, (std::vector<std::pair<std::size_t, std::size_t>>{{1000, 2500}, {2000, 2500}, {2500, 2500}}));
    EXPECT_EQ(store_test::differences(stored, everything()), "");
}

TEST_F(Rebuild, AHandThatNoLongerParsesKeepsItsRowAndCountsForNothing) {
    store(cash_hand(1, "2024/01/01 20:00:00") + cash_hand(2, "2024/01/01 20:10:00"));
    db_test::exec(connection, "UPDATE hands SET raw_text = 'nothing' WHERE id = 2");
    db_test::LogCapture log;
    ASSERT_TRUE(db::rebuild::rebuild(connection, zone, progress));
    EXPECT_EQ(log.count("A stored hand no longer parses"), 1u);
    EXPECT_EQ(calls, (std::vector<std::pair<std::size_t, std::size_t>>{{2, 2}}));
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT hands FROM counters WHERE player = 'carol'"), 1);
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT session_id IS NULL FROM hands WHERE id = 2"), 1);
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT count(*) FROM hand_players WHERE hand_id = 2"), 3);
}

// Whatever the derived columns, the hands' session ids and the players index
// held, a rebuild leaves the state that storing the hands gave; that only
// what changed is written is the rebuild's business, not the outcome's.
TEST_F(Rebuild, StaleColumnsSessionIdsAndPlayersIndexAreMadeRight) {
    const std::vector<std::string> spoilers = {
        "UPDATE hands SET day = 'spoiled', hero_net = hero_net + 1, summary = '{}', dealt_in = '[]'",
        "UPDATE hands SET session_id = NULL",
        "UPDATE hands SET session_id = 7",
        "UPDATE hands SET session_id = CASE WHEN session_id = (SELECT min(id) FROM sessions) "
        "THEN (SELECT max(id) FROM sessions) ELSE (SELECT min(id) FROM sessions) END",
        "UPDATE hands SET session_id = session_id + 100 WHERE id % 2 = 0",
        "DELETE FROM hand_players WHERE hand_id = 2",
        "INSERT INTO hand_players (player, dealt_at_ms, site, hand_id) "
        "VALUES ('ghost', 1, 'pokerstars', 1), (7, 2, 'pokerstars', 1), ('carol', 'x', 'pokerstars', 4)",
        "UPDATE hand_players SET dealt_at_ms = dealt_at_ms + 1 WHERE hand_id = 4",
    };
    store(cash_hand(1, "2024/01/01 20:00:00") + cash_hand(2, "2024/01/01 20:10:00") +
          store_test::tournament_hand(3, 900, "2024/01/01 20:20:00"));
    store(cash_hand(4, "2024/01/02 20:00:00") + cash_hand(5, "2024/01/02 20:40:00", "T", "anna", "EUR"));
    ASSERT_EQ(db_test::value<std::int64_t>(connection, "SELECT count(*) FROM sessions"), 4);
    const auto stored = everything();
    for (const std::string& spoiler : spoilers) {
        db_test::exec(connection, spoiler);
        ASSERT_TRUE(db::rebuild::rebuild(connection, zone, progress));
        EXPECT_EQ(store_test::differences(stored, everything()), "") << spoiler;
        EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT count(DISTINCT session_id) FROM hands"), 4)
            << spoiler;
        EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT count(*) FROM sessions"), 4) << spoiler;
    }
}

// With write-ahead logging, as the application keeps its file, the players
// index is compared with the rows wanted on a connection of its own while
// the writer writes: the rows it finds wrong or missing are still put right.
TEST_F(Rebuild, ThePlayersIndexIsMadeRightBesideTheWriter) {
    const std::vector<std::string> spoilers = {
        "",
        "DELETE FROM hand_players WHERE hand_id = 2",
        "INSERT INTO hand_players (player, dealt_at_ms, site, hand_id) "
        "VALUES ('ghost', 1, 'pokerstars', 1), (7, 2, 'pokerstars', 1), ('carol', 'x', 'pokerstars', 4), "
        "('zed', 9e18, 'pokerstars', 3)",
        "UPDATE hand_players SET dealt_at_ms = dealt_at_ms + 1 WHERE hand_id IN (1, 4)",
        "DELETE FROM hand_players",
    };
    ASSERT_EQ(db_test::value<std::string>(connection, "PRAGMA journal_mode = WAL"), "wal");
    store(cash_hand(1, "2024/01/01 20:00:00") + cash_hand(2, "2024/01/01 20:10:00") +
          store_test::tournament_hand(3, 900, "2024/01/01 20:20:00"));
    store(cash_hand(4, "2024/01/02 20:00:00") + cash_hand(5, "2024/01/02 20:40:00", "T", "anna", "EUR"));
    const auto stored = everything();
    for (const std::string& spoiler : spoilers) {
        if (!spoiler.empty())
            db_test::exec(connection, spoiler);
        ASSERT_TRUE(db::rebuild::rebuild(connection, zone, progress));
        EXPECT_EQ(store_test::differences(stored, everything()), "") << spoiler;
    }
}

// Each hand with another derived column spoiled: more different sets of
// changed columns than the rebuild keeps update texts for.
TEST_F(Rebuild, AnyDerivedColumnThatDiffersIsWrittenAgain) {
    std::string text;
    for (std::size_t i = 0; i < db::columns::derived_columns.size(); ++i)
        text += cash_hand(100 + i, fmt::format("2024/01/01 20:{:02}:00", i));
    ASSERT_EQ(store(text).added, db::columns::derived_columns.size());
    const auto stored = everything();
    for (std::size_t i = 0; i < db::columns::derived_columns.size(); ++i)
        db_test::exec(connection, fmt::format("UPDATE hands SET {} = 'x' WHERE id = {}", db::columns::derived_columns[i],
                                              100 + i));
    ASSERT_TRUE(db::rebuild::rebuild(connection, zone, progress));
    EXPECT_EQ(store_test::differences(stored, everything()), "");
}

// The pre-summed rows are written as the batches go, each once the stored
// times of the hands still to come say that none falls in its quarter
// hour, day or four weeks. Hands stored out of time order, over several
// batches and across a day and a four-week boundary, sum as storing them
// did, also when the stored times misjudge the hands to come: too late
// (rows written early get later hands added), unreadable or too early
// (rows wait for the end).
TEST_F(Rebuild, HandsOutOfTimeOrderSumAsStoringThemDid) {
    const std::vector<std::string> spoilers = {
        "",
        "UPDATE hands SET played_at_ms = played_at_ms + 30 * 86400000",
        "UPDATE hands SET played_at_ms = 'x' WHERE id % 7 = 0",
        "UPDATE hands SET played_at_ms = 0",
    };
    const std::vector<std::string> summed_tables = {"hero_chart_by_quarter", "hero_builder_by_day",
                                                    "hero_builder_by_four_weeks", "hero_habits_by_four_weeks"};
    constexpr int hands = 2500;
    constexpr int block = 500;
    for (const int first : {3, 0, 4, 1, 2}) {
        std::string text;
        for (int i = first * block; i < (first + 1) * block; ++i) {
            const int minutes = 7 + i * 15;  // every quarter hour from 2024-01-10, past 2024-01-18
            text += cash_hand(10'000 + i, fmt::format("2024/01/{:02} {:02}:{:02}:30", 10 + minutes / 1440,
                                                      minutes / 60 % 24, minutes % 60),
                              i % 3 == 0 ? "Kepler II" : "Vega");
        }
        ASSERT_EQ(store(text).added, static_cast<std::size_t>(block));
    }
    const auto stored = everything();
    const auto stored_sums = store_test::snapshot(connection, summed_tables);
    for (const std::string& spoiler : spoilers) {
        if (!spoiler.empty())
            db_test::exec(connection, spoiler);
        calls.clear();
        ASSERT_TRUE(db::rebuild::rebuild(connection, zone, progress));
        EXPECT_EQ(calls.size(), static_cast<std::size_t>((hands + 999) / 1000)) << spoiler;
        EXPECT_EQ(store_test::differences(stored, everything()), "") << spoiler;
        EXPECT_EQ(store_test::differences(stored_sums, store_test::snapshot(connection, summed_tables)), "") << spoiler;
    }
}

// A rebuild killed anywhere (as a crash or a power cut would stop it) has
// committed some batches and their pre-summed rows but not the version
// rows, so the next start makes everything again, and right.
TEST_F(Rebuild, AKilledRebuildIsMadeWholeAtTheNextStart) {
    ASSERT_EQ(db_test::value<std::string>(connection, "PRAGMA journal_mode = WAL"), "wal");
    std::string text;
    for (int i = 2499; i >= 0; --i)
        text += cash_hand(20'000 + i, fmt::format("2024/01/{:02} {:02}:{:02}:00", 1 + i / 96, i / 4 % 24, i % 4 * 15),
                          i % 2 == 0 ? "Kepler II" : "Vega");
    ASSERT_EQ(store(text).added, 2500u);
    const std::vector<std::string> summed_tables = {"hero_chart_by_quarter", "hero_builder_by_day",
                                                    "hero_habits_by_four_weeks"};
    const auto stored = everything();
    const auto stored_sums = store_test::snapshot(connection, summed_tables);
    const auto rebuild_apart = [&] {
        auto own = db::sqlite::Connection::open(folder / "hands.sqlite", db::sqlite::open_read_write);
        return own && db::rebuild::rebuild(*own, zone, nullptr).has_value();
    };
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(rebuild_apart());
    const auto whole = std::chrono::steady_clock::now() - started;
    for (const double share : {0.05, 0.25, 0.45, 0.65, 0.85}) {
        set_meta("derived", "12");
        const auto end = db_test::kill_child_after(
            rebuild_apart, std::chrono::duration_cast<std::chrono::microseconds>(whole * share));
        ASSERT_NE(end, db_test::ChildEnd::failed) << share;
        catch_up();
        EXPECT_EQ(meta("derived"), 13) << share;
        EXPECT_EQ(store_test::differences(stored, everything()), "") << share;
        EXPECT_EQ(store_test::differences(stored_sums, store_test::snapshot(connection, summed_tables)), "")
            << share;
    }
}

// In its last batches a large rebuild writes the counters carried so far,
// so that little is left for after the last one; players met again in the
// batches after are added to the rows written. Every player here is met
// twice, 7000 hands apart, in hands a quarter hour apart.
TEST_F(Rebuild, CountersWrittenInTheLastBatchesSumAsStoringDid) {
    using namespace std::chrono;
    std::string text;
    for (int i = 0; i < 14'000; ++i) {
        const sys_seconds at = sys_days{year{2024} / 1 / 1} + minutes{15 * i};
        text += cash_hand(40'000 + i, fmt::format("{:%Y/%m/%d %H:%M:%S}", at), "Kepler II", "anna", "USD",
                          fmt::format("v{}", i % 7000));
    }
    ASSERT_EQ(store(text).added, 14'000u);
    const auto stored = everything();
    set_meta("derived", "12");
    EXPECT_TRUE(catch_up());
    EXPECT_EQ(calls.size(), 14u);
    EXPECT_EQ(store_test::differences(stored, everything()), "");
}

// The rebuild changes two settings of the writer's connection while it runs
// (how deleted pages are cleared, how long the log grows before it is copied
// back): the connection has its own again afterwards, also after a rebuild
// that fails while batches are still being read ahead of the writer.
TEST_F(Rebuild, TheWritersSettingsComeBackHoweverItEnds) {
    ASSERT_EQ(db_test::value<std::string>(connection, "PRAGMA journal_mode = WAL"), "wal");
    std::string text;
    for (int i = 0; i < 2500; ++i)
        text += cash_hand(30'000 + i, fmt::format("2024/01/01 {:02}:{:02}:{:02}", 10 + i / 3600, i / 60 % 60, i % 60));
    ASSERT_EQ(store(text).added, 2500u);
    db_test::exec(connection, "PRAGMA secure_delete = ON; PRAGMA wal_autocheckpoint = 1234");
    struct Case {
        std::string_view name;
        std::string_view setup;
        bool succeeds;
    };
    const Case cases[] = {
        {"succeeds", "", true},
        {"fails in the second batch",
         "UPDATE hands SET hour = 99 WHERE id = 31500; "
         "CREATE TRIGGER refuse BEFORE UPDATE OF hour ON hands BEGIN SELECT RAISE(ABORT, 'refused'); END",
         false},
    };
    for (const Case& c : cases) {
        if (!c.setup.empty())
            db_test::exec(connection, c.setup);
        EXPECT_EQ(db::rebuild::rebuild(connection, zone, progress).has_value(), c.succeeds) << c.name;
        EXPECT_EQ(db_test::value<std::int64_t>(connection, "PRAGMA secure_delete"), 1) << c.name;
        EXPECT_EQ(db_test::value<std::int64_t>(connection, "PRAGMA wal_autocheckpoint"), 1234) << c.name;
        EXPECT_TRUE(connection.autocommit()) << c.name;
    }
}

TEST_F(Rebuild, AChangedZoneRecomputesOnlyTheLocalTimes) {
    store(cash_hand(1, "2024/01/01 20:00:00"));  // 01:00 UTC on the 2nd, 02:00 in Paris
    EXPECT_TRUE(catch_up());
    EXPECT_EQ(db_test::value<std::string>(connection, "SELECT day || ' ' || hour FROM hands"), "2024-01-02 2");
    const std::string counters = store_test::rows(connection, "counters")[0];

    zone = db::time::Zone::named("America/New_York");
    db_test::LogCapture log;
    EXPECT_TRUE(catch_up());
    EXPECT_EQ(db_test::value<std::string>(connection, "SELECT day || ' ' || hour FROM hands"), "2024-01-01 20");
    EXPECT_EQ(log.count("Every hand's day and hour computed again"), 1u);
    EXPECT_EQ(store_test::rows(connection, "counters")[0], counters);
    EXPECT_FALSE(catch_up());

    db_test::exec(connection, "DELETE FROM meta WHERE key = 'zone'");
    zone = db::time::Zone();
    EXPECT_FALSE(catch_up());  // without a stored zone nothing is done
}

}  // namespace
