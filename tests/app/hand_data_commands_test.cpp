// The commands that reach the hand database: the data overview and the
// screen-name commands, with the database open and with one that did not
// open.
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "db/fresh_database.hpp"
#include "app/commands/all.hpp"
#include "app/command_fixture.hpp"
#include "app/dispatcher.hpp"
#include "db/backups.hpp"
#include "db/database.hpp"
#include "db/hands/sync.hpp"
#include "db/migrations.hpp"
#include "db/sqlite.hpp"
#include "overlay/sim/simulator_folder.hpp"
#include "runtime/recording_shell.hpp"
#include "settings/settings_store.hpp"
#include "support/try.hpp"
#include "watcher/watcher.hpp"
#include "../db/hand_texts.hpp"

namespace {

using json::Value;
namespace fs = std::filesystem;

// Runs the commands against a real database file under the fixture's root. The dispatcher is built
// in start() and not in SetUp(), so that a test can first put a file of its own where the database
// belongs.
class HandDataCommands : public app::testing::CommandFixture {
protected:
    HandDataCommands() : CommandFixture("tarsk-hand-data-commands") {}

    void SetUp() override {
        CommandFixture::SetUp();
        fs::create_directories(root_ / "hands");
    }

    // The shared state of a running application: the settings store and the
    // database handle over the file in the data folder.
    void start() {
        auto state = std::make_shared<runtime::SharedState>();
        store_ = std::shared_ptr<settings::SettingsStore>(settings::SettingsStore::open_sharing(root_ / "config", consent_));
        state->manage(store_);
        // The result of the open goes into the handle unchecked, so start() also succeeds over a
        // file that does not open. The newer-version test depends on this: the commands have to
        // report the problem themselves.
        database_ = std::make_shared<db::Database>(database_file(), db_test::open_fresh(database_file()), db::time::Zone());
        state->manage(database_);
        state->manage(std::make_shared<watcher::Watcher>(wakes_));
        // Comes last, once the store, the database and the watcher are in the state it is given.
        dispatcher_ = std::make_unique<app::Dispatcher>(app::all_commands(), state, 2);
    }

    fs::path database_file() const { return root_ / "data" / db::database_file_name; }
    fs::path hands_folder() const { return root_ / "hands"; }

    // One folder pass, as the watcher makes it, with `names` as the user's.
    db::hands::Synced read_folder(const std::vector<std::string>& names) {
        // The answer is wrapped twice, once by with() and once by the pass itself. Both layers
        // have to hold before the double dereference below.
        auto synced = database_->with([&](db::sqlite::Connection& connection) {
            return db::hands::sync_folder(connection, hands_folder(), sites::SiteId::pokerstars, names, db::time::Zone(),
                                          overlay::sim::is_the_simulators);
        });
        EXPECT_TRUE(synced && *synced);
        // After a failed pass the caller still gets a plain Synced, so the tests can read its
        // members without checking again; the failure has been recorded by the line above.
        return synced && *synced ? **synced : db::hands::Synced{};
    }

    // Counts the rows of files_read, which show what the next folder pass may leave out. A query
    // that does not run gives 0 too. Needs start() first, as database_ is null until then.
    std::size_t files_read() {
        auto count = database_->with([](db::sqlite::Connection& connection) -> std::expected<std::int64_t, db::sqlite::Error> {
            // TRY leaves the lambda with the error when a step fails. The row has to be stepped to
            // before its column can be read.
            auto row = TRY(connection.prepare("SELECT count(*) FROM files_read"));
            TRY(row.step());
            return TRY(row.get<std::int64_t>(0));
        });
        return count && *count ? static_cast<std::size_t>(**count) : 0;
    }

    std::shared_ptr<std::atomic<bool>> consent_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<settings::SettingsStore> store_;
    std::shared_ptr<db::Database> database_;
    // What the commands asked of the watcher; no thread answers here.
    std::shared_ptr<support::Channel<watcher::Wake>> wakes_ = std::make_shared<support::Channel<watcher::Wake>>();
};

// A new database answers with zeros and not with errors: version "db:0", and each site listed
// although it has no hands.
TEST_F(HandDataCommands, OverviewOfAnEmptyDatabase) {
    start();
    EXPECT_EQ(*call("database_problem"), "null");
    EXPECT_EQ(answer_of("data_version"), "db:0");
    // Compared as text, so the order of the sites and of the members is part of what is checked.
    EXPECT_EQ(*call("hands_by_site"),
              R"([{"site":"pokerstars","hands":0},{"site":"winamax","hands":0},{"site":"partypoker","hands":0}])");
    Value summary = answer_of("data_summary");
    EXPECT_EQ(summary["hands"], 0);
    // Without a single hand the file still has a size, since the schema itself takes up pages.
    EXPECT_GT(summary["bytes"].get<std::uint64_t>(), 0u);
    EXPECT_EQ(summary["bytes"].get<std::uint64_t>(), database_->size());
}

TEST_F(HandDataCommands, OverviewWhileTheDatabaseIsFromANewerVersion) {
    {
        // SQLite creates a missing file but not a missing folder, and start() has not run yet. The
        // braces around this part close the connection before start() opens the same file.
        fs::create_directories(database_file().parent_path());
        auto file = db::sqlite::Connection::open(database_file(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        ASSERT_TRUE(file.has_value());
        // 999 lies above db::schema_version, which is what makes the file count as newer. The
        // number comes back as "found" in the problem below.
        ASSERT_TRUE(file->batch("CREATE TABLE future (x); PRAGMA user_version = 999").has_value());
    }
    start();
    EXPECT_EQ(answer_of("database_problem"), (Value{{"kind", "newerVersion"}, {"found", 999}, {"supported", db::schema_version}}));
    // The commands differ once the database is not open: this one fails with a sentence,
    // hands_by_site gives an empty list, and data_summary still answers.
    auto version = call("data_version");
    ASSERT_FALSE(version.has_value());
    EXPECT_EQ(version.error(), "Could not read the data version: the database is not open");
    EXPECT_EQ(*call("hands_by_site"), "[]");
    Value summary = answer_of("data_summary");
    // Null and not 0, because the hands could not be counted. The size is still given, as the file
    // is there.
    EXPECT_TRUE(summary["hands"].is_null());
    EXPECT_GT(summary["bytes"].get<std::uint64_t>(), 0u);
}

TEST_F(HandDataCommands, ScreenNamesFoundAddedAndRemovedWithTheirHands) {
    start();
    // The stream is a temporary that is destroyed at the end of the statement, so both hands are
    // on disk before the folder is read.
    std::ofstream(hands_folder() / "HH20240101 Kepler.txt")
        << store_test::cash_hand(1001, "2024/01/01 21:04:05") << store_test::cash_hand(1002, "2024/01/01 21:06:05");
    ASSERT_TRUE(store_->locate(sites::SiteId::pokerstars, settings::Place::hand_history, hands_folder().string()).has_value());

    // Nobody is the user yet: nothing is stored, but the hero's name is noted.
    EXPECT_EQ(read_folder({}).added, 0u);
    EXPECT_EQ(answer_of("screen_name_suggestions", {{"site", "pokerstars"}}), (Value{"anna"}));
    EXPECT_EQ(answer_of("screen_name_suggestions", {{"site", "winamax"}}), Value::array())
        << "no Winamax folder was found";

    // No site is given, so the command has to work out where the account belongs from the folders
    // in which the name was seen.
    Value settings = answer_of("add_screen_name", {{"name", "anna"}, {"ownAccount", true}, {"site", nullptr}});
    EXPECT_EQ(settings["screenNames"], (Value{"anna"}));
    EXPECT_EQ(settings["accountSites"], (Value{{"anna", {"pokerstars"}}})) << "found in the PokerStars folder only";
    EXPECT_EQ(files_read(), 0u) << "every file is read again at the next pass";
    // Adding a name wakes the watcher with look, as there are files to read again; removing one,
    // further down, wakes it with check.
    EXPECT_EQ(wakes_->try_receive(), watcher::Wake::look);
    // A name that has been added is no longer suggested.
    EXPECT_EQ(answer_of("screen_name_suggestions", {{"site", "pokerstars"}}), Value::array());

    // The same file as in the first pass. It is read again because files_read was emptied, and now
    // that anna is a user both hands are stored.
    EXPECT_EQ(read_folder({"anna"}).added, 2u);
    EXPECT_EQ(answer_of("data_summary")["hands"], 2);
    // Earlier steps may have sent events of their own, so the removal is measured against this
    // count.
    const std::size_t events_before = shell_->events().size();

    settings = answer_of("remove_screen_name", {{"name", "anna"}, {"site", nullptr}});
    EXPECT_EQ(settings["removedScreenNames"], (Value{"anna"}));
    EXPECT_EQ(answer_of("data_summary")["hands"], 0);
    auto events = shell_->events();
    ASSERT_EQ(events.size(), events_before + 1);
    EXPECT_EQ(events.back().window, "");
    EXPECT_EQ(events.back().event, "hands:changed");
    // The payload carries the data version as it stands after the removal, the same one that
    // data_version answers now.
    EXPECT_EQ(Value::parse(events.back().payload_json), (Value{{"version", answer_of("data_version")}}));
    EXPECT_EQ(wakes_->try_receive(), watcher::Wake::check) << "the catch-up recounts what could not be subtracted";

    // Nothing left to remove: the windows are not told again.
    answer_of("remove_screen_name", {{"name", "anna"}, {"site", "pokerstars"}});
    EXPECT_EQ(shell_->events().size(), events_before + 1);
    EXPECT_EQ(wakes_->try_receive(), std::nullopt);
}

}  // namespace
