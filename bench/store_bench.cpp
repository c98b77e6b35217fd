// The hand store's speed on a corpus made from the real cash-game files with
// fresh hand numbers: storing into a fresh database, a full rebuild, the
// HUD's counters of a nine-handed table, and the counting rules alone.
// Items per second are hands per second.
#include <atomic>
#include <cstdlib>
#include <filesystem>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "db/database.hpp"
#include "db/hands/counter_reads.hpp"
#include "db/hands/store.hpp"
#include "db/hands/store_batch.hpp"
#include "db/rebuild/rebuild.hpp"
#include "hands/pokerstars/hand_text.hpp"
#include "stats/counting.hpp"
#include "corpus/store_corpus.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int copies = 4;

// The fixtures folder: $TARSK_FIXTURES_DIR when set, else the shared folder
// beside the project.
fs::path fixtures() {
    const char* set = std::getenv("TARSK_FIXTURES_DIR");
    return set != nullptr && *set != '\0' ? fs::path(set) : fs::path(TARSK_FIXTURES_DIR);
}

const std::vector<std::string>& real_texts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (const auto& path : hand_corpus::files_under({fixtures() / "pokerstars-nl2-cash"}))
            out.push_back(hand_corpus::read_file(path));
        return out;
    }();
    return texts;
}

const std::vector<std::string>& store_corpus() {
    static const std::vector<std::string> texts = hand_corpus::copies_of(real_texts(), copies);
    return texts;
}

const std::vector<std::string>& names() {
    static const std::vector<std::string> heroes = hand_corpus::heroes_of(real_texts());
    return heroes;
}

// A database file of its own, removed with its write-ahead log afterwards.
class ScratchFile {
public:
    ScratchFile() {
        static std::atomic<int> counter{0};
        path_ = fs::temp_directory_path() /
                ("tarsk-store-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".sqlite");
        remove();
    }
    ~ScratchFile() { remove(); }
    const fs::path& path() const { return path_; }

private:
    void remove() {
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(fs::path(path_.string() + suffix), ignored);
        fs::remove_all(path_.parent_path() / "backups", ignored);
    }
    fs::path path_;
};

// The aims the figures are read against, and the machine's load while
// they were taken (a busy machine slows every figure here).
constexpr double store_aim_hands_per_s = 10'000;
constexpr double rebuild_aim_hands_per_s = 1'000'000 / 60.0;  // a million hands in a minute

void report_against(benchmark::State& state, double aim) {
    state.counters["aim_hands/s"] = aim;
    double load[1] = {0};
    if (getloadavg(load, 1) == 1)
        state.counters["load_avg"] = load[0];
}

// Each file in a savepoint of a transaction of a quarter second, as the
// folder synchronisation stores them.
std::size_t store_corpus(db::sqlite::Connection& connection) {
    std::size_t stored = 0;
    const db::time::Zone zone;
    db::hands::StoreBatch batch(connection);
    for (const std::string& text : store_corpus()) {
        auto result = batch.store([&](db::hands::StoreSums& sums) {
            return db::hands::store_hands(connection, text, sites::SiteId::pokerstars, names(), zone, std::nullopt,
                                          sums);
        });
        if (!result || !batch.commit_when_due())
            return 0;
        stored += result->added;
    }
    return batch.commit() ? stored : 0;
}

void BM_store_into_fresh_database(benchmark::State& state) {
    if (real_texts().empty()) {
        state.SkipWithError("no pokerstars-nl2-cash folder under TARSK_FIXTURES_DIR");
        return;
    }
    std::int64_t hands = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ScratchFile file;
        auto connection = db::open_and_migrate(file.path());
        state.ResumeTiming();
        hands += static_cast<std::int64_t>(store_corpus(*connection));
    }
    state.SetItemsProcessed(hands);
    report_against(state, store_aim_hands_per_s);
}
// One store's processor time moves by up to a third from run to run with
// what the machine's other cores do to the shared caches, the work being
// the same: the median of five tells a gain of a few per cent.
BENCHMARK(BM_store_into_fresh_database)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_rebuild_everything(benchmark::State& state) {
    if (real_texts().empty()) {
        state.SkipWithError("no pokerstars-nl2-cash folder under TARSK_FIXTURES_DIR");
        return;
    }
    ScratchFile file;
    auto connection = db::open_and_migrate(file.path());
    const auto hands = static_cast<std::int64_t>(store_corpus(*connection));
    for (auto _ : state)
        benchmark::DoNotOptimize(db::rebuild::rebuild(*connection, db::time::Zone(), nullptr));
    state.SetItemsProcessed(hands * state.iterations());
    report_against(state, rebuild_aim_hands_per_s);
}
// The rebuild works on several threads and its aim is a wait the user sees:
// it is timed by the clock, not by the calling thread's processor time.
BENCHMARK(BM_rebuild_everything)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_counters_for_a_nine_handed_table(benchmark::State& state) {
    if (real_texts().empty()) {
        state.SkipWithError("no pokerstars-nl2-cash folder under TARSK_FIXTURES_DIR");
        return;
    }
    ScratchFile file;
    auto writer = db::open_and_migrate(file.path());
    store_corpus(*writer);
    std::vector<std::string> table;
    {
        auto rows = writer->prepare("SELECT player FROM counters GROUP BY player ORDER BY sum(hands) DESC LIMIT 9");
        while (rows && rows->step().value_or(false))
            table.push_back(rows->get<std::string>(0).value_or(""));
    }
    auto reader = db::open_reader(file.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(db::hands::counters_for(*reader, table, stats::GameFormat::cash, 9,
                                                         sites::SiteId::pokerstars));
}
BENCHMARK(BM_counters_for_a_nine_handed_table)->Unit(benchmark::kMicrosecond);

void BM_count_hand(benchmark::State& state) {
    std::vector<hands::Hand> parsed;
    for (const std::string& text : real_texts())
        for (auto& hand : hands::pokerstars::parse_file(text))
            if (hand)
                parsed.push_back(std::move(*hand));
    if (parsed.empty()) {
        state.SkipWithError("no pokerstars-nl2-cash folder under TARSK_FIXTURES_DIR");
        return;
    }
    for (auto _ : state) {
        stats::CountsByPlayer counts;
        for (const hands::Hand& hand : parsed)
            stats::count_hand(counts, hand);
        benchmark::DoNotOptimize(counts);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(parsed.size()) * state.iterations());
}
BENCHMARK(BM_count_hand)->Unit(benchmark::kMillisecond);

}  // namespace
