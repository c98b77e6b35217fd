/*
 * Checks that a database file of an earlier schema version ends up with the same schema as a new
 * one, and that its rows are carried over, corrected or summed as each step demands. The tests
 * build an old file by running the first migrations by hand, fill it, close it, and let
 * db::open_and_migrate do the rest. Each file then passes through every later step too, so an
 * expected value may be the work of more than one migration. Most checks join rows into one string
 * with group_concat over a sorted subquery, so that a single comparison covers both values and
 * order.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "db/backups.hpp"
#include "db/database.hpp"
#include "db/migrations.hpp"
#include "db_test_support.hpp"

namespace {

using db_test::exec;
using db_test::LogCapture;
using db_test::TempFolder;
using db_test::value;

// Brings a fresh file to `version` by the migrations alone, as an older
// release of the application left it.
void migrate_to(db::sqlite::Connection& connection, std::uint32_t version) {
    // The script that leads to version n stands at index n - 1; version 1 is made from an empty
    // file by the first one.
    for (std::uint32_t n = 1; n <= version; ++n) {
        // The script and its version number are committed together, so the file's number tells
        // which scripts it has been through.
        exec(connection, "BEGIN");
        exec(connection, db::migrations()[n - 1]);
        exec(connection, fmt::format("PRAGMA user_version = {}", n));
        exec(connection, "COMMIT");
    }
}

// A value that suits a column by its name and type.
std::string sample_value(const std::string& table, const std::string& column, const std::string& type, int row) {
    // The first rule that fits wins, so rules by name must stand before those by type: source is
    // text, but "source-0" would not be a source. Each value is returned as an SQL literal, quotes
    // included, ready to be put into the INSERT.
    if (column == "source")
        return "'folder'";
    if (column == "format")
        return "'cash'";
    if (column == "summary")
        return "'{\"id\":1}'";
    // Hero is named twice on purpose: the step that lists the players of each hand must cope with
    // a repeated name.
    if (column == "dealt_in")
        return "'[\"Hero\",\"Villain\",\"Hero\"]'";
    // These columns hold JSON lists. max_seats is a list in sessions only; elsewhere it is a
    // number and falls through to the last rule.
    if (column == "heroes" || column == "tables" || column == "stakes" || column == "finishes" ||
        (table == "sessions" && column == "max_seats"))
        return "'[]'";
    // Refers to a row that exists: the first row put into imports gets id 1 by the last rule, and
    // label 1 is a preset.
    if (column == "import_id" || column == "label_id")
        return "1";
    // Gives 100 and 101, clear of the ids 1 to 7 that the presets hold.
    if (column == "id" && table == "label_colors")
        return std::to_string(100 + row);
    // The row number keeps the two rows apart where the column is part of a key: 'player-0' and
    // 'player-1'.
    if (type == "TEXT")
        return fmt::format("'{}-{}'", column, row);
    if (type == "REAL")
        return "1.5";
    // Other types get 1 in the first row and 2 in the second, which also serves as an id.
    return std::to_string(row + 1);
}

// Puts two rows in every table of the file, so that each later migration
// meets data, as it would in a user's file.
void seed_every_table(db::sqlite::Connection& connection) {
    // The names are gathered first, and the block ends the statement, so no read of the schema is
    // still open while rows are inserted.
    std::vector<std::string> tables;
    {
        // SQLite keeps tables of its own under names that begin with sqlite_, such as
        // sqlite_sequence; those are not to be filled by hand.
        auto statement = connection.prepare(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
        // A failed ASSERT leaves this helper only; the test that called it goes on.
        ASSERT_TRUE(statement);
        while (*statement->step())
            tables.push_back(*statement->get<std::string>(0));
    }
    // Rows that others refer to come first.
    std::stable_partition(tables.begin(), tables.end(),
                          [](const std::string& name) { return name == "imports" || name == "label_colors"; });
    // The partition was stable, so apart from the two tables moved to the front the order is still
    // by name.
    for (const auto& table : tables) {
        std::vector<std::pair<std::string, std::string>> columns;
        {
            // The columns are asked of the file itself, because they differ from version to
            // version and no fixed INSERT would fit them all.
            auto statement = connection.prepare(fmt::format("SELECT name, type FROM pragma_table_info('{}')", table));
            ASSERT_TRUE(statement);
            while (*statement->step())
                columns.emplace_back(*statement->get<std::string>(0), *statement->get<std::string>(1));
        }
        for (int row = 0; row < 2; ++row) {
            std::string names;
            std::string values;
            for (const auto& [name, type] : columns) {
                // The comma goes in front of each entry but the first, and both lists grow in
                // step, so the nth value belongs to the nth column.
                names += (names.empty() ? "" : ", ") + name;
                values += (values.empty() ? "" : ", ") + sample_value(table, name, type, row);
            }
            exec(connection, fmt::format("INSERT INTO {} ({}) VALUES ({})", table, names, values));
        }
    }
}

// The schema that a file gets when it is created today, against which migrated files are measured.
// The file has a name of its own, so it can share the folder with the old ones.
std::vector<std::string> new_file_schema(const TempFolder& folder) {
    auto path = folder / "new.sqlite";
    auto opened = db::open_and_migrate(path);
    // EXPECT rather than ASSERT, since an ASSERT returns without a value and can't stand in a
    // function that gives one back.
    EXPECT_TRUE(opened.has_value());
    return db_test::schema_of(*opened);
}

TEST(Migrations, NewFileHasTheWholeSchema) {
    TempFolder folder;
    auto opened = db::open_and_migrate(folder / "tarsk-hud.sqlite");
    ASSERT_TRUE(opened.has_value());
    auto& connection = *opened;

    // One script per version: migrate_to relies on this when it takes a version number as a count
    // of scripts.
    EXPECT_EQ(db::migrations().size(), db::schema_version);
    EXPECT_EQ(db_test::user_version(connection), db::schema_version);
    // The order is compared as well as the names, so a column added anywhere but at the end shows
    // up here.
    EXPECT_EQ(db_test::columns_of(connection, "hands"),
              (std::vector<std::string>{
                  "site",           "id",
                  "played_at",      "table_name",
                  "small_blind",    "big_blind",
                  "hero",           "raw_text",
                  "source",         "import_id",
                  "summary",        "played_at_ms",
                  "day",            "hour",
                  "weekday",        "format",
                  "currency",       "max_seats",
                  "players",        "dealt_in",
                  "hero_position",  "hero_net",
                  "hero_net_bb",    "saw_flop",
                  "showdown",       "hero_cards",
                  "tournament_id",  "session_id",
                  "hero_all_in",    "hero_all_in_ev",
                  "hero_preflop_raises", "hero_first_move",
                  "hero_vpip",      "hero_pfr",
                  "hero_spot",      "hero_stack_bb",
                  "hero_cbet",      "hero_flop_ip",
                  "hero_river_cbet", "hero_fold_to_xr",
                  "hero_aggressive", "hero_passive",
                  "hero_habit_could", "hero_habit_did",
                  "hero_collected", "hero_pfr_chance",
                  "hero_three_bet",
              }));
    // Each statistic takes two columns, _count and _total, and there are 43 of them, so 86 columns
    // in each table. The rest lead the row: 5 in counters, 6 in hero_counters, 7 in the tables by
    // day and by quarter.
    EXPECT_EQ(db_test::columns_of(connection, "counters").size(), 91u);
    EXPECT_EQ(db_test::columns_of(connection, "hero_counters").size(), 92u);
    EXPECT_EQ(db_test::columns_of(connection, "hero_counters_by_day").size(), 93u);
    EXPECT_EQ(db_test::columns_of(connection, "hero_counters_by_quarter").size(), 93u);

    // The statistic columns follow the keys and `hands` in stem order.
    auto counters = db_test::columns_of(connection, "counters");
    EXPECT_EQ(counters[5], "vpip_count");
    EXPECT_EQ(counters[6], "vpip_total");
    // Statistic n, counted from 0, has its count at 5 + 2n and its total right after it. So 17 is
    // found at index 39 and 34 at index 73; the last total is at 5 + 2 * 42 + 1 = 90.
    EXPECT_EQ(counters[5 + 2 * 17], "af_flop_count");
    EXPECT_EQ(counters[5 + 2 * 34], "steal_co_count");
    EXPECT_EQ(counters.back(), "fold_to_cbet_oop_total");
    auto by_day = db_test::columns_of(connection, "hero_counters_by_day");
    // Seven leading columns and 86 for the statistics make the 93 checked above.
    EXPECT_EQ(std::vector(by_day.begin(), by_day.begin() + 7),
              (std::vector<std::string>{"utc_day", "site", "format", "max_seats", "money", "position", "hands"}));

    // A new file has nothing derived from older rows, so no version marks are written.
    EXPECT_EQ(value<std::int64_t>(connection, "SELECT count(*) FROM meta"), 0);
    // group_concat takes rows in the order it meets them, so the sorting is done in the subquery.
    EXPECT_EQ(value<std::string>(connection,
                                 "SELECT group_concat(id || ':' || preset || ':' || color || ':' || position, ' ') "
                                 "FROM (SELECT * FROM label_colors WHERE name IS NULL ORDER BY id)"),
              "1:red:#e5484d:1 2:orange:#f76b15:2 3:yellow:#ffc53d:3 4:green:#30a46c:4 5:blue:#0090ff:5 "
              "6:purple:#8e4ec6:6 7:gray:#8b8d98:7");

    // An index that SQLite makes itself for a PRIMARY KEY or UNIQUE has no sql text; the condition
    // leaves those out and lists only the ones the migrations create.
    EXPECT_EQ(value<std::string>(connection,
                                 "SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master "
                                 "WHERE type = 'index' AND sql IS NOT NULL ORDER BY name)"),
              "counters_hands counters_player hands_all_in hands_day hands_habits hands_id hands_import "
              "hands_position_time hands_report hands_session hands_source hands_stakes hands_time "
              "hands_tournament player_labels_by_label player_tournaments_player players_seen_player sessions_ended "
              "sessions_kind sessions_tournament");
    // Unlike the seeding, this list keeps SQLite's own tables: sqlite_sequence is there because a
    // table uses AUTOINCREMENT.
    EXPECT_EQ(value<std::string>(connection,
                                 "SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master "
                                 "WHERE type = 'table' ORDER BY name)"),
              "counters files_read hand_players hands hero_builder_by_day hero_builder_by_four_weeks hero_builder_by_hour "
              "hero_builder_by_local_day hero_builder_by_month hero_builder_held_by_52_weeks "
              "hero_builder_held_by_four_weeks "
              "hero_chart_by_quarter hero_clock_by_day hero_clock_by_four_weeks hero_counters hero_counters_by_day hero_counters_by_quarter hero_habits_by_day "
              "hero_habits_by_four_weeks hero_habits_by_quarter hero_held_by_day "
              "hero_held_by_four_weeks hero_holdings "
              "hero_results_by_day hero_results_by_quarter hero_sessions_by_quarter "
              "hero_spots_by_four_weeks hero_totals imports label_colors meta player_labels "
              "player_notes player_tournaments players_seen practice_hands sessions sqlite_sequence "
              "tournament_summaries");
}

TEST(Migrations, EveryOlderVersionWithDataEndsWithTheNewSchema) {
    TempFolder folder;
    std::vector<std::string> expected = new_file_schema(folder);
    // Two empty lists would compare as equal further down and prove nothing.
    ASSERT_FALSE(expected.empty());

    // Stops one short of the current version, where there would be nothing left to migrate.
    for (std::uint32_t version = 1; version < db::schema_version; ++version) {
        // Names the starting version in each failure message, as all rounds share the same checks.
        SCOPED_TRACE(fmt::format("from version {}", version));
        auto path = folder / fmt::format("v{}.sqlite", version);
        {
            // The block closes the old connection before the application's own code opens the same
            // file.
            auto old = db_test::open_plain(path);
            migrate_to(old, version);
            seed_every_table(old);
        }
        auto migrated = db::open_and_migrate(path);
        ASSERT_TRUE(migrated.has_value());
        EXPECT_EQ(db_test::user_version(*migrated), db::schema_version);
        // A column or index that a step adds differently from the way a new file ends up would
        // show here, whichever version it began from.
        EXPECT_EQ(db_test::schema_of(*migrated), expected);
        // The check gives a single row "ok" when it finds nothing, and otherwise describes what it
        // found.
        auto check = value<std::string>(*migrated, "PRAGMA integrity_check");
        EXPECT_EQ(check, "ok");
        // This check gives one row for each broken reference, so success is no row at all. The
        // ASSERT below is about the query having run; the value inside it must be missing.
        auto foreign = migrated->query_value<std::string>("PRAGMA foreign_key_check");
        ASSERT_TRUE(foreign);
        EXPECT_FALSE(foreign->has_value()) << "a row refers to nothing";
    }
}

// For tests of a single step: each puts rows into a file at the version just before it and looks
// at what is left after opening.
class MigrationFrom : public ::testing::Test {
protected:
    // A file left at `version`, given to `fill` for its rows, then opened.
    template <typename Fill>
    db::sqlite::Connection migrate_from(std::uint32_t version, Fill fill) {
        auto path = folder_ / "tarsk-hud.sqlite";
        {
            // Closed at the end of the block, so that what fill wrote is in the file before it is
            // opened again.
            auto old = db_test::open_plain(path);
            migrate_to(old, version);
            fill(old);
        }
        auto migrated = db::open_and_migrate(path);
        EXPECT_TRUE(migrated.has_value());
        // Moves the connection out of the result. The folder belongs to the fixture, so it
        // outlives the connection that the test keeps in a local variable.
        return std::move(*migrated);
    }

    // Each test has its own fixture and so its own folder, which is why one file name serves all.
    TempFolder folder_;
};

TEST_F(MigrationFrom, Version7DropsTheOldCountsAndTheDerivedVersions) {
    auto connection = migrate_from(7, [](db::sqlite::Connection& old) {
        // At this version counters has one row per player and statistic, here vpip with 3 of 10,
        // where the current table has one wide row per player. The hands table lacks the derived
        // columns, so the hand is inserted with its basic ones.
        exec(old, R"(
            INSERT INTO counters VALUES ('pokerstars', 'cash', 'Villain', 'vpip', 3, 10);
            INSERT INTO meta VALUES ('version', 4), ('stats', 3), ('summaries', 2), ('derived', 1);
            INSERT INTO hands (site, id, played_at, table_name, small_blind, big_blind, hero, raw_text, source)
                VALUES ('pokerstars', 1, 't', 'T', 1, 2, 'Hero', 'text', 'folder');
        )");
    });
    // The old counts are dropped, not converted.
    EXPECT_EQ(value<std::int64_t>(connection, "SELECT count(*) FROM counters"), 0);
    // Of the four keys only "version" is left; without the other three, the derived values no
    // longer pass as up to date.
    EXPECT_EQ(value<std::string>(connection, "SELECT group_concat(key) FROM meta"), "version");
    // All columns that later steps added, joined to show their defaults: 0 for the time, an empty
    // day, 0 and 0 for hour and weekday, then cash, 0, 0, an empty list, and zeros, of which
    // hero_net_bb prints as 0.0. NULL would turn the whole string into NULL, hence the coalesce on
    // currency.
    EXPECT_EQ(value<std::string>(connection,
                                 "SELECT played_at_ms || day || hour || weekday || format || max_seats || players || "
                                 "dealt_in || hero_net || hero_net_bb || hero_vpip || hero_habit_could || "
                                 "hero_collected || coalesce(currency, 'null') FROM hands"),
              "000cash00[]00.0000null");
}

TEST_F(MigrationFrom, Version15ForgetsTournamentSummaryFiles) {
    auto connection = migrate_from(15, [](db::sqlite::Connection& old) {
        // The raw string keeps the backslashes as they stand, so the second path is one in the
        // Windows style.
        exec(old, R"(
            INSERT INTO files_read (path, size, mtime) VALUES
                ('HH/TS20240101 T123.txt', 1, 'm'),
                ('C:\HH\TS7.txt', 1, 'm'),
                ('HH/ts1.txt', 1, 'm'),
                ('HH/TSx.txt', 1, 'm'),
                ('TS1.txt', 1, 'm');
        )");
    });
    // Forgotten are the paths with a slash or backslash, then TS in capitals, then a digit. The
    // three that stay each miss one part: TSx has no digit, ts1 is in small letters, and TS1.txt
    // has no folder in front.
    EXPECT_EQ(value<std::string>(connection, "SELECT group_concat(path, ',') FROM (SELECT path FROM files_read ORDER BY path)"),
              "HH/TSx.txt,HH/ts1.txt,TS1.txt");
}

TEST_F(MigrationFrom, Version16ListsThePlayersOfEveryHand) {
    auto connection = migrate_from(16, [](db::sqlite::Connection& old) {
        // Four kinds of list: one with a repeated name, an empty one, an ordinary one, and a text
        // that is not JSON, which must not stop the migration. Hand number 1 is used on both
        // sites, so the site has to be carried over as well.
        exec(old, R"(
            INSERT INTO hands (site, id, played_at, table_name, small_blind, big_blind, hero, raw_text, source,
                               played_at_ms, dealt_in)
            VALUES ('pokerstars', 1, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 1000, '["Hero","Villain","Hero"]'),
                   ('pokerstars', 2, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 2000, '[]'),
                   ('winamax', 1, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 3000, '["Other"]'),
                   ('winamax', 2, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 4000, 'not json');
        )");
    });
    // Hero is listed once for hand 1 despite being named twice. The empty list and the one that
    // can't be read add no rows.
    EXPECT_EQ(value<std::string>(connection,
                                 "SELECT group_concat(player || '@' || dealt_at_ms || ':' || site || '#' || hand_id, ' ') "
                                 "FROM (SELECT * FROM hand_players ORDER BY dealt_at_ms, player)"),
              "Hero@1000:pokerstars#1 Villain@1000:pokerstars#1 Other@3000:winamax#1");
}

TEST_F(MigrationFrom, Version22ClearsCashAllInEvs) {
    auto connection = migrate_from(22, [](db::sqlite::Connection& old) {
        // Three all-in hands with an EV: cash, a PokerStars tournament and a Winamax tournament.
        exec(old, R"(
            INSERT INTO hands (site, id, played_at, table_name, small_blind, big_blind, hero, raw_text, source,
                               format, hero_all_in, hero_all_in_ev)
            VALUES ('pokerstars', 1, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 'cash', 1, 2.5),
                   ('pokerstars', 2, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 'tournament', 1, 3.5),
                   ('winamax', 3, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 'tournament', 1, 4.5);
        )");
    });
    // Hand 1 is cleared for being cash and hand 2 keeps its value. Hand 3 is a tournament hand and
    // loses its EV to a later step, the one that clears Winamax, since the file is taken all the
    // way to the current version.
    EXPECT_EQ(value<std::string>(connection,
                                 "SELECT group_concat(site || id || '=' || coalesce(hero_all_in_ev, 'null'), ' ') "
                                 "FROM (SELECT * FROM hands ORDER BY id)"),
              "pokerstars1=null pokerstars2=3.5 winamax3=null");
}

TEST_F(MigrationFrom, Version23RenumbersGgpokerHands) {
    // The leading part shrinks by a factor of 1000 and the rest is kept: 30'000'000'001'234'567
    // becomes 30'000'001'234'567.
    constexpr std::int64_t old_id = 30'000'000'000'000'000 + 1'234'567;
    constexpr std::int64_t new_id = 30'000'000'000'000 + 1'234'567;
    // Here the rest is 20'000'000'000'000. Added to the shorter 30'000'000'000'000 it would give
    // 50'000'000'000'000, a number that belongs to another leading part, so this id stays as it
    // is.
    constexpr std::int64_t kept = 30'000'000'000'000'000 + 20'000'000'000'000;
    // This number shortens to exactly duplicate_new, which is stored too.
    constexpr std::int64_t duplicate_old = 40'000'000'000'000'000 + 5;
    constexpr std::int64_t duplicate_new = 40'000'000'000'000 + 5;
    auto connection = migrate_from(23, [&](db::sqlite::Connection& old) {
        // Stores a hand together with its row in hand_players. The id also goes into the summary's
        // JSON, so a renumbering has three places to change, and the checks below look at all of
        // them.
        auto insert = [&](const char* site, std::int64_t id, const char* raw) {
            auto done = old.execute(
                "INSERT INTO hands (site, id, played_at, table_name, small_blind, big_blind, hero, raw_text, source, "
                "summary) VALUES (?1, ?2, 't', 'T', 1, 2, 'Hero', ?3, 'folder', json_object('id', ?2, 'table', 'T'))",
                site, id, raw);
            ASSERT_TRUE(done) << done.error().text();
            done = old.execute(
                "INSERT INTO hand_players (player, dealt_at_ms, site, hand_id) VALUES ('Hero', 1, ?1, ?2)", site, id);
            ASSERT_TRUE(done) << done.error().text();
        };
        insert("ggpoker", old_id, "a");
        insert("ggpoker", kept, "b");
        // Has no leading part to shorten, so it stays.
        insert("ggpoker", 1'234'567, "c");
        // The same number as the first hand but on another site, which the step must leave alone.
        insert("pokerstars", old_id, "d");
        // The same hand stored under both numbers.
        insert("ggpoker", duplicate_old, "e");
        // Renumbering the hand above would give it this one's site and id, so only one of the two
        // can remain.
        insert("ggpoker", duplicate_new, "e");
    });
    // Six hands went in and five come out, with the pair merged into one. Each summary names the
    // same id as its row. In the format string {{ and }} stand for plain braces, and {0} puts one
    // id in both places. The kept id is the longer number, so it sorts after the two shortened
    // ones.
    EXPECT_EQ(value<std::string>(connection,
                                 "SELECT group_concat(site || ':' || id || ':' || summary, ' ') "
                                 "FROM (SELECT * FROM hands ORDER BY site, id)"),
              fmt::format("ggpoker:1234567:{{\"id\":1234567,\"table\":\"T\"}} "
                          "ggpoker:{0}:{{\"id\":{0},\"table\":\"T\"}} "
                          "ggpoker:{1}:{{\"id\":{1},\"table\":\"T\"}} "
                          "ggpoker:{2}:{{\"id\":{2},\"table\":\"T\"}} "
                          "pokerstars:{3}:{{\"id\":{3},\"table\":\"T\"}}",
                          new_id, duplicate_new, kept, old_id));
    // The players' rows follow the hands: same new numbers, and one row for the merged pair.
    EXPECT_EQ(value<std::string>(connection,
                                 "SELECT group_concat(site || ':' || hand_id, ' ') "
                                 "FROM (SELECT * FROM hand_players ORDER BY site, hand_id)"),
              fmt::format("ggpoker:1234567 ggpoker:{} ggpoker:{} ggpoker:{} pokerstars:{}", new_id, duplicate_new,
                          kept, old_id));
}

TEST_F(MigrationFrom, Version24ClearsWinamaxAllInEvs) {
    auto connection = migrate_from(24, [](db::sqlite::Connection& old) {
        // Hand 2 has no EV to begin with and must stay that way. The cash hand belongs to another
        // site.
        exec(old, R"(
            INSERT INTO hands (site, id, played_at, table_name, small_blind, big_blind, hero, raw_text, source,
                               format, hero_all_in, hero_all_in_ev)
            VALUES ('winamax', 1, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 'tournament', 1, 2.5),
                   ('winamax', 2, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 'tournament', 0, NULL),
                   ('pokerstars', 3, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 'cash', 1, 4.5);
        )");
    });
    // The PokerStars cash hand keeps 4.5: the file starts at version 24, past the step that clears
    // the EVs of cash hands.
    EXPECT_EQ(value<std::string>(connection,
                                 "SELECT group_concat(site || id || '=' || coalesce(hero_all_in_ev, 'null'), ' ') "
                                 "FROM (SELECT * FROM hands ORDER BY id)"),
              "winamax1=null winamax2=null pokerstars3=4.5");
}

// Hands stored before the pre-summed results existed are summed when the
// file is brought up to date: per quarter hour, per UTC day (a hand before
// 1970 rounds down), and per habit bit.
TEST_F(MigrationFrom, Version27SumsTheStoredHands) {
    auto connection = migrate_from(27, [](db::sqlite::Connection& old) {
        // Hand 4 has no position and should be in no sum. Hand 3 lies one millisecond before 1970
        // and has no currency. The habit columns are bit sets: 5 is bits 0 and 2, 4 is bit 2
        // alone. A habit's net counts only the hands where it was taken, so bit 0 ends with the
        // -2.0 of hand 2 and nothing from hand 1.
        exec(old, R"(
            INSERT INTO hands (site, id, played_at, table_name, small_blind, big_blind, hero, raw_text, source,
                               played_at_ms, day, currency, max_seats, hero_position, hero_net, hero_net_bb,
                               saw_flop, hero_collected, hero_all_in, hero_habit_could, hero_habit_did)
            VALUES ('pokerstars', 1, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 86400000, '1970-01-02', 'usd', 6, 'btn',
                    10, 5.0, 1, 1, 1, 5, 4),
                   ('pokerstars', 2, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 87300000, '1970-01-02', 'usd', 6, 'btn',
                    -4, -2.0, 0, 0, 0, 1, 1),
                   ('pokerstars', 3, 't', 'T', 1, 2, 'Hero', 'x', 'folder', -1, '1969-12-31', NULL, 6, 'bb',
                    0, 0.0, 0, 0, 0, 0, 0),
                   ('pokerstars', 4, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 1000, '1970-01-01', 'usd', 6, NULL,
                    7, 3.5, 0, 0, 0, 0, 0);
        )");
    });
    // A quarter is 900,000 ms: 86,400,000 gives 96, 87,300,000 gives 97, and -1 gives -1, where
    // plain division would give 0. No currency is filed as "play". Hand 1 counts as won without
    // showdown, as it collected and showed nothing down, and as pending, as it was all-in with no
    // EV stored yet.
    EXPECT_EQ(value<std::string>(connection,
                                 "SELECT group_concat(quarter || ':' || money || ':' || position || ':' || hands || ':' "
                                 "|| net || ':' || flops || ':' || won_without_showdown || ':' || pending, ' ') "
                                 "FROM (SELECT * FROM hero_results_by_quarter ORDER BY quarter)"),
              "-1:play:bb:1:0:0:0:0 96:usd:btn:1:10:1:1:1 97:usd:btn:1:-4:0:0:0");
    // Day 1 joins hands 1 and 2: 10 - 4 = 6 and 5.0 - 2.0 = 3.0. Day 0 has no row, since its only
    // hand has no position.
    EXPECT_EQ(value<std::string>(connection,
                                 "SELECT group_concat(utc_day || ':' || hands || ':' || net || ':' || net_bb, ' ') "
                                 "FROM (SELECT * FROM hero_results_by_day ORDER BY utc_day)"),
              "-1:1:0:0.0 1:2:6:3.0");
    // Bits 0 and 2 offered, 2 taken in the first hand; bit 0 offered and taken in the second.
    EXPECT_EQ(value<std::string>(connection,
                                 "SELECT could_0 || ' ' || did_0 || ' ' || net_bb_0 || ' ' || could_2 || ' ' || did_2 "
                                 "|| ' ' || net_bb_2 || ' ' || net_bb_squares_2 || ' ' || could_1 "
                                 "FROM hero_habits_by_day WHERE utc_day = 1"),
              "2 1 -2.0 1 1 5.0 25.0 0");
}

// The chart table is summed again in big blinds: one row per quarter hour,
// session and kind of table, whatever the positions and stakes inside it.
TEST_F(MigrationFrom, Version28SumsTheChartInBigBlinds) {
    // All five hands fall into quarter 96, so the rows can differ by session alone. Hand 4 has no
    // session and is filed under 0; hand 5 has no position and is left out.
    auto connection = migrate_from(28, [](db::sqlite::Connection& old) {
        // Amounts are divided by each hand's own big blind: 10 / 2 = 5 and -30 / 10 = -3. Hand 3,
        // with a big blind of 0, counts its 3 undivided, which is why session 7 nets 5 - 3 + 3 =
        // 5. Its EV is 4 / 2 - 3 + 3 = 2, and without showdown it has -3 + 3 = 0. Position x fits
        // no group, so the groups add up to -1, not to that 2.
        exec(old, R"(
            INSERT INTO hands (site, id, played_at, table_name, small_blind, big_blind, hero, raw_text, source,
                               played_at_ms, day, currency, max_seats, hero_position, hero_net, hero_net_bb,
                               showdown, session_id, hero_all_in, hero_all_in_ev)
            VALUES ('pokerstars', 1, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 86400000, '1970-01-02', 'usd', 6, 'btn',
                    10, 5.0, 1, 7, 1, 4.0),
                   ('pokerstars', 2, 't', 'T', 5, 10, 'Hero', 'x', 'folder', 86500000, '1970-01-02', 'usd', 6, 'utg1',
                    -30, -3.0, 0, 7, 0, NULL),
                   ('pokerstars', 3, 't', 'T', 0, 0, 'Hero', 'x', 'folder', 86600000, '1970-01-02', 'usd', 6, 'x',
                    3, 0.0, 0, 7, 0, NULL),
                   ('pokerstars', 4, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 86700000, '1970-01-02', 'usd', 6, 'bb',
                    -2, -1.0, 0, NULL, 0, NULL),
                   ('pokerstars', 5, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 86800000, '1970-01-02', 'usd', 6, NULL,
                    8, 4.0, 0, 7, 0, NULL);
        )");
    });
    // Hand 1 nets 5 big blinds with an EV of 2, at showdown; hand 2 loses 3;
    // hand 3 has no big blind and adds its 3 cents to no position group.
    EXPECT_EQ(value<std::string>(connection,
                                 "SELECT group_concat(quarter || ':' || money || ':' || session || ':' || hands || ':' || "
                                 "net_bb || ':' || ev_bb || ':' || showdown_bb || ':' || no_showdown_bb || ':' || "
                                 "ev_bb_ep || ':' || ev_bb_mp || ':' || ev_bb_co || ':' || ev_bb_btn || ':' || ev_bb_sb "
                                 "|| ':' || ev_bb_bb, ' ') FROM (SELECT * FROM hero_chart_by_quarter ORDER BY session)"),
              "96:usd:0:1:-1.0:-1.0:0.0:-1.0:0.0:0.0:0.0:0.0:0.0:-1.0 "
              "96:usd:7:3:5.0:2.0:5.0:0.0:-3.0:0.0:0.0:2.0:0.0:0.0");
}

// The hands with both cards known are summed by holding, per UTC day and
// per four weeks of 28 UTC days (a hand before 1970 rounds down); the EV
// of an all-in stands in for its net, a big blind of 0 gives no EV.
TEST_F(MigrationFrom, Version29SumsTheHandsByHolding) {
    auto connection = migrate_from(29, [](db::sqlite::Connection& old) {
        // Hand 5 lacks the cards and hand 6 the position, so both are left out. Hand 3 is played 5
        // ms into UTC day 28, the first day of the second four weeks.
        exec(old, R"(
            INSERT INTO hands (site, id, played_at, table_name, small_blind, big_blind, hero, raw_text, source,
                               played_at_ms, day, currency, max_seats, hero_position, hero_cards, hero_net,
                               hero_net_bb, saw_flop, showdown, hero_collected, hero_all_in, hero_all_in_ev)
            VALUES ('pokerstars', 1, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 86400000, '1970-01-02', 'usd', 6, 'btn',
                    'AKs', 10, 5.0, 1, 1, 1, 1, 4.0),
                   ('pokerstars', 2, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 172800000, '1970-01-03', 'usd', 6, 'bb',
                    'AKs', 6, 3.0, 0, 0, 0, 0, NULL),
                   ('pokerstars', 3, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 2419200005, '1970-01-29', 'usd', 6, 'co',
                    'AKs', -4, -2.0, 1, 1, 0, 0, NULL),
                   ('pokerstars', 4, 't', 'T', 0, 0, 'Hero', 'x', 'folder', -1, '1969-12-31', NULL, 9, 'sb',
                    '72o', 3, 0.0, 0, 0, 0, 0, NULL),
                   ('pokerstars', 5, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 86400000, '1970-01-02', 'usd', 6, 'btn',
                    NULL, 8, 4.0, 0, 0, 0, 0, NULL),
                   ('pokerstars', 6, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 86400000, '1970-01-02', 'usd', 6, NULL,
                    'AKs', 7, 3.5, 0, 0, 0, 0, NULL);
        )");
    });
    // Both tables carry these columns, so the two queries share the list and differ only in the
    // period they put in front.
    const std::string sums = "money || ':' || max_seats || ':' || hero_cards || ':' || hands || ':' || net || ':' || "
                             "net_bb || ':' || ev_bb || ':' || flops || ':' || showdowns || ':' || won_at_showdown";
    // Hand 1 was all-in, so its EV is 4.0 / 2 = 2.0 beside a net of 5.0. Where no EV is stored,
    // ev_bb repeats the net, as with the 3.0 of hand 2. Hand 3 reached a showdown and collected
    // nothing, so it counts as shown but not won.
    EXPECT_EQ(value<std::string>(connection, fmt::format("SELECT group_concat(utc_day || ':' || {}, ' ') FROM (SELECT "
                                                         "* FROM hero_held_by_day ORDER BY utc_day)",
                                                         sums)),
              "-1:play:9:72o:1:3:0.0:0.0:0:0:0 1:usd:6:AKs:1:10:5.0:2.0:1:1:1 2:usd:6:AKs:1:6:3.0:3.0:0:0:0 "
              "28:usd:6:AKs:1:-4:-2.0:-2.0:1:1:0");
    // Days 1 and 2 both lie in four weeks 0 and share a row: net 10 + 6 = 16, EV 2.0 + 3.0 = 5.0.
    // Day 28 opens number 1, and day -1 goes to -1.
    EXPECT_EQ(value<std::string>(connection, fmt::format("SELECT group_concat(four_weeks || ':' || {}, ' ') FROM "
                                                         "(SELECT * FROM hero_held_by_four_weeks ORDER BY four_weeks)",
                                                         sums)),
              "-1:play:9:72o:1:3:0.0:0.0:0:0:0 0:usd:6:AKs:2:16:8.0:5.0:1:1:1 1:usd:6:AKs:1:-4:-2.0:-2.0:1:1:0");
}


// The builder's hands are summed by local day, with the day's weekday, and
// per four weeks by hour: a local day before 1970 counts back from it, a
// day that is not a date files under 0 as it stands, and hands of two UTC
// days on one local day share its row; a hand without a position is left out.
TEST_F(MigrationFrom, Version39SumsTheBuilderByLocalDayAndHour) {
    auto connection = migrate_from(39, [](db::sqlite::Connection& old) {
        // Hands 2 and 3 are played after midnight UTC, at 02:00 and 03:00 on January 2, but their
        // local day is still January 1, at hours 21 and 22. Hand 5 has the time of hand 1 but an
        // empty local day. Weekdays count from Monday as 0.
        exec(old, R"(
            INSERT INTO hands (site, id, played_at, table_name, small_blind, big_blind, hero, raw_text, source,
                               played_at_ms, day, hour, weekday, currency, max_seats, hero_position, hero_net,
                               hero_net_bb, showdown, hero_vpip)
            VALUES ('pokerstars', 1, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 1704146400000, '2024-01-01', 17, 0,
                    'usd', 6, 'btn', 10, 5.0, 1, 1),
                   ('pokerstars', 2, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 1704160800000, '2024-01-01', 21, 0,
                    'usd', 6, 'btn', -4, -2.0, 1, 0),
                   ('pokerstars', 3, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 1704164400000, '2024-01-01', 22, 0,
                    'usd', 6, 'bb', 6, 3.0, 0, 1),
                   ('pokerstars', 4, 't', 'T', 0, 0, 'Hero', 'x', 'folder', -1, '1969-12-31', 23, 2, NULL, 9, 'sb',
                    3, 0.0, 0, 0),
                   ('pokerstars', 5, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 1704146400000, '', 0, 0, 'usd', 6,
                    'co', 1, 0.5, 0, 0),
                   ('pokerstars', 6, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 1704146400000, '2024-01-01', 17, 0,
                    'usd', 6, NULL, 7, 3.5, 0, 1);
        )");
    });
    // January 1, 2024 is day 19723 counted from 1970. The two button hands share its row, with a
    // net of 10 - 4 = 6 and one vpip, although they lie on two UTC days. The empty day is filed
    // under 0 and keeps its empty text.
    EXPECT_EQ(value<std::string>(connection,
                                 "SELECT group_concat(local_day || ':' || day || ':' || weekday || ':' || money || ':' "
                                 "|| position || ':' || showdown || ':' || hands || ':' || net || ':' || vpip, ' ') "
                                 "FROM (SELECT * FROM hero_builder_by_local_day ORDER BY local_day, position)"),
              "-1:1969-12-31:2:play:sb:0:1:3:0 0::0:usd:co:0:1:1:0 19723:2024-01-01:0:usd:bb:0:1:6:1 "
              "19723:2024-01-01:0:usd:btn:1:2:6:1");
    // The four weeks come from the time played, not the local day: hand 5 is in 704 with the
    // others, though its local day was filed under 0. UTC days 19723 and 19724 divided by 28 both
    // give 704.
    EXPECT_EQ(value<std::string>(connection,
                                 "SELECT group_concat(four_weeks || ':' || hour || ':' || position || ':' || hands || "
                                 "':' || net_bb, ' ') FROM (SELECT * FROM hero_builder_by_hour ORDER BY four_weeks, "
                                 "hour, position)"),
              "-1:23:sb:1:0.0 704:0:co:1:0.5 704:17:btn:1:5.0 704:21:btn:1:-2.0 704:22:bb:1:3.0");
}

// The builder's hands are summed by holding per four weeks and per 52 weeks
// (thirteen four weeks, counted back from 1970 before it): hands of two four
// weeks of one 52 weeks share its row, a hand whose cards are not known
// files under '', and a hand without a position is left out.
TEST_F(MigrationFrom, Version40SumsTheBuilderByHolding) {
    auto connection = migrate_from(40, [](db::sqlite::Connection& old) {
        // Hand 6 is played at the first moment of UTC day 19656, which is 702 * 28, so it opens
        // four weeks 702. Hand 5 has known cards but no position.
        exec(old, R"(
            INSERT INTO hands (site, id, played_at, table_name, small_blind, big_blind, hero, raw_text, source,
                               played_at_ms, day, hour, weekday, currency, max_seats, hero_position, hero_net,
                               hero_net_bb, showdown, hero_vpip, hero_cards)
            VALUES ('pokerstars', 1, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 1704146400000, '2024-01-01', 17, 0,
                    'usd', 6, 'btn', 10, 5.0, 1, 1, 'AKs'),
                   ('pokerstars', 2, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 1704160800000, '2024-01-01', 21, 0,
                    'usd', 6, 'bb', -4, -2.0, 1, 0, 'AKs'),
                   ('pokerstars', 3, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 1704164400000, '2024-01-01', 22, 0,
                    'usd', 6, 'bb', 6, 3.0, 0, 1, NULL),
                   ('pokerstars', 4, 't', 'T', 0, 0, 'Hero', 'x', 'folder', -1, '1969-12-31', 23, 2, NULL, 9, 'sb',
                    3, 0.0, 0, 0, '72o'),
                   ('pokerstars', 5, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 1704146400000, '2024-01-01', 17, 0,
                    'usd', 6, NULL, 7, 3.5, 0, 1, 'AA'),
                   ('pokerstars', 6, 't', 'T', 1, 2, 'Hero', 'x', 'folder', 1698278400000, '2023-10-25', 20, 2,
                    'usd', 6, 'co', 1, 0.5, 1, 0, 'AKs');
        )");
    });
    // The position does not split the rows: hands 1 and 2, on the button and in the big blind, are
    // one row with a net of 10 - 4 = 6. Whether there was a showdown does. Unknown cards are
    // stored as an empty text, seen here as two colons in a row.
    EXPECT_EQ(value<std::string>(connection,
                                 "SELECT group_concat(four_weeks || ':' || money || ':' || showdown || ':' || hero_cards "
                                 "|| ':' || hands || ':' || net || ':' || vpip, ' ') FROM (SELECT * FROM "
                                 "hero_builder_held_by_four_weeks ORDER BY four_weeks, hero_cards)"),
              "-1:play:0:72o:1:3:0 702:usd:1:AKs:1:1:0 704:usd:0::1:6:1 704:usd:1:AKs:2:6:1");
    // 702 and 704 divided by 13 both give 54, so hand 6 joins the other two AKs hands: 10 - 4 + 1
    // = 7 and 5.0 - 2.0 + 0.5 = 3.5. Four weeks -1 rounds down to -1 here as well.
    EXPECT_EQ(value<std::string>(connection,
                                 "SELECT group_concat(year_weeks || ':' || money || ':' || showdown || ':' || hero_cards "
                                 "|| ':' || hands || ':' || net || ':' || net_bb || ':' || vpip, ' ') FROM (SELECT * "
                                 "FROM hero_builder_held_by_52_weeks ORDER BY year_weeks, hero_cards)"),
              "-1:play:0:72o:1:3:0.0:0 54:usd:0::1:6:3.0:1 54:usd:1:AKs:3:7:3.5:1");
}

// Only an imported hand has an entry in the indexes of the import and the
// source; the look-ups by import and of the imported hands still go through
// them, removing an import still removes its hands, and counting the hands
// still reads the smallest index of every hand.
TEST_F(MigrationFrom, Version37IndexesOnlyImportedHandsByImportAndSource) {
    auto connection = migrate_from(37, [](db::sqlite::Connection& old) {
        // One imported hand between two that came from a folder; the import must be inserted
        // before the hand that refers to it.
        exec(old, R"(
            INSERT INTO imports (id, imported_at, files, hands) VALUES (1, 'now', '[]', 1);
            INSERT INTO hands (site, id, played_at, table_name, small_blind, big_blind, hero, raw_text, source,
                               import_id, format, tournament_id)
            VALUES ('pokerstars', 1, 't', 'T', 1, 2, 'Hero', 'x', 'folder', NULL, 'cash', NULL),
                   ('pokerstars', 2, 't', 'T', 1, 2, 'Hero', 'x', 'imported', 1, 'cash', NULL),
                   ('pokerstars', 3, 't', 'T', 1, 2, 'Hero', 'x', 'folder', NULL, 'tournament', 77);
        )");
    });
    // The partial flag is 1 for an index with a WHERE clause. hands_tournament has to stay a full
    // index, because the count of all hands is read from it.
    EXPECT_EQ(value<std::string>(connection, "SELECT group_concat(name || ':' || partial, ' ') FROM (SELECT name, "
                                             "partial FROM pragma_index_list('hands') WHERE name IN ('hands_import', "
                                             "'hands_source', 'hands_tournament') ORDER BY name)"),
              "hands_import:1 hands_source:1 hands_tournament:0");

    // Each query is paired with a text its plan must contain. The count can't use a partial index,
    // as that lacks the hands left out of it; COVERING means that it is answered from the index
    // without reading the table.
    const std::pair<std::string, std::string> lookups[] = {
        {"SELECT id FROM hands WHERE import_id = ?1", "hands_import"},
        {"SELECT min(played_at_ms) FROM hands WHERE import_id = ?1", "hands_import"},
        {"SELECT count(*) FROM hands", "COVERING INDEX hands_tournament"},
        {"SELECT EXISTS (SELECT 1 FROM hands WHERE 1 = 1 AND source = 'imported')", "hands_source"},
    };
    for (const auto& [sql, index] : lookups) {
        SCOPED_TRACE(sql);
        // EXPLAIN QUERY PLAN only plans the statement and does not run it, so ?1 can stay unbound.
        auto plan = connection.prepare("EXPLAIN QUERY PLAN " + sql);
        ASSERT_TRUE(plan);
        std::string details;
        // Column 3 holds the readable part of each plan row. An error ends the loop just as the
        // last row does; the index is then missing from the text and the check below fails.
        while (plan->step().value_or(false))
            details += plan->get<std::string>(3).value_or("") + "\n";
        EXPECT_NE(details.find(index), std::string::npos) << details;
    }

    // Only the import is deleted here; hand 2 goes with it through its import_id, and the two
    // hands without an import stay.
    exec(connection, "DELETE FROM imports WHERE id = 1");
    EXPECT_EQ(value<std::string>(connection, "SELECT group_concat(id) FROM (SELECT id FROM hands ORDER BY id)"), "1,3");
}

}  // namespace
