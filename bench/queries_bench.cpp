// The page queries on a database of a million hands that looks like a real
// history, each call on a fresh read-only connection as the page commands
// run them. The database is made once (tests/corpus/history_corpus.hpp):
// the real hand histories of ../shared/fixtures and of the hand suites
// played again over ten years at several stakes, in two moneys, as
// tournaments and on four sites, against about a hundred thousand opponents
// most of whom are met once or twice. It is kept in build/queries-bench.sqlite
// (TARSK_QUERIES_BENCH_DB names another file, TARSK_QUERIES_BENCH_HANDS
// another size) beside a note of how it was made; later runs reuse it, and
// a file made another way is made again.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <fmt/format.h>

#include "app/commands/query_codecs.hpp"
#include "corpus/history_corpus.hpp"
#include "db/database.hpp"
#include "db/hands/counter_reads.hpp"
#include "db/hands/store.hpp"
#include "db/hands/store_batch.hpp"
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
#include "hands/partypoker/fixtures.hpp"
#include "hands/winamax_fixtures.hpp"

namespace {

namespace fs = std::filesystem;
using namespace db::queries;

// Written beside the database once it is whole: a file without it, or with
// another text, was made by an earlier way of filling (or not finished).
constexpr std::string_view made_note =
    "a ten-year history of four sites with passers-by, GGPoker as printed, in New York, a money a day, 45";

// The user's time zone, for storing and for the queries: one whose days
// begin at another hour than UTC's, with summer time.
const db::time::Zone& user_zone() {
    static const db::time::Zone zone = db::time::Zone::named("America/New_York");
    return zone;
}

fs::path bench_database() {
    if (const char* path = std::getenv("TARSK_QUERIES_BENCH_DB"))
        return path;
    return fs::path(TARSK_SOURCE_DIR) / "build" / "queries-bench.sqlite";
}

// The shared fixtures folder: $TARSK_FIXTURES_DIR when set, else the one
// beside the project.
fs::path fixtures() {
    const char* set = std::getenv("TARSK_FIXTURES_DIR");
    return set != nullptr && *set != '\0' ? fs::path(set) : fs::path(TARSK_FIXTURES_DIR);
}

fs::path note_of(const fs::path& database) { return fs::path(database.string() + ".made"); }

std::size_t wanted_hands() {
    if (const char* text = std::getenv("TARSK_QUERIES_BENCH_HANDS"))
        return static_cast<std::size_t>(std::max(1L, std::atol(text)));
    return 1'000'000;
}

// The templates of the history: the real cash files, and the other sites'
// and the tournaments' samples that read whole with a hero. The samples of
// Winamax and iPoker hold no user, so those two sites are played from the
// tests' own hands, each repeated into a sitting of sixty hands.
struct Templates {
    std::vector<hand_corpus::history::Template> cash;
    std::vector<hand_corpus::history::Template> others;
    std::vector<std::string> names;
};

Templates templates() {
    Templates out;
    std::set<std::string> heroes;
    const auto add = [&](sites::SiteId site, std::string text, bool cash) {
        auto made = hand_corpus::history::template_of(site, std::move(text));
        if (!made)
            return;
        for (const auto& hand : hands::parse_file(site, made->text))
            if (hand && hand->hero)
                heroes.insert(hand->hero->player);
        (cash ? out.cash : out.others).push_back(std::move(*made));
    };
    const auto add_file = [&](const fs::path& file, bool cash) {
        std::string text = hand_corpus::read_file(file);
        const sites::SiteId site = hands::site_of_text(text);
        add(site, std::move(text), cash);
    };
    const fs::path shared = fixtures();
    for (const auto& file : hand_corpus::files_under({shared / "pokerstars-nl2-cash"}))
        add_file(file, true);
    for (const auto& file : hand_corpus::files_under({shared / "unit-samples", fs::path(TARSK_SOURCE_DIR) / "tests" /
                                                      "hands" / "fixtures" / "pokerstars",
                                                      fs::path(TARSK_SOURCE_DIR) / "tests" / "hands" / "ggpoker" /
                                                          "fixtures"}))
        add_file(file, false);
    constexpr int sitting = 60;
    std::string winamax;
    std::string ipoker_games;
    for (int hand = 0; hand < sitting; ++hand) {
        winamax += winamax_fixtures::cash_game + "\n\n\n";
        ipoker_games.append(partypoker_fixtures::cash_game).append("\n  ");
    }
    add(sites::SiteId::winamax, std::move(winamax), false);
    add(sites::SiteId::partypoker, partypoker_fixtures::session(partypoker_fixtures::cash_general, ipoker_games),
        false);
    out.names.assign(heroes.begin(), heroes.end());
    return out;
}

// Stores the made-up history once. A file whose note says it was made this
// way is reused as it is: the history repeats some hands, which are stored
// once, so a whole file holds a little fewer hands than asked for, and filling
// it again would only read the million hands once more as duplicates. A file
// without the note (unfinished, or made another way) is made again.
bool fill(const fs::path& path) {
    std::error_code ignored;
    {
        std::ifstream note(note_of(path));
        std::string kind;
        std::getline(note, kind);
        if (kind != made_note)
            for (const char* suffix : {"", "-wal", "-shm"})
                fs::remove(fs::path(path.string() + suffix), ignored);
        else
            return bool(db::open_and_migrate(path));
    }
    auto connection = db::open_and_migrate(path);
    if (!connection)
        return false;
    const std::size_t wanted = wanted_hands();
    const Templates made = templates();
    if (made.cash.empty()) {
        std::fprintf(stderr, "no hand histories under %s\n", fixtures().c_str());
        return false;
    }
    (void)connection->batch("PRAGMA synchronous = OFF");
    const db::time::Zone& zone = user_zone();
    std::fprintf(stderr, "filling %s with %zu hands...\n", path.c_str(), wanted);
    hand_corpus::history::Plan plan;
    plan.hands = wanted;
    bool failed = false;
    std::size_t files = 0;
    {
        // As the folder synchronisation stores them.
        db::hands::StoreBatch batch(*connection);
        hand_corpus::history::make(plan, made.cash, made.others, [&](std::string_view text, sites::SiteId site) {
            if (failed)
                return;
            auto stored = batch.store([&](db::hands::StoreSums& sums) {
                return db::hands::store_hands(*connection, text, site, made.names, zone, std::nullopt, sums);
            });
            failed = !stored || !batch.commit_when_due();
            if (++files % 2000 == 0)
                std::fprintf(stderr, "  %zu files\n", files);
        });
        failed = !batch.commit() || failed;
    }
    if (failed)
        return false;
    std::ofstream(note_of(path)) << made_note << '\n';
    // No ANALYZE: the application never runs it, so its users' files have no
    // statistics, and the plans measured here must be the plans they get.
    return true;
}

// What the database holds, printed once before the figures.
void describe(const fs::path& file) {
    auto connection = db::open_reader(file);
    if (!connection)
        return;
    const auto number = [&](std::string_view sql) {
        auto value = connection->query_value<std::int64_t>(sql);
        return value && *value ? **value : 0;
    };
    const auto text = [&](std::string_view sql) {
        auto value = connection->query_value<std::string>(sql);
        return value && *value ? **value : std::string();
    };
    std::fprintf(stderr,
                 "benchmark database %s: %lld hands (%lld tournament hands) from %s to %s on %lld sites, "
                 "%lld sessions; %lld players, %lld of them in one or two hands\n",
                 file.c_str(), static_cast<long long>(number("SELECT count(*) FROM hands")),
                 static_cast<long long>(number("SELECT count(*) FROM hands WHERE format = 'tournament'")),
                 text("SELECT min(day) FROM hands").c_str(), text("SELECT max(day) FROM hands").c_str(),
                 static_cast<long long>(number("SELECT count(DISTINCT site) FROM hands")),
                 static_cast<long long>(number("SELECT count(*) FROM sessions")),
                 static_cast<long long>(number("SELECT count(*) FROM (SELECT 1 FROM counters GROUP BY site, player)")),
                 static_cast<long long>(number(
                     "SELECT count(*) FROM (SELECT 1 FROM counters GROUP BY site, player HAVING sum(hands) <= 2)")));
}

const fs::path& database() {
    static const fs::path path = [] {
        const fs::path file = bench_database();
        if (!fill(file)) {
            std::fprintf(stderr, "could not make the benchmark database %s\n", file.c_str());
            std::exit(1);
        }
        describe(file);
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
    return Clock{now, db::time::local_parts(now, user_zone()).day};
}

const db::time::Zone& bench_zone = user_zone();

// Every page query is read against the same aim, with the machine's load
// while it ran (a busy machine slows every figure here).
constexpr double page_query_aim_ms = 300;

void report_against_aim(benchmark::State& state) {
    state.counters["aim_ms"] = page_query_aim_ms;
    double load[1] = {0};
    if (getloadavg(load, 1) == 1)
        state.counters["load_avg"] = load[0];
}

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
    report_against_aim(state);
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

// One page of the Players list as the page asks it, on 100 rows a page.
void players_page_of(benchmark::State& state, const PlayerQuery& query, std::uint32_t page) {
    run(state, [&](db::sqlite::Connection& connection) {
        return players_page(connection, query, std::nullopt, std::nullopt, page, 100);
    });
}

PlayerQuery players_by(std::string sort) {
    PlayerQuery query;
    query.sort = std::move(sort);
    return query;
}

void BM_PlayersPage(benchmark::State& state) { players_page_of(state, players_by("hands"), 0); }

// A name typed in the search field: the shelves, the count of the players
// found and their page, as the Players page asks after each pause in typing.
void BM_PlayersPageSearch(benchmark::State& state) {
    PlayerQuery query = players_by("hands");
    {
        auto connection = reader();
        auto name = connection.query_value<std::string>(
            "SELECT player FROM counters GROUP BY player ORDER BY sum(hands) DESC LIMIT 1");
        query.search = name && *name ? **name : "";
    }
    players_page_of(state, query, 0);
}

// A later page of the whole list, as the Players page asks while it scrolls.
void BM_PlayersPageLater(benchmark::State& state) { players_page_of(state, players_by("hands"), 3); }

// The whole list ordered by a statistic, as a click on a column asks.
void BM_PlayersPageByStatistic(benchmark::State& state) { players_page_of(state, players_by("vpip"), 0); }

// The whole list ordered by when each player was last seen, as a click on
// that column asks.
void BM_PlayersPageByLastSeen(benchmark::State& state) { players_page_of(state, players_by("lastSeen"), 0); }

// One label's players ordered by when each was last seen, as the label
// shelf and a click on that column ask.
void BM_PlayersPageLabelledByLastSeen(benchmark::State& state) {
    PlayerQuery query = players_by("lastSeen");
    query.label = 1;
    players_page_of(state, query, 0);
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
BENCHMARK(BM_PlayersPageByStatistic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayersPageByLastSeen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayersPageLabelledByLastSeen)->Unit(benchmark::kMillisecond);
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

// The chart as its command answers it: the query, then its points written as
// the JSON text handed to the page (about 2 MB on this history).
void BM_ResultsChartAnswer(benchmark::State& state) {
    const Clock clock = clock_at_the_end();
    ReportScope scope;
    std::size_t bytes = 0;
    run(state, [&](db::sqlite::Connection& connection) -> std::expected<std::string, db::hands::StoreError> {
        const std::vector<ResultPoint> points = TRY(results_chart(connection, scope, clock, bench_zone, std::nullopt));
        json::Writer out;
        app::Codec<std::vector<ResultPoint>>::write(out, points);
        std::string text = out.take();
        bytes = text.size();
        return text;
    });
    state.counters["answer_kB"] = static_cast<double>(bytes) / 1000.0;
}

// The writing alone, over the points of the whole history.
void BM_ResultsChartWrite(benchmark::State& state) {
    const Clock clock = clock_at_the_end();
    auto connection = reader();
    const auto points = results_chart(connection, ReportScope{}, clock, bench_zone, std::nullopt);
    if (!points) {
        state.SkipWithError(points.error().text().c_str());
        return;
    }
    for (auto _ : state) {
        json::Writer out;
        app::Codec<std::vector<ResultPoint>>::write(out, *points);
        benchmark::DoNotOptimize(out.take());
    }
    state.counters["points"] = static_cast<double>(points->size());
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

// Every grouping the Reports page and the builder offer, each alone over all
// time and over the last year of hands (whose days begin at the user's
// midnight), cash hands but for the tournaments' own grouping.
struct Grouping {
    const char* name;
    ReportGrouping grouping;
};
constexpr Grouping every_grouping[] = {
    {"position", ReportGrouping::position},
    {"stakes", ReportGrouping::stakes},
    {"tableSize", ReportGrouping::table_size},
    {"month", ReportGrouping::month},
    {"holding", ReportGrouping::holding},
    {"weekday", ReportGrouping::weekday},
    {"hour", ReportGrouping::hour},
    {"sessionLength", ReportGrouping::session_length},
    {"preflopSpot", ReportGrouping::preflop_spot},
    {"stackDepth", ReportGrouping::stack_depth},
    {"tournamentFormat", ReportGrouping::tournament_format},
    {"session", ReportGrouping::session},
    {"day", ReportGrouping::day},
};

ReportScope grouping_scope(ReportGrouping grouping, bool last_year, const Clock& clock) {
    ReportScope scope;
    if (grouping == ReportGrouping::tournament_format)
        scope.game = ReportGame::tournament;
    if (last_year) {
        const std::int64_t year_ago = clock.now_ms - 364 * 86'400'000LL;
        scope.period = Period(Period::Days{db::time::local_parts(year_ago, bench_zone).day, clock.today});
    }
    return scope;
}

void BM_ReportBy(benchmark::State& state, ReportGrouping grouping, bool last_year) {
    const Clock clock = clock_at_the_end();
    const ReportScope scope = grouping_scope(grouping, last_year, clock);
    run(state, [&](db::sqlite::Connection& connection) {
        return report(connection, scope, grouping, clock, bench_zone, std::nullopt);
    });
}

void BM_BuilderBy(benchmark::State& state, ReportGrouping grouping, bool last_year) {
    const Clock clock = clock_at_the_end();
    const ReportScope scope = grouping_scope(grouping, last_year, clock);
    BuilderQuery query;
    query.grouping = grouping;
    run(state, [&](db::sqlite::Connection& connection) {
        return report_builder(connection, scope, query, clock, bench_zone, std::nullopt);
    });
}

// The builder by holding as a reader narrows it: by positions, by showdown,
// split again by table size or position, over all time and the last year.
struct HoldingChoice {
    const char* name;
    std::vector<std::string> positions;
    std::optional<bool> showdown;
    std::optional<ReportGrouping> then;
};

void BM_BuilderByHolding(benchmark::State& state, const HoldingChoice& choice, bool last_year) {
    const Clock clock = clock_at_the_end();
    const ReportScope scope = grouping_scope(ReportGrouping::holding, last_year, clock);
    BuilderQuery query;
    query.grouping = ReportGrouping::holding;
    query.then = choice.then;
    query.positions = choice.positions;
    query.showdown = choice.showdown;
    run(state, [&](db::sqlite::Connection& connection) {
        return report_builder(connection, scope, query, clock, bench_zone, std::nullopt);
    });
}

[[maybe_unused]] const bool holding_choices_registered = [] {
    static const HoldingChoice choices[] = {
        {"positions", {"btn", "co"}, std::nullopt, std::nullopt},
        {"showdown", {}, true, std::nullopt},
        {"then_table_size", {}, std::nullopt, ReportGrouping::table_size},
        {"then_position", {}, std::nullopt, ReportGrouping::position},
    };
    for (const bool last_year : {false, true})
        for (const HoldingChoice& choice : choices)
            benchmark::RegisterBenchmark(
                fmt::format("BM_BuilderByHolding/{}/{}", choice.name, last_year ? "last_year" : "all_time").c_str(),
                BM_BuilderByHolding, choice, last_year)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

[[maybe_unused]] const bool every_grouping_registered = [] {
    for (const bool last_year : {false, true})
        for (const Grouping& each : every_grouping) {
            const std::string span = last_year ? "last_year" : "all_time";
            benchmark::RegisterBenchmark(fmt::format("BM_ReportBy/{}/{}", each.name, span).c_str(), BM_ReportBy,
                                         each.grouping, last_year)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(fmt::format("BM_BuilderBy/{}/{}", each.name, span).c_str(), BM_BuilderBy,
                                         each.grouping, last_year)
                ->Unit(benchmark::kMillisecond);
        }
    return true;
}();

BENCHMARK_CAPTURE(BM_HeroStatistics, all_time, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeroStatistics, last_month, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Report, position, ReportGrouping::position)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Report, stakes, ReportGrouping::stakes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Report, holding, ReportGrouping::holding)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Report, holding_last_month, ReportGrouping::holding, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsChartAnswer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsChartWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportBuilder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Habits)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeepAllInEv, by_site, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeepAllInEv, by_number, false)->Unit(benchmark::kMillisecond);

}  // namespace
