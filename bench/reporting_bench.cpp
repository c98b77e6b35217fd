// The error reports' path of a repeated error: the report layer meets an
// error it already sent in this run, which costs one hash and one lookup.
// And a burst of distinct errors: 50 reports are built and queued, the rest
// are held back, and the logging thread never waits for the network.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>

#include <fmt/format.h>

#include "logging/log.hpp"
#include "reporting/init.hpp"

namespace {

// Reports started towards a port where nothing listens: what is queued is
// answered as not delivered, and nothing leaves the computer.
reporting::Reporting started_reports() {
    auto consent = std::make_shared<std::atomic<bool>>(true);
    reporting::InitSettings settings;
    settings.dsn = "http://0123456789abcdef0123456789abcdef@127.0.0.1:9/1";
    settings.home = "/home/jane";
    auto started = reporting::init(consent, settings);
    return started;
}

void BM_RepeatedError(benchmark::State& state) {
    reporting::Reporting started = started_reports();
    reporting::ReportLayer layer(started.gate, started.guard.client());
    const logging::Event event{logging::Level::error, "db::hands", "Could not store a hand: the disk is full", {}};
    layer.on_event(event);  // the first one is sent
    for (auto _ : state)
        layer.on_event(event);
    state.SetLabel("ns per repeated error");
}
BENCHMARK(BM_RepeatedError);

void BM_BurstOfDistinctErrors(benchmark::State& state) {
    std::vector<logging::Event> events;
    for (int i = 0; i < 1000; ++i)
        events.push_back({logging::Level::error, "db::hands", fmt::format("Could not store hand {}", i), {}});
    for (auto _ : state) {
        state.PauseTiming();
        reporting::Reporting started = started_reports();
        reporting::ReportLayer layer(started.gate, started.guard.client());
        state.ResumeTiming();
        for (const logging::Event& event : events)
            layer.on_event(event);
        state.PauseTiming();
        started.guard.close();
        state.ResumeTiming();
    }
    state.SetLabel("1,000 distinct errors, 50 reported");
}
BENCHMARK(BM_BurstOfDistinctErrors)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
