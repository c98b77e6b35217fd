// Parsing throughput of the GGPoker reader. No public GGPoker files exist, so
// the corpus is the hand-written test hands (a Rush & Cash pair, a tournament
// hand, a hand run twice, seat-named players), repeated into several
// thousand hands. Items per second are hands per second.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "hands/block_file.hpp"
#include "hands/ggpoker/blocks.hpp"
#include "hands/ggpoker/by_seat.hpp"
#include "hands/ggpoker/hand_text.hpp"

namespace {

constexpr int gg_corpus_copies = 1000;

// The hand-written files joined and repeated; empty when they are absent.
const std::string& gg_corpus() {
    static const std::string text = [] {
        std::string one_round;
        std::filesystem::path folder = std::filesystem::path(TARSK_SOURCE_DIR) / "tests/hands/ggpoker/fixtures";
        for (const char* name : {"rush_and_cash.txt", "tournament.txt", "run_twice.txt", "seat_label_names.txt"}) {
            std::ifstream in(folder / name, std::ios::binary);
            if (!in)
                return std::string();
            std::ostringstream content;
            content << in.rdbuf();
            one_round += content.str() + "\n\n";
        }
        std::string repeated;
        repeated.reserve(one_round.size() * gg_corpus_copies);
        for (int copy = 0; copy < gg_corpus_copies; ++copy)
            repeated += one_round;
        return repeated;
    }();
    return text;
}

void BM_ggpoker_parse_file(benchmark::State& state) {
    const std::string& text = gg_corpus();
    if (text.empty()) {
        state.SkipWithError("the GGPoker test hands are missing");
        return;
    }
    std::int64_t hands = 0;
    for (auto _ : state) {
        auto results = hands::ggpoker::parse_file(text);
        hands += static_cast<std::int64_t>(results.size());
        benchmark::DoNotOptimize(results);
    }
    state.SetItemsProcessed(hands);
}
BENCHMARK(BM_ggpoker_parse_file)->Unit(benchmark::kMillisecond);

void BM_ggpoker_parse_file_with_text(benchmark::State& state) {
    const std::string& text = gg_corpus();
    if (text.empty()) {
        state.SkipWithError("the GGPoker test hands are missing");
        return;
    }
    std::int64_t hands = 0;
    for (auto _ : state) {
        auto results = hands::ggpoker::parse_file_with_text(text);
        hands += static_cast<std::int64_t>(results.size());
        benchmark::DoNotOptimize(results);
    }
    state.SetItemsProcessed(hands);
}
BENCHMARK(BM_ggpoker_parse_file_with_text)->Unit(benchmark::kMillisecond);

// The rename alone, which every hand goes through before it is read.
void BM_ggpoker_by_seat(benchmark::State& state) {
    const std::string& text = gg_corpus();
    if (text.empty()) {
        state.SkipWithError("the GGPoker test hands are missing");
        return;
    }
    using hands::ggpoker::Block;
    auto blocks = hands::block_file::read_each<hands::ggpoker::BlockSplitter>(text, [](const Block& b) { return b; });
    for (auto _ : state)
        for (const auto& block : blocks)
            benchmark::DoNotOptimize(hands::ggpoker::by_seat(block));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * blocks.size()));
}
BENCHMARK(BM_ggpoker_by_seat)->Unit(benchmark::kMillisecond);

}  // namespace
