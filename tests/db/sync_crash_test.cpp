// Folder synchronisation killed at random moments. A child process (a fork
// of this one) stores a folder of several thousand hands into a database
// file as the application does after starting, and is killed with SIGKILL
// after a seeded random delay; five children in turn, each going on from
// what the one before left. After each kill the file must pass SQLite's
// integrity check, every file recorded as read must have all of its hands
// stored, no hand may come from a file not recorded (files are stored
// several to a transaction: a kill loses whole files, read again later),
// and the counters must be what a rebuild makes of the stored hands. A last pass then stores what was missing, and every table the
// hand store writes equals what one uninterrupted pass wrote.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "corpus/store_corpus.hpp"
#include "db/database.hpp"
#include "db/hands/sync.hpp"
#include "db/migrations.hpp"
#include "db/rebuild/rebuild.hpp"
#include "hand_texts.hpp"
#include "hands/dispatch.hpp"
#include "overlay/sim/simulator_folder.hpp"
#include "store_support.hpp"
#include "text/text.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kills = 5;
constexpr std::uint32_t seed = 1216;
constexpr sites::SiteId folder_site = sites::SiteId::pokerstars;

db::time::Zone users_zone() {
    return db::time::Zone::named("Europe/Paris");
}

// The folder's texts and the user's names: the real cash files renumbered
// twice over, or, without them, hand-written files copied as often.
struct Corpus {
    std::vector<std::string> texts;
    std::vector<std::string> names;
};

Corpus corpus() {
    std::vector<std::string> base = store_test::real_texts();
    int copies = 2;
    if (base.empty()) {
        for (int table = 0; table < 10; ++table) {
            std::string text;
            for (int hand = 0; hand < 30; ++hand)
                text += store_test::cash_hand(static_cast<std::uint64_t>(1000 + table * 100 + hand),
                                              fmt::format("2024/01/01 {:02}:{:02}:00", 10 + hand / 60, hand % 60),
                                              fmt::format("Table {}", table));
            base.push_back(std::move(text));
        }
        copies = 9;
    }
    return {hand_corpus::copies_of(base, copies), hand_corpus::heroes_of(base)};
}

// The ids of the hands of the text that a pass stores: read, and the user's.
std::set<std::uint64_t> own_hands(std::string_view text, const std::vector<std::string>& names) {
    std::set<std::uint64_t> ids;
    for (const auto& [raw_text, hand] : hands::parse_file_with_text(folder_site, text))
        if (hand && hand->hero && std::ranges::find(names, hand->hero->player) != names.end())
            ids.insert(hand->id);
    return ids;
}

std::set<std::uint64_t> stored_hands(db::sqlite::Connection& connection) {
    std::set<std::uint64_t> ids;
    auto rows = connection.prepare("SELECT id FROM hands WHERE site = 'pokerstars'");
    EXPECT_TRUE(rows);
    while (rows && rows->step().value_or(false))
        ids.insert(static_cast<std::uint64_t>(rows->get<std::int64_t>(0).value_or(0)));
    return ids;
}

std::vector<std::string> files_recorded(db::sqlite::Connection& connection) {
    std::vector<std::string> paths;
    auto rows = connection.prepare("SELECT path FROM files_read");
    EXPECT_TRUE(rows);
    while (rows && rows->step().value_or(false))
        paths.push_back(rows->get<std::string>(0).value_or(""));
    return paths;
}

// The counters tables, the players index and the sessions.
std::map<std::string, std::vector<std::string>> derived(db::sqlite::Connection& connection) {
    auto out = store_test::snapshot(connection);
    out["sessions"] = store_test::sessions(connection);
    return out;
}

// What the file held after one kill.
struct Found {
    bool database = false;
    std::uint32_t schema = 0;  // the version the file had reached
    std::size_t files = 0;
    std::size_t hands = 0;
};

class SyncCrash : public testing::Test {
protected:
    SyncCrash() {
        fs::create_directories(folder);
        for (std::size_t i = 0; i < data.texts.size(); ++i) {
            const fs::path path = folder / fmt::format("HH{:04}.txt", i);
            std::ofstream(path, std::ios::binary) << data.texts[i];
            auto ids = own_hands(data.texts[i], data.names);
            all_hands.insert(ids.begin(), ids.end());
            expected[text::decode_lossy(path.native())] = std::move(ids);
        }
    }

    // One folder pass, as the watcher makes it.
    std::expected<db::hands::Synced, db::hands::StoreError> pass(db::sqlite::Connection& connection) {
        return db::hands::sync_folder(connection, folder, folder_site, data.names, users_zone(),
                                      overlay::sim::is_the_simulators);
    }

    // One pass as the application makes it after starting: the file opened
    // (and brought to the newest schema), then the folder synchronised.
    [[noreturn]] void pass_in_child(const fs::path& file) {
        int code = 2;
        if (auto connection = db::open_and_migrate(file))
            code = pass(*connection) ? 0 : 3;
        ::_exit(code);
    }

    // A pass in a child process, killed after `delay` unless it ended
    // first; true when it was killed.
    bool pass_killed_after(Clock::duration delay) {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0)
            pass_in_child(database);
        EXPECT_GT(child, 0) << "fork failed";
        if (child <= 0)
            return false;
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status))
            return WTERMSIG(status) == SIGKILL;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the pass failed: " << status;
        return false;
    }

    // The checks every moment must pass. No connection to the file stays
    // open afterwards, so that the next child starts as a new process would.
    Found check() {
        Found found;
        found.database = fs::exists(database);
        if (found.database) {
            // The file as the kill left it, before opening it migrates anything.
            auto raw = db::sqlite::Connection::open(database, db::sqlite::open_read_write);
            EXPECT_TRUE(raw) << raw.error().text();
            if (raw) {
                EXPECT_EQ(db_test::value<std::string>(*raw, "PRAGMA integrity_check"), "ok");
                found.schema = db_test::user_version(*raw);
            }
        }
        const fs::path copy = temp / "rebuilt.sqlite";
        fs::remove(copy);
        std::map<std::string, std::vector<std::string>> kept;
        {
            auto connection = db::open_and_migrate(database);
            EXPECT_TRUE(connection);
            if (!connection)
                return found;
            check_files_recorded(*connection, found);
            kept = derived(*connection);
            EXPECT_TRUE(connection->execute("VACUUM INTO ?1", copy.native()));
        }
        // The counters and the sessions against a rebuild of a copy.
        auto rebuilt = db::open_and_migrate(copy);
        EXPECT_TRUE(rebuilt);
        if (rebuilt) {
            auto done = db::rebuild::rebuild(*rebuilt, users_zone(), nullptr);
            EXPECT_TRUE(done) << done.error().text();
            EXPECT_EQ(store_test::differences(kept, derived(*rebuilt)), "");
        }
        return found;
    }

    // Every file recorded as read has all of its hands stored, and every
    // hand stored comes from a file of the folder.
    void check_files_recorded(db::sqlite::Connection& connection, Found& found) {
        const std::set<std::uint64_t> stored = stored_hands(connection);
        const std::vector<std::string> files = files_recorded(connection);
        found.files = files.size();
        found.hands = stored.size();
        for (const std::string& path : files) {
            auto it = expected.find(path);
            EXPECT_NE(it, expected.end()) << "a record of a file the folder does not hold";
            if (it == expected.end())
                continue;
            const auto missing =
                std::ranges::count_if(it->second, [&](std::uint64_t id) { return !stored.contains(id); });
            EXPECT_EQ(missing, 0) << "a file recorded as read lacks hands: " << fs::path(path).filename();
        }
        EXPECT_TRUE(std::ranges::includes(all_hands, stored)) << "a hand stored that no file holds";
        // Files are stored several to a transaction: a kill loses whole
        // files of the open transaction, with their records, and never
        // leaves a hand of a file not recorded as read.
        std::set<std::uint64_t> of_recorded;
        for (const std::string& path : files)
            if (auto it = expected.find(path); it != expected.end())
                of_recorded.insert(it->second.begin(), it->second.end());
        EXPECT_TRUE(std::ranges::includes(of_recorded, stored)) << "a hand stored from a file not recorded as read";
    }

    db_test::TempFolder temp;
    fs::path folder = temp / "hands";
    fs::path database = temp / "data" / "tarsk-hud.sqlite";
    Corpus data = corpus();
    std::map<std::string, std::set<std::uint64_t>> expected;  // by the path text of each file
    std::set<std::uint64_t> all_hands;
};

std::string describe(const Found& found) {
    if (!found.database)
        return "no database file yet";
    if (found.schema < db::schema_version)
        return fmt::format("the file at schema version {} of {}", found.schema, db::schema_version);
    return fmt::format("{} files recorded, {} hands stored", found.files, found.hands);
}

TEST_F(SyncCrash, EveryKillLeavesASoundFileAndTheNextPassStoresWhatWasMissing) {
    ASSERT_GT(all_hands.size(), 2000u);

    // One uninterrupted pass: the outcome to reach, and the time a pass takes.
    const fs::path reference_file = temp / "reference" / "tarsk-hud.sqlite";
    const auto started = Clock::now();
    {
        auto reference = db::open_and_migrate(reference_file);
        ASSERT_TRUE(reference);
        auto synced = pass(*reference);
        ASSERT_TRUE(synced) << synced.error().text();
        ASSERT_EQ(synced->added, all_hands.size());
    }
    const Clock::duration one_pass = Clock::now() - started;

    // The first kill lands in the first milliseconds (before the file exists
    // or while it is being created); the others somewhere in the next fifth
    // of a pass each, so that together they cover most of one.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> early(0.0, 2.0);
    std::uniform_real_distribution<double> share(0.1, 0.3);
    for (int kill = 0; kill < kills; ++kill) {
        const auto delay = kill == 0 ? std::chrono::duration_cast<Clock::duration>(Milliseconds(early(random)))
                                     : std::chrono::duration_cast<Clock::duration>(one_pass * share(random));
        const bool killed = pass_killed_after(delay);
        const Found found = check();
        std::printf("kill %d after %.1f ms: %s%s\n", kill + 1, Milliseconds(delay).count(),
                    killed ? "" : "the pass had ended; ", describe(found).c_str());
        if (HasFailure())
            return;
    }

    // The next pass stores what was missing, nothing twice.
    {
        auto connection = db::open_and_migrate(database);
        ASSERT_TRUE(connection);
        const std::size_t before = stored_hands(*connection).size();
        auto synced = pass(*connection);
        ASSERT_TRUE(synced) << synced.error().text();
        EXPECT_EQ(synced->added, all_hands.size() - before);
        EXPECT_EQ(stored_hands(*connection), all_hands);
        EXPECT_EQ(files_recorded(*connection).size(), data.texts.size());
        EXPECT_EQ(pass(*connection).value_or(db::hands::Synced{1}), db::hands::Synced{});
        auto reference = db::open_and_migrate(reference_file);
        ASSERT_TRUE(reference);
        EXPECT_EQ(store_test::differences(store_test::everything(*reference), store_test::everything(*connection)), "");
    }
    std::printf("%zu hands in %zu files; one pass took %.0f ms\n", all_hands.size(), data.texts.size(),
                Milliseconds(one_pass).count());
}

}  // namespace
