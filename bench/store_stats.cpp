// tarsk_store_stats: stores the hand histories under the files and folders
// given into a database file, each file in a savepoint of a transaction of a
// quarter second as the folder synchronisation does, and prints the hands stored per second; with
// --rebuild it then makes everything derived again and prints that speed.
// With --rebuild and no PATH it only rebuilds what the database holds.
//
//   tarsk_store_stats [--copies N] [--runs N] [--files-per-transaction N] [--name NAME]... [--rebuild [--stale]]
//                     [--hud] [--sql-profile] DATABASE [PATH...]
//
// Each file is stored under the site its text shows, as the import does.
// --copies N stores every file N times with fresh hand numbers, each copy a
// day later. --runs N stores them N times, each into a fresh DATABASE
// (the file of the run before is removed), and prints the median.
// --files-per-transaction N commits after every N files instead of after a
// quarter second, so that the work done does not depend on the speed: an
// instruction count (callgrind) of two builds then compares the same
// transactions. Without --name every hero met counts as the user. --stale
// first spoils every hand's day (untimed), so that the rebuild must write
// every hand and three of its indexes again, as after a change of
// definitions; without it the rebuild finds the derived columns as it would
// make them. --hud then times the HUD's read of a nine-handed table: the
// counters of the nine players with the most hands at nine-seat cash
// tables, read on a read-only connection as the overlay does. Both the
// wall-clock time and the process's processor time are printed: the second
// tells the work done apart from waiting for the disk or for a busy machine.
// The rebuild's line also gives the calling thread's own processor time (the
// writer's, the rebuild's critical path) and the longest stretch in which
// the progress banner did not move (from the start, between two calls, or
// from the last call to the end).
// The environment variable TARSK_STORE_PRAGMAS, when set, is run on the
// connection first (to compare SQLite settings). --sql-profile then prints
// where the storing's time went inside SQLite: each statement's runs, its
// time and its share, the statements per hand and the pages written per
// transaction (what a commit hands to the write-ahead log).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "db/database.hpp"
#include "db/hands/counter_reads.hpp"
#include "db/hands/store.hpp"
#include "db/hands/store_batch.hpp"
#include "db/rebuild/rebuild.hpp"
#include "hands/dispatch.hpp"
#include "corpus/store_corpus.hpp"

namespace {

struct Options {
    int copies = 1;
    int runs = 1;
    int files_per_transaction = 0;  // 0: by time, as the folder synchronisation
    bool rebuild = false;
    bool stale = false;
    bool hud = false;
    bool sql_profile = false;
    std::vector<std::string> names;
    std::filesystem::path database;
    std::vector<std::filesystem::path> paths;
};

std::optional<Options> read_options(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        if (word == "--copies" && i + 1 < argc)
            options.copies = std::max(1, std::atoi(argv[++i]));
        else if (word == "--runs" && i + 1 < argc)
            options.runs = std::max(1, std::atoi(argv[++i]));
        else if (word == "--files-per-transaction" && i + 1 < argc)
            options.files_per_transaction = std::max(1, std::atoi(argv[++i]));
        else if (word == "--name" && i + 1 < argc)
            options.names.emplace_back(argv[++i]);
        else if (word == "--rebuild")
            options.rebuild = true;
        else if (word == "--stale")
            options.stale = true;
        else if (word == "--hud")
            options.hud = true;
        else if (word == "--sql-profile")
            options.sql_profile = true;
        else if (options.database.empty())
            options.database = word;
        else
            options.paths.emplace_back(word);
    }
    if (options.database.empty() || (options.paths.empty() && !options.rebuild && !options.hud))
        return std::nullopt;
    return options;
}

// Wall-clock and processor seconds from a start.
struct Stopwatch {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    std::clock_t processor = std::clock();

    double wall_seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    }
    double processor_seconds() const { return static_cast<double>(std::clock() - processor) / CLOCKS_PER_SEC; }
};

// The calling thread's processor seconds.
double thread_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The longest wait between progress calls, from the first mark to the last.
struct ProgressGaps {
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    double longest = 0;
    std::size_t calls = 0;

    void mark() {
        const auto now = std::chrono::steady_clock::now();
        longest = std::max(longest, std::chrono::duration<double>(now - last).count());
        last = now;
    }
};

void print_speed(const char* what, std::size_t hands, const Stopwatch& watch) {
    const double wall = watch.wall_seconds();
    const double processor = watch.processor_seconds();
    std::printf("%s %zu hands in %.2f s: %.0f hands/s (processor %.2f s: %.0f hands/s)\n", what, hands, wall,
                static_cast<double>(hands) / wall, processor, static_cast<double>(hands) / processor);
}

// The nine players with the most hands at nine-seat cash tables.
std::vector<std::string> busiest_table(db::sqlite::Connection& connection) {
    std::vector<std::string> table;
    auto rows = connection.prepare(
        "SELECT player FROM counters WHERE format = 'cash' AND max_seats = 9 GROUP BY player ORDER BY sum(hands) DESC "
        "LIMIT 9");
    while (rows && rows->step().value_or(false))
        table.push_back(rows->get<std::string>(0).value_or(""));
    return table;
}

// Milliseconds per read of the table's counters, over many reads.
int time_hud(const std::filesystem::path& database, db::sqlite::Connection& writer) {
    const std::vector<std::string> table = busiest_table(writer);
    auto reader = db::open_reader(database);
    if (!reader || table.empty()) {
        std::fprintf(stderr, "nothing to read for the HUD\n");
        return 1;
    }
    constexpr int reads = 200;
    std::size_t found = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < reads; ++i) {
        auto counters = db::hands::counters_for(*reader, table, stats::GameFormat::cash, 9, sites::SiteId::pokerstars);
        if (!counters) {
            std::fprintf(stderr, "the HUD read failed: %s\n", counters.error().text().c_str());
            return 1;
        }
        found = counters->size();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("counters_for %zu players of a nine-handed table: %.3f ms a read\n", found, ms / reads);
    return 0;
}

// Each statement's runs and time, from SQLite's profile callback, which
// reports every statement when it finishes (or is reset) with the time its
// run took.
class SqlProfile {
public:
    void attach(sqlite3* handle) {
        sqlite3_trace_v2(handle, SQLITE_TRACE_PROFILE, &SqlProfile::on_profile, this);
        handle_ = handle;
    }

    // The pages the connection's cache has written out so far.
    long pages_written() const {
        int current = 0;
        int highest = 0;
        sqlite3_db_status(handle_, SQLITE_DBSTATUS_CACHE_WRITE, &current, &highest, 0);
        return current;
    }

    void print(std::size_t hands, std::size_t transactions, long pages, double wall_seconds) const {
        std::vector<std::pair<std::string, Entry>> sorted(entries_.begin(), entries_.end());
        std::ranges::sort(sorted, [](const auto& a, const auto& b) { return a.second.ns > b.second.ns; });
        std::uint64_t runs = 0;
        std::uint64_t ns = 0;
        for (const auto& [sql, entry] : sorted) {
            runs += entry.runs;
            ns += entry.ns;
        }
        std::printf("SQL: %llu statements run (%.1f a hand), %.2f s inside them (%.0f %% of the wall time); "
                    "%ld pages written in %zu transactions (%.1f a transaction, %.2f a hand)\n",
                    static_cast<unsigned long long>(runs), static_cast<double>(runs) / static_cast<double>(hands),
                    static_cast<double>(ns) / 1e9, 100.0 * static_cast<double>(ns) / 1e9 / wall_seconds, pages,
                    transactions, static_cast<double>(pages) / static_cast<double>(transactions),
                    static_cast<double>(pages) / static_cast<double>(hands));
        for (const auto& [sql, entry] : sorted) {
            if (entry.ns * 200 < ns)
                break;
            std::printf("  %6.2f s %5.1f %% %9llu runs %7.2f a hand  %.110s\n", static_cast<double>(entry.ns) / 1e9,
                        100.0 * static_cast<double>(entry.ns) / static_cast<double>(ns),
                        static_cast<unsigned long long>(entry.runs),
                        static_cast<double>(entry.runs) / static_cast<double>(hands), sql.c_str());
        }
    }

    // Starts counting again.
    void reset() { entries_.clear(); }

private:
    struct Entry {
        std::uint64_t runs = 0;
        std::uint64_t ns = 0;
    };

    static int on_profile(unsigned, void* context, void* statement, void* elapsed) {
        auto* self = static_cast<SqlProfile*>(context);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        std::string key = sql == nullptr ? "?" : sql;
        for (char& c : key)
            if (c == '\n')
                c = ' ';
        Entry& entry = self->entries_[key];
        entry.runs += 1;
        entry.ns += *static_cast<sqlite3_int64*>(elapsed);
        return 0;
    }

    sqlite3* handle_ = nullptr;
    std::map<std::string, Entry> entries_;
};

// One run of storing every text: its wall-clock time and the storing
// thread's own processor time (user and system), which leaves out the
// corpus's making and any other thread of the process.
struct StoreRun {
    std::size_t stored = 0;
    double wall = 0;
    double thread = 0;
};

// Kept out of line so that a profiler can count storing alone.
[[gnu::noinline]] std::optional<StoreRun> store_texts(db::sqlite::Connection& connection, const std::vector<std::string>& texts,
                                    const Options& options) {
    const db::time::Zone zone;
    std::size_t stored = 0;
    std::size_t refused = 0;
    SqlProfile profile;
    if (options.sql_profile)
        profile.attach(connection.handle());
    const long pages_before = options.sql_profile ? profile.pages_written() : 0;
    const Stopwatch store_watch;
    const double thread_before = thread_seconds();
    std::size_t transactions = 0;
    std::size_t files = 0;
    {
        db::hands::StoreBatch batch(connection);
        for (const std::string& text : texts) {
            transactions += connection.autocommit() ? 1 : 0;
            auto result = batch.store([&](db::hands::StoreSums& sums) {
                return db::hands::store_hands(connection, text, hands::site_of_text(text), options.names, zone,
                                              std::nullopt, sums);
            });
            ++files;
            const bool by_count = options.files_per_transaction > 0;
            auto due = !result ? std::expected<void, db::hands::StoreError>()
                       : !by_count ? batch.commit_when_due()
                       : files % static_cast<std::size_t>(options.files_per_transaction) == 0 ? batch.commit()
                                                                                               : std::expected<void, db::hands::StoreError>();
            if (!result || !due) {
                std::fprintf(stderr, "storing failed: %s\n", (result ? due.error() : result.error()).text().c_str());
                return std::nullopt;
            }
            stored += result->added;
            refused += result->refused.size();
        }
        if (auto committed = batch.commit(); !committed) {
            std::fprintf(stderr, "storing failed: %s\n", committed.error().text().c_str());
            return std::nullopt;
        }
    }
    const StoreRun run{stored, store_watch.wall_seconds(), thread_seconds() - thread_before};
    if (!texts.empty()) {
        std::printf("%zu texts, %zu hands refused\n", texts.size(), refused);
        print_speed("stored", stored, store_watch);
        std::printf("storing thread's processor %.2f s: %.0f hands/s\n", run.thread,
                    static_cast<double>(stored) / run.thread);
        if (options.sql_profile)
            profile.print(stored, transactions, profile.pages_written() - pages_before, store_watch.wall_seconds());
    }
    return run;
}

// The median of the runs' figures, and the best: one run's processor time
// moves with what the machine's other cores do to the shared caches, the
// same work taking up to a third longer, so one run cannot show a gain of a
// few per cent.
void print_median(std::vector<StoreRun> runs) {
    const auto median = [&](auto field) {
        std::vector<double> values;
        for (const StoreRun& run : runs)
            values.push_back(field(run));
        std::ranges::sort(values);
        const std::size_t middle = values.size() / 2;
        return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    };
    const double hands = static_cast<double>(runs.front().stored);
    const double thread = median([](const StoreRun& run) { return run.thread; });
    const double wall = median([](const StoreRun& run) { return run.wall; });
    const double best = std::ranges::min(runs, {}, &StoreRun::thread).thread;
    std::printf("median of %zu runs: %.0f hands/s of the storing thread's processor (best %.0f), %.0f hands/s "
                "elapsed\n",
                runs.size(), hands / thread, hands / best, hands / wall);
}

// Removes a database file with its write-ahead log and shared memory.
void remove_database(const std::filesystem::path& database) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(std::filesystem::path(database.string() + suffix), ignored);
}

std::size_t count_hands(db::sqlite::Connection& connection) {
    auto count = connection.query_value<std::int64_t>("SELECT count(*) FROM hands");
    return count && *count ? static_cast<std::size_t>(**count) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    auto options = read_options(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: tarsk_store_stats [--copies N] [--runs N] [--files-per-transaction N] [--name NAME]... [--rebuild [--stale]] [--hud] [--sql-profile] "
                     "DATABASE [PATH...]\n");
        return 2;
    }
    std::vector<std::string> texts;
    for (const auto& path : hand_corpus::files_under(options->paths))
        texts.push_back(hand_corpus::read_file(path));
    if (options->names.empty())
        options->names = hand_corpus::heroes_of(texts);
    texts = hand_corpus::copies_of(texts, options->copies);

    auto connection = db::open_and_migrate(options->database);
    if (!connection) {
        std::fprintf(stderr, "the database did not open\n");
        return 1;
    }
    if (const char* pragmas = std::getenv("TARSK_STORE_PRAGMAS"))
        (void)connection->batch(pragmas);
    std::vector<StoreRun> runs;
    for (int run = 0; run < options->runs; ++run) {
        if (run > 0) {
            // Each run stores into a fresh file, as the first did.
            connection->close();
            remove_database(options->database);
            connection = db::open_and_migrate(options->database);
            if (!connection) {
                std::fprintf(stderr, "the database did not open\n");
                return 1;
            }
            if (const char* pragmas = std::getenv("TARSK_STORE_PRAGMAS"))
                (void)connection->batch(pragmas);
        }
        auto stored = store_texts(*connection, texts, *options);
        if (!stored)
            return 1;
        runs.push_back(*stored);
    }
    if (!texts.empty() && runs.size() > 1)
        print_median(runs);

    if (options->rebuild) {
        const db::time::Zone zone;
        SqlProfile profile;
        if (options->sql_profile)
            profile.attach(connection->handle());
        const std::size_t kept = count_hands(*connection);
        if (options->stale) {
            if (auto spoiled = connection->batch("UPDATE hands SET day = ''"); !spoiled) {
                std::fprintf(stderr, "spoiling failed: %s\n", spoiled.error().text().c_str());
                return 1;
            }
        }
        profile.reset();
        const long pages_before_rebuild = options->sql_profile ? profile.pages_written() : 0;
        const Stopwatch rebuild_watch;
        const double thread_before = thread_seconds();
        ProgressGaps gaps;
        auto done = db::rebuild::rebuild(*connection, zone, [&](std::size_t, std::size_t) {
            gaps.mark();
            ++gaps.calls;
        });
        if (!done) {
            std::fprintf(stderr, "the rebuild failed: %s\n", done.error().text().c_str());
            return 1;
        }
        gaps.mark();
        print_speed("rebuilt", kept, rebuild_watch);
        std::printf("rebuild: calling thread's processor %.2f s; %zu progress calls, longest without one %.2f s\n",
                    thread_seconds() - thread_before, gaps.calls, gaps.longest);
        if (options->sql_profile)
            profile.print(kept, 1, profile.pages_written() - pages_before_rebuild, rebuild_watch.wall_seconds());
    }
    if (options->hud)
        return time_hud(options->database, *connection);
    return 0;
}
