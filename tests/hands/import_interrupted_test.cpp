// Imports that do not end as planned: killed part way (the row of the
// import must count exactly the hands stored under it, and an import that
// stored nothing must leave no row), or run after the data folder was
// deleted (nothing may be reported as stored).
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "db/database.hpp"
#include "db/sqlite.hpp"
#include "hands/import/run.hpp"
#include "settings/accounts.hpp"
#include "settings/settings.hpp"
#include "../db/db_test_support.hpp"
#include "../db/fresh_database.hpp"
#include "../db/hand_texts.hpp"
#include "../db/killed_child.hpp"

namespace import_interrupted_test {
namespace {

namespace fs = std::filesystem;

// Files of one hand each, so that the import stores them one transaction at
// a time.
void write_hand_files(const fs::path& folder, int count) {
    fs::create_directories(folder);
    for (int i = 0; i < count; ++i)
        std::ofstream(folder / fmt::format("HH{:04}.txt", i), std::ios::binary)
            << store_test::cash_hand(500000 + static_cast<std::uint64_t>(i), "2024/01/01 21:04:05");
}

// Imports the folder into the database at `file` as the import command does.
std::expected<void, hands::import::ImportError> import_folder(db::Database& database, const fs::path& folder,
                                                              hands::import::ImportReport& report) {
    settings::Settings settings;
    settings.screen_names = {"anna"};
    const settings::Accounts accounts(settings);
    const db::time::Zone zone;
    const std::atomic<bool> cancel = false;
    const hands::import::RunWith with{
        database, accounts, zone, cancel, nullptr, nullptr, [](const fs::path&) { return false; }, ""};
    return hands::import::run(with, {folder.string()}, report);
}

// A number the database answers, read as another program would; -1 when it
// cannot be read now.
std::int64_t number_in(const fs::path& file, const char* sql) {
    auto opened = db::sqlite::Connection::open(file, db::sqlite::open_read_only);
    if (!opened)
        return -1;
    auto value = opened->query_value<std::int64_t>(sql);
    return value ? value->value_or(0) : -1;
}

TEST(ImportKilled, ItsRowCountsWhatIsStoredAndAnImportThatStoredNothingLeavesNone) {
    db_test::TempFolder folder;
    const fs::path file = folder / "tarsk-hud.sqlite";
    const fs::path in = folder / "in";
    write_hand_files(in, 100);
    const std::pair<const char*, const char*> moments[] = {
        {"as soon as the import has a row", "SELECT count(*) FROM imports"},
        {"once 20 hands are stored", "SELECT count(*) >= 20 FROM hands"},
        {"once 60 hands are stored", "SELECT count(*) >= 60 FROM hands"},
    };
    int killed = 0;
    for (const auto& [what, sql] : moments) {
        SCOPED_TRACE(what);
        for (std::string_view suffix : {"", "-wal", "-shm"})
            fs::remove(file.native() + std::string(suffix));
        ASSERT_TRUE(db_test::open_fresh(file).has_value());

        const auto end = db_test::kill_child_when(
            [&] {
                db::Database database = db::Database::open(file, db::time::Zone());
                hands::import::ImportReport report;
                return import_folder(database, in, report).has_value();
            },
            [&] { return number_in(file, sql) > 0; });
        ASSERT_NE(end, db_test::ChildEnd::failed);
        killed += end == db_test::ChildEnd::killed ? 1 : 0;

        auto connection = db_test::open_fresh(file);
        ASSERT_TRUE(connection.has_value());
        EXPECT_EQ(db_test::value<std::int64_t>(*connection, "SELECT count(*) FROM imports WHERE hands = 0"), 0)
            << "an import that stored nothing stays listed";
        EXPECT_EQ(db_test::value<std::int64_t>(*connection,
                                               "SELECT count(*) FROM imports WHERE hands <> "
                                               "(SELECT count(*) FROM hands WHERE import_id = imports.id)"),
                  0)
            << "an import's row counts other hands than those stored under it";
        EXPECT_EQ(db_test::value<std::int64_t>(*connection, "SELECT count(*) FROM hands WHERE import_id IS NULL"), 0);
    }
    EXPECT_GT(killed, 0) << "no import was cut short; the import is too quick for this test";
}

// The data folder deleted while the application runs: the import stores
// nothing into the file nobody will open again, and says the database is
// not open rather than "imported".
TEST(ImportIntoADeletedFolder, StoresNothingAndFails) {
    db_test::TempFolder folder;
    const fs::path data = folder / "data";
    write_hand_files(folder / "in", 3);
    db::Database database = db::Database::open(data / "tarsk-hud.sqlite", db::time::Zone());
    ASSERT_TRUE(database.is_open());
    fs::remove_all(data);

    hands::import::ImportReport report;
    auto imported = import_folder(database, folder / "in", report);
    ASSERT_FALSE(imported.has_value());
    EXPECT_TRUE(std::holds_alternative<hands::import::NotOpen>(imported.error()));
    EXPECT_EQ(report.imported, 0u);
    EXPECT_EQ(report.importId, std::nullopt);
    EXPECT_EQ(database.problem(), db::DatabaseProblem::vanished());
}

}  // namespace
}  // namespace import_interrupted_test
