// The user's data as a whole: backed up into a folder the test picks in the
// (recorded) folder picker, restored into a fresh application, refused when
// the folder is no good, deleted; and the files the pages save.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "db/fresh_database.hpp"
#include "app/commands/all.hpp"
#include "app/dispatcher.hpp"
#include "app/folders.hpp"
#include "app/hand_library.hpp"
#include "app/opener.hpp"
#include "data/data_folders.hpp"
#include "db/backups.hpp"
#include "db/database.hpp"
#include "db/migrations.hpp"
#include "db/hands/sync.hpp"
#include "db/sqlite.hpp"
#include "overlay/sim/simulator_folder.hpp"
#include "runtime/recording_shell.hpp"
#include "settings/settings_patch.hpp"
#include "settings/settings_store.hpp"
#include "share/shared_file_name.hpp"
#include "support/files.hpp"
#include "support/try.hpp"
#include "watcher/watcher.hpp"
#include "../db/hand_texts.hpp"
#include "../db/killed_child.hpp"

// A namespace of its own: the suites of this folder are compiled together.
namespace data_commands_test {
namespace {

using json::Value;
namespace fs = std::filesystem;

// The log folder lies inside the data folder, so a command that copies or clears the data folder
// meets the logs on its way. The backup and deletion tests check how they are treated.
class RootFolders : public app::Folders {
public:
    explicit RootFolders(fs::path root) : root_(std::move(root)) {}
    std::expected<fs::path, std::string> log_folder() const override { return root_ / "data" / "logs"; }
    std::expected<fs::path, std::string> config_folder() const override { return root_ / "config"; }
    std::expected<fs::path, std::string> data_folder() const override { return root_ / "data"; }

private:
    fs::path root_;
};

// Stands in for the desktop's opener: it notes each target instead of opening it, and fails on
// demand once a test sets the flag.
class RecordingOpener : public app::Opener {
public:
    std::expected<void, std::string> open(const std::string& target) override {
        // Commands run on the dispatcher's threads, so the list is guarded while it grows. The
        // tests read it without the lock, after the command's answer has arrived.
        std::lock_guard lock(mutex_);
        opened.push_back(target);
        // The target is already noted at this point, so a refused open shows up in the list just
        // like one that worked.
        if (fails)
            return std::unexpected(std::string("no default application"));
        return {};
    }
    std::mutex mutex_;
    std::vector<std::string> opened;
    bool fails = false;
};

// One running application over the folders under `root`.
struct App {
    // May be built over a folder that is already filled: files found there are used as they are.
    // The tests of killed restores and of databases that do not open depend on this, since they
    // prepare a folder first and start the application on it afterwards.
    explicit App(fs::path root_folder) : root(std::move(root_folder)) {
        fs::create_directories(root / "data" / "logs");
        std::ofstream(root / "data" / "logs" / "tarsk-hud.log") << "a log line\n";
        auto state = std::make_shared<runtime::SharedState>();
        store = std::shared_ptr<settings::SettingsStore>(settings::SettingsStore::open_sharing(root / "config", consent));
        state->manage(store);
        // Nothing here checks that the database opened. A file of a newer schema version leaves an
        // App whose database reports is_open() as false, and a test can go on from there.
        database = std::make_shared<db::Database>(database_file(), db_test::open_fresh(database_file()), db::time::Zone());
        state->manage(database);
        // The watcher and the test hold the same channel, which is how a test can take out the
        // wake that a command has sent.
        state->manage(std::make_shared<watcher::Watcher>(wakes));
        state->manage(std::make_shared<app::HandLibrary>());
        // Naming the interface hands the state a Folders pointer rather than one to the test's own
        // class. The opener below is managed the same way.
        state->manage<app::Folders>(std::make_shared<RootFolders>(root));
        state->manage<app::Opener>(opener);
        // Comes last because the dispatcher is given the state, which must hold everything the
        // commands look up before the first call.
        dispatcher = std::make_unique<app::Dispatcher>(app::all_commands(), state, 2);
    }

    fs::path database_file() const { return root / "data" / db::database_file_name; }

    // The hands of `texts` stored as the watcher would read them from a folder.
    void store_hands(const std::string& texts) {
        // Goes straight to the database, past the dispatcher. The stream is a temporary that
        // closes at the end of its statement, so the whole text is on disk before the sync reads
        // the folder. A second call writes the same file anew.
        fs::create_directories(root / "hands");
        std::ofstream(root / "hands" / "HH20240101 Kepler.txt") << texts;
        auto synced = database->with([&](db::sqlite::Connection& connection) {
            return db::hands::sync_folder(connection, root / "hands", sites::SiteId::pokerstars, {"anna"},
                                          db::time::Zone(), overlay::sim::is_the_simulators);
        });
        // Two layers can fail: the outer result is that of reaching the database, the inner one
        // that of the sync. A failed ASSERT leaves only this helper, so the calling test would run
        // on with the failure recorded.
        ASSERT_TRUE(synced && *synced);
    }

    fs::path root;
    std::shared_ptr<std::atomic<bool>> consent = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<settings::SettingsStore> store;
    std::shared_ptr<db::Database> database;
    std::shared_ptr<support::Channel<watcher::Wake>> wakes = std::make_shared<support::Channel<watcher::Wake>>();
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    // Declared last so that it is destroyed first: members go in reverse order, and the
    // dispatcher's threads must end while the opener, the channel, the database and the store
    // still exist.
    std::unique_ptr<app::Dispatcher> dispatcher;
};

// Every row of a table as one text, sorted, for comparing two databases.
std::vector<std::string> rows_of(db::Database& database, const std::string& table) {
    // Gives a result within a result: the outer one tells whether the database could be read at
    // all, the inner one whether the query ran. A row holding 7, a null and the text abc becomes
    // "7|NULL|abc|".
    auto read = database.read([&](db::sqlite::Connection& connection) -> std::expected<std::vector<std::string>, db::sqlite::Error> {
        auto query = TRY(connection.prepare("SELECT * FROM " + table));
        std::vector<std::string> rows;
        while (TRY(query.step())) {
            std::string row;
            for (int column = 0; column < query.column_count(); ++column) {
                // Picks the text by the type SQLite returned for this value. The last branch takes
                // whatever is neither null nor text, so such a type must be one that
                // std::to_string accepts.
                std::visit(
                    [&](const auto& value) {
                        using T = std::decay_t<decltype(value)>;
                        if constexpr (std::is_same_v<T, std::nullptr_t>)
                            row += "NULL";
                        else if constexpr (std::is_same_v<T, std::string>)
                            row += value;
                        else
                            row += std::to_string(value);
                    },
                    query.value(column));
                row += '|';
            }
            rows.push_back(std::move(row));
        }
        // The query has no ORDER BY, and SQLite promises no order without one. Two databases with
        // equal rows could otherwise compare as different.
        std::sort(rows.begin(), rows.end());
        return rows;
    });
    // A failed read marks the test as failed and then counts as an empty table. Comparing two
    // failed reads would find them equal, but the failure is recorded by then.
    EXPECT_TRUE(read && *read) << table;
    return read && *read ? **read : std::vector<std::string>{};
}

// Unlike a fixture that owns one dispatcher, this one lets each test build as many App objects as
// it needs, all using one recording shell. They are locals of the test body, so their dispatchers
// have ended by the time TearDown puts the earlier shell back.
class DataCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // A run that was cut off may have left its files behind, and every test here uses the same
        // folder. Without this, old databases and backups would be taken for the new test's.
        fs::remove_all(root_);
        fs::create_directories(root_ / "elsewhere");
        previous_ = runtime::install_shell(shell_);
    }
    void TearDown() override {
        runtime::install_shell(previous_);
        // Errors of the clean-up are dropped, since SetUp empties the folder again before the next
        // test.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Calls a command and answers its dialogs (main-thread work) meanwhile.
    app::Outcome call(App& app, std::string command, Value args = Value::object(),
                      std::optional<app::RawBody> raw = std::nullopt) {
        // The promise is shared because the callback holding it may be copied, while a promise
        // itself can only be moved.
        auto answer = std::make_shared<std::promise<app::Outcome>>();
        auto future = answer->get_future();
        EXPECT_TRUE(app.dispatcher->dispatch({std::move(command), "main", std::move(args), std::move(raw)},
                                             [answer](app::Outcome outcome) { answer->set_value(std::move(outcome)); }));
        // A file dialog is main-thread work, and in these tests only this thread runs such work.
        // Blocking on the future alone would hang any command that shows a dialog: it would wait
        // for the dialog while the test waited for the command. So the wait is cut into slices of
        // 5 ms with the queued work run between them.
        while (future.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            shell_->run_main_work();
        return future.get();
    }

    Value answer_of(App& app, std::string command, Value args = Value::object()) {
        // The command's name is copied, not moved, because the failure message needs it
        // afterwards. GoogleTest evaluates the streamed part only on failure, so error() is read
        // only when there is an error.
        auto outcome = call(app, command, std::move(args));
        EXPECT_TRUE(outcome.has_value()) << command << ": " << outcome.error();
        return outcome ? Value::parse(*outcome) : Value();
    }

    // A backup of `app` into the folder "elsewhere", through the picker.
    fs::path back_up(App& app, const std::string& stamp = "2025-03-07 21-45") {
        // The answer has to be queued before the command runs. It serves one dialog; a dialog that
        // finds none waiting counts as closed by the user, which other tests use to cancel.
        shell_->answer_file_dialogs_with({root_ / "elsewhere"});
        Value made = answer_of(app, "back_up_data", {{"stamp", stamp}});
        // An answer that is not a string, such as the null of a closed picker, gives an empty
        // path.
        return made.is_string() ? fs::path(made.get<std::string>()) : fs::path();
    }

    // A refused or cancelled restore is an ordinary answer told apart by its "kind", not a command
    // error. That is why answer_of, which fails the test on errors, also serves the tests of
    // refusals.
    Value restore(App& app, const fs::path& folder) {
        shell_->answer_file_dialogs_with({folder});
        return answer_of(app, "restore_backup");
    }

    // Returns the payloads in the order they were sent. The list covers the whole test and every
    // App in it, since they share one shell.
    std::vector<std::string> events_named(std::string_view name) {
        std::vector<std::string> found;
        for (const auto& event : shell_->events())
            if (event.event == name)
                found.push_back(event.payload_json);
        return found;
    }

    fs::path root_ = fs::path(testing::TempDir()) / "tarsk-data-commands";
    // GoogleTest builds a new fixture object for each test, so the recorded events and dialogs
    // start out empty every time.
    std::shared_ptr<runtime::RecordingShell> shell_ = std::make_shared<runtime::RecordingShell>();
    std::shared_ptr<runtime::Shell> previous_;
};

// Two hands numbered 1001 and 1002, played two minutes apart. The counts of 2 in the tests below
// come from here.
std::string two_hands() {
    return store_test::cash_hand(1001, "2024/01/01 21:04:05") + store_test::cash_hand(1002, "2024/01/01 21:06:05");
}

// Runs the full circle: an application with a name, a time zone and two hands is backed up, then a
// second one with folders of its own restores that backup and must end up with the same rows and
// settings.
TEST_F(DataCommands, BackupThenRestoreIntoAFreshDataFolderBringsEverythingBack) {
    App first(root_ / "first");
    ASSERT_TRUE(first.store->add_screen_name("anna", sites::SiteId::pokerstars).has_value());
    ASSERT_TRUE(first.store->update(*settings::SettingsPatch::from_json(*json::parse(R"({"timeZone":"Europe/Paris"})"))).has_value());
    first.store_hands(two_hands());

    // The stamp becomes part of a folder name, so the colon is dropped: "21:45" turns into "2145".
    // The same stamp a second time gets " (2)" instead of overwriting the first backup, and a
    // stamp of letters alone leaves just the plain name with no space at its end.
    const fs::path backup = back_up(first, "2025-03-07 21:45");
    EXPECT_EQ(backup, root_ / "elsewhere" / "Tarsk HUD backup 2025-03-07 2145");
    EXPECT_EQ(back_up(first, "2025-03-07 21:45"), root_ / "elsewhere" / "Tarsk HUD backup 2025-03-07 2145 (2)");
    EXPECT_EQ(back_up(first, "only letters"), root_ / "elsewhere" / "Tarsk HUD backup");
    auto dialogs = shell_->file_dialogs();
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs[0].title, "Where to save the backup");
    EXPECT_EQ(dialogs[0].kind, runtime::FileDialogKind::folder);

    // The config files at the top, the data folder's under "data-1" with the
    // database written from the open handle; no log, no write-ahead files.
    EXPECT_TRUE(fs::is_regular_file(backup / "settings.json"));
    EXPECT_TRUE(fs::is_regular_file(backup / "data-1" / "tarsk-hud.sqlite"));
    EXPECT_FALSE(fs::exists(backup / "data-1" / "logs"));
    EXPECT_FALSE(fs::exists(backup / "data-1" / "tarsk-hud.sqlite-wal"));
    EXPECT_FALSE(fs::exists(backup / "data-1" / "backups"));

    App second(root_ / "second");
    EXPECT_EQ(restore(second, backup), (Value{{"kind", "restored"}}));
    EXPECT_EQ(shell_->file_dialogs().back().title, "Choose a Tarsk HUD backup folder");
    for (const char* table : {"hands", "counters", "hero_counters", "sessions", "hand_players", "meta"})
        EXPECT_EQ(rows_of(*second.database, table), rows_of(*first.database, table)) << table;
    // Two empty tables would also pass the comparison above, so the number of hands is checked by
    // itself.
    EXPECT_EQ(rows_of(*second.database, "hands").size(), 2u);
    const settings::Settings restored = second.store->get();
    EXPECT_EQ(restored.time_zone, first.store->get().time_zone);
    EXPECT_EQ(restored.account_sites, first.store->get().account_sites);
    // Each name waits for the user's answer before it counts as the user's again.
    EXPECT_TRUE(restored.screen_names.empty());
    EXPECT_EQ(restored.restored_accounts, std::vector<std::string>{"anna"});
    // Answering yes moves the name back among the user's own, after which both applications agree
    // on the screen names too.
    ASSERT_TRUE(second.store->answer_restored_account("anna", true).has_value());
    EXPECT_EQ(second.store->get().screen_names, first.store->get().screen_names);
    EXPECT_EQ(second.wakes->try_receive(), watcher::Wake::check);
    EXPECT_FALSE(events_named("hands:changed").empty());
    // Asked through a command as well, so the count comes from the running application after its
    // database was replaced under it.
    EXPECT_EQ(answer_of(second, "data_summary")["hands"], 2);
}

TEST_F(DataCommands, BackupIntoTheAppsOwnFolderIsRefusedAndPickersClosedDoNothing) {
    App app(root_ / "app");
    // The picked folder is two levels below the application's root, inside the data folder's logs.
    // The refusal must therefore hold for anything beneath the data folder, not only for the
    // folder itself.
    shell_->answer_file_dialogs_with({root_ / "app" / "data" / "logs"});
    auto inside = call(app, "back_up_data", {{"stamp", "2025-03-07 21-45"}});
    ASSERT_FALSE(inside.has_value());
    EXPECT_EQ(inside.error(), "Could not back up the data: a backup cannot go into the app's own data folder");
    EXPECT_FALSE(fs::exists(root_ / "app" / "data" / "logs" / "Tarsk HUD backup 2025-03-07 21-45"));

    // No dialog answer is waiting any more, so both pickers close empty. The backup then answers
    // null and the restore answers with the kind "cancelled"; neither is an error.
    EXPECT_EQ(*call(app, "back_up_data", {{"stamp", "x"}}), "null");
    EXPECT_EQ(answer_of(app, "restore_backup"), (Value{{"kind", "cancelled"}}));
    EXPECT_TRUE(fs::is_empty(root_ / "elsewhere"));
}

// A folder whose bytes may not replace the user's data: the answer names
// why, and the database, its backups and the settings stay as they were.
TEST_F(DataCommands, RefusedRestoresChangeNothing) {
    App app(root_ / "app");
    ASSERT_TRUE(app.store->add_screen_name("anna", sites::SiteId::pokerstars).has_value());
    app.store_hands(two_hands());
    const std::vector<std::string> hands_before = rows_of(*app.database, "hands");
    // Adding the screen name above has written settings.json, so there are real bytes to compare
    // with at the end.
    const std::string settings_before = *support::files::read_file(root_ / "app" / "config" / "settings.json");

    const fs::path newer = root_ / "newer";
    fs::create_directories(newer / "data-1");
    {
        // The inner block closes the connection before the restore looks at the file. The version
        // is one above the supported one, and the database lies under "data-1", where a backup
        // made by the application has it.
        auto file = db::sqlite::Connection::open(newer / "data-1" / "tarsk-hud.sqlite", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        ASSERT_TRUE(file->batch("CREATE TABLE hands (id); PRAGMA user_version = " + std::to_string(db::schema_version + 1)).has_value());
    }
    const fs::path with_view = root_ / "view";
    fs::create_directories(with_view);
    {
        auto file = db::sqlite::Connection::open(with_view / "tarsk-hud.sqlite", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // The version is the supported one, so the view is what makes this file unacceptable. The
        // database also lies at the top of the folder here, and the expected answer is "damaged"
        // rather than "notABackup", so that place is searched too.
        ASSERT_TRUE(file->batch("CREATE TABLE hands (id); CREATE VIEW v AS SELECT 1; PRAGMA user_version = " + std::to_string(db::schema_version)).has_value());
    }
    const fs::path garbage = root_ / "garbage";
    fs::create_directories(garbage);
    std::ofstream(garbage / "tarsk-hud.sqlite") << "not a database at all, just some text";
    const fs::path bad_settings = root_ / "bad-settings";
    fs::create_directories(bad_settings);
    // Valid JSON, but a list where the settings need an object: being parseable is not enough.
    std::ofstream(bad_settings / "settings.json") << "[1, 2, 3]";
    fs::create_directories(root_ / "empty");

    const Value not_a_backup = {{"kind", "refused"}, {"problem", {{"kind", "notABackup"}}}};
    const Value damaged = {{"kind", "refused"}, {"problem", {{"kind", "damaged"}}}};
    EXPECT_EQ(restore(app, newer), (Value{{"kind", "refused"}, {"problem", {{"kind", "newer"}, {"found", db::schema_version + 1}, {"supported", db::schema_version}}}}));
    EXPECT_EQ(restore(app, with_view), damaged);
    EXPECT_EQ(restore(app, garbage), damaged);
    EXPECT_EQ(restore(app, bad_settings), damaged);
    EXPECT_EQ(restore(app, root_ / "empty"), not_a_backup);
    // The application's own folders hold a sound database and sound settings, yet they must not be
    // accepted as a backup of themselves.
    EXPECT_EQ(restore(app, root_ / "app" / "data"), not_a_backup);
    EXPECT_EQ(restore(app, root_ / "app" / "config"), not_a_backup);

    EXPECT_EQ(rows_of(*app.database, "hands"), hands_before);
    // No backups folder means that the refusal came before the live database was set aside, so a
    // refused attempt does not use up one of the kept copies.
    EXPECT_FALSE(fs::exists(db::backups_folder(app.database_file())));
    EXPECT_EQ(*support::files::read_file(root_ / "app" / "config" / "settings.json"), settings_before);
    // An empty channel shows that none of the seven refusals woke the watcher.
    EXPECT_EQ(app.wakes->try_receive(), std::nullopt);
}

// A database of a newer version does not open; a restore keeps its bytes
// before replacing it, so the user can still go back to it.
TEST_F(DataCommands, RestoreOverADatabaseThatDidNotOpenKeepsItsBytesFirst) {
    App source(root_ / "source");
    source.store_hands(two_hands());
    const fs::path backup = back_up(source);

    // The file is made before the App exists, so that the application meets it on starting.
    const fs::path file = root_ / "app" / "data" / "tarsk-hud.sqlite";
    fs::create_directories(file.parent_path());
    {
        auto made = db::sqlite::Connection::open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        ASSERT_TRUE(made->batch("CREATE TABLE future (x); INSERT INTO future VALUES ('kept'); PRAGMA user_version = " +
                                std::to_string(db::schema_version + 1))
                        .has_value());
    }
    App app(root_ / "app");
    // Guards the premise: if this database opened, the test would only repeat the ordinary
    // restore.
    ASSERT_FALSE(app.database->is_open());
    const std::string old_bytes = *support::files::read_file(file);

    EXPECT_EQ(restore(app, backup), (Value{{"kind", "restored"}}));
    EXPECT_TRUE(app.database->is_open());
    EXPECT_EQ(rows_of(*app.database, "hands").size(), 2u);
    std::vector<std::string> kept;
    std::error_code error;
    // With an error code a missing folder gives an empty loop instead of an exception, and the
    // count below then reports 0 copies.
    for (const auto& entry : fs::directory_iterator(db::backups_folder(file), error))
        kept.push_back(entry.path().filename().string());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].starts_with("tarsk-hud.sqlite.before-restore.")) << kept[0];
    // Compared inside EXPECT_TRUE so that a failure prints the short message and not two whole
    // database files.
    EXPECT_TRUE(*support::files::read_file(db::backups_folder(file) / kept[0]) == old_bytes) << "the copy holds other bytes";
}

// A restore killed while the backup's database is copied in: the
// application then finds either its old database or the backup's, whole,
// and no damaged copy among the five kept before restores.
TEST_F(DataCommands, ARestoreKilledDuringItsCopyLeavesTheOldDatabaseOrTheNew) {
    fs::path backup;
    {
        App source(root_ / "source");
        source.store_hands(two_hands());
        // Some 32 MB, so that the copy takes long enough to be cut short.
        auto grown = source.database->with([](db::sqlite::Connection& connection) {
            // The recursive query counts from 1 to 512 and stores a blob of 65536 bytes for each
            // number: 512 times 65536 is 33554432 bytes, or 32 MiB.
            return connection.batch("CREATE TABLE ballast (b BLOB); "
                                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 512) "
                                    "INSERT INTO ballast SELECT randomblob(65536) FROM n");
        });
        ASSERT_TRUE(grown && *grown);
        backup = back_up(source);
    }
    std::vector<std::string> old_hands;
    std::vector<std::string> restored_hands;
    {
        // An undisturbed restore of the same backup shows what the finished result looks like.
        // Each killed restore is later compared with these rows.
        App restored(root_ / "restored");
        ASSERT_EQ(restore(restored, backup), (Value{{"kind", "restored"}}));
        restored_hands = rows_of(*restored.database, "hands");
        // Both applications end with this block, so the parent has no connection open to the
        // target when a child starts to replace it.
        App target(root_ / "target");
        target.store_hands(store_test::cash_hand(2001, "2024/02/01 21:04:05"));
        old_hands = rows_of(*target.database, "hands");
    }
    // The two possible outcomes must differ, two hands against one, or the check after each kill
    // could not tell them apart.
    ASSERT_EQ(restored_hands.size(), 2u);
    ASSERT_EQ(old_hands.size(), 1u);

    const fs::path target = root_ / "target" / "data" / db::database_file_name;
    // Opens the store and the database itself and calls the restore directly, with no dispatcher,
    // dialog or shell. It needs nothing from the threads of an App, which a forked child would not
    // have.
    auto restore_in_child = [&] {
        auto consent = std::make_shared<std::atomic<bool>>(false);
        auto store = settings::SettingsStore::open_sharing(root_ / "target" / "config", consent);
        db::Database database = db::Database::open(target, db::time::Zone());
        const data::DataFolders folders(root_ / "target" / "config", root_ / "target" / "data",
                                        root_ / "target" / "data" / "logs");
        return folders.restore(backup, database, *store).has_value();
    };
    int killed = 0;
    // The kill points are 1 byte, 8 MiB and 24 MiB. All lie below the 32 MiB of ballast, so each
    // can fall while the copy is still being written.
    for (std::uintmax_t written : {std::uintmax_t{1}, std::uintmax_t{8} << 20, std::uintmax_t{24} << 20}) {
        SCOPED_TRACE(fmt::format("killed once {} bytes of the backup's database are written", written));
        // Measured anew in every round, because an earlier round may have left the large restored
        // database in place of the small old one.
        const std::uintmax_t old_size = fs::file_size(target);
        // The copy in the making beside the database, or the database itself
        // when it is overwritten in place.
        auto copying = [&] {
            std::error_code error;
            const std::uintmax_t incoming = fs::file_size(db::restoring_path(target), error);
            if (!error && incoming >= written)
                return true;
            const std::uintmax_t now = fs::file_size(target, error);
            // The size must have changed as well as reached the mark. With a mark of 1 byte, the
            // untouched old database would already be large enough and the child would be killed
            // before it had begun.
            return !error && now != old_size && now >= written;
        };
        const auto end = db_test::kill_child_when(restore_in_child, copying);
        ASSERT_NE(end, db_test::ChildEnd::failed);
        // A child that finishes before the mark is seen is no failure and simply does not count.
        // The check after the loop asks for at least one real kill.
        killed += end == db_test::ChildEnd::killed ? 1 : 0;

        // Starting the application on the same folder is the real test: whatever the kill left
        // behind has to open without a reported problem.
        App after(root_ / "target");
        ASSERT_TRUE(after.database->is_open());
        EXPECT_EQ(*call(after, "database_problem"), "null");
        const std::vector<std::string> hands = rows_of(*after.database, "hands");
        EXPECT_TRUE(hands == old_hands || hands == restored_hands) << hands.size() << " hands";
        // This iterator throws if the folder is missing, so the test also fails when no copy was
        // kept before the restore.
        for (const auto& entry : fs::directory_iterator(db::backups_folder(target)))
            EXPECT_FALSE(db::is_damaged(entry.path())) << entry.path().filename();
    }
    EXPECT_GT(killed, 0) << "no restore was cut short; the backup is too small for this test";
}

// A live database that is damaged is still kept before a restore, but under
// a kind of its own: the five sound copies kept before restores stay.
TEST_F(DataCommands, ADamagedDatabaseIsKeptWithoutPushingOutASoundCopy) {
    App source(root_ / "source");
    source.store_hands(two_hands());
    const fs::path backup = back_up(source);

    const fs::path file = root_ / "app" / "data" / db::database_file_name;
    {
        App app(root_ / "app");
        // Fills all five places for copies kept before restores. One more of that kind would push
        // out the oldest.
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(app.database->keep_copy("before-restore").has_value());
    }
    std::string bytes = *support::files::read_file(file);
    ASSERT_GT(bytes.size(), 8192u);
    // An SQLite header is 100 bytes long and holds the user version. With it intact the file still
    // looks like a database of the right version, and the damage shows only when its pages are
    // read.
    std::fill(bytes.begin() + 100, bytes.end(), '\x5a');  // all but the header
    ASSERT_TRUE(support::files::write_synced(file, bytes).has_value());

    App app(root_ / "app");
    EXPECT_EQ(restore(app, backup), (Value{{"kind", "restored"}}));
    std::vector<std::string> sound;
    std::vector<std::string> damaged;
    for (const auto& entry : fs::directory_iterator(db::backups_folder(file))) {
        const std::string name = entry.path().filename().string();
        (name.starts_with("tarsk-hud.sqlite.before-restore.") ? sound : damaged).push_back(name);
        // Checks the name against the content both ways: a copy named as kept before a restore
        // must be sound, and one with another name must be damaged.
        EXPECT_EQ(db::is_damaged(entry.path()), !name.starts_with("tarsk-hud.sqlite.before-restore.")) << name;
    }
    EXPECT_EQ(sound.size(), 5u);
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_TRUE(damaged[0].starts_with("tarsk-hud.sqlite.damaged.")) << damaged[0];
}

// A backup cut short by SIGKILL at any moment leaves either nothing or a
// folder that restore refuses and whose name says it is unfinished: never
// half the data taken for the whole.
TEST_F(DataCommands, ABackupKilledPartWayLeavesNothingRestoreAccepts) {
    // Calls the backup directly in a forked child and kills it after growing delays. Whatever is
    // left in the destination is then offered to a separate application for restoring.
    const fs::path config = root_ / "killed" / "config";
    fs::create_directories(config / "many");
    const std::string chunk(64 * 1024, 'x');
    // 400 files of 64 KiB are 25 MiB, enough work for some of the kills to arrive while files are
    // still being copied.
    for (int i = 0; i < 400; ++i)
        std::ofstream(config / "many" / fmt::format("file-{}.bin", i)) << chunk;
    std::ofstream(config / "settings.json") << "{}";
    const data::DataFolders folders(config, root_ / "killed" / "data", root_ / "killed" / "logs");
    {
        // Creates the database once and closes it, so that each child opens an existing file and
        // inherits no open connection to it. SQLite connections must not be carried across a fork.
        db::Database database = db::Database::open(root_ / "killed" / "data" / "tarsk-hud.sqlite", db::time::Zone());
        database.close();
    }

    App restorer(root_ / "restorer");
    int killed = 0;
    // From no delay to 80 ms, so that the kills fall at different stages. A child killed before it
    // made a folder leaves the destination empty, and the checks below have nothing to look at.
    for (int delay_us : {0, 500, 2000, 5000, 10000, 20000, 40000, 80000}) {
        // A destination for each delay keeps the leftovers of one round out of the next.
        const fs::path destination = root_ / fmt::format("stick-{}", delay_us);
        fs::create_directories(destination);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            db::Database database = db::Database::open(root_ / "killed" / "data" / "tarsk-hud.sqlite", db::time::Zone());
            auto made = folders.back_up(destination, "2025-03-07 21-45", database);
            // _exit ends the child without running the test program's exit handlers or flushing
            // output buffers copied from the parent. The status tells the parent whether the
            // backup was completed.
            _exit(made ? 0 : 1);
        }
        usleep(static_cast<useconds_t>(delay_us));
        // A child that has already ended stays a zombie until waitpid, so its process number
        // cannot have passed to another process, and the signal changes nothing about its exit
        // status.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Counts as finished only if the child ended by itself with status 0; a death by signal
        // fails the first half.
        const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        killed += finished ? 0 : 1;
        for (const auto& entry : fs::directory_iterator(destination)) {
            // A folder cut short says so in its name, not only inside.
            EXPECT_EQ(entry.path().filename().string().ends_with(" (unfinished)"), !finished)
                << entry.path().filename() << " " << delay_us;
            Value answer = restore(restorer, entry.path());
            // The marker is written into the new folder first and removed
            // only once every file is copied and flushed: a kill after that
            // and before the rename leaves a whole backup under the
            // unfinished name, which may be restored.
            const bool whole =
                !fs::is_empty(entry.path()) && !fs::exists(entry.path() / ".tarsk-hud-backup-unfinished");
            // A kill between making the folder and writing the marker leaves an empty folder
            // without a marker. It is not counted as whole, so it has to be refused like any other
            // unfinished one.
            if (finished || whole)
                EXPECT_EQ(answer, (Value{{"kind", "restored"}})) << delay_us;
            else
                EXPECT_EQ(answer, (Value{{"kind", "refused"}, {"problem", {{"kind", "notABackup"}}}})) << delay_us;
        }
    }
    EXPECT_GT(killed, 0) << "no backup was cut short; the copy is too quick for this test";
}

TEST_F(DataCommands, DeleteAllLeavesANewDatabaseDefaultSettingsAndTheLogs) {
    App app(root_ / "app");
    ASSERT_TRUE(app.store->add_screen_name("anna", sites::SiteId::pokerstars).has_value());
    app.store_hands(two_hands());
    // A kept copy and the rates file give the deletion more to remove than the database and the
    // settings.
    ASSERT_TRUE(app.database->keep_copy("before-restore").has_value());
    std::ofstream(root_ / "app" / "data" / "exchange-rates.csv") << "rates";

    EXPECT_EQ(*call(app, "delete_all_data"), "null");
    EXPECT_EQ(*call(app, "database_problem"), "null");
    EXPECT_TRUE(app.store->get().screen_names.empty());
    // The defaults are held in memory only: deleting writes no new settings file.
    EXPECT_TRUE(fs::is_empty(root_ / "app" / "config"));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(root_ / "app" / "data"))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    // Matching by prefix lets through the new database along with the -wal and -shm files SQLite
    // may keep beside it, but not the rates file.
    for (const std::string& name : left)
        EXPECT_TRUE(name == "logs" || name.starts_with("tarsk-hud.sqlite")) << name;
    EXPECT_TRUE(fs::is_regular_file(root_ / "app" / "data" / "logs" / "tarsk-hud.log"));
    EXPECT_EQ(answer_of(app, "data_summary")["hands"], 0);
    EXPECT_EQ(app.wakes->try_receive(), watcher::Wake::check);
    EXPECT_FALSE(events_named("hands:changed").empty());
}

TEST_F(DataCommands, OpenDataFolderMakesAMissingFolder) {
    App app(root_ / "app");
    // The folder is removed while the application is running on it, so the command has to create
    // it and cannot rely on what the start did.
    fs::remove_all(root_ / "app" / "data");
    EXPECT_EQ(*call(app, "open_data_folder"), "null");
    EXPECT_TRUE(fs::is_directory(root_ / "app" / "data"));
    EXPECT_EQ(app.opener->opened, std::vector<std::string>{(root_ / "app" / "data").string()});
}

TEST_F(DataCommands, DeletingASiteWakesTheCheckAndTellsTheWindows) {
    App app(root_ / "app");
    app.store_hands(two_hands());
    // The site must be one of the four key texts, exactly.
    auto wrong = call(app, "delete_site_data", {{"site", "PokerStars"}});
    ASSERT_FALSE(wrong);
    EXPECT_EQ(wrong.error(), "invalid args `site` for command `delete_site_data`: unknown variant `PokerStars`, "
                             "expected one of `pokerstars`, `winamax`, `partypoker`, `ggpoker`");
    // The command answers with the settings, in which the deleted site is now listed as unread.
    Value settings = answer_of(app, "delete_site_data", {{"site", "pokerstars"}});
    EXPECT_EQ(settings["unreadSites"], (Value{"pokerstars"}));
    EXPECT_EQ(answer_of(app, "data_summary")["hands"], 0);
    EXPECT_EQ(app.wakes->try_receive(), watcher::Wake::check);
    // Exactly one event: the call refused for its wrong site name must not have sent any.
    EXPECT_EQ(events_named("hands:changed").size(), 1u);
}

TEST(SharedFileName, CleansEveryProposedName) {
    // These lengths sit on either side of the limit. 116 letters and ".png" make 120 characters
    // and stay whole. 117 letters make 121, so the last one is cut; the name then ends in ".pn",
    // which is no accepted ending, and ".txt" is added.
    const std::string x116(116, 'x');
    const std::string x117(117, 'x');
    // Each pair is a proposed name and its cleaned form. An unwanted character becomes one hyphen,
    // dots and hyphens at both ends go, and an ending that is not accepted gets ".txt" added. So
    // "../../etc/passwd" turns into "..-..-etc-passwd", then "etc-passwd", then "etc-passwd.txt".
    // A name with nothing left becomes "hand.txt".
    const std::pair<std::string, std::string> cases[] = {
        {"", "hand.txt"},
        {"...", "hand.txt"},
        {".", "hand.txt"},
        {"report", "report.txt"},
        {".png", "png.txt"},
        {"movie.mov", "movie.mov.txt"},
        {"hand.tar.gz", "hand.tar.gz.txt"},
        {"Hand #12 (copy).txt", "Hand--12--copy-.txt"},
        {"a/b.png", "a-b.png"},
        {"../../etc/passwd", "etc-passwd.txt"},
        {"-.-hand.csv-.-", "hand.csv"},
        {"hand.PNG", "hand.PNG"},
        {"Results.CSV", "Results.CSV"},
        {"a\tb.txt", "a-b.txt"},
        {"résumé 名前.txt", "résumé-名前.txt"},
        {"Сессии 2025.txt", "Сессии-2025.txt"},
        {x116 + ".png", x116 + ".png"},
        {x117 + ".png", x117 + ".pn.txt"},
        {"bad\xff" "bytes.csv", "bad-bytes.csv"},
    };
    for (const auto& [proposed, cleaned] : cases)
        EXPECT_EQ(share::shared_file_name(proposed), cleaned) << proposed;
    // The cut leaves 120 characters and the added ending brings 4 more, so a cleaned name can be
    // longer than the cut.
    EXPECT_EQ(share::shared_file_name(x117 + ".png").size(), 124u);
}

TEST(SharedFileName, HeaderIsDecodedBeforeItIsCleaned) {
    EXPECT_EQ(share::proposed_name(std::nullopt), "hand.txt");
    EXPECT_EQ(share::proposed_name("caf\xc3\xa9.txt"), "hand.txt") << "raw bytes above 126";
    // An empty header is not the same as a missing one: it stays empty here, and the cleaning step
    // is what turns it into "hand.txt".
    EXPECT_EQ(share::proposed_name(""), "");
    EXPECT_EQ(share::proposed_name("r%C3%A9sum%C3%A9%20%E5%90%8D.txt"), "résumé 名.txt");
    EXPECT_EQ(share::proposed_name("100%.txt"), "100%.txt") << "not an encoding: taken as it stands";
    EXPECT_EQ(share::proposed_name("%FF.txt"), "%FF.txt") << "decodes to no UTF-8: taken as it stands";
    // Decoding has to come first because it can bring out characters that the cleaning must still
    // replace: "%2F" becomes a slash, and a slash becomes a hyphen.
    EXPECT_EQ(share::shared_file_name(share::proposed_name("tarsk-hud-%D1%81%D0%B5%D1%81%D1%81%D0%B8%D1%8F.txt")),
              "tarsk-hud-сессия.txt");
}

TEST_F(DataCommands, SaveSharedFileWritesTheBytesWhereTheUserChose) {
    App app(root_ / "app");
    // Sends the bytes as the raw body with empty JSON arguments. The name travels only in the
    // header, and without a header the command has to find one by itself.
    auto save = [&](std::optional<std::string> header, std::string bytes) {
        app::RawBody body{std::move(bytes), {}};
        if (header)
            body.headers["x-file-name"] = *header;
        return call(app, "save_shared_file", Value::object(), body);
    };

    const fs::path text = root_ / "elsewhere" / "chosen.txt";
    shell_->answer_file_dialogs_with({text});
    // The header's name is just the dialog's suggestion. The bytes go to "chosen.txt", the path
    // the user picked.
    EXPECT_EQ(*save("tarsk-hud-2-sessions-%C3%A9t%C3%A9.txt", "raw\nhand texts\n"), "true");
    EXPECT_EQ(*support::files::read_file(text), "raw\nhand texts\n");
    runtime::FileDialog dialog = shell_->file_dialogs().back();
    EXPECT_EQ(dialog.kind, runtime::FileDialogKind::save_file);
    EXPECT_EQ(dialog.title, "Save the hand");
    EXPECT_EQ(dialog.file_name, "tarsk-hud-2-sessions-été.txt");
    EXPECT_EQ(dialog.filters, (std::vector<runtime::FileFilter>{{"Text", {"txt"}}}));
    EXPECT_FALSE(dialog.folder.has_value());

    shell_->answer_file_dialogs_with({root_ / "elsewhere" / "hands.txt"});
    // The second header changes the dialog's title; the name and the bytes are handled as before.
    app::RawBody several{"hands", {{"x-file-name", "tarsk-hud-189-hands.txt"}, {"x-hands", "several"}}};
    EXPECT_EQ(*call(app, "save_shared_file", Value::object(), several), "true");
    EXPECT_EQ(shell_->file_dialogs().back().title, "Save the hands") << "a list of hands is not one hand";

    // No dialog answer is waiting, so the user has closed the dialog. That is answered with false
    // and not with an error.
    EXPECT_EQ(*save(std::nullopt, "x"), "false") << "cancelled";
    EXPECT_EQ(shell_->file_dialogs().back().file_name, "hand.txt");

    const fs::path table = root_ / "elsewhere" / "results.csv";
    shell_->answer_file_dialogs_with({table});
    // The flag stays set for the rest of the test. The opener still notes the target, so the list
    // shows that an open was tried.
    app.opener->fails = true;
    // Empty contents are valid too: the file must exist afterwards with nothing in it.
    EXPECT_EQ(*save("results.csv", ""), "true") << "a CSV that does not open is still saved";
    EXPECT_EQ(shell_->file_dialogs().back().title, "Save the table");
    EXPECT_EQ(shell_->file_dialogs().back().filters, (std::vector<runtime::FileFilter>{{"CSV", {"csv"}}}));
    EXPECT_EQ(app.opener->opened, std::vector<std::string>{table.string()});
    EXPECT_TRUE(fs::is_regular_file(table));

    shell_->answer_file_dialogs_with({root_ / "elsewhere" / "Results.CSV"});
    EXPECT_EQ(*save("Results.CSV", "a,b"), "true");
    // The ending is compared exactly when the filter is chosen, so "CSV" in capitals is offered as
    // text and keeps its own spelling.
    EXPECT_EQ(shell_->file_dialogs().back().filters, (std::vector<runtime::FileFilter>{{"Text", {"CSV"}}}));
    EXPECT_EQ(app.opener->opened.size(), 1u) << "only a lower-case csv is opened";

    // The folder does not exist, so writing fails after the user has chosen. Unlike a closed
    // dialog, this must come back as an error.
    shell_->answer_file_dialogs_with({root_ / "no such folder" / "x.txt"});
    auto failed = save("x.txt", "x");
    ASSERT_FALSE(failed.has_value());
    EXPECT_TRUE(failed.error().starts_with("Could not save the file: ")) << failed.error();

    // Counted beforehand to show that a call without raw bytes is refused before the user is asked
    // for a place.
    const std::size_t dialogs = shell_->file_dialogs().size();
    auto json_call = call(app, "save_shared_file", Value::object());
    ASSERT_FALSE(json_call.has_value());
    EXPECT_EQ(json_call.error(), "Could not save the file: the file's bytes are missing");
    EXPECT_EQ(shell_->file_dialogs().size(), dialogs);
}

}  // namespace
}  // namespace data_commands_test
