/*
 * Checks how a SQLite file is opened and brought up to the current schema, and how the Database
 * handle behaves once it holds that file or has failed to open it. Callbacks given to with run on
 * the handle's writing connection under a mutex, those given to read on a read-only connection of
 * their own. Both wrap the callback's result in an optional, which is empty when the callback was
 * not run or its work does not count, while SQL errors stay inside the result. What goes wrong is
 * kept as the handle's problem, which later writes, recheck or reopen_after can change.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "db/backups.hpp"
#include "db/database.hpp"
#include "db/migrations.hpp"
#include "db_test_support.hpp"
#include "support/files.hpp"

namespace {

namespace fs = std::filesystem;
using db::Database;
using db::DatabaseProblem;
using db_test::exec;
using db_test::LogCapture;
using db_test::TempFolder;
using db_test::value;

// Builds a database file at a chosen version without open_and_migrate, so that no backup is made
// by the setup. Version n comes from migrations()[n - 1]: asking for 12 runs entries 0 to 11. A
// version above schema_version runs the whole list, then adds a table and a number that this
// schema does not have, to stand for a newer app.
void make_file_at(const fs::path& path, std::uint32_t version) {
    auto connection = db_test::open_plain(path);
    exec(connection, "BEGIN");
    for (std::uint32_t n = 1; n <= version && n <= db::schema_version; ++n) {
        exec(connection, db::migrations()[n - 1]);
        exec(connection, fmt::format("PRAGMA user_version = {}", n));
    }
    if (version > db::schema_version)
        exec(connection, fmt::format("CREATE TABLE future (x); PRAGMA user_version = {}", version));
    exec(connection, "COMMIT");
}

// Returns the versions in the order they were logged, one for each migration that finished. A test
// can thus read from the list where an update began, where it stopped and whether a step was left
// out.
std::vector<std::string> updated_versions(const LogCapture& log) {
    std::vector<std::string> versions;
    for (const auto& event : log.events())
        if (event.message == "Database updated" && event.level == logging::Level::info)
            for (const auto& field : event.fields)
                if (field.name == "version")
                    versions.push_back(field.value);
    return versions;
}

std::vector<std::string> backups_in(const fs::path& database_path) {
    std::vector<std::string> names;
    std::error_code error;
    // With an error code passed in, a folder that does not exist gives an empty range instead of
    // an exception, so "no backup was made" comes out as an empty list.
    for (const auto& entry : fs::directory_iterator(db::backups_folder(database_path), error))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, and tests pick names out by index. Sorting puts v10
    // before v19, and a copy before its own "-wal".
    std::sort(names.begin(), names.end());
    return names;
}

TEST(OpenAndMigrate, CreatesAMissingFolderAndFile) {
    TempFolder folder;
    LogCapture log;
    auto path = folder / "deep/er/tarsk-hud.sqlite";
    auto opened = db::open_and_migrate(path);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(db_test::user_version(*opened), db::schema_version);
    EXPECT_EQ(value<std::string>(*opened, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(value<int>(*opened, "PRAGMA foreign_keys"), 1);
    EXPECT_EQ(value<int>(*opened, "PRAGMA page_size"), 8192);

    // A new file starts at version 0 and passes through each migration, so the log must name 1, 2
    // and so on up to schema_version, without a jump to the newest schema.
    std::vector<std::string> expected;
    for (std::uint32_t n = 1; n <= db::schema_version; ++n)
        expected.push_back(std::to_string(n));
    EXPECT_EQ(updated_versions(log), expected);
    EXPECT_FALSE(fs::exists(db::backups_folder(path)));  // a new file needs no backup
}

TEST(OpenAndMigrate, CurrentFileOpensWithoutMigrating) {
    TempFolder folder;
    auto path = folder / "tarsk-hud.sqlite";
    make_file_at(path, db::schema_version);
    LogCapture log;
    auto opened = db::open_and_migrate(path);
    ASSERT_TRUE(opened.has_value());
    EXPECT_TRUE(updated_versions(log).empty());
    EXPECT_TRUE(backups_in(path).empty());
}

TEST(OpenAndMigrate, OlderFileIsBackedUpOnceThenMigrated) {
    TempFolder folder;
    auto path = folder / "tarsk-hud.sqlite";
    make_file_at(path, 12);
    // The size is read before the update, as that is what the update must preserve. The lambda
    // closes its connection on return, so nothing else holds the file when open_and_migrate
    // starts.
    const int page_size = [&] {
        auto plain = db_test::open_plain(path);
        return value<int>(plain, "PRAGMA page_size");
    }();
    LogCapture log;
    auto opened = db::open_and_migrate(path);
    ASSERT_TRUE(opened.has_value());
    // A file that holds hands already keeps its pages as they are.
    EXPECT_EQ(value<int>(*opened, "PRAGMA page_size"), page_size);
    std::vector<std::string> expected;
    for (std::uint32_t n = 13; n <= db::schema_version; ++n)
        expected.push_back(std::to_string(n));
    EXPECT_EQ(updated_versions(log), expected);
    auto backups = backups_in(path);
    // One backup covers the whole climb from version 12, however many migrations follow. It
    // carries the version the file had before the first of them.
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_TRUE(backups[0].starts_with("tarsk-hud.sqlite.v12.")) << backups[0];
    // The backup is the file as it was.
    auto copy = db_test::open_plain(db::backups_folder(path) / backups[0]);
    EXPECT_EQ(db_test::user_version(copy), 12u);
}

TEST(OpenAndMigrate, NewerFileIsLeftUntouched) {
    TempFolder folder;
    auto path = folder / "tarsk-hud.sqlite";
    make_file_at(path, db::schema_version + 1);
    std::vector<std::string> before;
    {
        // The schema is noted through a connection that is closed again before the attempt, and
        // compared afterwards through a new one. What is compared is therefore the file itself and
        // not what an open connection remembers.
        auto file = db_test::open_plain(path);
        before = db_test::schema_of(file);
    }
    LogCapture log;
    auto opened = db::open_and_migrate(path);
    ASSERT_FALSE(opened.has_value());
    EXPECT_EQ(opened.error(), DatabaseProblem::newer_version(db::schema_version + 1, db::schema_version));

    auto events = log.events();
    // Exactly one event, and only a warning: a newer file is an expected outcome that is told to
    // the caller, not reported as an error as well.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].level, logging::Level::warn);
    EXPECT_EQ(events[0].message, "The database is from a newer version of the app");
    ASSERT_EQ(events[0].fields.size(), 2u);
    EXPECT_EQ(events[0].fields[0].name, "found");
    EXPECT_EQ(events[0].fields[0].value, std::to_string(db::schema_version + 1));
    EXPECT_EQ(events[0].fields[1].name, "supported");
    EXPECT_EQ(events[0].fields[1].value, std::to_string(db::schema_version));

    auto file = db_test::open_plain(path);
    EXPECT_EQ(db_test::user_version(file), db::schema_version + 1);
    EXPECT_EQ(db_test::schema_of(file), before);
    EXPECT_TRUE(backups_in(path).empty());
}

TEST(OpenAndMigrate, FileThatIsNoDatabaseCannotOpen) {
    TempFolder folder;
    auto path = folder / "tarsk-hud.sqlite";
    // SQLite does not look at the contents when it opens a file, so these 4096 bytes are refused
    // at the first statement. That is why the message speaks of setting up the database and not of
    // opening it.
    std::ofstream(path) << std::string(4096, 'x');
    LogCapture log;
    auto opened = db::open_and_migrate(path);
    ASSERT_FALSE(opened.has_value());
    EXPECT_EQ(opened.error(), DatabaseProblem::could_not_open());
    EXPECT_EQ(log.messages(logging::Level::error),
              std::vector<std::string>{"Could not set up the database: file is not a database"});
}

TEST(OpenAndMigrate, FolderThatCannotBeMadeCannotOpen) {
    TempFolder folder;
    // A regular file stands where the folder would have to be, so creating the folder fails
    // whatever rights the user running the test has.
    std::ofstream(folder / "plain-file") << "x";
    LogCapture log;
    auto opened = db::open_and_migrate(folder / "plain-file/tarsk-hud.sqlite");
    ASSERT_FALSE(opened.has_value());
    auto errors = log.messages(logging::Level::error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Could not create the folder for the database: ")) << errors[0];

    // The line names the folder, with the home folder written "~".
    const char* home = std::getenv("HOME");
    // The value is copied because setenv may invalidate the pointer that getenv returned. An empty
    // string stands for a variable that was not set, which is then unset again below.
    const std::string kept_home = home ? home : "";
    ::setenv("HOME", folder.path().c_str(), 1);
    // Without clearing, the error of the first attempt would still be in the log and the count of
    // one event below would fail.
    log.clear();
    (void)db::open_and_migrate(folder / "plain-file/tarsk-hud.sqlite");
    if (kept_home.empty())
        ::unsetenv("HOME");
    else
        ::setenv("HOME", kept_home.c_str(), 1);
    auto events = log.events();
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(events[0].fields.size(), 1u);
    EXPECT_EQ(events[0].fields[0].name, "folder");
    EXPECT_EQ(events[0].fields[0].value, "~/plain-file");
}

TEST(OpenAndMigrate, FailedMigrationKeepsTheLastVersionAndResumesLater) {
    TempFolder folder;
    auto path = folder / "tarsk-hud.sqlite";
    // Starting at 10 leaves migrations 11 to 19 to succeed before 20 fails. The test can then tell
    // "keeps the steps already done" from "goes back to where it started".
    make_file_at(path, 10);
    {
        // A table under the name migration 20 gives its index makes it fail.
        auto file = db_test::open_plain(path);
        exec(file, "CREATE TABLE hands_habits (x)");
    }
    {
        LogCapture log;
        auto opened = db::open_and_migrate(path);
        ASSERT_FALSE(opened.has_value());
        EXPECT_EQ(opened.error(), DatabaseProblem::could_not_open());
        EXPECT_EQ(log.messages(logging::Level::error),
                  std::vector<std::string>{
                      "Could not update the database to version 20: there is already a table named hands_habits"});
        // The last success logged is 19, although the call as a whole reports could_not_open:
        // finished steps are kept, and the caller gets no connection to a half-updated schema.
        EXPECT_EQ(updated_versions(log).back(), "19");
    }
    {
        auto file = db_test::open_plain(path);
        EXPECT_EQ(db_test::user_version(file), 19u);
        // The failed migration left nothing behind.
        EXPECT_EQ(value<std::int64_t>(file, "SELECT count(*) FROM pragma_table_info('hands') "
                                            "WHERE name = 'hero_habit_could'"),
                  0);
        // With the obstacle gone, the same file can be opened again. Nothing else is repaired by
        // hand, so the second attempt has to manage with what the first one left.
        exec(file, "DROP TABLE hands_habits");
    }
    LogCapture log;
    auto opened = db::open_and_migrate(path);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(updated_versions(log).front(), "20");
    auto backups = backups_in(path);
    // Each attempt backs up the file as it found it: at version 10 the first time, at 19 the
    // second. The failed attempt does not remove its own backup.
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_TRUE(backups[0].starts_with("tarsk-hud.sqlite.v10.")) << backups[0];
    EXPECT_TRUE(backups[1].starts_with("tarsk-hud.sqlite.v19.")) << backups[1];
}

TEST(DatabaseHandle, WritesUnderTheMutexAndReadsOnItsOwnConnection) {
    TempFolder folder;
    Database database = Database::open(folder / "tarsk-hud.sqlite", db::time::Zone::named("Europe/Paris"));
    EXPECT_TRUE(database.is_open());
    EXPECT_EQ(database.problem(), std::nullopt);
    EXPECT_EQ(database.zone().name(), "Europe/Paris");

    auto written = database.with([](db::sqlite::Connection& connection) {
        return connection.execute("INSERT INTO meta (key, value) VALUES (?1, ?2)", "version", 1);
    });
    // Two layers are checked: the optional says that the callback ran, the value inside it says
    // whether the SQL worked.
    ASSERT_TRUE(written && *written);

    auto read = database.read([](db::sqlite::Connection& connection) {
        return connection.query_value<std::int64_t>("SELECT value FROM meta WHERE key = ?1", "version");
    });
    // A query adds a third layer, since a statement that works may still find no row. The three
    // stars on the value below take off the optional, the result and the row in turn.
    ASSERT_TRUE(read && *read && **read);
    EXPECT_EQ(***read, 1);

    // The callback gets a connection of the same type as in with, so the compiler does not stop it
    // from writing. SQLite does, because the connection was opened read-only, and the refusal
    // arrives inside the result.
    auto refused = database.read([](db::sqlite::Connection& connection) {
        return connection.execute("DELETE FROM meta");
    });
    ASSERT_TRUE(refused);
    ASSERT_FALSE(*refused);
    EXPECT_EQ(refused->error().text(), "attempt to write a readonly database");
    EXPECT_GT(database.size(), 0u);
}

// Two promises force the order: the reader reads its row, the writer commits, then the reader
// finishes. A write that waited for open readers would hang here, as the reader does not end until
// the write is done.
TEST(DatabaseHandle, ReadersRunBesideTheWriter) {
    TempFolder folder;
    Database database = Database::open(folder / "tarsk-hud.sqlite", db::time::Zone());
    database.with([](db::sqlite::Connection& c) { return c.execute("INSERT INTO meta VALUES ('version', 1)"); });

    std::promise<void> reading;
    std::promise<void> written;
    std::shared_future<void> written_future = written.get_future().share();
    auto reader = std::async(std::launch::async, [&] {
        return database.read([&](db::sqlite::Connection& connection) {
            auto statement = connection.prepare("SELECT value FROM meta");
            // The snapshot is taken when the first row is read, not when the statement is
            // prepared. The step must therefore come before the signal, or the writer could commit
            // first and the reader would see 2.
            EXPECT_TRUE(statement && *statement->step());  // a read transaction is open now
            reading.set_value();
            written_future.wait();
            return *statement->get<std::int64_t>(0);
        });
    });
    reading.get_future().wait();
    auto updated = database.with([](db::sqlite::Connection& c) { return c.execute("UPDATE meta SET value = 2"); });
    ASSERT_TRUE(updated && *updated);
    written.set_value();
    // The reader kept its snapshot while the writer committed.
    EXPECT_EQ(reader.get(), std::optional<std::int64_t>(1));
    auto after = database.read([](db::sqlite::Connection& c) { return c.query_value<std::int64_t>("SELECT value FROM meta"); });
    EXPECT_EQ(***after, 2);
}

// A long write (an import, a batch of all-in EVs) holds the mutex; a page's
// read opens its own connection meanwhile instead of waiting for it.
TEST(DatabaseHandle, ReadsDoNotWaitForAWriteUnderWay) {
    TempFolder folder;
    Database database = Database::open(folder / "tarsk-hud.sqlite", db::time::Zone());
    std::promise<void> writing;
    std::promise<void> read_done;
    std::shared_future<void> read_future = read_done.get_future().share();
    auto writer = std::async(std::launch::async, [&] {
        return database.with([&](db::sqlite::Connection& connection) {
            // From here until read_done is set, this callback holds the mutex. If read or is_open
            // needed the same mutex, both threads would wait for each other and the test would not
            // end.
            writing.set_value();
            read_future.wait();
            return connection.execute("INSERT INTO meta VALUES ('written', 1)");
        });
    });
    writing.get_future().wait();
    EXPECT_TRUE(database.is_open());
    auto read = database.read([](db::sqlite::Connection& c) { return c.query_value<std::int64_t>("SELECT count(*) FROM meta"); });
    // The writer is let go before the checks. A failed ASSERT leaves the test at once, and the
    // destructor of the writer's future would then wait for a thread that is still blocked.
    read_done.set_value();
    ASSERT_TRUE(read && *read && **read);
    auto written = writer.get();
    ASSERT_TRUE(written && *written);
    database.close();
    EXPECT_FALSE(database.is_open());
}

TEST(DatabaseHandle, NothingRunsWhileTheFileIsNotOpen) {
    TempFolder folder;
    auto path = folder / "tarsk-hud.sqlite";
    make_file_at(path, db::schema_version + 1);
    Database database = Database::open(path, db::time::Zone());
    EXPECT_FALSE(database.is_open());
    EXPECT_EQ(database.problem(), DatabaseProblem::newer_version(db::schema_version + 1, db::schema_version));

    // The callbacks set a flag, since an empty result alone would not show whether the callback
    // was skipped or was run and its answer dropped.
    bool ran = false;
    EXPECT_EQ(database.with([&](db::sqlite::Connection&) { return ran = true; }), std::nullopt);
    EXPECT_EQ(database.read([&](db::sqlite::Connection&) { return ran = true; }), std::nullopt);
    EXPECT_FALSE(ran);
}

// A file that did not open is kept byte for byte, with its write-ahead log,
// before anything may replace it.
TEST(DatabaseHandle, KeepsTheBytesOfAFileThatDidNotOpen) {
    TempFolder folder;
    auto path = folder / "tarsk-hud.sqlite";
    make_file_at(path, db::schema_version + 1);
    Database database = Database::open(path, db::time::Zone());
    ASSERT_FALSE(database.is_open());
    {
        // These bytes are no valid log, which does not matter to the copy: keep_copy has no
        // working connection here and takes both files as plain bytes. The text makes it visible
        // that the log came along.
        std::ofstream wal(db::with_suffix(path, "-wal"), std::ios::binary);
        wal << "log bytes";
    }
    ASSERT_TRUE(database.keep_copy("before-restore"));
    auto backups = backups_in(path);
    ASSERT_EQ(backups.size(), 2u);  // sorted: the copy, then its "-wal"
    fs::path copy = db::backups_folder(path) / backups[0];
    EXPECT_TRUE(backups[0].starts_with("tarsk-hud.sqlite.before-restore.")) << backups[0];
    EXPECT_EQ(backups[1], backups[0] + "-wal");
    EXPECT_EQ(*support::files::read_file(copy), *support::files::read_file(path));
    EXPECT_EQ(*support::files::read_file(db::with_suffix(copy, "-wal")), "log bytes");
    // The copy gives the same answer as the original file did, so the reason it could not be
    // opened is preserved along with the bytes.
    EXPECT_EQ(db::check_backup(copy), std::unexpected(DatabaseProblem::newer_version(db::schema_version + 1, db::schema_version)));

    // With no file at all there is nothing to keep, and no error.
    Database missing(folder / "none" / "tarsk-hud.sqlite", std::unexpected(DatabaseProblem::could_not_open()), db::time::Zone());
    EXPECT_TRUE(missing.keep_copy("before-restore"));
}

TEST(DatabaseHandle, ReadLogsWhenTheFileVanished) {
    TempFolder folder;
    auto path = folder / "tarsk-hud.sqlite";
    Database database = Database::open(path, db::time::Zone());
    // The handle's own connection stays open on the removed file, but read opens the path anew and
    // finds nothing there. A read-only open does not create a file, so the callback is not run and
    // the result is empty.
    fs::remove(path);
    LogCapture log;
    EXPECT_EQ(database.read([](db::sqlite::Connection&) { return 1; }), std::nullopt);
    EXPECT_EQ(log.messages(logging::Level::error),
              std::vector<std::string>{"Could not open the database to read: unable to open database file"});
}

TEST(DatabaseHandle, ReopenAfterReplacesTheFile) {
    TempFolder folder;
    auto path = folder / "tarsk-hud.sqlite";
    Database database = Database::open(path, db::time::Zone());
    database.with([](db::sqlite::Connection& c) { return c.execute("INSERT INTO meta VALUES ('version', 5)"); });

    // The callback runs between closing the old connection and opening the path again, and its own
    // result is handed back, here 42. Files may be replaced only inside it, as before and after it
    // the handle has the database open.
    int answer = database.reopen_after([&] {
        // The side files go together with the database. A write-ahead log left behind belongs to
        // the old file, and SQLite could try to apply it to the new one.
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(db::with_suffix(path, suffix));
        return 42;
    });
    EXPECT_EQ(answer, 42);
    EXPECT_TRUE(database.is_open());
    auto rows = database.with([](db::sqlite::Connection& c) { return c.query_value<std::int64_t>("SELECT count(*) FROM meta"); });
    // The row stored before is gone, and the table can still be queried: the path was missing
    // after the callback, so opening it made a new file and ran the migrations on it.
    EXPECT_EQ(***rows, 0);
    auto version = database.with([](db::sqlite::Connection& c) { return db_test::user_version(c); });
    EXPECT_EQ(*version, db::schema_version);

    // A problem is replaced by the outcome of opening again.
    make_file_at(folder / "newer.sqlite", db::schema_version + 1);
    database.reopen_after([&] {
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(db::with_suffix(path, suffix));
        // Opening again can also fail. The working handle then takes on the new problem, and the
        // next call shows that a handle in that state can be brought back in the same way.
        fs::copy_file(folder / "newer.sqlite", path);
    });
    EXPECT_EQ(database.problem(), DatabaseProblem::newer_version(db::schema_version + 1, db::schema_version));
    database.reopen_after([&] { fs::remove(path); });
    EXPECT_TRUE(database.is_open());
}

TEST(DatabaseHandle, BacksUpIntoAFolder) {
    TempFolder folder;
    auto path = folder / "data/tarsk-hud.sqlite";
    fs::create_directories(folder / "out-open");
    fs::create_directories(folder / "out-closed");
    fs::create_directories(folder / "out-missing");
    {
        Database database = Database::open(path, db::time::Zone());
        database.with([](db::sqlite::Connection& c) { return c.execute("INSERT INTO meta VALUES ('version', 7)"); });
        // The row was written a moment ago and may still sit in the write-ahead log. The copy has
        // to contain it without the log beside it, which the value 7 read from the copy confirms.
        ASSERT_TRUE(database.back_up_into(folder / "out-open"));
        EXPECT_TRUE(db::check_backup(folder / "out-open/tarsk-hud.sqlite"));
        auto copy = db_test::open_plain(folder / "out-open/tarsk-hud.sqlite");
        EXPECT_EQ(value<std::int64_t>(copy, "SELECT value FROM meta"), 7);
        // A second copy into the same place is refused rather than overwritten.
        EXPECT_FALSE(database.back_up_into(folder / "out-open"));
    }
    {
        // Not open: the file is copied as it is.
        auto newer = folder / "newer/tarsk-hud.sqlite";
        fs::create_directories(newer.parent_path());
        make_file_at(newer, db::schema_version + 1);
        Database database = Database::open(newer, db::time::Zone());
        ASSERT_FALSE(database.is_open());
        // With no open connection there is nothing to run a SQLite backup through, so the version
        // of the copy must match the file, although this schema cannot use it.
        ASSERT_TRUE(database.back_up_into(folder / "out-closed"));
        auto copy = db_test::open_plain(folder / "out-closed/tarsk-hud.sqlite");
        EXPECT_EQ(db_test::user_version(copy), db::schema_version + 1);
    }
    {
        Database database(folder / "none/tarsk-hud.sqlite", std::unexpected(DatabaseProblem::could_not_open()),
                          db::time::Zone());
        // Having no file to copy counts as success and leaves the target folder empty. A caller
        // must not take true to mean that a copy exists.
        ASSERT_TRUE(database.back_up_into(folder / "out-missing"));
        EXPECT_TRUE(fs::is_empty(folder / "out-missing"));
    }
}

// A table of `rows` rows that spans many pages, in the file at `path`.
void fill_pages(Database& database, int rows) {
    // 300 rows of 900 characters are 270,000 bytes of text, at least 33 pages of 8192 bytes. Each
    // insert commits on its own, so the write-ahead log fills up as well. The callback returns
    // true so that the check after it can tell that it ran.
    auto filled = database.with([&](db::sqlite::Connection& c) {
        exec(c, "CREATE TABLE bulk (id INTEGER PRIMARY KEY, body TEXT)");
        for (int id = 1; id <= rows; ++id)
            EXPECT_TRUE(c.execute("INSERT INTO bulk VALUES (?1, ?2)", id, std::string(900, 'x')));
        return true;
    });
    ASSERT_TRUE(filled);
}

TEST(DatabaseHandle, CleanCloseLeavesEveryHandInTheFileAlone) {
    TempFolder folder;
    auto path = folder / "tarsk-hud.sqlite";
    Database database = Database::open(path, db::time::Zone());
    fill_pages(database, 300);
    // Readers close their connections when done; only the writer is left.
    ASSERT_TRUE(database.read([](db::sqlite::Connection& c) { return c.query_value<std::int64_t>("SELECT 1"); }));
    // Without this check the test could pass for the wrong reason: a log that was empty before the
    // close would say nothing about what the close does with it.
    ASSERT_GT(fs::file_size(db::with_suffix(path, "-wal")), 0u);

    database.close();
    std::error_code error;
    // SQLite removes the log when the last connection closes, but an empty one left behind would
    // do as well. Either way the main file has to hold the whole content.
    EXPECT_EQ(fs::exists(db::with_suffix(path, "-wal"), error) ? fs::file_size(db::with_suffix(path, "-wal")) : 0u, 0u);
    EXPECT_FALSE(database.is_open());
    EXPECT_EQ(database.with([](db::sqlite::Connection&) { return 1; }), std::nullopt);

    // The file copied alone holds every row.
    fs::create_directories(folder / "copy");
    // Only the main file is copied. Rows that were still in the log would be missing from the
    // count below.
    fs::copy_file(path, folder / "copy/tarsk-hud.sqlite");
    auto copy = db_test::open_plain(folder / "copy/tarsk-hud.sqlite");
    EXPECT_EQ(value<std::int64_t>(copy, "SELECT count(*) FROM bulk"), 300);
}

TEST(DatabaseHandle, AFileThatCannotBeWrittenIsTheProblemUntilWritingWorks) {
    TempFolder folder;
    auto path = folder / "tarsk-hud.sqlite";
    Database database = Database::open(path, db::time::Zone());
    LogCapture log;
    // query_only makes every write fail as a write-protected file does.
    ASSERT_TRUE(database.with([](db::sqlite::Connection& c) { return c.batch("PRAGMA query_only = ON"); }));
    auto refused = database.with([](db::sqlite::Connection& c) { return c.execute("INSERT INTO meta VALUES ('a', 1)"); });
    ASSERT_TRUE(refused);
    EXPECT_FALSE(*refused);
    // The failed write is what sets the problem, yet the handle stays open, since the file can
    // still be read and later writes may be tried. A damaged or vanished file closes it instead.
    EXPECT_EQ(database.problem(), DatabaseProblem::cannot_write());
    EXPECT_TRUE(database.is_open());
    EXPECT_EQ(log.count("The database cannot be written: new hands are not stored until it can"), 1u);

    // Reading alone does not clear it; a write that works does.
    ASSERT_TRUE(database.with([](db::sqlite::Connection& c) { return c.batch("PRAGMA query_only = OFF"); }));
    EXPECT_EQ(database.problem(), DatabaseProblem::cannot_write());
    auto stored = database.with([](db::sqlite::Connection& c) { return c.execute("INSERT INTO meta VALUES ('a', 1)"); });
    ASSERT_TRUE(stored && *stored);
    EXPECT_EQ(database.problem(), std::nullopt);
}

TEST(DatabaseHandle, AWriteProtectedFileIsTheProblemFromTheStartAndANewConnectionEndsIt) {
    TempFolder folder;
    auto path = folder / "tarsk-hud.sqlite";
    { Database made = Database::open(path, db::time::Zone()); made.close(); }
    // As SQLite opens a write-protected file asked for writing: read-only.
    auto read_only = db::sqlite::Connection::open(path, db::sqlite::open_read_only);
    ASSERT_TRUE(read_only);
    // Makes sure that the setup is what it claims to be: the problem expected below comes from
    // this property of the connection, before a write has been tried.
    ASSERT_TRUE(read_only->read_only());
    Database database(path, std::move(*read_only), db::time::Zone());
    EXPECT_EQ(database.problem(), DatabaseProblem::cannot_write());

    // The file can be written again (it always can here): the next write
    // goes through a new connection and the problem ends.
    auto stored = database.with([](db::sqlite::Connection& c) { return c.execute("INSERT INTO meta VALUES ('b', 2)"); });
    ASSERT_TRUE(stored && *stored);
    EXPECT_EQ(database.problem(), std::nullopt);
}

// Overwrites the first page of the table `bulk` with garbage.
void damage_bulk(const fs::path& path) {
    // Both numbers come from the file itself, so the helper does not depend on the page size or on
    // where the table was placed. The connection closes before the file is overwritten.
    std::int64_t root = 0;
    std::int64_t page_size = 0;
    {
        auto plain = db_test::open_plain(path);
        root = value<std::int64_t>(plain, "SELECT rootpage FROM sqlite_schema WHERE name = 'bulk'");
        page_size = value<std::int64_t>(plain, "PRAGMA page_size");
    }
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // SQLite counts pages from 1, hence the minus one: with pages of 8192 bytes, root page 10
    // starts at 9 * 8192 = 73728. Page 1 holds the file header and the schema and is left alone,
    // so the file still opens.
    file.seekp((root - 1) * page_size);
    const std::string garbage(static_cast<std::size_t>(page_size), '\x7f');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

TEST(DatabaseHandle, ADamagedFileIsTheProblemAndIsNotWrittenAgain) {
    // The damage may be met by a page that reads or by the writer, on different connections. Both
    // must lead to the same problem on the handle.
    for (bool by_reader : {false, true}) {
        TempFolder folder;
        auto path = folder / "tarsk-hud.sqlite";
        {
            Database made = Database::open(path, db::time::Zone());
            fill_pages(made, 50);
            // Closing moves the rows from the log into the main file. If the log still held the
            // table's first page, SQLite would read it from there and the damage would go
            // unnoticed.
            made.close();
        }
        damage_bulk(path);
        Database database = Database::open(path, db::time::Zone());
        ASSERT_TRUE(database.is_open()) << "the damage shows only when the table is read";
        LogCapture log;
        auto count = [](db::sqlite::Connection& c) { return c.query_value<std::int64_t>("SELECT count(*) FROM bulk"); };
        auto met = by_reader ? database.read(count) : database.with(count);
        ASSERT_TRUE(met);
        // The callback did run, so the outer optional is filled and the error is inside it. It is
        // the later calls that no longer run.
        EXPECT_FALSE(*met);
        EXPECT_EQ(database.problem(), DatabaseProblem::damaged()) << by_reader;
        EXPECT_FALSE(database.is_open());
        // The message is logged when the damage is met. The write tried afterwards is turned away
        // without running.
        EXPECT_EQ(log.count("The database file is damaged: nothing more is written to it"), 1u);
        bool ran = false;
        EXPECT_EQ(database.with([&](db::sqlite::Connection&) { return ran = true; }), std::nullopt);
        EXPECT_FALSE(ran);
        // Starting again over the file still works.
        database.reopen_after([&] {
            for (const char* suffix : {"", "-wal", "-shm"})
                fs::remove(db::with_suffix(path, suffix));
        });
        EXPECT_TRUE(database.is_open());
        EXPECT_EQ(database.problem(), std::nullopt);
    }
}

// The data folder deleted (or moved) while the application runs: the open
// connection would go on writing into a file nobody opens again. It is
// noticed before the next write, and after a write it went during.
TEST(DatabaseHandle, AFileDeletedWhileOpenIsTheProblemAndNothingMoreIsStored) {
    struct Case {
        const char* what;
        bool during_the_write;
        bool by_recheck;
    };
    // The three cases differ in when the folder goes and who notices. In the first, with looks
    // before it runs the callback; in the second, the folder goes inside the callback, so only a
    // look afterwards can tell; in the third, recheck finds out with no write involved.
    for (const Case& c : {Case{"before a write", false, false}, Case{"during a write", true, false},
                          Case{"while nothing writes", false, true}}) {
        SCOPED_TRACE(c.what);
        TempFolder root;
        const fs::path folder = root / "data";
        Database database = Database::open(folder / "tarsk-hud.sqlite", db::time::Zone());
        ASSERT_TRUE(database.with([](db::sqlite::Connection& db) { return db.execute("INSERT INTO meta VALUES ('a', 1)"); }));
        LogCapture log;
        if (!c.during_the_write)
            fs::remove_all(folder);
        if (c.by_recheck)
            database.recheck();
        auto stored = database.with([&](db::sqlite::Connection& db) {
            if (c.during_the_write)
                fs::remove_all(folder);
            // On a deleted file this insert may well succeed, because the open connection keeps
            // the file alive until it is closed. Its result cannot be relied on, so with gives
            // back an empty optional instead.
            return db.execute("INSERT INTO meta VALUES ('b', 2)");
        });
        EXPECT_FALSE(stored.has_value()) << "a write into a deleted file is not stored";
        EXPECT_EQ(database.problem(), DatabaseProblem::vanished());
        EXPECT_FALSE(database.is_open());
        // Once in all three cases. In the third, recheck has already reported the loss, and the
        // write that follows must not report it again.
        EXPECT_EQ(log.count("The database file was deleted or moved while open: nothing more is written to it"), 1u);
        bool ran = false;
        EXPECT_EQ(database.with([&](db::sqlite::Connection&) { return ran = true; }), std::nullopt);
        EXPECT_FALSE(ran);
        // Deleting all data (or a restore) starts a new file.
        database.reopen_after([] {});
        // The callback did nothing and the folder is gone too, so opening again has to create the
        // folder as well as the file.
        EXPECT_TRUE(database.is_open());
        EXPECT_EQ(database.problem(), std::nullopt);
    }
}

TEST(DatabaseHandle, AFileMovedAsideIsNotWrittenEither) {
    TempFolder root;
    Database database = Database::open(root / "data" / "tarsk-hud.sqlite", db::time::Zone());
    fs::rename(root / "data", root / "moved");
    // The file still exists with all its content under its new name. What counts is that the path
    // no longer leads to it, so a rename is treated like a deletion.
    database.recheck();
    EXPECT_EQ(database.problem(), DatabaseProblem::vanished());
}

// Another program holding the database's write lock past the busy timeout:
// the problem "locked" while it lasts, gone once the lock is let go, whether
// a write or a look without writing finds it gone.
TEST(LockedDatabase, IsTheProblemWhileAnotherProgramHoldsItsLock) {
    for (bool ended_by_write : {true, false}) {
        TempFolder folder;
        auto path = folder / "tarsk-hud.sqlite";
        Database database = Database::open(path, db::time::Zone());
        auto other = db_test::open_plain(path);
        // BEGIN IMMEDIATE takes the write lock at once and keeps it until the ROLLBACK below, as a
        // second program in the middle of a write would.
        exec(other, "BEGIN IMMEDIATE; INSERT INTO meta VALUES ('other', 1)");

        LogCapture log;
        auto insert = [](db::sqlite::Connection& db) { return db.execute("INSERT OR REPLACE INTO meta VALUES ('a', 1)"); };
        // This call blocks until the busy timeout has passed, and only then does SQLite give up
        // with its error. The callback ran, so the error is inside the result.
        auto waited = database.with(insert);
        ASSERT_TRUE(waited);
        ASSERT_FALSE(*waited);
        EXPECT_EQ(waited->error().text(), "database is locked");
        EXPECT_EQ(database.problem(), DatabaseProblem::locked());
        EXPECT_TRUE(database.is_open());
        EXPECT_EQ(log.count("The database is locked by another program: new hands wait until it lets go"), 1u);
        // A look while the lock is still held must not clear the problem: recheck has to find out
        // whether writing would work, not merely whether the file is there.
        database.recheck();
        EXPECT_EQ(database.problem(), DatabaseProblem::locked()) << "still held";

        exec(other, "ROLLBACK");
        if (ended_by_write) {
            auto stored = database.with(insert);
            ASSERT_TRUE(stored && *stored);
        } else {
            // With no hands arriving, no write would come along to end the problem, so recheck has
            // to be able to end it alone.
            database.recheck();
        }
        EXPECT_EQ(database.problem(), std::nullopt) << ended_by_write;
        // The return to normal is logged once, by whichever of the two finds the lock gone.
        EXPECT_EQ(log.count("The database can be written again"), 1u);
    }
}

// Asking for the problem (the main thread does) never waits for a writer.
TEST(DatabaseHandle, TheProblemIsAnsweredWhileAWriteIsUnderWay) {
    TempFolder folder;
    Database database = Database::open(folder / "tarsk-hud.sqlite", db::time::Zone());
    std::promise<void> inside;
    std::promise<void> leave;
    auto writer = std::async(std::launch::async, [&] {
        return database.with([&](db::sqlite::Connection&) {
            inside.set_value();
            leave.get_future().wait();
            return true;
        });
    });
    inside.get_future().wait();
    // Asked from a thread of its own with a limit of two seconds, so that a call that waits for
    // the writer shows up as a failed check. Called directly, it would block this thread, which is
    // the one that has to release the writer.
    auto asked = std::async(std::launch::async, [&] { return database.problem(); });
    EXPECT_EQ(asked.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    leave.set_value();
    EXPECT_TRUE(writer.get());
}

}  // namespace

namespace {

// The texts are compared as a whole, so the spelling of each kind and the order of the fields are
// fixed here. Only newerVersion carries numbers: the version found comes first, then the one
// supported.
TEST(DatabaseProblem, IsWrittenTaggedByKind) {
    EXPECT_EQ(db::to_json(db::DatabaseProblem::locked()), R"({"kind":"locked"})");
    EXPECT_EQ(db::to_json(db::DatabaseProblem::vanished()), R"({"kind":"vanished"})");
    EXPECT_EQ(db::to_json(db::DatabaseProblem::cannot_write()), R"({"kind":"cannotWrite"})");
    EXPECT_EQ(db::to_json(db::DatabaseProblem::damaged()), R"({"kind":"damaged"})");
    EXPECT_EQ(db::to_json(db::DatabaseProblem::newer_version(27, 26)),
              R"({"kind":"newerVersion","found":27,"supported":26})");
    EXPECT_EQ(db::to_json(db::DatabaseProblem::could_not_open()), R"({"kind":"couldNotOpen"})");
}

}  // namespace
