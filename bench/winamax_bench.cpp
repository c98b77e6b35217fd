// Parsing throughput of the Winamax reader on its real cash-game samples,
// repeated into a corpus of a few thousand hands. Items per second are hands
// per second.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "hands/winamax/hand_text.hpp"

namespace {

constexpr int winamax_corpus_copies = 100;

// The samples' texts joined and repeated; empty when the folder is absent.
const std::string& winamax_corpus() {
    // Built on the first call and kept for the process, so both benchmarks parse the same bytes
    // and reading the files stays outside their timed loops.
    static const std::string text = [] {
        std::string joined;
        std::filesystem::path folder = std::filesystem::path(TARSK_FIXTURES_DIR) / "unit-samples" / "Winamax";
        std::error_code error;
        // With the error_code forms a missing folder does not throw: the error is set and the loop
        // never starts. A failed step ends the walk and keeps what was joined so far.
        for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            if (!it->is_regular_file())
                continue;
            std::ifstream in(it->path(), std::ios::binary);
            std::ostringstream content;
            content << in.rdbuf();
            std::string file = content.str();
            // A leading byte order mark is three bytes and is cut off, so none ends up in the
            // middle of the corpus. The two newlines keep one file's last line apart from the next
            // file's first.
            if (hands::winamax::is_hand_history(file))
                joined += file.substr(file.starts_with("\xEF\xBB\xBF") ? 3 : 0) + "\n\n";
        }
        std::string repeated;
        for (int copy = 0; copy < winamax_corpus_copies && !joined.empty(); ++copy)
            repeated += joined;
        return repeated;
    }();
    return text;
}

void BM_winamax_parse_file(benchmark::State& state) {
    const std::string& text = winamax_corpus();
    // SkipWithError does not leave the function, so the return is needed.
    if (text.empty()) {
        state.SkipWithError("no unit-samples/Winamax folder under TARSK_FIXTURES_DIR");
        return;
    }
    std::int64_t hands = 0;
    for (auto _ : state) {
        auto results = hands::winamax::parse_file(text);
        // Summed over all iterations, as SetItemsProcessed takes the run's total. Each returned
        // entry counts; whether it holds a hand is not checked.
        hands += static_cast<std::int64_t>(results.size());
        benchmark::DoNotOptimize(results);
    }
    state.SetItemsProcessed(hands);
}
BENCHMARK(BM_winamax_parse_file)->Unit(benchmark::kMillisecond);

void BM_winamax_parse_file_with_text(benchmark::State& state) {
    const std::string& text = winamax_corpus();
    if (text.empty()) {
        state.SkipWithError("no unit-samples/Winamax folder under TARSK_FIXTURES_DIR");
        return;
    }
    std::int64_t hands = 0;
    for (auto _ : state) {
        auto results = hands::winamax::parse_file_with_text(text);
        hands += static_cast<std::int64_t>(results.size());
        benchmark::DoNotOptimize(results);
    }
    state.SetItemsProcessed(hands);
}
BENCHMARK(BM_winamax_parse_file_with_text)->Unit(benchmark::kMillisecond);

}  // namespace
