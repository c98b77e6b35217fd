/*
 * Times text::split_lines over 1000 identical lines of 32 bytes each, CRLF included, and reports
 * bytes per second from that 32,000-byte corpus.
 */
#include <string>

#include <benchmark/benchmark.h>

#include "text/text.hpp"

namespace {

void BM_split_lines(benchmark::State& state) {
    std::string corpus;
    for (int i = 0; i < 1000; ++i)
        corpus += "Seat 1: Player (1500 in chips)\r\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(text::split_lines(corpus));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.size()));
}
BENCHMARK(BM_split_lines);

}  // namespace
