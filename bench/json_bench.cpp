/*
 * Times the project's JSON writer in its compact and pretty styles, and its parser, on a made-up
 * list that is the same on every call. Each benchmark prepares its input before the loop, so
 * building the value is not timed. Throughput is counted in bytes of JSON text, and the parser
 * reads the writer's pretty output, so its bytes include the layout whitespace.
 */
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "json/json.hpp"

namespace {

// A medium record list, about the size of a stored settings file or a
// command answer: 200 objects of mixed members.
json::Value medium_value() {
    json::Value list = json::Value::array();
    for (int i = 0; i < 200; ++i) {
        json::Value item = json::Value::object();
        item["id"] = static_cast<std::uint64_t>(1'000'000'000ULL + i);
        // The quotes and the tab must be escaped in JSON, and the last letter is two bytes of
        // UTF-8, so the string is not plain ASCII.
        item["name"] = "Player \"" + std::to_string(i) + "\"\tcaf\xc3\xa9";
        // Unless i is a multiple of 7, the quotient has no finite decimal form, which gives the
        // number code long fractions.
        item["ratio"] = i / 7.0;
        item["won"] = i % 3 == 0;
        item["note"] = nullptr;
        item["cards"] = json::Value::array({"Ah", "Kd", "7c"});
        item["stats"] = json::Value::object({{"vpip", 23.5}, {"pfr", 18}, {"hands", 1200 + i}});
        list.push_back(std::move(item));
    }
    return list;
}

void BM_write_compact(benchmark::State& state) {
    const json::Value value = medium_value();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = json::write(value, json::Style::compact);
        bytes += text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_write_compact)->Unit(benchmark::kMillisecond);

void BM_write_pretty(benchmark::State& state) {
    const json::Value value = medium_value();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = json::write(value, json::Style::pretty);
        bytes += text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_write_pretty)->Unit(benchmark::kMillisecond);

void BM_parse(benchmark::State& state) {
    const std::string text = json::write(medium_value(), json::Style::pretty);
    for (auto _ : state)
        benchmark::DoNotOptimize(json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_parse)->Unit(benchmark::kMillisecond);

}  // namespace
