// Per-hand cost of what the hand store derives from a parsed hand (summary
// and derived row with hero lines) and of reading a stored summary back, on
// the real PokerStars cash hands. Items per second are hands per second.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "db/columns/column_values.hpp"
#include "hands/library/hand_summary.hpp"
#include "hands/pokerstars/hand_text.hpp"

namespace {

// The real hands that read; empty when the folder is absent.
const std::vector<hands::Hand>& real_hands() {
    static const std::vector<hands::Hand> hands = [] {
        std::vector<hands::Hand> read;
        std::filesystem::path folder = std::filesystem::path(TARSK_FIXTURES_DIR) / "pokerstars-nl2-cash";
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            std::ifstream in(it->path(), std::ios::binary);
            std::ostringstream content;
            content << in.rdbuf();
            for (auto& hand : hands::pokerstars::parse_file(content.str()))
                if (hand)
                    read.push_back(std::move(*hand));
        }
        return read;
    }();
    return hands;
}

void BM_derived_row(benchmark::State& state) {
    const auto& hands = real_hands();
    if (hands.empty()) {
        state.SkipWithError("no pokerstars-nl2-cash folder under TARSK_FIXTURES_DIR");
        return;
    }
    const auto zone = db::time::Zone::named("Europe/Paris");
    std::int64_t count = 0;
    for (auto _ : state)
        for (const hands::Hand& hand : hands) {
            auto values = db::columns::derived_values(db::columns::HandRow::of(hand, zone));
            benchmark::DoNotOptimize(values);
            ++count;
        }
    state.SetItemsProcessed(count);
}
BENCHMARK(BM_derived_row)->Unit(benchmark::kMillisecond);

void BM_summary_read(benchmark::State& state) {
    std::vector<std::string> texts;
    for (const hands::Hand& hand : real_hands())
        texts.push_back(db::columns::HandRow::of(hand, db::time::Zone()).summary.serialize());
    if (texts.empty()) {
        state.SkipWithError("no pokerstars-nl2-cash folder under TARSK_FIXTURES_DIR");
        return;
    }
    std::int64_t count = 0;
    for (auto _ : state)
        for (const std::string& text : texts) {
            auto summary = hands::library::HandSummary::deserialize(text);
            benchmark::DoNotOptimize(summary);
            ++count;
        }
    state.SetItemsProcessed(count);
}
BENCHMARK(BM_summary_read)->Unit(benchmark::kMillisecond);

}  // namespace
