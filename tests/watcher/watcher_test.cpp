// The hand-history watcher's thread over a real database and settings store,
// with the folders, the running clients and the file-system watches given
// by the test.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "db/fresh_database.hpp"
#include "../db/hand_texts.hpp"
#include "../logging/capture_scope.hpp"
#include "db/backups.hpp"
#include "db/database.hpp"
#include "logging/log.hpp"
#include "runtime/recording_shell.hpp"
#include "settings/settings_store.hpp"
#include "watcher/run.hpp"
#include "watcher/watcher.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Sent = runtime::RecordingShell::SentEvent;

// Waits, a long while at most, until `done` holds.
bool eventually(const std::function<bool()>& done) {
    // 1000 tries with 10 ms between them give up after about ten seconds; a condition that already
    // holds costs no wait.
    for (int tries = 0; tries < 1000; ++tries) {
        if (done())
            return true;
        std::this_thread::sleep_for(10ms);
    }
    // One more look after the last sleep, so that a condition met during it still counts.
    return done();
}

// Lets a pass that is under way finish: waits until no event came for a
// while, so that counts taken next are stable.
void settle(const runtime::RecordingShell& shell) {
    // At most 30 rounds of 300 ms, about nine seconds. If events keep coming it returns all the
    // same, without failing the test.
    for (int rounds = 0; rounds < 30; ++rounds) {
        const std::size_t before = shell.events().size();
        std::this_thread::sleep_for(300ms);
        if (shell.events().size() == before)
            return;
    }
}

// Watches that record what they were asked to watch, and let the test play
// a file-system change.
class FakeWatches : public watcher::FolderWatches {
public:
    class Watch : public watcher::FolderWatch {
    public:
        Watch(FakeWatches& owner, std::function<void()> on_change) : owner_(owner), on_change_(std::move(on_change)) {}
        ~Watch() override { owner_.dropped(this); }
        std::expected<void, std::string> watch(const fs::path& folder) override {
            // The refusal comes per folder and not from create(), so a refused watch still counts
            // as made. The tests look for this text in the log.
            if (owner_.refuse_all)
                return std::unexpected(std::string("No space left on device"));
            // Kept in the order asked and exactly as given, since a test compares the list with a
            // trailing separator included.
            folders.push_back(folder);
            return {};
        }
        void change() { on_change_(); }
        std::vector<fs::path> folders;

    private:
        FakeWatches& owner_;
        std::function<void()> on_change_;
    };

    std::expected<std::unique_ptr<watcher::FolderWatch>, std::string> create(std::function<void()> on_change) override {
        std::lock_guard lock(mutex_);
        ++made;
        auto watch = std::make_unique<Watch>(*this, std::move(on_change));
        // The caller owns the watch; this pointer only lets the test reach it. It is set before
        // any folder is added, so a live watch may still have an empty list.
        live_ = watch.get();
        return watch;
    }

    // Plays a change on the live watch; false when none is live.
    bool change() {
        std::lock_guard lock(mutex_);
        if (!live_)
            return false;
        // The callback runs on the test's thread with mutex_ held, so it must not call back into
        // create() or the other locking methods: the mutex is not recursive.
        live_->change();
        return true;
    }
    std::vector<fs::path> live_folders() {
        std::lock_guard lock(mutex_);
        // Empty has two meanings: no watch is live, or the live one has no folder so far.
        return live_ ? live_->folders : std::vector<fs::path>{};
    }
    int made_count() {
        std::lock_guard lock(mutex_);
        return made;
    }

    bool refuse_all = false;

private:
    // Compares first because a new watch may be made before the old one is destroyed; the old
    // one's end must not clear the pointer to its successor.
    void dropped(Watch* watch) {
        if (live_ == watch)
            live_ = nullptr;
    }
    std::mutex mutex_;
    Watch* live_ = nullptr;
    int made = 0;
};

// The fixture owns what the watcher works on: settings store and database in state_, a recording
// shell for the events, and the told folders and clients. Tests set folders and slice_ before
// start(), then change the told values and wake the watcher with look() or check(). Its passes run
// on another thread, so results are polled with eventually().
class Watcher : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root_);
        fs::create_directories(stars_);
        fs::create_directories(party_);
        // install_shell hands back the shell it replaces, which is kept so that TearDown can
        // restore it for later tests.
        previous_ = runtime::install_shell(shell_);
        store_ = std::shared_ptr<settings::SettingsStore>(settings::SettingsStore::open_sharing(root_ / "config", consent_));
        ASSERT_TRUE(store_->add_screen_name("anna", std::nullopt).has_value());
        state_.manage(store_);
        const fs::path file = root_ / "data" / db::database_file_name;
        database_ = std::make_shared<db::Database>(file, db_test::open_fresh(file), db::time::Zone());
        state_.manage(database_);
    }
    void TearDown() override {
        // Stopped before anything else goes, because the services refer back to this fixture and a
        // pass may be using the files. A test that never called start() has no watcher to stop.
        if (auto handle = state_.get<watcher::Watcher>())
            handle->stop();
        runtime::install_shell(previous_);
        fs::remove_all(root_);
    }

    void start() {
        watcher::Services services;
        // Called by the watcher and not by the test, hence the lock around the copy.
        services.folders_to_read = [this](const settings::Settings&) {
            std::lock_guard lock(mutex_);
            return folders_;
        };
        services.lookups = std::make_shared<RunningAsTold>(*this);
        services.watches = watches_;
        // Far longer than the ten seconds that eventually() waits, so a timed pass is unlikely to
        // disturb the exact event counts.
        services.pass_every = 60s;  // passes come from wakes in these tests
        services.settle = 20ms;
        // Read once here, so a test that wants another slice has to set slice_ before start().
        services.slice = slice_;
        watcher::start(state_, std::move(services));
    }

    // Only stores the list. A running watcher sees it at its next pass, so tests follow this with
    // look().
    void set_folders(watcher::Folders folders) {
        std::lock_guard lock(mutex_);
        folders_ = std::move(folders);
    }
    void set_running(std::vector<sites::SiteId> running) {
        std::lock_guard lock(mutex_);
        running_ = std::move(running);
    }

    // The running clients the test set; detection is not asked here.
    class RunningAsTold : public watcher::SiteLookups {
    public:
        explicit RunningAsTold(Watcher& test) : test_(test) {}
        std::vector<sites::SiteCheck> detect_all(const settings::Settings&) override { return {}; }
        std::vector<sites::SiteId> running_now(const settings::Settings&) override {
            // The list belongs to the fixture and set_running() writes it from the test's thread,
            // so both use the fixture's mutex.
            std::lock_guard lock(test_.mutex_);
            return test_.running_;
        }

    private:
        Watcher& test_;
    };

    std::size_t count(std::string_view event) const {
        std::size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const Sent& sent : shell_->events())
            n += sent.event == event;
        return n;
    }
    // The payload of the event's last occurrence, read as JSON.
    nlohmann::json last_payload(std::string_view event) const {
        // Stays JSON null when the event never came, which looks the same as an event whose
        // payload is null. Tests that expect null therefore check the count first.
        nlohmann::json payload;
        for (const Sent& sent : shell_->events())
            if (sent.event == event)
                payload = nlohmann::json::parse(sent.payload_json);
        return payload;
    }
    std::size_t logged(std::string_view message) const {
        std::size_t n = 0;
        for (const auto& event : capture_.events())
            n += event.message == message;
        return n;
    }
    std::size_t stored_hands() {
        auto count = database_->with([](db::sqlite::Connection& connection) {
            return connection.query_value<std::int64_t>("SELECT count(*) FROM hands");
        });
        // Three layers are unwrapped: access to the database, the query and its value. If one is
        // missing the result is 0, so a failed query looks like an empty table.
        return count && *count && **count ? static_cast<std::size_t>(***count) : 0;
    }
    void write_hand(const fs::path& file, std::uint64_t id) {
        // Appending lets a second call on the same file add a hand to it. The temporary stream
        // closes at the end of the statement, so the text is on disk before the next step.
        std::ofstream(file, std::ios::app) << store_test::cash_hand(id, "2024/01/01 21:04:05");
    }

    fs::path root_ = fs::path(testing::TempDir()) / "tarsk-watcher";
    fs::path stars_ = root_ / "stars";
    fs::path party_ = root_ / "party";
    logging::testing_support::CaptureScope capture_;
    std::shared_ptr<runtime::RecordingShell> shell_ = std::make_shared<runtime::RecordingShell>();
    std::shared_ptr<runtime::Shell> previous_;
    std::shared_ptr<std::atomic<bool>> consent_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<settings::SettingsStore> store_;
    std::shared_ptr<db::Database> database_;
    std::shared_ptr<FakeWatches> watches_ = std::make_shared<FakeWatches>();
    runtime::SharedState state_;
    // Guards folders_ and running_, which the test writes while the watcher's services read them.
    std::mutex mutex_;
    watcher::Folders folders_;
    std::vector<sites::SiteId> running_;
    std::chrono::milliseconds slice_ = 250ms;
};

TEST_F(Watcher, FirstPassStoresTheFolderThenAChangeBringsTheNextHand) {
    write_hand(stars_ / "HH1.txt", 5001);
    set_folders({{sites::SiteId::pokerstars, stars_}});
    start();

    ASSERT_TRUE(eventually([&] { return logged("Read the hand history folder into the database") == 1; }));
    EXPECT_EQ(stored_hands(), 1u);
    ASSERT_TRUE(eventually([&] { return count("hands:changed") >= 1; }));
    // The first pass may send more than one event; the baseline is taken once they have stopped,
    // so that "told + 1" below means exactly one more.
    settle(*shell_);
    const std::size_t told = count("hands:changed");
    // Relies on the last recorded event being one whose payload has a version, another reason to
    // settle first.
    const std::string version_before = nlohmann::json::parse(shell_->events().back().payload_json)["version"];
    EXPECT_EQ(logged("Watching the hand history folder"), 1u);
    EXPECT_EQ(logged("Read the hand history folder into the database"), 1u);
    EXPECT_EQ(watches_->live_folders(), std::vector<fs::path>{stars_});

    // The hand goes into a file that has already been read, so the pass must notice that a known
    // file grew.
    write_hand(stars_ / "HH1.txt", 5002);
    ASSERT_TRUE(watches_->change());
    ASSERT_TRUE(eventually([&] { return count("hands:changed") == told + 1; }));
    EXPECT_EQ(stored_hands(), 2u);
    const std::string version_after = nlohmann::json::parse(shell_->events().back().payload_json)["version"];
    EXPECT_TRUE(version_after.starts_with("db:")) << version_after;
    EXPECT_NE(version_after, version_before);

    // A pass that finds nothing new tells nobody, and the watch is kept.
    state_.get<watcher::Watcher>()->look();
    // That something does not happen cannot be polled for, so the test gives the pass a fixed time
    // and then looks at the counts.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(count("hands:changed"), told + 1);
    EXPECT_EQ(watches_->made_count(), 1);
}

TEST_F(Watcher, AFolderListInAnotherOrderMakesANewWatchAndRefusalsAreLogged) {
    set_folders({{sites::SiteId::pokerstars, stars_}, {sites::SiteId::partypoker, party_}});
    start();
    ASSERT_TRUE(eventually([&] { return watches_->made_count() == 1; }));

    // The same two folders with the order swapped, one now written with a trailing separator.
    set_folders({{sites::SiteId::partypoker, party_ / ""}, {sites::SiteId::pokerstars, stars_}});
    state_.get<watcher::Watcher>()->look();
    // The new watch counts as made before its folders are added to it.
    ASSERT_TRUE(eventually([&] {
        // Both conditions are needed: looking at the count alone could catch the new watch with
        // one folder or none.
        return watches_->made_count() == 2 && watches_->live_folders().size() == 2;
    }));
    EXPECT_EQ(watches_->live_folders(), (std::vector<fs::path>{party_ / "", stars_}));

    // Every folder refused: no watch stays live, so each pass tries again.
    watches_->refuse_all = true;
    // The list has to differ from the watched one, otherwise the existing watch would simply be
    // kept and nothing would be refused.
    set_folders({{sites::SiteId::pokerstars, stars_}});
    state_.get<watcher::Watcher>()->look();
    ASSERT_TRUE(eventually([&] { return logged("Could not watch the hand history folder: No space left on device") == 1; }));
    state_.get<watcher::Watcher>()->look();
    // The second identical line shows that a failed watch is not remembered as done: the folder
    // list did not change between the two passes.
    ASSERT_TRUE(eventually([&] { return logged("Could not watch the hand history folder: No space left on device") == 2; }));
    EXPECT_TRUE(watches_->live_folders().empty());
}

TEST_F(Watcher, APartyPokerFolderWaitsWhileItsClientRunsAndAnUnreadSiteIsLeftAlone) {
    write_hand(party_ / "HH-party.txt", 6001);
    write_hand(stars_ / "HH-stars.txt", 6002);
    set_running({sites::SiteId::partypoker});
    set_folders({{sites::SiteId::partypoker, party_}});
    start();
    // The watch is set up although the client runs; only reading the folder is put off.
    ASSERT_TRUE(eventually([&] { return logged("Watching the hand history folder") == 1; }));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(logged("Read the hand history folder into the database"), 0u) << "not read while the client runs";

    // Emptying the list wakes nobody, so look() asks for the pass that finds the client gone.
    set_running({});
    state_.get<watcher::Watcher>()->look();
    ASSERT_TRUE(eventually([&] { return logged("Read the hand history folder into the database") == 1; }));

    // Reading is switched off for the site in the settings while its folder is still handed to the
    // watcher, so the setting alone must keep the hand file unread.
    ASSERT_TRUE(store_->read_site(sites::SiteId::pokerstars, false).has_value());
    set_folders({{sites::SiteId::pokerstars, stars_}});
    state_.get<watcher::Watcher>()->look();
    std::this_thread::sleep_for(200ms);
    // The count stays at the one reading of the other site's folder.
    EXPECT_EQ(logged("Read the hand history folder into the database"), 1u) << "an unread site is not read";
}

TEST_F(Watcher, ACheckMakesTheDerivedDataAgainWithProgress) {
    write_hand(stars_ / "HH1.txt", 7001);
    set_folders({{sites::SiteId::pokerstars, stars_}});
    start();
    ASSERT_TRUE(eventually([&] { return stored_hands() == 1 && count("hands:changed") >= 1; }));
    settle(*shell_);
    const std::size_t told = count("hands:changed");
    const std::size_t progress = count("data:rebuilding");

    ASSERT_TRUE(database_->with([](db::sqlite::Connection& connection) {
        // Without this row the derived data counts as not made, so check() has something to
        // rebuild although no hand changed.
        return connection.batch("DELETE FROM meta WHERE key = 'stats'");
    }).value().has_value());
    state_.get<watcher::Watcher>()->check();
    // Progress may come in any number of events, but the finished rebuild is announced once.
    ASSERT_TRUE(eventually([&] { return count("data:rebuilding") > progress && count("hands:changed") == told + 1; }));
}

// A rebuild that stops on an error after it showed progress: the windows
// are told, so that its progress note ends and says what failed.
TEST_F(Watcher, ARebuildThatFailsPartWayEndsItsProgressAndSaysWhy) {
    write_hand(stars_ / "HH1.txt", 7101);
    set_folders({{sites::SiteId::pokerstars, stars_}});
    start();
    ASSERT_TRUE(eventually([&] { return stored_hands() == 1 && count("hands:changed") >= 1; }));
    settle(*shell_);
    const std::size_t progress = count("data:rebuilding");

    // The hands are counted again (progress), then writing the sessions fails.
    ASSERT_TRUE(database_->with([](db::sqlite::Connection& connection) {
        // A temporary trigger belongs to the connection that made it, so it reaches the watcher's
        // writes only because they go through the same Database object. ABORT makes the insert
        // fail with the given text.
        return connection.batch("DELETE FROM meta WHERE key = 'stats'; "
                                "CREATE TEMP TRIGGER no_sessions BEFORE INSERT ON main.sessions "
                                "BEGIN SELECT RAISE(ABORT, 'no room for sessions'); END");
    }).value().has_value());
    state_.get<watcher::Watcher>()->check();
    ASSERT_TRUE(eventually([&] { return count("data:rebuild-failed") == 1; }));
    // Progress has to be shown before the failure; otherwise there would be no note for the
    // windows to end.
    EXPECT_GT(count("data:rebuilding"), progress);
    // The database's own message has to reach the windows, so the cause is searched for the
    // trigger's text.
    EXPECT_NE(last_payload("data:rebuild-failed")["cause"].get<std::string>().find("no room for sessions"),
              std::string::npos);
}

TEST_F(Watcher, ADatabaseThatStopsTakingWritesIsToldToTheWindowsUntilItTakesThemAgain) {
    write_hand(stars_ / "HH1.txt", 8001);
    set_folders({{sites::SiteId::pokerstars, stars_}});
    // Every write now fails as it does on a write-protected file.
    ASSERT_TRUE(database_->with([](db::sqlite::Connection& c) { return c.batch("PRAGMA query_only = ON"); }));
    start();
    // The write failure is set up before start(), so the very first pass meets it and reports the
    // problem.
    ASSERT_TRUE(eventually([&] { return count("database:problem") == 1; }));
    EXPECT_EQ(last_payload("database:problem"), nlohmann::json({{"kind", "cannotWrite"}}));
    EXPECT_EQ(stored_hands(), 0u);

    // Writable again: the next pass stores the hand and the problem is gone.
    ASSERT_TRUE(database_->with([](db::sqlite::Connection& c) { return c.batch("PRAGMA query_only = OFF"); }));
    state_.get<watcher::Watcher>()->look();
    // The end of the problem is an event of its own, the second one, with null as its payload.
    ASSERT_TRUE(eventually([&] { return count("database:problem") == 2; }));
    EXPECT_EQ(last_payload("database:problem"), nullptr);
    EXPECT_EQ(stored_hands(), 1u);
    // The database's own record has to agree with what the windows were told.
    EXPECT_EQ(database_->problem(), std::nullopt);
}

// A long folder pass lets other writers in between its slices: a write
// asked once the pass has begun is done before the pass ends, not after it.
TEST_F(Watcher, ALongFolderPassLetsOtherWritersIn) {
    // One hand per file with ids 9000 to 9149, so files and hands can be checked against the same
    // number.
    constexpr std::int64_t files = 150;
    for (std::int64_t file = 0; file < files; ++file)
        write_hand(stars_ / ("HH" + std::to_string(file) + ".txt"), static_cast<std::uint64_t>(9000 + file));
    set_folders({{sites::SiteId::pokerstars, stars_}});
    slice_ = 0ms;  // one file per hold of the writer
    auto files_read = [&] {
        auto read = database_->read([](db::sqlite::Connection& connection) {
            return connection.query_value<std::int64_t>("SELECT count(*) FROM files_read");
        });
        return read && *read && **read ? ***read : 0;
    };
    start();
    // Waits for the first stored file, so that the write below is asked for in the middle of the
    // pass and not before it.
    ASSERT_TRUE(eventually([&] { return files_read() > 0; }));
    // The write counts the files the pass had stored when it got the lock.
    auto stored_when_let_in = database_->with([](db::sqlite::Connection& connection) {
        return connection.query_value<std::int64_t>("SELECT count(*) FROM files_read");
    });
    ASSERT_TRUE(stored_when_let_in && *stored_when_let_in && **stored_when_let_in);
    // Had the pass kept the writer to its end, this write would have come after all 150 files and
    // counted 150.
    EXPECT_LT(***stored_when_let_in, files);
    ASSERT_TRUE(eventually([&] { return logged("Read the hand history folder into the database") == 1; }));
    // Letting the write in must not cost the pass any file: all 150 are still read.
    EXPECT_EQ(files_read(), files);
    EXPECT_EQ(stored_hands(), static_cast<std::size_t>(files));
}

// The data folder deleted while the application runs: the next pass stores
// nothing into the file nobody will open again and tells the windows why.
TEST_F(Watcher, ADataFolderDeletedWhileRunningIsToldAndNothingMoreIsStored) {
    write_hand(stars_ / "HH1.txt", 8101);
    set_folders({{sites::SiteId::pokerstars, stars_}});
    start();
    ASSERT_TRUE(eventually([&] { return stored_hands() == 1 && count("hands:changed") >= 1; }));
    settle(*shell_);
    const std::size_t told = count("hands:changed");

    // On Linux an open file can still be written after it is deleted, so a pass that did not look
    // would store hands without an error and they would be lost.
    fs::remove_all(root_ / "data");
    // Gives the next pass a new hand it would otherwise store and report.
    write_hand(stars_ / "HH1.txt", 8102);
    state_.get<watcher::Watcher>()->look();
    ASSERT_TRUE(eventually([&] { return count("database:problem") == 1; }));
    EXPECT_EQ(last_payload("database:problem"), nlohmann::json({{"kind", "vanished"}}));
    EXPECT_EQ(count("hands:changed"), told) << "no hand is reported as stored";
    // The database is given up and closed, unlike the write-protected one above, which recovers.
    EXPECT_FALSE(database_->is_open());
}

}  // namespace
