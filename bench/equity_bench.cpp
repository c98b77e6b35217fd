// Pot equity: seven-card rankings per second, and whole enumerations of
// preflop spots (every board of the remaining deck).
#include <array>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "equity/cards.hpp"
#include "equity/count_pots.hpp"
#include "equity/hand_value.hpp"

namespace {

// Rankings of 65,536 random seven-card hands, held as card masks: each hand
// is ranked on its own by hand_value(), the whole ranking from the card mask
// (suit table, flush and card-count test, hash, value), with nothing carried
// over from the hand before. The preflop spots below rank by the sums the
// enumeration builds up instead.
void BM_equity_seven_card_rankings(benchmark::State& state) {
    std::mt19937 random(7);
    std::vector<equity::CardMask> hands(1 << 16);
    std::array<equity::Card, 52> deck{};
    for (int i = 0; i < 52; ++i)
        deck[i] = static_cast<equity::Card>(i);
    for (equity::CardMask& hand : hands) {
        for (int i = 0; i < 7; ++i)
            std::swap(deck[i], deck[i + random() % (52 - i)]);
        hand = 0;
        for (int i = 0; i < 7; ++i)
            hand |= equity::card_bit(deck[i]);
    }
    equity::ranking::pattern_table();  // built on first use: not part of the rankings
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (equity::CardMask hand : hands)
            sum += equity::hand_value(hand);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rankings/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * hands.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_equity_seven_card_rankings);

void BM_equity_heads_up_preflop(benchmark::State& state) {
    const std::vector<std::vector<std::string>> holdings = {{"As", "Ah"}, {"Ks", "Kh"}};
    for (auto _ : state)
        benchmark::DoNotOptimize(equity::count_pots(holdings, {}, {{0, 1}}));
    // 1,712,304 boards, two rankings each.
    state.counters["rankings/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1'712'304 * 2, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_equity_heads_up_preflop)->Unit(benchmark::kMillisecond);

void BM_equity_ten_players_preflop(benchmark::State& state) {
    const std::vector<std::vector<std::string>> holdings = {{"As", "Ah"}, {"Ks", "Kh"}, {"Qs", "Qh"}, {"Js", "Jh"},
                                                            {"Ts", "Th"}, {"9s", "9h"}, {"8s", "8h"}, {"7s", "7h"},
                                                            {"6s", "6h"}, {"5s", "5h"}};
    // A main pot and two side pots, as an all-in of ten players leaves them.
    const std::vector<std::vector<std::uint64_t>> pots = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5}, {2, 3}};
    for (auto _ : state)
        benchmark::DoNotOptimize(equity::count_pots(holdings, {}, pots));
    // 201,376 boards, ten rankings each.
    state.counters["rankings/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 201'376 * 10, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_equity_ten_players_preflop)->Unit(benchmark::kMillisecond);

}  // namespace
