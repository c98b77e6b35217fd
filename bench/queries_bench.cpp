// The page queries on a database of a million hands, each call on a fresh
// read-only connection as the page commands run them. The database is made
// once from the real hand histories in ../shared/fixtures, copied over and
// over with fresh hand numbers and each copy a day later, and kept in
// build/queries-bench.sqlite (TARSK_QUERIES_BENCH_DB names another file,
// TARSK_QUERIES_BENCH_HANDS another size); later runs reuse it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "db/database.hpp"
#include "db/hands/counter_reads.hpp"
#include "db/hands/store.hpp"
#include "db/queries/all_in_ev.hpp"
#include "db/queries/dashboard.hpp"
#include "db/queries/habits.hpp"
#include "db/queries/hands_page.hpp"
#include "db/queries/hero_statistics.hpp"
#include "db/queries/players.hpp"
#include "db/queries/report.hpp"
#include "db/queries/report_builder.hpp"
#include "db/queries/results_chart.hpp"
#include "db/queries/sessions_list.hpp"
#include "hands/dispatch.hpp"
#include "corpus/store_corpus.hpp"

namespace {

namespace fs = std::filesystem;
using namespace db::queries;

fs::path bench_database() {
    if (const char* path = std::getenv("TARSK_QUERIES_BENCH_DB"))
        return path;
    return fs::path(TARSK_SOURCE_DIR) / "build" / "queries-bench.sqlite";
}

std::size_t wanted_hands() {
    if (const char* text = std::getenv("TARSK_QUERIES_BENCH_HANDS"))
        return static_cast<std::size_t>(std::max(1L, std::atol(text)));
    return 1'000'000;
}

std::size_t stored_hands(db::sqlite::Connection& connection) {
    auto count = connection.query_value<std::int64_t>("SELECT count(*) FROM hands");
    return count && *count ? static_cast<std::size_t>(**count) : 0;
}

// Stores copies of the fixtures until the file holds the hands wanted.
bool fill(const fs::path& path) {
    auto connection = db::open_and_migrate(path);
    if (!connection)
        return false;
    const std::size_t wanted = wanted_hands();
    std::size_t have = stored_hands(*connection);
    if (have >= wanted)
        return true;
    std::vector<std::string> texts;
    for (const auto& file : hand_corpus::files_under({fs::path(TARSK_FIXTURES_DIR)}))
        texts.push_back(hand_corpus::read_file(file));
    if (texts.empty()) {
        std::fprintf(stderr, "no hand histories under %s\n", TARSK_FIXTURES_DIR);
        return false;
    }
    const std::vector<std::string> names = hand_corpus::heroes_of(texts);
    (void)connection->batch("PRAGMA synchronous = OFF");
    // Copies go on from where an earlier, interrupted fill stopped.
    auto copies_done = connection->query_value<std::int64_t>("SELECT count(DISTINCT day) FROM hands");
    int copy = copies_done && *copies_done ? static_cast<int>(**copies_done) : 0;
    auto highest = connection->query_value<std::int64_t>("SELECT max(id) FROM hands");
    std::uint64_t next_id = 900'000'000'000;
    if (highest && *highest && **highest >= 900'000'000'000)
        next_id = static_cast<std::uint64_t>(**highest) + 1;
    const db::time::Zone zone = db::time::Zone::named("UTC");
    std::fprintf(stderr, "filling %s with %zu hands...\n", path.c_str(), wanted);
    while (have < wanted) {
        for (const std::string& text : texts) {
            const std::string copied = hand_corpus::renumbered(text, next_id, copy);
            auto transaction = db::sqlite::Transaction::begin(*connection);
            if (!transaction)
                return false;
            auto stored = db::hands::store_hands(*connection, copied, hands::site_of_text(copied), names, zone,
                                                 std::nullopt);
            if (!stored || !transaction->commit())
                return false;
            have += stored->added;
        }
        ++copy;
        if (copy % 50 == 0)
            std::fprintf(stderr, "  %zu hands\n", have);
    }
    // No ANALYZE: the application never runs it, so its users' files have no
    // statistics, and the plans measured here must be the plans they get.
    return true;
}

const fs::path& database() {
    static const fs::path path = [] {
        const fs::path file = bench_database();
        if (!fill(file)) {
            std::fprintf(stderr, "could not make the benchmark database %s\n", file.c_str());
            std::exit(1);
        }
        return file;
    }();
    return path;
}

db::sqlite::Connection reader() {
    auto connection = db::open_reader(database());
    if (!connection) {
        std::fprintf(stderr, "could not open %s: %s\n", database().c_str(), connection.error().text().c_str());
        std::exit(1);
    }
    return std::move(*connection);
}

// The newest day of the stored hands, as the front-end's clock would say.
Clock clock_at_the_end() {
    auto connection = reader();
    auto newest = connection.query_value<std::int64_t>("SELECT max(played_at_ms) FROM hands");
    const std::int64_t now = newest && *newest ? **newest : 0;
    return Clock{now, db::time::local_parts(now, db::time::Zone::named("UTC")).day};
}

const auto bench_zone = db::time::Zone::named("UTC");

template <typename Query>
void run(benchmark::State& state, Query&& query) {
    (void)database();
    for (auto _ : state) {
        auto connection = reader();
        auto answer = query(connection);
        if (!answer) {
            state.SkipWithError(answer.error().text().c_str());
            return;
        }
        benchmark::DoNotOptimize(answer);
    }
}

void BM_HandsPageDefault(benchmark::State& state) {
    const Clock clock = clock_at_the_end();
    run(state, [&](db::sqlite::Connection& connection) {
        return hands_page(connection, HandFilter{}, HandOrder::newest, 0, 100, std::nullopt, clock, bench_zone,
                          std::nullopt);
    });
}

void BM_HandsPagePositionAndPeriod(benchmark::State& state) {
    const Clock clock = clock_at_the_end();
    HandFilter filter;
    filter.position = "btn";
    filter.period = Period(Period::Named::last_30_days);
    run(state, [&](db::sqlite::Connection& connection) {
        return hands_page(connection, filter, HandOrder::newest, 0, 100, std::nullopt, clock, bench_zone,
                          std::nullopt);
    });
}

void BM_PlayersPage(benchmark::State& state) {
    PlayerQuery query;
    query.sort = "hands";
    run(state, [&](db::sqlite::Connection& connection) {
        return players_page(connection, query, std::nullopt, std::nullopt, 0, 100);
    });
}

// A name typed in the search field: the shelves, the count of the players
// found and their page, as the Players page asks after each pause in typing.
void BM_PlayersPageSearch(benchmark::State& state) {
    PlayerQuery query;
    query.sort = "hands";
    {
        auto connection = reader();
        auto name = connection.query_value<std::string>(
            "SELECT player FROM counters GROUP BY player ORDER BY sum(hands) DESC LIMIT 1");
        query.search = name && *name ? **name : "";
    }
    run(state, [&](db::sqlite::Connection& connection) {
        return players_page(connection, query, std::nullopt, std::nullopt, 0, 100);
    });
}

// A later page of the whole list, as the Players page asks while it scrolls.
void BM_PlayersPageLater(benchmark::State& state) {
    PlayerQuery query;
    query.sort = "hands";
    run(state, [&](db::sqlite::Connection& connection) {
        return players_page(connection, query, std::nullopt, std::nullopt, 3, 100);
    });
}

void BM_Dashboard(benchmark::State& state, Period period) {
    const Clock clock = clock_at_the_end();
    run(state, [&](db::sqlite::Connection& connection) {
        return dashboard(connection, period, clock, bench_zone, std::nullopt);
    });
}

void BM_SessionsList(benchmark::State& state) {
    const Clock clock = clock_at_the_end();
    SessionFilter filter;
    run(state, [&](db::sqlite::Connection& connection) {
        return sessions_page(connection, filter, SessionOrder{}, 0, 50, clock, bench_zone, std::nullopt);
    });
}

void BM_OnePlayersCounters(benchmark::State& state) {
    std::string busiest;
    {
        auto connection = reader();
        auto name = connection.query_value<std::string>(
            "SELECT player FROM counters GROUP BY player ORDER BY sum(hands) DESC LIMIT 1");
        busiest = name && *name ? **name : "";
    }
    run(state, [&](db::sqlite::Connection& connection) {
        return players_counters(connection, {busiest}, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    });
}

BENCHMARK(BM_HandsPageDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandsPagePositionAndPeriod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayersPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayersPageSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayersPageLater)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Dashboard, last_30_days, Period(Period::Named::last_30_days))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Dashboard, all_time, Period(Period::Named::all))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SessionsList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnePlayersCounters)->Unit(benchmark::kMillisecond);

// The thirty days that end with the newest stored hand, as whole days.
Period last_month_of_hands(const Clock& clock) {
    const std::int64_t month_ago = clock.now_ms - 29 * 86'400'000LL;
    return Period(Period::Days{db::time::local_parts(month_ago, bench_zone).day, clock.today});
}

void BM_HeroStatistics(benchmark::State& state, bool all_time) {
    const Clock clock = clock_at_the_end();
    HeroScope scope;
    scope.most = true;
    if (!all_time)
        scope.period = last_month_of_hands(clock);
    run(state, [&](db::sqlite::Connection& connection) {
        return hero_statistics(connection, scope, bench_zone, clock, std::nullopt);
    });
}

void BM_Report(benchmark::State& state, ReportGrouping grouping, bool last_month = false) {
    const Clock clock = clock_at_the_end();
    ReportScope scope;
    if (last_month)
        scope.period = last_month_of_hands(clock);
    run(state, [&](db::sqlite::Connection& connection) {
        return report(connection, scope, grouping, clock, bench_zone, std::nullopt);
    });
}

void BM_ResultsChart(benchmark::State& state) {
    const Clock clock = clock_at_the_end();
    ReportScope scope;
    run(state, [&](db::sqlite::Connection& connection) {
        return results_chart(connection, scope, clock, bench_zone, std::nullopt);
    });
}

void BM_ReportBuilder(benchmark::State& state) {
    const Clock clock = clock_at_the_end();
    ReportScope scope;
    BuilderQuery query;
    query.grouping = ReportGrouping::position;
    query.then = ReportGrouping::stakes;
    run(state, [&](db::sqlite::Connection& connection) {
        return report_builder(connection, scope, query, clock, bench_zone, std::nullopt);
    });
}

void BM_Habits(benchmark::State& state) {
    const Clock clock = clock_at_the_end();
    HabitsScope scope;
    const std::int64_t day = 86'400'000LL;
    const HabitStretches stretches{{db::time::local_parts(clock.now_ms - 29 * day, bench_zone).day, clock.today},
                                   {db::time::local_parts(clock.now_ms - 59 * day, bench_zone).day,
                                    db::time::local_parts(clock.now_ms - 30 * day, bench_zone).day}};
    run(state, [&](db::sqlite::Connection& connection) {
        return habits(connection, scope, stretches, clock, bench_zone, std::nullopt);
    });
}

// One pass of the all-in EV loop kept by the back end: 50 waiting all-ins
// get an EV (their net), named by site and number or by number alone, in a
// transaction rolled back afterwards so the file stays as it was.
void BM_KeepAllInEv(benchmark::State& state, bool by_site) {
    (void)database();
    auto connection = db::open_and_migrate(database());
    if (!connection) {
        state.SkipWithError("could not open the database to write");
        return;
    }
    std::vector<AllInWorth> worth;
    {
        auto waiting = connection->prepare(
            "SELECT site, id, hero_net FROM hands WHERE hero_all_in = 1 AND hero_all_in_ev IS NULL "
            "AND site <> 'winamax' ORDER BY played_at_ms DESC LIMIT 50");
        while (waiting && waiting->step().value_or(false))
            worth.push_back(AllInWorth{static_cast<std::uint64_t>(waiting->get<std::int64_t>(1).value_or(0)),
                                       static_cast<double>(waiting->get<std::int64_t>(2).value_or(0)),
                                       by_site ? sites::from_name(waiting->get<std::string>(0).value_or(""))
                                               : std::nullopt});
    }
    if (worth.empty()) {
        state.SkipWithError("no all-in waits for its EV");
        return;
    }
    for (auto _ : state) {
        auto transaction = db::sqlite::Transaction::begin(*connection);
        if (!transaction) {
            state.SkipWithError(transaction.error().text().c_str());
            return;
        }
        auto kept = keep_all_in_ev(*connection, worth);
        if (!kept) {
            state.SkipWithError(kept.error().text().c_str());
            return;
        }
    }
    state.counters["hands"] = static_cast<double>(worth.size());
}

BENCHMARK_CAPTURE(BM_HeroStatistics, all_time, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeroStatistics, last_month, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Report, position, ReportGrouping::position)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Report, stakes, ReportGrouping::stakes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Report, holding, ReportGrouping::holding)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Report, holding_last_month, ReportGrouping::holding, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportBuilder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Habits)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeepAllInEv, by_site, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeepAllInEv, by_number, false)->Unit(benchmark::kMillisecond);

}  // namespace
