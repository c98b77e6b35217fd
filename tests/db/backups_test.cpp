#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "db/fresh_database.hpp"
#include "db/backups.hpp"
#include "db/database.hpp"
#include "db/migrations.hpp"
#include "db_test_support.hpp"
#include "killed_child.hpp"

namespace {

namespace fs = std::filesystem;
using db::DatabaseProblem;
using db_test::exec;
using db_test::LogCapture;
using db_test::TempFolder;

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A file in the backups folder with a given age in seconds.
void plant(const fs::path& folder, const std::string& name, int age) {
    fs::create_directories(folder);
    std::ofstream(folder / name) << "old";
    fs::last_write_time(folder / name, fs::file_time_type::clock::now() - std::chrono::seconds(age));
}

class Backups : public ::testing::Test {
protected:
    Backups() : path_(folder_ / "tarsk-hud.sqlite") {
        auto opened = db_test::open_fresh(path_);
        EXPECT_TRUE(opened.has_value());
        connection_.emplace(std::move(*opened));
    }

    fs::path backups() const { return db::backups_folder(path_); }

    TempFolder folder_;
    fs::path path_;
    std::optional<db::sqlite::Connection> connection_;
};

TEST_F(Backups, TwoInOneSecondGetACounter) {
    // The second is given, so the test does not depend on the clock holding
    // still between the two copies.
    const std::int64_t second = 1700000000;
    ASSERT_TRUE(db::back_up_as(*connection_, path_, "before-restore", second));
    ASSERT_TRUE(db::back_up_as(*connection_, path_, "before-restore", second));
    EXPECT_EQ(names_in(backups()), (std::vector<std::string>{"tarsk-hud.sqlite.before-restore.1700000000",
                                                             "tarsk-hud.sqlite.before-restore.1700000000-2"}));
}

TEST_F(Backups, KeepsTheFiveNewestOfEachKind) {
    plant(backups(), "tarsk-hud.sqlite.v3.1700000000", 600);
    plant(backups(), "tarsk-hud.sqlite.v5.1700000100", 500);
    plant(backups(), "tarsk-hud.sqlite.v8.1700000200", 400);
    plant(backups(), "tarsk-hud.sqlite.v12.1700000300", 300);
    plant(backups(), "tarsk-hud.sqlite.v19.1700000400", 200);
    plant(backups(), "tarsk-hud.sqlite.before-restore.1600000000", 900);
    plant(backups(), "tarsk-hud.sqlite.before-restore.1600000001", 800);
    plant(backups(), "other.v7.1700000000", 1000);
    plant(backups(), "tarsk-hud.sqlite.v", 1000);     // a kind of its own
    plant(backups(), "tarsk-hud.sqlite.v12a.1", 1000);  // likewise

    ASSERT_TRUE(db::back_up_as(*connection_, path_, "v24"));
    auto names = names_in(backups());
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.starts_with("tarsk-hud.sqlite.v24."); }), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "tarsk-hud.sqlite.v3.1700000000"), 0);
    for (const char* kept : {"tarsk-hud.sqlite.v5.1700000100", "tarsk-hud.sqlite.v19.1700000400",
                             "tarsk-hud.sqlite.before-restore.1600000000", "other.v7.1700000000",
                             "tarsk-hud.sqlite.v", "tarsk-hud.sqlite.v12a.1"})
        EXPECT_EQ(std::count(names.begin(), names.end(), kept), 1) << kept;
    EXPECT_EQ(names.size(), 10u);
}

TEST_F(Backups, NamesWithoutSecondsStillCount) {
    plant(backups(), "tarsk-hud.sqlite.v7", 900);
    for (int i = 0; i < 4; ++i)
        plant(backups(), fmt::format("tarsk-hud.sqlite.v{}.17000000{:02}", 10 + i, i), 800 - i);
    ASSERT_TRUE(db::back_up_as(*connection_, path_, "v20"));
    auto names = names_in(backups());
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(std::count(names.begin(), names.end(), "tarsk-hud.sqlite.v7"), 0);
}

TEST(BackupKind, CountsEveryVersionLabelAsAMigration) {
    EXPECT_EQ(db::backup_kind("v12"), "migration");
    EXPECT_EQ(db::backup_kind("v0"), "migration");
    EXPECT_EQ(db::backup_kind("v"), "v");
    EXPECT_EQ(db::backup_kind("v12a"), "v12a");
    EXPECT_EQ(db::backup_kind("V12"), "V12");
    EXPECT_EQ(db::backup_kind("before-restore"), "before-restore");
}

TEST_F(Backups, VacuumIntoRefusesAnExistingOrUnwritablePath) {
    std::ofstream(folder_ / "taken") << "x";
    auto taken = db::vacuum_into(*connection_, folder_ / "taken");
    ASSERT_FALSE(taken);
    EXPECT_EQ(taken.error().text(), "the backup file already exists");
    std::ifstream kept(folder_ / "taken");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "x");
    auto odd = db::vacuum_into(*connection_, folder_ / std::string("bad\xff"));
    ASSERT_FALSE(odd);
    EXPECT_EQ(odd.error().text(), "the backup path is not valid UTF-8");
}

TEST_F(Backups, CheckPassesAGoodCopyAndAnEmptyDatabase) {
    exec(*connection_, "INSERT INTO meta VALUES ('version', 3)");
    // A row of the table whose key orders its columns apart from the table:
    // some SQLite versions' quick check wrongly finds NULLs in it.
    exec(*connection_, "INSERT INTO hand_players (player, dealt_at_ms, site, hand_id) VALUES ('anna', 1, 'pokerstars', 7)");
    ASSERT_TRUE(db::vacuum_into(*connection_, folder_ / "copy.sqlite"));
    LogCapture log;
    EXPECT_TRUE(db::check_backup(folder_ / "copy.sqlite"));
    db_test::open_plain(folder_ / "empty.sqlite");
    EXPECT_TRUE(db::check_backup(folder_ / "empty.sqlite"));
    EXPECT_TRUE(log.events().empty());
}

TEST(CheckBackup, RefusesWhatCannotBeRestored) {
    TempFolder folder;
    auto make = [&](const char* name, std::string_view sql) {
        auto connection = db_test::open_plain(folder / name);
        exec(connection, sql);
        return folder / name;
    };
    struct Case {
        fs::path path;
        std::string reason;
    };
    std::ofstream(folder / "text.sqlite") << std::string(2048, 'x');
    const Case cases[] = {
        {make("no-hands.sqlite", "CREATE TABLE other (x); PRAGMA user_version = 26"), "it has no table of hands"},
        {make("view.sqlite", "CREATE TABLE hands (x); CREATE VIEW v AS SELECT * FROM hands; PRAGMA user_version = 26"),
         "it holds triggers or views the app never makes"},
        {make("trigger.sqlite",
              "CREATE TABLE hands (x); CREATE TRIGGER t AFTER INSERT ON hands BEGIN SELECT 1; END; "
              "PRAGMA user_version = 3"),
         "it holds triggers or views the app never makes"},
        {make("view-at-zero.sqlite", "CREATE VIEW v AS SELECT 1"), "it holds triggers or views the app never makes"},
        {folder / "text.sqlite", "file is not a database"},
        {folder / "missing.sqlite", "unable to open database file"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        auto checked = db::check_backup(c.path);
        ASSERT_FALSE(checked) << c.path;
        EXPECT_EQ(checked.error(), DatabaseProblem::could_not_open());
        EXPECT_EQ(log.messages(logging::Level::warn),
                  std::vector<std::string>{"A backup's database cannot be restored: " + c.reason});
    }
    EXPECT_FALSE(fs::exists(folder / "missing.sqlite"));  // never created
}

TEST(CheckBackup, NamesANewerVersionWithoutComplaint) {
    TempFolder folder;
    {
        auto connection = db_test::open_plain(folder / "newer.sqlite");
        exec(connection, fmt::format("CREATE TABLE hands (x); PRAGMA user_version = {}", db::schema_version + 1));
    }
    LogCapture log;
    auto checked = db::check_backup(folder / "newer.sqlite");
    ASSERT_FALSE(checked);
    EXPECT_EQ(checked.error(), DatabaseProblem::newer_version(db::schema_version + 1, db::schema_version));
    EXPECT_TRUE(log.events().empty());
}

TEST(DatabaseFiles, AreKnownByExactName) {
    for (const char* name : {"tarsk-hud.sqlite", "tarsk-hud.sqlite-wal", "tarsk-hud.sqlite-shm",
                             "tarsk-hud.sqlite-journal", "backups"})
        EXPECT_TRUE(db::is_database_file(name)) << name;
    for (const char* name : {"TARSK-HUD.SQLITE", "tarsk-hud.sqlite.v12.1700000000", "Backups", "settings.json", ""})
        EXPECT_FALSE(db::is_database_file(name)) << name;
    EXPECT_EQ(db::with_suffix("/data/tarsk-hud.sqlite", "-wal"), fs::path("/data/tarsk-hud.sqlite-wal"));
    EXPECT_EQ(db::backups_folder("/data/tarsk-hud.sqlite"), fs::path("/data/backups"));
}

TEST(KeepCopy, BacksUpTheOpenDatabaseUnderItsLabel) {
    TempFolder folder;
    auto path = folder / "tarsk-hud.sqlite";
    db::Database database = db::Database::open(path, db::time::Zone());
    ASSERT_TRUE(database.keep_copy("before-restore"));
    auto names = names_in(db::backups_folder(path));
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(names[0].starts_with("tarsk-hud.sqlite.before-restore.")) << names[0];
    EXPECT_TRUE(db::check_backup(db::backups_folder(path) / names[0]));
}

// An empty file among the copies holds nothing of the data: it never takes
// the place of a whole copy, and goes at the next copy of its kind.
TEST_F(Backups, AnEmptyCopyIsNotCountedAmongTheKept) {
    for (int age : {500, 400, 300, 200, 100})
        plant(backups(), fmt::format("tarsk-hud.sqlite.before-restore.{}", 1700000000 - age), age);
    fs::create_directories(backups());
    std::ofstream(backups() / "tarsk-hud.sqlite.before-restore.1700000050");

    ASSERT_TRUE(db::back_up_as(*connection_, path_, "before-restore", 1700000100));
    EXPECT_EQ(names_in(backups()), (std::vector<std::string>{"tarsk-hud.sqlite.before-restore.1699999600",
                                                             "tarsk-hud.sqlite.before-restore.1699999700",
                                                             "tarsk-hud.sqlite.before-restore.1699999800",
                                                             "tarsk-hud.sqlite.before-restore.1699999900",
                                                             "tarsk-hud.sqlite.before-restore.1700000100"}));
}

// A database file of some 32 MB, so that copying it takes long enough to be
// cut short.
void make_big_database(const fs::path& path) {
    auto made = db_test::open_fresh(path);
    ASSERT_TRUE(made.has_value());
    exec(*made, "CREATE TABLE ballast (b BLOB); "
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 512) "
                "INSERT INTO ballast SELECT randomblob(65536) FROM n");
}

// The largest file in the folder, in bytes (0 when it holds none).
std::uintmax_t largest_file_in(const fs::path& folder) {
    std::uintmax_t largest = 0;
    std::error_code error;
    for (fs::directory_iterator entries(folder, error); !error && entries != fs::directory_iterator();
         entries.increment(error)) {
        std::error_code size_error;
        const std::uintmax_t size = fs::file_size(entries->path(), size_error);
        if (!size_error)
            largest = std::max(largest, size);
    }
    return largest;
}

// Copies killed while they are written (the one made of the open database
// before a restore, and the byte copy made of a file that did not open):
// once the database is opened again, nothing they left is in the backups
// folder, and whatever copy is there is whole.
TEST(BackupKilled, LeavesNothingThatPassesForACopy) {
    TempFolder folder;
    const fs::path path = folder / "tarsk-hud.sqlite";
    make_big_database(path);
    const fs::path backups = db::backups_folder(path);
    struct Copy {
        const char* what;
        std::function<bool()> make;
    };
    const Copy copies[] = {
        {"a copy of the open database",
         [&] {
             auto connection = db::open_and_migrate(path);
             return connection && db::back_up_as(*connection, path, "before-restore").has_value();
         }},
        {"a byte copy of the file", [&] { return db::copy_as(path, "v30").has_value(); }},
    };
    int killed = 0;
    for (const Copy& copy : copies) {
        for (std::uintmax_t written : {std::uintmax_t{1}, std::uintmax_t{4} << 20, std::uintmax_t{16} << 20}) {
            SCOPED_TRACE(fmt::format("{}, killed once {} bytes are written", copy.what, written));
            fs::remove_all(backups);
            const auto end = db_test::kill_child_when(copy.make, [&] { return largest_file_in(backups) >= written; });
            ASSERT_NE(end, db_test::ChildEnd::failed);
            killed += end == db_test::ChildEnd::killed ? 1 : 0;

            ASSERT_TRUE(db::open_and_migrate(path).has_value());
            for (const std::string& name : names_in(backups)) {
                EXPECT_TRUE(name.starts_with("tarsk-hud.sqlite.before-restore.") || name.starts_with("tarsk-hud.sqlite.v30."))
                    << name;
                EXPECT_FALSE(name.ends_with("-journal")) << name;
                if (name.ends_with("-wal")) {
                    EXPECT_TRUE(fs::exists(backups / name.substr(0, name.size() - 4))) << name;
                    continue;
                }
                EXPECT_GT(fs::file_size(backups / name), 0u) << name;
                EXPECT_FALSE(db::is_damaged(backups / name)) << name;
            }
        }
    }
    EXPECT_GT(killed, 0) << "no copy was cut short; the database is too small for this test";
}

}  // namespace
