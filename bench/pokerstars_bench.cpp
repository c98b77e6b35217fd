// Parsing throughput of the PokerStars reader on real cash-game files,
// repeated into a corpus of several thousand hands. Items per second are
// hands per second.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "hands/pokerstars/hand_text.hpp"

namespace {

// Times two entry points of the reader, parse_file and parse_file_with_text, over the same
// in-memory texts, so their figures can be compared. The first benchmark to run loads the texts
// before its timing loop and later calls share them, so disk reads stay out of the measurement.
constexpr int stars_corpus_copies = 5;

// The real files' texts, each repeated so that the corpus holds several
// thousand hands; empty when the folder is absent.
const std::vector<std::string>& stars_corpus() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> files;
        std::filesystem::path folder = std::filesystem::path(TARSK_FIXTURES_DIR) / "pokerstars-nl2-cash";
        std::error_code error;
        // The error_code overloads make a missing folder end the loop at once instead of throwing;
        // an error midway keeps the files already read.
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            std::ifstream in(it->path(), std::ios::binary);
            std::ostringstream content;
            content << in.rdbuf();
            std::string text = content.str();
            std::string repeated;
            // The newlines leave an empty line between copies, so one copy's last hand does not
            // run into the next one's first.
            for (int copy = 0; copy < stars_corpus_copies; ++copy)
                repeated += text + "\n\n";
            files.push_back(std::move(repeated));
        }
        return files;
    }();
    return texts;
}

void BM_pokerstars_parse_file(benchmark::State& state) {
    const auto& texts = stars_corpus();
    if (texts.empty()) {
        state.SkipWithError("no pokerstars-nl2-cash folder under TARSK_FIXTURES_DIR");
        return;
    }
    std::int64_t hands = 0;
    for (auto _ : state)
        for (const std::string& text : texts) {
            auto results = hands::pokerstars::parse_file(text);
            hands += static_cast<std::int64_t>(results.size());
            benchmark::DoNotOptimize(results);
        }
    // The library expects the total over all iterations: 3 passes over 1000 hands give 3000, not
    // 1000.
    state.SetItemsProcessed(hands);
}
BENCHMARK(BM_pokerstars_parse_file)->Unit(benchmark::kMillisecond);

void BM_pokerstars_parse_file_with_text(benchmark::State& state) {
    const auto& texts = stars_corpus();
    if (texts.empty()) {
        state.SkipWithError("no pokerstars-nl2-cash folder under TARSK_FIXTURES_DIR");
        return;
    }
    std::int64_t hands = 0;
    for (auto _ : state)
        for (const std::string& text : texts) {
            // The results are destroyed inside the timed loop, so freeing them counts towards the
            // figure.
            auto results = hands::pokerstars::parse_file_with_text(text);
            hands += static_cast<std::int64_t>(results.size());
            benchmark::DoNotOptimize(results);
        }
    state.SetItemsProcessed(hands);
}
BENCHMARK(BM_pokerstars_parse_file_with_text)->Unit(benchmark::kMillisecond);

}  // namespace
