// Parsing throughput of the Party Poker reader on a session of several
// hundred written games (real iPoker samples of other skins lack the table
// facts the reader needs). Items per second are games per second.
#include <string>

#include <benchmark/benchmark.h>

#include "hands/partypoker/session_reader.hpp"
#include "hands/partypoker/xml_reader.hpp"

namespace {

// Sets how many games session() writes, and also the items counted per iteration and the result
// count that parse_file() is checked against, so the three cannot drift apart.
constexpr int games_in_session = 500;

// The nickname is that of the player in seat 1 of the game below, the only one whose pocket cards
// are shown. The table size agrees with the six players seated there.
constexpr std::string_view general = R"(<general>
    <mode>real</mode>
    <gametype>Holdem NL €0.01/€0.02</gametype>
    <tablename>Alpha, 12345</tablename>
    <tablecurrency>EUR</tablecurrency>
    <tablesize>6</tablesize>
    <nickname>hero</nickname>
    <smallblind>€0.01</smallblind>
    <bigblind>€0.02</bigblind>
  </general>)";

// A six-handed game: four fold, the blinds see a flop, the big blind's bet
// comes back uncalled.
constexpr std::string_view game = R"(<game gamecode="{}">
    <general>
      <startdate>2024-03-07 21:05:09</startdate>
      <players>
        <player seat="1" name="hero" chips="€2" dealer="0" win="€0.04" bet="€0.14" rakeamount="€0" />
        <player seat="3" name="villain &amp; co" chips="€1.50" dealer="0" win="€0" bet="€0.02" />
        <player seat="5" name="carol" chips="€3.12" dealer="0" win="€0" bet="€0" />
        <player seat="6" name="dave" chips="€2.40" dealer="0" win="€0" bet="€0" />
        <player seat="8" name="erin" chips="€1.99" dealer="0" win="€0" bet="€0" />
        <player seat="10" name="frank" chips="€2.05" dealer="1" win="€0" bet="€0" />
      </players>
    </general>
    <round no="0">
      <action no="1" player="villain &amp; co" type="1" sum="€0.01" />
      <action no="2" player="hero" type="2" sum="€0.02" />
    </round>
    <round no="1">
      <cards type="Pocket" player="hero">HA S10</cards>
      <cards type="Pocket" player="villain &amp; co">X X</cards>
      <cards type="Pocket" player="carol">X X</cards>
      <cards type="Pocket" player="dave">X X</cards>
      <cards type="Pocket" player="erin">X X</cards>
      <cards type="Pocket" player="frank">X X</cards>
      <action no="3" player="carol" type="0" sum="€0" />
      <action no="4" player="dave" type="0" sum="€0" />
      <action no="5" player="erin" type="0" sum="€0" />
      <action no="6" player="frank" type="0" sum="€0" />
      <action no="7" player="villain &amp; co" type="3" sum="€0.01" />
      <action no="8" player="hero" type="4" sum="€0" />
    </round>
    <round no="2">
      <cards type="Flop" player="">D2 C7 HK</cards>
      <action no="9" player="villain &amp; co" type="4" sum="€0" />
      <action no="10" player="hero" type="5" sum="€0.12" />
      <action no="11" player="villain &amp; co" type="0" sum="€0" />
    </round>
  </game>)";

// Built on the first call and kept for the life of the program. Later calls return the same string
// by reference, so the benchmarks share one input.
const std::string& session() {
    static const std::string text = [] {
        std::string built = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<session sessioncode=\"1\">\n  ";
        built += general;
        for (int i = 0; i < games_in_session; ++i) {
            std::string one(game);
            // Only the first pair of braces is replaced, and it stands in the gamecode attribute.
            // The games get the codes 5,000,000 to 5,000,499, so no two are the same although the
            // rest of their text is. If the template lost its braces, replace() would throw.
            one.replace(one.find("{}"), 2, std::to_string(5'000'000 + i));
            built += "\n  " + one;
        }
        built += "\n</session>\n";
        return built;
    }();
    return text;
}

// Times the XML step by itself, to be set against the full parse below.
void BM_partypoker_read_xml(benchmark::State& state) {
    for (auto _ : state) {
        auto root = hands::partypoker::read_xml(session());
        benchmark::DoNotOptimize(root);
    }
    // Each iteration reads the whole session, so 10 iterations count as 5,000 games.
    state.SetItemsProcessed(state.iterations() * games_in_session);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(session().size()));
}
BENCHMARK(BM_partypoker_read_xml)->Unit(benchmark::kMillisecond);

void BM_partypoker_parse_file(benchmark::State& state) {
    for (auto _ : state) {
        auto results = hands::partypoker::parse_file(session());
        // Guards against timing a session that was refused. The count must be exact, but only the
        // first game is checked for having been read; the others differ from it in their code
        // alone. The test is cheap enough to stay inside the timed loop.
        if (results.size() != games_in_session || !results.front()) {
            state.SkipWithError("the benchmark's session did not read");
            return;
        }
        benchmark::DoNotOptimize(results);
    }
    state.SetItemsProcessed(state.iterations() * games_in_session);
}
BENCHMARK(BM_partypoker_parse_file)->Unit(benchmark::kMillisecond);

// Runs on the same session as the benchmark above, so the gap between the two rates is what
// returning the text with each hand costs.
void BM_partypoker_parse_file_with_text(benchmark::State& state) {
    for (auto _ : state) {
        auto results = hands::partypoker::parse_file_with_text(session());
        benchmark::DoNotOptimize(results);
    }
    state.SetItemsProcessed(state.iterations() * games_in_session);
}
BENCHMARK(BM_partypoker_parse_file_with_text)->Unit(benchmark::kMillisecond);

}  // namespace
