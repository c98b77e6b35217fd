/*
 * Checks the grouped reports, the report builder and the results chart against answers worked out
 * by hand or summed straight from the hands table. A test stores hands and sessions, asks the
 * query for its answer, then compares it group by group with a reference. Many answers are read
 * from tables of sums kept beside the hands, so both must change together: either a hand is taken
 * off the sums, changed and added back, or the hands are changed and everything is summed again.
 * The randomized tests also count how many comparisons had hands in them, so that two empty
 * answers cannot pass for agreement.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "db/hero/results.hpp"
#include "db/queries/report.hpp"
#include "db/queries/report_builder.hpp"
#include "db/queries/results_chart.hpp"
#include "db/queries/summed_hands.hpp"
#include "rates/rates.hpp"
#include "db/db_test_support.hpp"
#include "app/commands/query_codecs.hpp"
#include "queries/query_fixture.hpp"

namespace {

using namespace db::queries;
using query_test::HandSpec;
using query_test::SessionSpec;

// The moment is 04:53:20 UTC on 4 March 2026. It is given once in milliseconds and once as a day,
// and the two have to name the same date when either is changed. The chart test that looks for
// 03:53:20.001 in the JSON also rests on this number.
const Clock reports_clock{1772600000000, "2026-03-04"};
const auto reports_zone = db::time::Zone::named("UTC");

// Covers the columns the reports add up, four of which (saw_flop, collected, all_in and ev)
// HandSpec has no field for. With the default big blind of 100 a net of 150 means 1.5 big blinds,
// but net_bb is not worked out from net: a test that checks it has to give both.
struct ReportHand {
    std::int64_t id;
    std::string position = "btn";
    std::int64_t net = 0;
    double net_bb = 0;
    std::int64_t big_blind = 100;
    int showdown = 0;
    int saw_flop = 0;
    int collected = 0;
    int all_in = 0;
    // In the same unit as net, not in big blinds. It takes the place of net in the EV sums when
    // present. An all-in hand without it counts as waiting for its EV, except at winamax.
    std::optional<double> ev;
    std::string site = "pokerstars";
    std::string format = "cash";
    std::optional<std::string> currency = "usd";
    int max_seats = 6;
    std::optional<std::string> cards;
    std::optional<std::int64_t> session;
};

// The other fixtures of the reports, the builder and the chart derive from this one, so a change
// to add or cash_scope reaches their tests too.
class ReportQueries : public query_test::QueryDatabase {
protected:
    // Writes the hand in two steps: add_hand stores what HandSpec can hold, then an UPDATE fills
    // the four columns it lacks. The second step changes a stored hand without touching its sums,
    // so the closing resum is what lets reports that read the sums see those columns.
    void add(const ReportHand& r) {
        HandSpec hand;
        hand.id = r.id;
        hand.site = r.site;
        // One hour before the clock, plus the id in milliseconds. Hands are therefore played in
        // the order of their ids and no two ids share a moment, which fixes the order of the
        // chart's points. Hand 1 lands at 03:53:20.001, on the clock's own day.
        hand.played_at_ms = reports_clock.now_ms - 3'600'000 + r.id;
        hand.position = r.position;
        hand.net = r.net;
        hand.net_bb = r.net_bb;
        hand.big_blind = r.big_blind;
        // Integer half of the big blind: 100 gives stakes of 50/100, while 0 gives 0/0, so a hand
        // without a big blind forms stakes of its own in the stakes grouping.
        hand.small_blind = r.big_blind / 2;
        hand.showdown = r.showdown;
        hand.format = r.format;
        hand.currency = r.currency;
        hand.max_seats = r.max_seats;
        hand.cards = r.cards;
        hand.session_id = r.session;
        add_hand(hand);
        // Matches on site as well as id, so a hand that carries the same number at another site
        // keeps its values.
        auto done = connection.execute(
            "UPDATE hands SET saw_flop = ?1, hero_collected = ?2, hero_all_in = ?3, hero_all_in_ev = ?4 WHERE id = ?5 "
            "AND site = ?6",
            r.saw_flop, r.collected, r.all_in, r.ev, r.id, r.site);
        // A fatal check in a helper returns from the helper only. The calling test goes on, with
        // the hand stored but the sums not redone.
        ASSERT_TRUE(done.has_value()) << done.error().text();
        resum();
    }

    // Seven hands worked out by hand: see each line.
    void add_report_hands() {
        // Shown down and collected, so it is the one hand of the seven that counts as won at
        // showdown. It has no EV of its own, so its net stands in: 150 / 100 = 1.5.
        add({.id = 1, .net = 150, .net_bb = 1.5, .showdown = 1, .saw_flop = 1, .collected = 1, .cards = "AKs"});
        // Lost 100, but its kept EV of 50 replaces that in the EV sum: 50 / 100 = 0.5 big blinds
        // rather than -1.
        add({.id = 2, .net = -100, .net_bb = -1, .saw_flop = 1, .all_in = 1, .ev = 50});
        add({.id = 3, .position = "bb", .net = 200, .net_bb = 2, .all_in = 1});  // waits for its EV
        add({.id = 4, .position = "bb", .all_in = 1, .site = "winamax"});        // never gets one
        add({.id = 5, .position = "co", .net = 40, .big_blind = 0});             // no big blind: no EV result
        // The one hand outside a cash scope, which is why cash totals over these hands come to six
        // and not seven.
        add({.id = 6, .format = "tournament", .currency = std::nullopt});
        // Differs in both money and seats, so it alone supplies the second money kind and the
        // second table size of the pickers.
        add({.id = 7, .position = "sb", .net = 10, .net_bb = 0.1, .currency = "eur", .max_seats = 9});
    }

    // Sets nothing but the period, so no site, table size or money is picked, and the game stays
    // at the scope's default. Tests that want tournaments set the game themselves.
    ReportScope cash_scope() {
        ReportScope scope;
        scope.period = Period(Period::Named::all);
        return scope;
    }

    // Returns a value, so it cannot use a fatal check: a failed query is recorded and an empty
    // Report handed back, whose zeros the caller's own checks then run against.
    Report run(const ReportScope& scope, ReportGrouping grouping) {
        auto answer = report(connection, scope, grouping, reports_clock, reports_zone, std::nullopt);
        EXPECT_TRUE(answer.has_value()) << answer.error().text();
        return answer ? *answer : Report{};
    }
};

// A group from a plain SQL row: its key, then the hand count and the six sums
// in the order of a report group's fields.
ReportGroup group_of(db::sqlite::Statement& raw) {
    // Reads by column position, so each SELECT that feeds it must list key, count, net, net in big
    // blinds, EV in big blinds, flops seen, showdowns and showdowns won in exactly this order.
    // Swapping two integer columns in a query would go unnoticed here.
    ReportGroup group;
    group.key = key_text(raw.value(0));
    // A NULL or unreadable column becomes -1, which as an unsigned count is 18446744073709551615.
    // It can therefore not be mistaken for a true zero. SQLite's sum over no rows is NULL, so a
    // total over nothing has a count of 0 but sums of -1.
    group.hands = static_cast<std::uint64_t>(raw.get<std::int64_t>(1).value_or(-1));
    group.net = raw.get<std::int64_t>(2).value_or(-1);
    group.net_bb = raw.get<double>(3).value_or(-1);
    group.ev_bb = raw.get<double>(4).value_or(-1);
    group.saw_flop = static_cast<std::uint64_t>(raw.get<std::int64_t>(5).value_or(-1));
    group.showdowns = static_cast<std::uint64_t>(raw.get<std::int64_t>(6).value_or(-1));
    group.won_at_showdown = static_cast<std::uint64_t>(raw.get<std::int64_t>(7).value_or(-1));
    return group;
}

// A key that occurs twice keeps only its last row. Where duplicates matter, the tests compare the
// number of rows with the number of keys as well. Because the map is returned by value, callers
// may index it freely: an absent key then yields a fresh default group and a failed comparison,
// not a crash.
std::map<std::string, ReportGroup> by_key(const std::vector<ReportGroup>& rows) {
    std::map<std::string, ReportGroup> keyed;
    for (const ReportGroup& row : rows)
        keyed[row.key] = row;
    return keyed;
}

// With no hands stored the sums must still be written as numbers, not as null: integers as 0 and
// big blind amounts as 0.0. The whole JSON text is compared, so field names and their order are
// fixed by this test too.
TEST_F(ReportQueries, EmptyScopeGivesAZeroTotal) {
    json::Writer out;
    app::Codec<Report>::write(out, run(cash_scope(), ReportGrouping::position));
    EXPECT_EQ(out.take(), R"({"rows":[],"total":{"key":"total","hands":0,"net":0,"netBb":0.0,"evBb":0.0,)"
                          R"("sawFlop":0,"showdowns":0,"wonAtShowdown":0},"pendingAllIns":0,"tableSizes":[],)"
                          R"("moneyKinds":[]})");
}

TEST_F(ReportQueries, GroupsByPositionWithAllInLuckAndPickers) {
    add_report_hands();
    Report answer = run(cash_scope(), ReportGrouping::position);
    auto rows = by_key(answer.rows);
    // The cash hands sit on the button, the big blind, the cutoff and the small blind. The
    // tournament hand is also on the button but does not count in it.
    ASSERT_EQ(rows.size(), 4u);
    // Hands 1 and 2 together: net 150 - 100 = 50, which is 1.5 - 1 = 0.5 big blinds. Both saw the
    // flop, only hand 1 was shown down, and it was collected.
    EXPECT_EQ(rows["btn"].hands, 2u);
    EXPECT_EQ(rows["btn"].net, 50);
    EXPECT_DOUBLE_EQ(rows["btn"].net_bb, 0.5);
    EXPECT_DOUBLE_EQ(rows["btn"].ev_bb, 1.5 + 0.5);
    EXPECT_EQ(rows["btn"].saw_flop, 2u);
    EXPECT_EQ(rows["btn"].showdowns, 1u);
    EXPECT_EQ(rows["btn"].won_at_showdown, 1u);
    // Hand 3 still waits for its EV, so its net counts meanwhile: 200 / 100 = 2. Hand 4 at winamax
    // has a net of 0 and adds nothing.
    EXPECT_DOUBLE_EQ(rows["bb"].ev_bb, 2.0);
    EXPECT_EQ(rows["co"].net, 40);
    // Hand 5 has no big blind to divide by, so it adds 0 to the EV sum although its net of 40 is
    // counted.
    EXPECT_DOUBLE_EQ(rows["co"].ev_bb, 0.0);
    EXPECT_EQ(answer.total.hands, 6u);
    // 150 - 100 + 200 + 0 + 40 + 10 = 300. Without a conversion the euro hand is simply added to
    // the dollar ones.
    EXPECT_EQ(answer.total.net, 300);
    // Hands 2, 3 and 4 were all-in. Hand 2 has its EV and hand 4 was played at winamax, which
    // leaves hand 3 as the only one waiting.
    EXPECT_EQ(answer.pending_all_ins, 1u);
    EXPECT_EQ(answer.table_sizes, (std::vector<std::uint8_t>{6, 9}));
    ASSERT_EQ(answer.money_kinds.size(), 2u);
    EXPECT_EQ(answer.money_kinds[0].money, "usd");
    EXPECT_EQ(answer.money_kinds[0].hands, 5u);

    // The pickers ignore the chosen table size and money.
    ReportScope six = cash_scope();
    six.seats = 6;
    six.money = "usd";
    answer = run(six, ReportGrouping::position);
    // Hand 7 fails both choices, leaving hands 1 to 5. The lists below must still show nine seats
    // and euros, or a user could not switch to them.
    EXPECT_EQ(answer.total.hands, 5u);
    EXPECT_EQ(answer.table_sizes, (std::vector<std::uint8_t>{6, 9}));
    EXPECT_EQ(answer.money_kinds.size(), 2u);
}

// A hand whose key is NULL belongs to no row yet stays in the total, so the rows need not add up
// to the total. Each case gives the expected number of rows and the hands in the total.
TEST_F(ReportQueries, GroupingsLeaveNullKeysOutOfTheRowsOnly) {
    add_report_hands();
    struct Case {
        ReportGame game;
        ReportGrouping grouping;
        std::size_t rows;
        std::uint64_t total;
    };
    // Only hand 1 has hole cards, hence one holding row against a total of six. Cash hands have no
    // tournament format, hence no rows at all. The three stakes are dollars at 50/100, dollars at
    // 0/0 from hand 5 and euros at 50/100. The tournament scope holds hand 6 alone.
    const Case cases[] = {
        {ReportGame::cash, ReportGrouping::holding, 1, 6},
        {ReportGame::cash, ReportGrouping::tournament_format, 0, 6},
        {ReportGame::cash, ReportGrouping::table_size, 2, 6},
        {ReportGame::cash, ReportGrouping::stakes, 3, 6},
        {ReportGame::tournament, ReportGrouping::position, 1, 1},
    };
    for (const Case& c : cases) {
        ReportScope scope = cash_scope();
        scope.game = c.game;
        const Report answer = run(scope, c.grouping);
        EXPECT_EQ(answer.rows.size(), c.rows) << static_cast<int>(c.grouping);
        EXPECT_EQ(answer.total.hands, c.total) << static_cast<int>(c.grouping);
    }
    const Report stakes = run(cash_scope(), ReportGrouping::stakes);
    // Hands 1 to 4. Hand 5 has other blinds and hand 7 another currency.
    EXPECT_EQ(by_key(stakes.rows)["usd:50/100"].hands, 4u);
}

// Reports over periods whose bounds fall inside UTC days and quarter hours
// add up exactly the hands inside the bounds, whatever the zone.
TEST_F(ReportQueries, PeriodsThatCutDaysAndQuartersCountTheirHandsExactly) {
    const std::int64_t start = 1772323200000;  // 2026-03-01T00:00:00Z
    // A step of 601,237 ms does not divide a quarter hour of 900,000 ms, so the hands drift
    // through the quarters and fall at varying distances from their edges. The last one is 399
    // steps in, a little under 2.8 days after the start.
    for (std::int64_t i = 0; i < 400; ++i) {
        HandSpec hand;
        hand.id = i + 1;
        hand.played_at_ms = start + i * 601'237;  // every ten minutes and a bit, over three days
        // Position, net, currency and table size repeat every 3, 7, 5 and 4 hands. These cycles
        // share no factor, so the columns do not vary in step.
        hand.position = i % 3 == 0 ? "btn" : i % 3 == 1 ? "bb" : "co";
        hand.net = i % 7 - 3;
        hand.net_bb = static_cast<double>(hand.net) / 2;
        hand.currency = i % 5 == 0 ? std::optional<std::string>() : std::optional<std::string>("usd");
        hand.max_seats = i % 4 == 0 ? 9 : 6;
        add_hand(hand);
    }
    // Two days, 3 hours and 25 minutes after the start, so the clock reads 3 March and stands
    // inside a quarter hour, with hands still to come after it.
    const Clock clock{start + 2 * 86'400'000 + 12'345'678, "2026-03-03"};
    struct Case {
        Period period;
        std::string zone;
    };
    // Local midnight in Kathmandu (UTC+5:45) is 18:15 UTC and in St. John's (UTC-3:30 at this
    // date) 03:30 UTC, so their days begin well inside a UTC day. The last period ends before it
    // begins; the reference takes its bounds from the same period, so both sides must agree on
    // whatever that means.
    const Case cases[] = {
        {Period(Period::Named::all), "UTC"},
        {Period(Period::Named::last_7_days), "UTC"},
        {Period(Period::Named::today), "Asia/Kathmandu"},
        {Period(Period::Named::today), "America/St_Johns"},
        {Period(Period::Days{"2026-03-01", "2026-03-02"}), "UTC"},
        {Period(Period::Days{"2026-03-02", "2026-03-02"}), "Asia/Kathmandu"},
        {Period(Period::Days{"2026-03-01", "2026-03-02"}), "America/St_Johns"},
        {Period(Period::Days{"2026-03-02", "2026-03-01"}), "UTC"},
    };
    for (const Case& c : cases) {
        const auto zone = db::time::Zone::named(c.zone);
        ReportScope scope = cash_scope();
        scope.period = c.period;
        auto answer = report(connection, scope, ReportGrouping::position, clock, zone, std::nullopt);
        ASSERT_TRUE(answer) << answer.error().text();
        // The reference uses the bounds the period itself works out. What is tested is therefore
        // the adding up inside given bounds, not whether the bounds are the right ones for the
        // zone.
        const Bounds bounds = c.period.bounds(clock, zone);
        // Spells out the report's own conditions: a hand without a position is left out, the lower
        // bound is included and the upper one is not. An absent bound becomes the smallest or
        // largest 64-bit integer, so one text serves open periods as well.
        const std::string where =
            fmt::format("hero_position IS NOT NULL AND format = 'cash' AND played_at_ms >= {} AND played_at_ms < {}",
                        bounds.lower.value_or(INT64_MIN), bounds.upper.value_or(INT64_MAX));
        const auto hands = db_test::value<std::int64_t>(connection, fmt::format("SELECT count(*) FROM hands WHERE {}", where));
        // The sum over no rows is NULL in SQLite; coalesce makes it the 0 that the report gives.
        const auto net = db_test::value<std::int64_t>(connection, fmt::format("SELECT coalesce(sum(hero_net), 0) FROM hands WHERE {}", where));
        const auto on_button = db_test::value<std::int64_t>(
            connection, fmt::format("SELECT count(*) FROM hands WHERE {} AND hero_position = 'btn'", where));
        const std::string label = c.zone + " " + std::to_string(bounds.lower.value_or(0));
        EXPECT_EQ(answer->total.hands, static_cast<std::uint64_t>(hands)) << label;
        EXPECT_EQ(answer->total.net, net) << label;
        EXPECT_EQ(by_key(answer->rows)["btn"].hands, static_cast<std::uint64_t>(on_button)) << label;
        // Two zeros would agree as well. The named UTC periods are known to hold hands, so they
        // are asked to prove it.
        if (c.zone == "UTC" && std::holds_alternative<Period::Named>(c.period.value())) {
            EXPECT_GT(hands, 0) << label;
        }
    }
}

// The reports by the hand held, by weekday and by hour, read from their
// pre-summed tables, against the same sums over the hands themselves: random
// hands over four months, some changed after they were stored and some
// removed as the store and the all-in EVs do it, under every choice the
// Reports page can send.
TEST_F(ReportQueries, HoldingsClockAndSpotsFromTheSummedTablesEqualTheHands) {
    const Clock clock{1772600000000, "2026-03-04"};
    const std::int64_t day_ms = 86'400'000;
    const std::vector<std::optional<std::string>> cards = {"AA", "AKs", "AKo", "72o", "T9s", std::nullopt};
    const std::vector<std::optional<std::string>> spots = {"open", "limp", "stealCall", "foldFirst", std::nullopt};
    // Each stack-depth bound, just under and at it, and no stack.
    const std::vector<std::optional<double>> stacks = {0.5, 9.99, 10.0, 19.5, 20.0, 39.99, 40.0, 250.0, std::nullopt};
    const std::vector<std::optional<std::string>> positions = {"btn", "bb", "utg", std::nullopt};
    const std::vector<std::string> sites = {"pokerstars", "winamax", "ggpoker"};
    const std::vector<std::optional<std::string>> currencies = {"usd", "eur", std::nullopt};
    // A fixed seed lets a failing case be run again. All draws share this one generator, so adding
    // or moving a draw changes every hand drawn after it.
    std::mt19937 random(2611);
    const auto pick = [&](const auto& list) { return list[random() % list.size()]; };
    // Adds one hand to the sums, or takes it off with a sign of -1. The amounts come from the
    // hand's row as it stands at the call, so the -1 has to run before the row is changed and the
    // +1 after. The other way round, the new values would be taken off and the old ones would stay
    // behind in the sums.
    const auto sum_hand = [&](std::int64_t rowid, int sign) {
        const db::sqlite::Value row[] = {rowid};
        auto summed = db::hero::add_results(connection, "rowid = ?1", row, sign);
        ASSERT_TRUE(summed) << summed.error().text();
    };
    for (std::int64_t id = 1; id <= 600; ++id) {
        HandSpec hand;
        hand.id = id;
        hand.site = pick(sites);
        // From 100 days before the clock to 20 days after it.
        // (One draw of the generator is 32 bits: about 50 days of milliseconds.)
        hand.played_at_ms = clock.now_ms - 100 * day_ms +
                            std::uniform_int_distribution<std::int64_t>(0, 120 * day_ms - 1)(random);
        hand.format = random() % 4 == 0 ? "tournament" : "cash";
        hand.currency = hand.format == "cash" ? pick(currencies) : std::nullopt;
        hand.max_seats = random() % 3 == 0 ? 9 : 6;
        hand.position = pick(positions);
        hand.cards = pick(cards);
        // One hand in eight has no big blind. Its net still counts, while both big blind sums must
        // get 0 from it, as in the CASE of the raw sums below.
        hand.big_blind = random() % 8 == 0 ? 0 : 100;
        hand.net = static_cast<std::int64_t>(random() % 2001) - 1000;
        hand.net_bb = hand.big_blind > 0 ? static_cast<double>(hand.net) / 100 : 0.0;
        hand.showdown = static_cast<int>(random() % 2);
        // Drawn on their own, not worked out from the played time. The reports only group by these
        // values here.
        hand.hour = static_cast<int>(random() % 24);
        hand.weekday = static_cast<int>(random() % 7);
        add_hand(hand);
        // Read at once, because SQLite reports the latest insert on the connection and a later
        // insert elsewhere could replace it.
        const std::int64_t rowid = connection.last_insert_rowid();
        // add_hand has already counted the hand with its spot and stack empty. It is taken off
        // under those old keys, then added again under the new ones.
        sum_hand(rowid, -1);
        ASSERT_TRUE(connection.execute("UPDATE hands SET hero_spot = ?1, hero_stack_bb = ?2 WHERE rowid = ?3",
                                       pick(spots), pick(stacks), rowid));
        sum_hand(rowid, 1);
        // Changed in place, taken off and added back around the change.
        if (random() % 2 == 0) {
            sum_hand(rowid, -1);
            const bool all_in = random() % 3 == 0;
            // About half of the all-in hands get an EV, between -250.5 and 249.5. The others stay
            // waiting, so the count of pending all-ins has something to count.
            const std::optional<double> ev =
                all_in && random() % 2 == 0 ? std::optional<double>(static_cast<double>(random() % 501) - 250.5)
                                            : std::nullopt;
            auto done = connection.execute(
                "UPDATE hands SET saw_flop = ?1, hero_collected = ?2, hero_all_in = ?3, hero_all_in_ev = ?4 "
                "WHERE rowid = ?5",
                static_cast<int>(random() % 2), static_cast<int>(random() % 2), all_in ? 1 : 0, ev, rowid);
            ASSERT_TRUE(done) << done.error().text();
            sum_hand(rowid, 1);
        }
    }
    // A tenth of them removed, as the removal does: summed off, then deleted.
    for (std::int64_t id = 1; id <= 600; id += 10) {
        // Hands 1, 11, 21 and so on to 591, sixty in all. The answer is unwrapped twice: the query
        // may fail, and it may find no row.
        auto rowid = connection.query_value<std::int64_t>("SELECT rowid FROM hands WHERE id = ?1", id);
        ASSERT_TRUE(rowid && *rowid);
        // The sums are read from the row, so they must go first. Once the row is deleted there is
        // nothing left to tell how much to take off.
        sum_hand(**rowid, -1);
        exec(fmt::format("DELETE FROM hands WHERE rowid = {}", **rowid));
    }

    const auto day_of = [&](std::int64_t ms, const db::time::Zone& zone) { return db::time::local_parts(ms, zone).day; };
    std::vector<Period> periods = {
        Period(Period::Named::all),          Period(Period::Named::today), Period(Period::Named::last_7_days),
        Period(Period::Named::last_30_days), Period(Period::Named::year),
    };
    // The column list that group_of expects, written straight over the hands. The kept EV replaces
    // the net where there is one, and the factor 1.0 keeps SQLite from dividing integers: 150 /
    // 100 would be 1. The AND in the last sum gives 1 only for a hand both shown down and
    // collected.
    const std::string raw_sums =
        "count(*), sum(shown_cents(hands.hero_net, hands.currency, hands.day)), sum(hands.hero_net_bb), "
        "sum(CASE WHEN hands.big_blind > 0 THEN coalesce(hands.hero_all_in_ev, hands.hero_net) * 1.0 / "
        "hands.big_blind ELSE 0 END), sum(hands.saw_flop), sum(hands.showdown), "
        "sum(hands.showdown AND hands.hero_collected)";
    int compared = 0;
    for (const std::string zone_name : {"UTC", "Asia/Kathmandu", "America/St_Johns"}) {
        const auto zone = db::time::Zone::named(zone_name);
        std::vector<Period> zone_periods = periods;
        // The four spans differ in size: about ten weeks, eight days, a single day, and one that
        // starts long before the first hand and ends after the last.
        zone_periods.push_back(Period(Period::Days{day_of(clock.now_ms - 75 * day_ms, zone), day_of(clock.now_ms - 2 * day_ms, zone)}));
        zone_periods.push_back(Period(Period::Days{day_of(clock.now_ms - 40 * day_ms, zone), day_of(clock.now_ms - 33 * day_ms, zone)}));
        zone_periods.push_back(Period(Period::Days{day_of(clock.now_ms - 9 * day_ms, zone), day_of(clock.now_ms - 9 * day_ms, zone)}));
        zone_periods.push_back(Period(Period::Days{"2020-01-01", day_of(clock.now_ms + 30 * day_ms, zone)}));
        for (const Period& period : zone_periods) {
            // Five groupings with eight scopes each. Choice 19, for instance, is the weekday
            // grouping with scope 19 % 8 = 3, which is tournaments.
            for (int choice = 0; choice < 40; ++choice) {
                const ReportGrouping grouping = choice < 8    ? ReportGrouping::holding
                                                : choice < 16 ? ReportGrouping::weekday
                                                : choice < 24 ? ReportGrouping::hour
                                                : choice < 32 ? ReportGrouping::preflop_spot
                                                              : ReportGrouping::stack_depth;
                const int pick_of = choice % 8;
                ReportScope scope;
                // Scopes 3 and 7 are tournaments, and 7 adds a choice of two sites. Scope 5 joins
                // two conditions, six seats and a single site. Scope 0 has no condition besides
                // cash and the period.
                scope.game = pick_of % 4 == 3 ? ReportGame::tournament : ReportGame::cash;
                scope.period = period;
                if (pick_of == 1 || pick_of == 5)
                    scope.seats = 6;
                if (pick_of == 2)
                    scope.money = "usd";
                // Play money is the name for a cash hand whose currency is NULL, so this scope
                // must find exactly the hands a comparison with a currency text would miss.
                if (pick_of == 6)
                    scope.money = "play";
                if (pick_of == 4 || pick_of == 7)
                    scope.sites = std::vector<sites::SiteId>{sites::SiteId::pokerstars, sites::SiteId::winamax};
                if (pick_of == 5)
                    scope.site = sites::SiteId::ggpoker;
                auto answer = report(connection, scope, grouping, clock, zone, std::nullopt);
                ASSERT_TRUE(answer) << answer.error().text();

                // The reference takes its conditions from the same scope through
                // report_conditions. A mistake in those conditions would appear on both sides;
                // this test compares the sums read from the tables with the sums over the hands.
                const Conditions conditions = report_conditions(scope, clock, zone);
                // The key expression is used twice, once to group and once to drop the hands that
                // have no key, which is how the report leaves them out of its rows.
                auto raw = prepare_bound(connection,
                                         fmt::format("SELECT {0} AS k, {1} FROM hands WHERE {2} AND "
                                                     "{0} IS NOT NULL GROUP BY k",
                                                     key_expression(grouping), raw_sums, conditions.clause()),
                                         conditions.params());
                ASSERT_TRUE(raw) << raw.error().text();
                std::map<std::string, ReportGroup> expected;
                while (raw->step().value_or(false)) {
                    const ReportGroup group = group_of(*raw);
                    expected[group.key] = group;
                }
                const std::string label = fmt::format("{} period {} choice {}", zone_name,
                                                      period.bounds(clock, zone).lower.value_or(0), choice);
                const auto got = by_key(answer->rows);
                ASSERT_EQ(got.size(), expected.size()) << label;
                // by_key has already folded equal keys together, so only the count of the rows as
                // answered can show a group that was listed twice.
                ASSERT_EQ(answer->rows.size(), got.size()) << label << ": a group twice";
                for (const auto& [key, want] : expected) {
                    ASSERT_TRUE(got.contains(key)) << label << " " << key;
                    const ReportGroup& row = got.at(key);
                    EXPECT_EQ(row.hands, want.hands) << label << " " << key;
                    EXPECT_EQ(row.net, want.net) << label << " " << key;
                    // Floating-point sums depend on the order of adding, and the summed tables add
                    // in another order than the plain query. Big blind amounts are therefore
                    // compared within a tolerance, whereas hands and net are integers and must
                    // match exactly.
                    EXPECT_NEAR(row.net_bb, want.net_bb, 1e-9) << label << " " << key;
                    EXPECT_NEAR(row.ev_bb, want.ev_bb, 1e-9) << label << " " << key;
                    EXPECT_EQ(row.saw_flop, want.saw_flop) << label << " " << key;
                    EXPECT_EQ(row.showdowns, want.showdowns) << label << " " << key;
                    EXPECT_EQ(row.won_at_showdown, want.won_at_showdown) << label << " " << key;
                }
                // The total and the waiting all-ins come from the same rows.
                auto total = prepare_bound(connection,
                                           fmt::format("SELECT 'total', {} FROM hands WHERE {}", raw_sums,
                                                       conditions.clause()),
                                           conditions.params());
                // A query with only aggregates returns one row even when no hand matches, so a
                // missing row here means an error, not an empty scope.
                ASSERT_TRUE(total && total->step().value_or(false)) << label;
                const ReportGroup want_total = group_of(*total);
                EXPECT_EQ(answer->total.hands, want_total.hands) << label;
                if (want_total.hands > 0) {  // else the sums read NULL
                    EXPECT_EQ(answer->total.net, want_total.net) << label;
                    EXPECT_NEAR(answer->total.ev_bb, want_total.ev_bb, 1e-9) << label;
                    EXPECT_EQ(answer->total.won_at_showdown, want_total.won_at_showdown) << label;
                }
                // Hands at winamax are left out because they never get an EV; counted here, they
                // would wait for ever.
                auto pending = prepare_bound(connection,
                                             fmt::format("SELECT count(*) FROM hands WHERE {} AND hands.hero_all_in = "
                                                         "1 AND hands.hero_all_in_ev IS NULL AND hands.site <> "
                                                         "'winamax'",
                                                         conditions.clause()),
                                             conditions.params());
                ASSERT_TRUE(pending && pending->step().value_or(false)) << label;
                EXPECT_EQ(static_cast<std::int64_t>(answer->pending_all_ins), pending->get<std::int64_t>(0).value_or(-1))
                    << label;
                // There are 3 zones, 9 periods and 40 choices, so 1080 answers are compared. Only
                // those with at least one group count towards the limit below.
                compared += expected.empty() ? 0 : 1;
            }
        }
    }
    // Most choices hold hands: the comparison is not of empty answers.
    EXPECT_GT(compared, 400);
}

// The reports by the hour of the session and by session, read from the
// sessions' quarter rows (joined to their sessions for the hour), against
// the same sums over the hands:
// sessions of every length (some past four hours, some overlapping others
// of the same site and money), hands outside any session, a session whose
// start moves earlier after its hands were summed, one merged into another
// as the store merges them, and removed hands; under the Reports page's
// choices and at bounds that cut quarter hours.
TEST_F(ReportQueries, SessionHoursFromTheSummedRowsEqualTheHands) {
    const Clock clock{1772600000000, "2026-03-04"};
    const std::int64_t hour_ms = 3'600'000;
    const std::int64_t day_ms = 86'400'000;
    const std::vector<std::string> sites = {"pokerstars", "winamax", "ggpoker"};
    const std::vector<std::optional<std::string>> currencies = {"usd", "eur", std::nullopt};
    const std::vector<std::optional<std::string>> positions = {"btn", "bb", "utg", std::nullopt};
    std::mt19937 random(4517);
    const auto pick = [&](const auto& list) { return list[random() % list.size()]; };
    // The condition must use ?1 for the value given. As in the test above, hands are taken off
    // before a change and added after it.
    const auto sum_hands = [&](std::string_view condition, std::int64_t value, int sign,
                               db::hero::Tables which = db::hero::Tables::all) {
        const db::sqlite::Value values[] = {value};
        auto summed = db::hero::add_results(connection, condition, values, sign, which);
        ASSERT_TRUE(summed) << summed.error().text();
    };
    std::int64_t next_hand = 1;
    // Gives the hand the site, format, money and tournament of the session, but takes the session
    // id separately. This way a hand can look just like the session's own and still belong to
    // none. The ids count up across all sessions, so an id alone names one hand in this test.
    const auto hand_at = [&](const SessionSpec& session, std::int64_t at, std::optional<std::int64_t> session_id) {
        HandSpec hand;
        hand.id = next_hand++;
        hand.site = session.site;
        hand.format = session.format;
        hand.currency = session.currency;
        hand.played_at_ms = at;
        hand.max_seats = random() % 3 == 0 ? 9 : 6;
        hand.position = pick(positions);
        hand.big_blind = random() % 8 == 0 ? 0 : 100;
        hand.net = static_cast<std::int64_t>(random() % 2001) - 1000;
        hand.net_bb = hand.big_blind > 0 ? static_cast<double>(hand.net) / 100 : 0.0;
        hand.showdown = static_cast<int>(random() % 2);
        hand.tournament_id = session.tournament_id;
        hand.session_id = session_id;
        add_hand(hand);
        // A third of the hands is changed after being stored, between taking off and adding back.
        // These hands are all-in with an EV, and about half of them are collected.
        if (random() % 3 == 0) {
            sum_hands("id = ?1", hand.id, -1);
            exec(fmt::format("UPDATE hands SET saw_flop = 1, hero_collected = {}, hero_all_in = 1, "
                             "hero_all_in_ev = {} WHERE id = {}",
                             random() % 2, static_cast<double>(random() % 501) - 250.5, hand.id));
            sum_hands("id = ?1", hand.id, 1);
        }
    };
    // The name and the number of players go into the SQL as they are, so the caller passes a
    // quoted text or the word NULL. The session must be a tournament, since its id is read without
    // a check.
    const auto summary_of = [&](const SessionSpec& session, std::string_view name, std::string_view players) {
        exec(fmt::format("INSERT INTO tournament_summaries (site, tournament_id, hero, name, game, buy_in, players) "
                         "VALUES ('{}', {}, 'hero', {}, 'holdem', '$1', {})",
                         session.site, *session.tournament_id, name, players));
    };
    std::vector<SessionSpec> sessions;
    for (std::int64_t id = 1; id <= 40; ++id) {
        SessionSpec session;
        session.id = id;
        session.site = pick(sites);
        session.format = random() % 4 == 0 ? "tournament" : "cash";
        session.currency = session.format == "cash" ? pick(currencies) : std::nullopt;
        // The session's own number serves as tournament id, so no two sessions share a tournament
        // and each can be given its own format below.
        session.tournament_id = session.format == "tournament" ? std::optional<std::int64_t>(id) : std::nullopt;
        // From 40 days before the clock to 5 days after it. The 45 days are 3,888,000,000 ms,
        // which still fits the 4,294,967,296 values of a single 32-bit draw, so one draw can reach
        // the whole range.
        session.started_ms = clock.now_ms - 40 * day_ms + static_cast<std::int64_t>(random() % (45 * day_ms));
        // A session of a single moment, one shorter than a quarter hour, one shorter than an hour,
        // one that passes its second hour by 1 ms and one that reaches well into its sixth hour.
        const std::vector<std::int64_t> lengths = {0, 7 * 60'000, 50 * 60'000, 2 * hour_ms + 1, 5 * hour_ms + 123'457};
        session.ended_ms = session.started_ms + pick(lengths);
        // Some start beside another of the same site and money, overlapping it.
        if (id > 1 && random() % 5 == 0) {
            // The reference points into the vector, so it is used up before push_back below, which
            // may move the elements. Starting 20 minutes and 1 ms later keeps the two starts from
            // the same place within a quarter hour.
            const SessionSpec& other = sessions.back();
            session.site = other.site;
            session.format = other.format;
            session.currency = other.currency;
            session.tournament_id = other.tournament_id ? std::optional<std::int64_t>(id) : std::nullopt;
            session.started_ms = other.started_ms + 20 * 60'000 + 1;
            session.ended_ms = session.started_ms + 90 * 60'000;
        }
        sessions.push_back(session);
    }
    for (const SessionSpec& session : sessions)
        add_session(session);
    // The tournaments of every format: a spin by its name or by three
    // players at three seats, sit-and-gos, tournaments known by their field
    // or by their several tables, and one known by neither.
    int nth_tournament = 0;
    for (const SessionSpec& session : sessions) {
        if (!session.tournament_id)
            continue;
        // Counts tournaments, not sessions, so the five kinds come in turn however the cash
        // sessions are spread between them. The last kind gets neither a second table nor a
        // summary.
        switch (nth_tournament++ % 5) {
        case 0: exec(fmt::format("UPDATE sessions SET tables = '[\"T 1\",\"T 2\"]' WHERE id = {}", session.id)); break;
        case 1: summary_of(session, "'Spin & Go'", "NULL"); break;
        case 2: summary_of(session, "NULL", "9"); break;
        case 3: summary_of(session, "'Sunday Special'", "3"); break;
        default: break;
        }
    }
    for (const SessionSpec& session : sessions) {
        // Hands exactly at the first and the last moment test both edges of the session. In a
        // session of length 0 the two share one moment.
        hand_at(session, session.started_ms, session.id);
        hand_at(session, session.ended_ms, session.id);
        const std::int64_t length = session.ended_ms - session.started_ms;
        // The length is checked before the modulo, as a session of length 0 would divide by zero.
        for (int i = 0; i < 25 && length > 0; ++i)
            hand_at(session, session.started_ms + static_cast<std::int64_t>(random() % length), session.id);
        // A hand of no session, in the session's minutes.
        hand_at(session, session.started_ms + length / 2, std::nullopt);
    }
    // A hand played 50 minutes before a long session's start joins it: every
    // hour of it moves, while its summed rows stay as they are.
    const auto long_one = std::ranges::find_if(sessions, [](const SessionSpec& s) {
        // Only the longest of the drawn lengths passes, 5 hours and some two minutes. A cash
        // session is wanted because the tournaments were set up separately above.
        return s.ended_ms - s.started_ms > 5 * 3'600'000 && !s.tournament_id;
    });
    ASSERT_NE(long_one, sessions.end());
    SessionSpec& moved = *long_one;
    // Changes the session in the vector, through the reference, as well as in the database further
    // down, so that later reads of the vector see the new start. A hand that was 30 minutes in is
    // now 80 minutes in and moves from hour 0 to hour 1.
    moved.started_ms -= 50 * 60'000;
    hand_at(moved, moved.started_ms, moved.id);
    // Only the session's row changes and nothing is summed again. The hour of a hand must
    // therefore be worked out when the report is read, from the start the session has then.
    exec(fmt::format("UPDATE sessions SET started_ms = {} WHERE id = {}", moved.started_ms, moved.id));
    // A session merged into another, its hands moved as the store moves them.
    const SessionSpec& keeper = *std::ranges::find_if(sessions, [&](const SessionSpec& s) {
        return !s.tournament_id && s.id != moved.id;
    });
    const SessionSpec& other = *std::ranges::find_if(sessions, [&](const SessionSpec& s) {
        return !s.tournament_id && s.id != keeper.id && s.id != moved.id;
    });
    // The ids are written down before the merge. Afterwards the hands carry the keeper's session
    // id and could no longer be told from the keeper's own.
    const auto ids = connection.query_value<std::string>(
        "SELECT json_group_array(id) FROM hands WHERE session_id = ?1", other.id);
    ASSERT_TRUE(ids && *ids);
    const db::sqlite::Value moved_hands[] = {**ids};
    constexpr std::string_view listed = "id IN (SELECT value FROM json_each(?1))";
    // Only the tables filed by session are corrected, since no other column of these hands
    // changes. They are taken off while the rows still name the old session and added back once
    // they name the keeper.
    ASSERT_TRUE(db::hero::add_results(connection, listed, moved_hands, -1, db::hero::Tables::by_session));
    exec(fmt::format("UPDATE hands SET session_id = {} WHERE session_id = {}", keeper.id, other.id));
    ASSERT_TRUE(db::hero::add_results(connection, listed, moved_hands, 1, db::hero::Tables::by_session));
    // The keeper's span grows to cover both sessions, so its start may move earlier too, with the
    // same effect on the hours as above.
    exec(fmt::format("UPDATE sessions SET started_ms = {}, ended_ms = {} WHERE id = {}",
                     std::min(keeper.started_ms, other.started_ms), std::max(keeper.ended_ms, other.ended_ms),
                     keeper.id));
    exec(fmt::format("DELETE FROM sessions WHERE id = {}", other.id));
    // Some hands removed, summed off first.
    for (std::int64_t id = 3; id < next_hand; id += 17) {
        sum_hands("id = ?1", id, -1);
        exec(fmt::format("DELETE FROM hands WHERE id = {}", id));
    }

    const std::string raw_sums =
        "count(*), sum(hands.hero_net), sum(hands.hero_net_bb), "
        "sum(CASE WHEN hands.big_blind > 0 THEN coalesce(hands.hero_all_in_ev, hands.hero_net) * 1.0 / "
        "hands.big_blind ELSE 0 END), sum(hands.saw_flop), sum(hands.showdown), "
        "sum(hands.showdown AND hands.hero_collected)";
    // The reference for these reports: groups the hands themselves under the given condition. The
    // joins bring in what the key expression needs beyond the hands, such as the session's start.
    // As it returns a value, a failed query is only recorded, and the loop tests raw again so that
    // it does not step a query that was never prepared.
    const auto plain = [&](const std::string& where, std::vector<db::sqlite::Value> values,
                           ReportGrouping by = ReportGrouping::session_length) {
        std::map<std::string, ReportGroup> expected;
        const std::array grouping = {by};
        auto raw = prepare_bound(connection,
                                 fmt::format("SELECT {0} AS k, {1} FROM hands {2} WHERE {3} AND {0} IS NOT NULL "
                                             "GROUP BY k",
                                             key_expression(grouping[0]), raw_sums, joins_for(grouping), where),
                                 values);
        EXPECT_TRUE(raw) << raw.error().text();
        while (raw && raw->step().value_or(false)) {
            const ReportGroup group = group_of(*raw);
            expected[group.key] = group;
        }
        return expected;
    };
    // Compares in both directions: equal sizes together with every expected key being present rule
    // out extra groups as well as missing ones. A fatal check leaves only this lambda, so the
    // remaining choices are still tried after a mismatch.
    const auto same = [](const std::vector<ReportGroup>& rows, const std::map<std::string, ReportGroup>& expected,
                         const std::string& label) {
        const auto got = by_key(rows);
        ASSERT_EQ(got.size(), expected.size()) << label;
        ASSERT_EQ(rows.size(), got.size()) << label << ": a group twice";
        for (const auto& [key, want] : expected) {
            ASSERT_TRUE(got.contains(key)) << label << " " << key;
            const ReportGroup& row = got.at(key);
            EXPECT_EQ(row.hands, want.hands) << label << " " << key;
            EXPECT_EQ(row.net, want.net) << label << " " << key;
            EXPECT_NEAR(row.net_bb, want.net_bb, 1e-9) << label << " " << key;
            EXPECT_NEAR(row.ev_bb, want.ev_bb, 1e-9) << label << " " << key;
            EXPECT_EQ(row.saw_flop, want.saw_flop) << label << " " << key;
            EXPECT_EQ(row.showdowns, want.showdowns) << label << " " << key;
            EXPECT_EQ(row.won_at_showdown, want.won_at_showdown) << label << " " << key;
        }
    };

    int compared = 0;
    int late_hours = 0;
    std::set<std::string> seen_formats;
    for (const std::string zone_name : {"UTC", "Asia/Kathmandu"}) {
        const auto zone = db::time::Zone::named(zone_name);
        const auto day_of = [&](std::int64_t ms) { return db::time::local_parts(ms, zone).day; };
        const std::vector<Period> periods = {
            Period(Period::Named::all),          Period(Period::Named::today),
            Period(Period::Named::last_7_days),  Period(Period::Named::last_30_days),
            Period(Period::Days{day_of(clock.now_ms - 20 * day_ms), day_of(clock.now_ms - 12 * day_ms)}),
        };
        for (const Period& period : periods) {
            for (int choice = 0; choice < 8; ++choice) {
                ReportScope scope;
                scope.game = choice == 3 ? ReportGame::tournament : ReportGame::cash;
                scope.period = period;
                if (choice == 1)
                    scope.seats = 6;
                if (choice == 2)
                    scope.money = "usd";
                if (choice == 4)
                    scope.money = "play";
                if (choice == 5)
                    scope.sites = std::vector<sites::SiteId>{sites::SiteId::pokerstars, sites::SiteId::winamax};
                if (choice == 6)
                    scope.site = sites::SiteId::ggpoker;
                auto answer = report(connection, scope, ReportGrouping::session_length, clock, zone, std::nullopt);
                ASSERT_TRUE(answer) << answer.error().text();
                const Conditions conditions = report_conditions(scope, clock, zone);
                const auto expected = plain(conditions.clause(), conditions.params());
                same(answer->rows, expected,
                     fmt::format("{} period {} choice {}", zone_name,
                                 period.bounds(clock, zone).lower.value_or(0), choice));
                compared += expected.empty() ? 0 : 1;
                // Hours are counted from 0, so group 3 needs hands at least three hours into a
                // session. Of the drawn lengths only the five-hour one gives such hands.
                late_hours += expected.contains("3") ? 1 : 0;
                // By session, from the same quarter rows.
                auto by_session = report(connection, scope, ReportGrouping::session, clock, zone, std::nullopt);
                ASSERT_TRUE(by_session) << by_session.error().text();
                const auto sessions_expected = plain(conditions.clause(), conditions.params(), ReportGrouping::session);
                same(by_session->rows, sessions_expected,
                     fmt::format("by session, {} period {} choice {}", zone_name,
                                 period.bounds(clock, zone).lower.value_or(0), choice));
                // The total covers every hand in the scope whether or not it has a key, so it may
                // not depend on the grouping.
                EXPECT_EQ(by_session->total.hands, answer->total.hands);
                // By tournament format, from the tournament sessions' rows.
                auto by_format = report(connection, scope, ReportGrouping::tournament_format, clock, zone, std::nullopt);
                ASSERT_TRUE(by_format) << by_format.error().text();
                const auto formats = plain(conditions.clause(), conditions.params(), ReportGrouping::tournament_format);
                same(by_format->rows, formats,
                     fmt::format("by format, {} period {} choice {}", zone_name,
                                 period.bounds(clock, zone).lower.value_or(0), choice));
                // Cash hands have no tournament format, so it is choice 3 that fills this set.
                for (const auto& [format, group] : formats)
                    seen_formats.insert(format);
            }
        }
    }
    // Out of 2 zones, 5 periods and 8 choices, 80 scopes in all.
    EXPECT_GT(compared, 50);
    EXPECT_GT(late_hours, 10);
    // Every format has to turn up at least once, or the comparison by format would have left one
    // of them untested.
    EXPECT_EQ(seen_formats, (std::set<std::string>{"mtt", "other", "sng", "spin"}));

    // Bounds that cut quarter hours, and a span inside one quarter.
    const std::int64_t start = sessions[7].started_ms;
    const std::vector<Bounds> spans = {
        {std::nullopt, std::nullopt},
        {start + 1, std::nullopt},
        {std::nullopt, start + 2 * 3'600'000 + 7},
        {start - 123'456, start + 3 * 3'600'000 + 654'321},
        {start + 100, start + 200'000},
        {clock.now_ms - 30 * day_ms + 1, clock.now_ms - 3 * day_ms - 1},
    };
    for (const Bounds& span : spans) {
        // Empty conditions mean cash and tournaments together, so the reference below filters by
        // position and time only.
        auto got = session_hour_groups(connection, Conditions{}, span);
        ASSERT_TRUE(got) << got.error().text();
        same(*got,
             plain(fmt::format("hands.hero_position IS NOT NULL AND hands.played_at_ms >= {} AND hands.played_at_ms < {}",
                               span.lower.value_or(INT64_MIN), span.upper.value_or(INT64_MAX)),
                   {}),
             fmt::format("span {} {}", span.lower.value_or(0), span.upper.value_or(0)));
        const SummedHands summed = summed_tournament_sessions(span, 1);
        const std::array by_format = {ReportGrouping::tournament_format};
        // The summed rows are given the alias hands so that the key expression and the joins,
        // written for the hands table, apply to them unchanged. The number of hands is a sum here,
        // not count(*), because one row stands for several hands. The columns again follow the
        // order group_of reads.
        auto rows = prepare_bound(connection,
                                  fmt::format("{0}SELECT {1} AS k, sum(hands.hands), sum(hands.hero_net), "
                                              "sum(hands.hero_net_bb), sum(hands.ev_bb), sum(hands.saw_flop), "
                                              "sum(hands.showdown), sum(hands.won_at_showdown) FROM summed AS hands "
                                              "{2} WHERE {1} IS NOT NULL GROUP BY k",
                                              summed.with, key_expression(by_format[0]), joins_for(by_format)),
                                  summed.values);
        ASSERT_TRUE(rows) << rows.error().text();
        std::vector<ReportGroup> groups;
        while (rows->step().value_or(false))
            groups.push_back(group_of(*rows));
        same(groups,
             plain(fmt::format("hands.hero_position IS NOT NULL AND hands.played_at_ms >= {} AND hands.played_at_ms < {}",
                               span.lower.value_or(INT64_MIN), span.upper.value_or(INT64_MAX)),
                   {}, ReportGrouping::tournament_format),
             fmt::format("formats over span {} {}", span.lower.value_or(0), span.upper.value_or(0)));
    }
}

// A quarter in which an hour of its session begins is counted in its longer
// part's hour, less the hands of its shorter part, which go to theirs. When
// every hand of the quarter lies in the shorter part, the longer part's
// hour holds none of them, and is listed only if other hands are in it.
TEST_F(ReportQueries, SessionHourLeftWithNoHandsIsNotListed) {
    // Worked example for the first case: the session starts 10 minutes into a quarter, so its
    // second hour also starts 10 minutes into one. That quarter has 10 minutes in hour 0 and 5 in
    // hour 1. Its only hand is 1 minute into hour 1, so hour 0, the longer part, is left with
    // nothing and must not appear with 0 hands.
    const std::int64_t minute = 60'000;
    const std::int64_t hour = 60 * minute;
    struct Case {
        std::int64_t start_in_quarter;       // of the session's start
        std::vector<std::int64_t> hands_from; // each hand's time from the start of its second hour
        std::map<std::string, std::uint64_t> hands_by_hour;
    };
    // In the second case the hour starts 2 minutes into the quarter, so the longer part belongs to
    // hour 1 and the hand, 1 minute before, to hour 0. The last two cases put a hand in each part,
    // and both hours must then be listed.
    const std::vector<Case> cases = {
        {10 * minute, {1 * minute}, {{"1", 1}}},                       // shorter part after the hour's start
        {2 * minute, {-1 * minute}, {{"0", 1}}},                       // shorter part before it
        {10 * minute, {-5 * minute, 2 * minute}, {{"0", 1}, {"1", 1}}}, // one hand in each part
        {2 * minute, {-1 * minute, 5 * minute}, {{"0", 1}, {"1", 1}}},
    };
    std::int64_t next_hand = 1;
    for (std::size_t at = 0; at < cases.size(); ++at) {
        // The base time is a multiple of 900,000 ms, so start_in_quarter is the true distance from
        // a quarter's edge. Being a day apart keeps the hands of one case out of the span of
        // another.
        const Case& c = cases[at];
        // Each case a day apart, from a quarter hour.
        const std::int64_t quarter = 1'771'999'200'000 + static_cast<std::int64_t>(at) * 24 * hour;
        SessionSpec session;
        session.id = static_cast<std::int64_t>(at) + 1;
        session.started_ms = quarter + c.start_in_quarter;
        // Ten minutes past the first hour is enough to contain the latest hand, which comes 5
        // minutes into the second.
        session.ended_ms = session.started_ms + hour + 10 * minute;
        add_session(session);
        for (const std::int64_t from : c.hands_from) {
            HandSpec hand;
            hand.id = next_hand++;
            hand.played_at_ms = session.started_ms + hour + from;
            hand.net = 10;
            hand.net_bb = 5;
            hand.session_id = session.id;
            add_hand(hand);
        }
        // Two hours from the base time, which covers the session to its end. Both bounds lie on
        // quarter edges, so no quarter is cut and the splitting by the session's hour is tested
        // alone.
        const Bounds whole_quarters{quarter, quarter + 8 * 900'000};
        auto groups = session_hour_groups(connection, Conditions{}, whole_quarters);
        ASSERT_TRUE(groups) << groups.error().text();
        std::map<std::string, std::uint64_t> got;
        for (const ReportGroup& group : *groups) {
            // Adds rather than assigns, so an hour listed twice would show up as too many hands.
            // An hour listed with 0 hands still makes an entry and fails the comparison with the
            // expected map.
            got[group.key] += group.hands;
            // Each hand won 10, or 5 big blinds. Taking hands out of the longer part without
            // taking their results along would break this ratio even where the counts are right.
            EXPECT_EQ(group.net, static_cast<std::int64_t>(10 * group.hands)) << at << " " << group.key;
            EXPECT_NEAR(group.net_bb, 5.0 * static_cast<double>(group.hands), 1e-9) << at << " " << group.key;
        }
        EXPECT_EQ(got, c.hands_by_hour) << "case " << at;
    }
}

// Reals lose their fraction towards zero, so 2.9 and -2.9 give 2 and -2. A value beyond 64 bits
// stops at the largest integer, and not-a-number becomes 0. A byte that is not valid UTF-8 is
// replaced by U+FFFD, the three bytes EF BF BD, so that a key can always be written as JSON.
TEST(KeyText, FollowsTheValueKind) {
    EXPECT_EQ(key_text(nullptr), "");
    EXPECT_EQ(key_text(std::int64_t{-23}), "-23");
    EXPECT_EQ(key_text(2.9), "2");
    EXPECT_EQ(key_text(-2.9), "-2");
    EXPECT_EQ(key_text(1e300), "9223372036854775807");
    EXPECT_EQ(key_text(std::nan("")), "0");
    EXPECT_EQ(key_text(std::string("usd:1/2")), "usd:1/2");
    EXPECT_EQ(key_text(std::string("a\xff")), "a\xEF\xBF\xBD");
}

class BuilderQueries : public ReportQueries {
protected:
    // The builder's counterpart of run: after a failed query the test goes on with an empty
    // answer.
    BuilderReport build(const BuilderQuery& query, const ReportScope& scope) {
        auto answer = report_builder(connection, scope, query, reports_clock, reports_zone, std::nullopt);
        EXPECT_TRUE(answer.has_value()) << answer.error().text();
        return answer ? *answer : BuilderReport{};
    }
};

// Without hands there is no commonest table size to name, so it must be absent rather than 0. The
// total still carries its key and has no parent.
TEST_F(BuilderQueries, EmptyScopeAnswersZeros) {
    const BuilderReport answer =
        build(BuilderQuery{.grouping = ReportGrouping::session, .then = ReportGrouping::position}, cash_scope());
    EXPECT_TRUE(answer.rows.empty());
    EXPECT_EQ(answer.total.key, "total");
    EXPECT_FALSE(answer.total.parent);
    EXPECT_FALSE(answer.commonest_seats);
    EXPECT_TRUE(answer.sessions.empty());
}

TEST_F(BuilderQueries, ParentsThenChildrenInTextOrder) {
    add_report_hands();
    // Ten seats show that rows are sorted as text: "10" comes before "6", which number order would
    // reverse.
    add({.id = 8, .position = "btn", .net = 5, .max_seats = 10});
    BuilderReport answer = build(BuilderQuery{.grouping = ReportGrouping::table_size}, cash_scope());
    ASSERT_EQ(answer.rows.size(), 3u);
    EXPECT_EQ(answer.rows[0].key, "10");
    EXPECT_EQ(answer.rows[1].key, "6");
    // Hands 1 to 5. The other two tables have one hand each, which makes 6 the commonest size, and
    // the total is 5 + 1 + 1 = 7.
    EXPECT_EQ(answer.rows[1].hands, 5u);
    EXPECT_EQ(answer.commonest_seats, 6);
    EXPECT_EQ(answer.total.hands, 7u);
    EXPECT_EQ(answer.pending_all_ins, 1u);

    answer = build(BuilderQuery{.grouping = ReportGrouping::position,
                                .then = ReportGrouping::holding,
                                .positions = {"btn", "bb"}},
                   cash_scope());
    // The first-level rows come before any second-level row: bb, btn, then AKs under btn. Only
    // hand 1 has hole cards, so the big blind gets no child although its hands count in its own
    // row.
    ASSERT_EQ(answer.rows.size(), 3u);
    EXPECT_EQ(answer.rows[0].key, "bb");
    EXPECT_EQ(answer.rows[1].key, "btn");
    // Hands 1, 2 and 8. With hands 3 and 4 in the big blind that makes the total of 5 below.
    EXPECT_EQ(answer.rows[1].hands, 3u);
    EXPECT_EQ(answer.rows[2].key, "AKs");
    EXPECT_EQ(answer.rows[2].parent, "btn");
    EXPECT_EQ(answer.rows[2].hands, 1u);
    EXPECT_EQ(answer.total.hands, 5u);

    // Grouping twice by the same thing would give each row itself as its only child, so the second
    // level is dropped. Asking for no showdown leaves out hand 1, the only one shown down, and 6
    // of the 7 cash hands remain.
    answer = build(BuilderQuery{.grouping = ReportGrouping::position, .then = ReportGrouping::position,
                                .showdown = false},
                   cash_scope());
    EXPECT_EQ(answer.total.hands, 6u);
    for (const BuilderGroup& row : answer.rows)
        EXPECT_FALSE(row.parent);
}

// Rows are sorted by their key as text, so "12" comes before "7", while the list of sessions puts
// 7 first. The two lists must be matched by key and not by position. Session 7 has two hands but
// is named once.
TEST_F(BuilderQueries, SessionGroupingNamesEachSessionOnce) {
    add_session(SessionSpec{.id = 12, .started_ms = 1000, .ended_ms = 2000});
    add_session(SessionSpec{.id = 7, .started_ms = 10, .ended_ms = 20});
    add({.id = 1, .session = 12});
    add({.id = 2, .session = 7});
    add({.id = 3, .session = 7});
    const BuilderReport answer = build(BuilderQuery{.grouping = ReportGrouping::session}, cash_scope());
    ASSERT_EQ(answer.rows.size(), 2u);
    EXPECT_EQ(answer.rows[0].key, "12");
    ASSERT_EQ(answer.sessions.size(), 2u);
    EXPECT_EQ(answer.sessions[0].key, "7");
    EXPECT_EQ(answer.sessions[0].ended_ms, 20);
    EXPECT_EQ(answer.sessions[1].started_ms, 1000);
}

// The builder by position, stakes, table size and the groupings the other
// tables file by (month, spot, day, hour, holding) reads the pre-summed
// rows; with a conversion it reads the hands. Over dollars and play money
// (which a conversion to dollars leaves as they are) the two must agree on
// every sum, for periods that cut days and four weeks, in several zones,
// whatever the scope, the positions and the showdown picked.
TEST_F(BuilderQueries, FromTheSummedTablesEqualsTheHands) {
    const Clock clock{1772600000000, "2026-03-04"};
    const std::int64_t day_ms = 86'400'000;
    // As before, the seed makes a failure repeatable, and a new draw from this generator changes
    // all the hands after it.
    std::mt19937 random(4532);
    const auto pick = [&](const auto& list) { return list[random() % list.size()]; };
    const std::vector<std::string> positions = {"btn", "bb", "sb", "utg", "co", "mp"};
    const std::vector<std::optional<std::string>> moves = {"raise", "call", "fold", std::nullopt};
    const std::vector<std::optional<std::string>> spots = {"open",      "openCall", "limp",          "foldFirst",
                                                           "stealFold", "stealCall", "stealThreeBet", std::nullopt};
    const std::vector<std::optional<std::int64_t>> maybe = {0, 1, std::nullopt};
    const std::vector<std::optional<double>> stacks = {3.0, 10.0, 19.99, 20.0, 40.0, 77.5, std::nullopt};
    // The holdings drawn apart, so that the other columns stay as drawn before.
    std::mt19937 held_random(1187);
    const std::vector<std::optional<std::string>> holdings = {"AA", "AKs", "T9s", "72o", std::nullopt};
    for (std::int64_t id = 1; id <= 500; ++id) {
        HandSpec hand;
        hand.id = id;
        hand.site = pick(std::vector<std::string>{"pokerstars", "winamax", "ggpoker"});
        // The last hundred spread over three years, across fifty-two weeks.
        // (One draw of the generator is 32 bits: about 50 days of milliseconds.)
        const auto within = [&](std::int64_t days) {
            // Draws a moment within the given number of days. For 1100 days that is about 95
            // thousand million milliseconds, far more than a single 32-bit draw can tell apart.
            return std::uniform_int_distribution<std::int64_t>(0, days * day_ms - 1)(random);
        };
        hand.played_at_ms = id > 400 ? clock.now_ms - 1100 * day_ms + within(1100) : clock.now_ms - 90 * day_ms + within(100);
        hand.format = random() % 4 == 0 ? "tournament" : "cash";
        // No euros on purpose: the conversion used below has no rates, so the two answers can only
        // be compared for money that needs none.
        hand.currency = hand.format == "cash" && random() % 3 != 0 ? std::optional<std::string>("usd") : std::nullopt;
        hand.max_seats = random() % 3 == 0 ? 9 : 6;
        // One hand in twenty has no position and must be missing from both answers.
        hand.position = random() % 20 == 0 ? std::nullopt : std::optional(pick(positions));
        hand.big_blind = pick(std::vector<std::int64_t>{0, 2, 10, 100});
        hand.small_blind = hand.big_blind / 2;
        hand.net = static_cast<std::int64_t>(random() % 2001) - 1000;
        hand.net_bb = hand.big_blind > 0 ? static_cast<double>(hand.net) / static_cast<double>(hand.big_blind) : 0.0;
        hand.showdown = static_cast<int>(random() % 2);
        hand.cards = holdings[held_random() % holdings.size()];
        add_hand(hand);
        const bool all_in = random() % 4 == 0;
        // These columns are changed without taking the hand off the sums first. That is allowed
        // here because the single resum after the loop builds the sums anew, once for all 500
        // hands.
        auto done = connection.execute(
            "UPDATE hands SET saw_flop = ?1, hero_collected = ?2, hero_all_in = ?3, hero_all_in_ev = ?4, "
            "hero_preflop_raises = ?5, hero_first_move = ?6, hero_vpip = ?7, hero_pfr = ?8, hero_spot = ?9, "
            "hero_cbet = ?10, hero_flop_ip = ?11, hero_river_cbet = ?12, hero_fold_to_xr = ?13, "
            "hero_aggressive = ?14, hero_passive = ?15, hero_pfr_chance = ?16, hero_three_bet = ?17, "
            "hero_stack_bb = ?18 WHERE rowid = ?19",
            static_cast<int>(random() % 2), static_cast<int>(random() % 2), all_in ? 1 : 0,
            all_in && random() % 2 == 0 ? std::optional<double>(static_cast<double>(random() % 501) - 250.5)
                                        : std::nullopt,
            random() % 4 == 0 ? std::nullopt : std::optional<std::int64_t>(random() % 3), pick(moves),
            static_cast<int>(random() % 2), static_cast<int>(random() % 2), pick(spots), pick(maybe), pick(maybe),
            pick(maybe), pick(maybe), static_cast<int>(random() % 4), static_cast<int>(random() % 4),
            static_cast<int>(random() % 2), pick(maybe), pick(stacks), connection.last_insert_rowid());
        ASSERT_TRUE(done) << done.error().text();
    }
    resum();

    // An empty set of rates is enough, as dollars to dollars changes nothing. Its purpose is to
    // make the builder read the hands themselves, so that the same call can serve as the
    // reference.
    const rates::Conversion to_dollars{std::make_shared<rates::Rates>(), reports_zone, hands::Currency::usd};
    const std::vector<std::pair<ReportGrouping, std::optional<ReportGrouping>>> groupings = {
        {ReportGrouping::position, ReportGrouping::stakes},
        {ReportGrouping::stakes, ReportGrouping::table_size},
        {ReportGrouping::table_size, std::nullopt},
        {ReportGrouping::position, ReportGrouping::position},
        {ReportGrouping::month, std::nullopt},
        {ReportGrouping::month, ReportGrouping::position},
        {ReportGrouping::stakes, ReportGrouping::month},
        {ReportGrouping::preflop_spot, std::nullopt},
        {ReportGrouping::stack_depth, ReportGrouping::position},
        {ReportGrouping::position, ReportGrouping::preflop_spot},
        {ReportGrouping::preflop_spot, ReportGrouping::stack_depth},
        {ReportGrouping::table_size, ReportGrouping::stack_depth},
        {ReportGrouping::preflop_spot, ReportGrouping::stakes},
        {ReportGrouping::weekday, std::nullopt},
        {ReportGrouping::hour, ReportGrouping::weekday},
        {ReportGrouping::position, ReportGrouping::hour},
        {ReportGrouping::day, std::nullopt},
        {ReportGrouping::table_size, ReportGrouping::day},
        {ReportGrouping::day, ReportGrouping::hour},
        {ReportGrouping::hour, std::nullopt},
        {ReportGrouping::weekday, ReportGrouping::position},
        {ReportGrouping::table_size, ReportGrouping::hour},
        {ReportGrouping::day, ReportGrouping::weekday},
        {ReportGrouping::month, ReportGrouping::day},
        {ReportGrouping::weekday, ReportGrouping::table_size},
        {ReportGrouping::hour, ReportGrouping::position},
        {ReportGrouping::holding, std::nullopt},
        {ReportGrouping::holding, ReportGrouping::table_size},
        {ReportGrouping::table_size, ReportGrouping::holding},
        {ReportGrouping::holding, ReportGrouping::holding},
        {ReportGrouping::holding, ReportGrouping::position},
    };
    int compared = 0;
    for (const std::string zone_name : {"UTC", "Asia/Kathmandu", "America/New_York"}) {
        const auto zone = db::time::Zone::named(zone_name);
        const auto day_of = [&](std::int64_t ms) { return db::time::local_parts(ms, zone).day; };
        // The hands' days on this clock, as the store writes them.
        std::vector<std::pair<std::int64_t, std::int64_t>> times;
        {
            auto rows = connection.prepare("SELECT rowid, played_at_ms FROM hands");
            ASSERT_TRUE(rows);
            while (rows->step().value_or(false))
                times.emplace_back(rows->get<std::int64_t>(0).value_or(0), rows->get<std::int64_t>(1).value_or(0));
        }
        // The local day, hour and weekday are stored with each hand and depend on the zone, so
        // they are rewritten for each one. The times were collected first, so that no row is
        // changed while a query is still walking the table.
        for (const auto& [rowid, ms] : times) {
            const db::time::LocalParts local = db::time::local_parts(ms, zone);
            ASSERT_TRUE(connection.execute("UPDATE hands SET day = ?1, hour = ?2, weekday = ?3 WHERE rowid = ?4",
                                           local.day, local.hour, local.weekday, rowid));
        }
        // The sums are filed by the columns just rewritten. Without this they would still hold the
        // days and hours of the zone before.
        resum();
        const std::vector<Period> periods = {
            Period(Period::Named::all), Period(Period::Named::last_7_days), Period(Period::Named::year),
            Period(Period::Days{day_of(clock.now_ms - 75 * day_ms), day_of(clock.now_ms - 2 * day_ms)}),
            Period(Period::Days{day_of(clock.now_ms - 9 * day_ms), day_of(clock.now_ms - 9 * day_ms)}),
            Period(Period::Days{day_of(clock.now_ms - 1000 * day_ms), day_of(clock.now_ms - 40 * day_ms)})};
        for (const Period& period : periods) {
            // Twice the 31 groupings. As 31 % 6 = 1, the second round meets each grouping with the
            // next choice: the first grouping is tried with choice 0 and then with choice 1.
            for (int each = 0; each < 62; ++each) {
                const int choice = each % 6;
                ReportScope scope;
                scope.game = choice == 5 ? ReportGame::tournament : ReportGame::cash;
                scope.period = period;
                if (choice == 1)
                    scope.seats = 6;
                if (choice == 2)
                    scope.money = "play";
                if (choice == 3)
                    scope.sites = std::vector<sites::SiteId>{sites::SiteId::pokerstars, sites::SiteId::winamax};
                const auto& [first, then] = groupings[static_cast<std::size_t>(each) % groupings.size()];
                BuilderQuery query{.grouping = first, .then = then};
                if (choice == 4)
                    query.positions = {"btn", "sb"};
                // Choice 1 asks for hands with a showdown, choice 5 for those without; the others
                // leave it open.
                if (choice == 1 || choice == 5)
                    query.showdown = choice == 1;
                // The only difference between the two calls is the last argument. Without a
                // conversion the answer may come from the summed tables, with one it comes from
                // the hands.
                auto summed = report_builder(connection, scope, query, clock, zone, std::nullopt);
                auto plain = report_builder(connection, scope, query, clock, zone, to_dollars);
                ASSERT_TRUE(summed) << summed.error().text();
                ASSERT_TRUE(plain) << plain.error().text();
                const std::string label = fmt::format("{} period {} choice {}", zone_name,
                                                      period.bounds(clock, zone).lower.value_or(0), each);
                EXPECT_EQ(summed->pending_all_ins, plain->pending_all_ins) << label;
                EXPECT_EQ(summed->commonest_seats, plain->commonest_seats) << label;
                ASSERT_EQ(summed->rows.size(), plain->rows.size()) << label;
                std::vector<BuilderGroup> got = summed->rows;
                std::vector<BuilderGroup> want = plain->rows;
                // The totals are appended as one more row, so they pass through the same checks as
                // the groups.
                got.push_back(summed->total);
                want.push_back(plain->total);
                // Rows are compared by place, not by key, so the order of parents and children has
                // to agree as well.
                for (std::size_t i = 0; i < got.size(); ++i) {
                    const BuilderGroup& a = got[i];
                    const BuilderGroup& b = want[i];
                    const std::string row = fmt::format("{} row {} {}", label, b.parent.value_or("-"), b.key);
                    EXPECT_EQ(a.key, b.key) << row;
                    EXPECT_EQ(a.parent, b.parent) << row;
                    EXPECT_EQ(a.hands, b.hands) << row;
                    EXPECT_EQ(a.net, b.net) << row;
                    EXPECT_NEAR(a.net_bb, b.net_bb, 1e-9) << row;
                    EXPECT_NEAR(a.ev_bb, b.ev_bb, 1e-9) << row;
                    // Squares grow much larger than the sums themselves, so their rounding errors
                    // do too, and the tolerance is wider.
                    EXPECT_NEAR(a.net_bb_squares, b.net_bb_squares, 1e-6) << row;
                    EXPECT_NEAR(a.ev_bb_squares, b.ev_bb_squares, 1e-6) << row;
                    EXPECT_EQ(a.saw_flop, b.saw_flop) << row;
                    EXPECT_EQ(a.showdowns, b.showdowns) << row;
                    EXPECT_EQ(a.won_at_showdown, b.won_at_showdown) << row;
                    EXPECT_EQ(a.won_without_showdown, b.won_without_showdown) << row;
                    EXPECT_NEAR(a.showdown_bb, b.showdown_bb, 1e-9) << row;
                    EXPECT_EQ(a.counts, b.counts) << row;
                }
                // Of 3 zones, 6 periods and 62 rounds, 1116 answers in all.
                compared += summed->total.hands > 0 ? 1 : 0;
            }
        }
    }
    // Most choices hold hands: the comparison is not of empty answers.
    EXPECT_GT(compared, 440);
}

// In Sao Paulo the clocks went from 23:59:59 on 3 November 2018 to 01:00
// on the 4th: that day had no midnight, so its start cannot bound a span
// of whole local days. Periods that begin, end or hold that day, and hours
// around the change, must still answer what the hands add up.
TEST_F(BuilderQueries, ByDayAndHourAroundADayWithoutAMidnightEqualTheHands) {
    const auto zone = db::time::Zone::named("America/Sao_Paulo");
    // Seven days before the clock is noon on 3 November: the day after has
    // no midnight to start whole days from.
    const Clock clock{1541862000000, "2018-11-10"};
    const std::vector<std::string> positions = {"btn", "bb", "co"};
    // Every 50 minutes from 2 to 7 November (UTC).
    std::int64_t id = 0;
    // 432,000,000 ms in steps of 3,000,000 give 144 hands. The step is shorter than an hour, so
    // each hour of these days is reached, including those on both sides of the change.
    for (std::int64_t ms = 1541116800000; ms < 1541548800000; ms += 3'000'000) {
        ++id;
        const db::time::LocalParts local = db::time::local_parts(ms, zone);
        // The local parts are stored with the hand, worked out in the same zone the reports are
        // asked in. The net rises by 7 from hand to hand, so no two hands are alike and exchanging
        // two of them between groups changes a sum.
        add_hand(HandSpec{.id = id,
                          .played_at_ms = ms,
                          .day = local.day,
                          .hour = local.hour,
                          .weekday = local.weekday,
                          .position = positions[static_cast<std::size_t>(id) % positions.size()],
                          .net = id * 7 - 300,
                          .net_bb = static_cast<double>(id * 7 - 300) / 2.0,
                          .showdown = static_cast<int>(id % 2)});
    }
    resum();
    const rates::Conversion to_dollars{std::make_shared<rates::Rates>(), zone, hands::Currency::usd};
    // The day without a midnight on its own, as the last, the first and an inner day, and then a
    // period that ends just before it. In UTC that day runs from 03:00 on the 4th to 02:00 on the
    // 5th, 23 hours.
    const std::vector<Period> periods = {Period(Period::Days{"2018-11-04", "2018-11-04"}),
                                         Period(Period::Days{"2018-11-03", "2018-11-04"}),
                                         Period(Period::Days{"2018-11-04", "2018-11-06"}),
                                         Period(Period::Days{"2018-11-02", "2018-11-03"}),
                                         Period(Period::Named::last_7_days), Period(Period::Named::all)};
    const std::vector<std::pair<ReportGrouping, std::optional<ReportGrouping>>> groupings = {
        {ReportGrouping::day, std::nullopt},
        {ReportGrouping::weekday, ReportGrouping::position},
        {ReportGrouping::hour, std::nullopt},
        {ReportGrouping::day, ReportGrouping::weekday},
    };
    std::uint64_t compared = 0;
    for (const Period& period : periods) {
        for (const auto& [first, then] : groupings) {
            ReportScope scope;
            scope.period = period;
            const BuilderQuery query{.grouping = first, .then = then};
            auto summed = report_builder(connection, scope, query, clock, zone, std::nullopt);
            auto plain = report_builder(connection, scope, query, clock, zone, to_dollars);
            ASSERT_TRUE(summed) << summed.error().text();
            ASSERT_TRUE(plain) << plain.error().text();
            const std::string label =
                fmt::format("period {} grouping {}", period.bounds(clock, zone).lower.value_or(0), static_cast<int>(first));
            // The sizes must match before the loop, which reads both lists at the same index.
            ASSERT_EQ(summed->rows.size(), plain->rows.size()) << label;
            for (std::size_t i = 0; i < plain->rows.size(); ++i) {
                EXPECT_EQ(summed->rows[i].key, plain->rows[i].key) << label;
                EXPECT_EQ(summed->rows[i].parent, plain->rows[i].parent) << label;
                EXPECT_EQ(summed->rows[i].hands, plain->rows[i].hands) << label << " " << plain->rows[i].key;
                EXPECT_EQ(summed->rows[i].net, plain->rows[i].net) << label << " " << plain->rows[i].key;
                EXPECT_EQ(summed->rows[i].counts, plain->rows[i].counts) << label << " " << plain->rows[i].key;
            }
            EXPECT_EQ(summed->total.hands, plain->total.hands) << label;
            // Adds up hands, not answers, so this count grows by 144 for each grouping over the
            // whole period.
            compared += plain->total.hands;
        }
    }
    EXPECT_GT(compared, 500u);
}

// An array gives the fields in the order grouping, then, positions, showdown, and null stands for
// a field left out. In an object the optional fields may be missing, but positions has to be there
// even if empty, and an unknown grouping is an error, not a default.
TEST(BuilderQueryReader, ReadsObjectsAndArrays) {
    auto query = app::Codec<BuilderQuery>::read(json::Value::parse(R"(["position", null, ["btn"], true])"));
    ASSERT_TRUE(query) << query.error().text();
    EXPECT_EQ(query->positions, std::vector<std::string>{"btn"});
    EXPECT_EQ(query->showdown, true);
    query = app::Codec<BuilderQuery>::read(json::Value::parse(R"({"grouping": "day", "positions": []})"));
    ASSERT_TRUE(query);
    EXPECT_FALSE(query->then);
    EXPECT_FALSE(app::Codec<BuilderQuery>::read(json::Value::parse(R"({"grouping": "day"})")));
    EXPECT_FALSE(app::Codec<BuilderQuery>::read(json::Value::parse(R"({"grouping": "colour", "positions": []})")));
}

}  // namespace

namespace {

class ResultsChartQuery : public ReportQueries {
protected:
    // Uses the cash scope over the whole period. A failed query gives an empty list, which differs
    // from the answer for no hands: that one has a single starting point.
    std::vector<ResultPoint> chart() {
        auto answer = results_chart(connection, cash_scope(), reports_clock, reports_zone, std::nullopt);
        EXPECT_TRUE(answer.has_value()) << answer.error().text();
        return answer ? *answer : std::vector<ResultPoint>{};
    }
};

// The chart starts from a point at zero before the first hand, and with no hands that point is all
// there is. It belongs to no hand, so its time and session are null.
TEST_F(ResultsChartQuery, NoHandsGiveTheStartingPoint) {
    json::Writer out;
    app::Codec<std::vector<ResultPoint>>::write(out, chart());
    EXPECT_EQ(out.take(), R"([{"hands":0,"net":0.0,"ev":0.0,"showdown":0.0,"nonShowdown":0.0,"at":null,)"
                          R"("session":null,"evByPosition":[0.0,0.0,0.0,0.0,0.0,0.0]}])");
}

TEST_F(ResultsChartQuery, AddsEachHandInBigBlinds) {
    // Three hands give a step of 1, so each gets its own point after the starting one. The points
    // hold running totals, not the result of a single hand.
    add({.id = 1, .net = 150, .session = 4});
    add({.id = 2, .position = "sb", .net = 200, .big_blind = 20, .showdown = 1, .all_in = 1, .ev = 80});
    add({.id = 3, .position = "straddle", .net = 7, .big_blind = 0});
    const std::vector<ResultPoint> points = chart();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[1].hands, 1u);
    EXPECT_DOUBLE_EQ(points[1].net, 1.5);
    EXPECT_DOUBLE_EQ(points[1].non_showdown, 1.5);
    // The places are utg to utg2, the middle positions, co, btn, sb and bb, counted from 0, so the
    // button is 3 and the small blind 4.
    EXPECT_DOUBLE_EQ(points[1].ev_by_position[3], 1.5);
    EXPECT_EQ(points[1].session, 4);
    // Hand 2 adds 200 / 20 = 10 to the net, giving 11.5, but its EV of 80 / 20 = 4 to the EV line,
    // giving 5.5. It was shown down, so the 10 goes to the showdown line and the other stays at
    // 1.5.
    EXPECT_DOUBLE_EQ(points[2].net, 11.5);
    EXPECT_DOUBLE_EQ(points[2].ev, 5.5);
    EXPECT_DOUBLE_EQ(points[2].showdown, 10.0);
    EXPECT_DOUBLE_EQ(points[2].ev_by_position[4], 4.0);
    EXPECT_FALSE(points[2].session);
    // With a big blind of 0 the chart divides by 1, so the 7 counts in full, unlike in the
    // reports, where such a hand adds 0 to the EV. A straddle is in none of the six position
    // groups, so their sum stays at 1.5 + 4 = 5.5.
    EXPECT_DOUBLE_EQ(points[3].net, 18.5);
    EXPECT_DOUBLE_EQ(points[3].ev_by_position[0] + points[3].ev_by_position[1] + points[3].ev_by_position[2] +
                         points[3].ev_by_position[3] + points[3].ev_by_position[4] + points[3].ev_by_position[5],
                     5.5);
    // Hand 1 was played one hour before the clock plus its id of 1 ms, which is the time looked
    // for here.
    json::Writer out;
    app::Codec<std::vector<ResultPoint>>::write(out, {points[1]});
    EXPECT_NE(out.take().find(R"("at":"2026-03-04T03:53:20.001Z")"), std::string::npos);
}

// The step is the number of hands divided by 2000 and rounded up, so 2,002 hands are the first
// even count that is thinned. A change of session adds a point just before it, unless the hand
// before already has one.
TEST_F(ResultsChartQuery, ThinsToTwoThousandPointsWithSessionBoundaries) {
    // 2,002 hands give a step of 2: hands 1 and 2 in session 7, 3 in 8, then 9.
    exec("CREATE TEMP TABLE n(i INTEGER)");
    exec("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 2002) INSERT INTO n SELECT i FROM c");
    // One statement instead of 2,002 calls of add_hand, so the hands are not summed as they are
    // stored and need the resum below. Each wins 2 at a big blind of 2, so the net after hand n is
    // n.
    exec("INSERT INTO hands (site, id, played_at, table_name, small_blind, big_blind, hero, raw_text, source, "
         "played_at_ms, day, format, currency, max_seats, players, hero_position, hero_net, hero_net_bb, session_id, "
         "summary) SELECT 'pokerstars', i, '', 'T', 1, 2, 'anna', '', 'folder', i, '1970-01-01', 'cash', 'usd', 6, 6, "
         "'btn', 2, 1, CASE WHEN i <= 2 THEN 7 WHEN i = 3 THEN 8 ELSE 9 END, '{}' FROM n");
    resum();
    const std::vector<ResultPoint> points = chart();
    // Start, 1,001 thinned points (2, 4, ..., 2002), one boundary before hand 4.
    ASSERT_EQ(points.size(), 1u + 1001u + 1u);
    // The session changes after hand 2 as well, but hand 2 is on the step and already has its
    // point, so no extra one appears. After hand 3 the session changes again off the step, which
    // gives the extra point at 3.
    EXPECT_EQ(points[1].hands, 2u);
    EXPECT_EQ(points[2].hands, 3u);
    EXPECT_EQ(points[2].session, 8);
    EXPECT_EQ(points[3].hands, 4u);
    EXPECT_EQ(points[3].session, 9);
    // The curve has to end on the last hand, with 2002 * 1 big blind won.
    EXPECT_EQ(points.back().hands, 2002u);
    EXPECT_DOUBLE_EQ(points.back().net, 2002.0);
}

// The chart hand by hand, as its definition reads: the reference for the
// one that adds whole quarter hours.
std::vector<ResultPoint> chart_hand_by_hand(db::sqlite::Connection& connection, std::string_view where) {
    // The condition must leave out hands without a position, because the position is read below as
    // a plain text.
    const auto total = db_test::value<std::int64_t>(connection, fmt::format("SELECT count(*) FROM hands WHERE {}", where));
    // The count divided by 2000, rounded up: 2,000 hands give 1, 2,001 give 2 and 40,000 give 20.
    // The lower limit of 1 matters when there are no hands, as the step is used as a divisor.
    const std::uint64_t step = std::max<std::uint64_t>(1, (static_cast<std::uint64_t>(total) + 1999) / 2000);
    auto rows = connection.prepare(fmt::format(
        "SELECT hero_net, hero_all_in_ev, big_blind, showdown, played_at_ms, session_id, hero_position FROM hands "
        "WHERE {} ORDER BY played_at_ms, id",
        where));
    EXPECT_TRUE(rows);
    std::vector<ResultPoint> points(1);
    ResultPoint running;
    // Begins true because the starting point is already in the list; otherwise a first hand in a
    // session would put a second empty point before itself.
    bool just_added = true;
    std::uint64_t number = 0;
    const std::vector<std::string> groups[] = {{"utg", "utg1", "utg2"}, {"mp", "lj", "hj"}, {"co"}, {"btn"}, {"sb"}, {"bb"}};
    while (rows->step().value_or(false)) {
        const auto net = *rows->get<std::int64_t>(0);
        const auto ev = *rows->get<std::optional<double>>(1);
        const auto big_blind = *rows->get<std::int64_t>(2);
        const bool showdown = *rows->get<std::int64_t>(3) != 0;
        const auto session = *rows->get<std::optional<std::int64_t>>(5);
        const auto position = *rows->get<std::string>(6);
        ++number;
        // Runs before the hand is added, so the extra point shows the totals and the session as
        // they were at the end of the old session. Two hands without a session compare equal and
        // cause no point.
        if (!just_added && session != running.session)
            points.push_back(running);
        // A hand without a big blind counts its net undivided, which also avoids dividing by zero.
        const double divisor = big_blind > 0 ? static_cast<double>(big_blind) : 1.0;
        running.net += static_cast<double>(net) / divisor;
        running.ev += (ev ? *ev : static_cast<double>(net)) / divisor;
        (showdown ? running.showdown : running.non_showdown) += static_cast<double>(net) / divisor;
        // A position found in none of the lists adds to no group, though the hand still counts in
        // the other lines.
        for (std::size_t g = 0; g < 6; ++g)
            if (std::ranges::find(groups[g], position) != groups[g].end())
                running.ev_by_position[g] += (ev ? *ev : static_cast<double>(net)) / divisor;
        running.hands = number;
        running.at_ms = *rows->get<std::int64_t>(4);
        running.session = session;
        // The last hand gets a point even off the step, so the curve ends at the full total.
        just_added = number % step == 0 || number == static_cast<std::uint64_t>(total);
        if (just_added)
            points.push_back(running);
    }
    return points;
}

// Sessions in runs, side by side and missing, hands at the same moment, a
// big blind of 0 and kept EVs, over periods that cut quarter hours: the
// chart that adds whole quarters equals the chart taken hand by hand.
TEST_F(ResultsChartQuery, AddingWholeQuartersEqualsWalkingEveryHand) {
    exec("CREATE TEMP TABLE n(i INTEGER)");
    exec("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 40000) INSERT INTO n SELECT i FROM c");
    // Two hands share a moment, every five minutes, so a quarter holds six and the id must settle
    // their order. Sessions are missing for the first hands of each 400, alternate between 1 and 2
    // from hand to hand in a stretch of each 1000, and else run for up to 250 hands. The net in
    // big blinds is stored as 0, since the chart is compared with the net divided by the big
    // blind.
    exec("INSERT INTO hands (site, id, played_at, table_name, small_blind, big_blind, hero, raw_text, source, "
         "played_at_ms, day, format, currency, max_seats, players, hero_position, hero_net, hero_net_bb, showdown, "
         "session_id, hero_all_in, hero_all_in_ev, summary) "
         "SELECT 'pokerstars', i, '', 'T', 1, CASE WHEN i % 97 = 0 THEN 0 ELSE 2 END, 'anna', '', 'folder', "
         "1772323200000 + (i / 2) * 300000, '2026-03-01', 'cash', 'usd', CASE WHEN i % 5 = 0 THEN 9 ELSE 6 END, 6, "
         "CASE i % 10 WHEN 0 THEN 'utg' WHEN 1 THEN 'utg1' WHEN 2 THEN 'mp' WHEN 3 THEN 'lj' WHEN 4 THEN 'hj' "
         "WHEN 5 THEN 'co' WHEN 6 THEN 'btn' WHEN 7 THEN 'sb' WHEN 8 THEN 'bb' ELSE 'utg2' END, "
         "(i * 37) % 23 - 11, 0, i % 4 = 0, "
         "CASE WHEN i % 400 < 20 THEN NULL WHEN i % 1000 BETWEEN 500 AND 560 THEN 1 + i % 2 ELSE 3 + i / 250 END, "
         "i % 50 = 0, CASE WHEN i % 100 = 0 THEN 3.25 END, '{}' FROM n");
    // The hands were inserted directly, so the quarter sums the chart adds up do not exist until
    // this runs.
    resum();
    const std::int64_t start = 1772323200000;
    // An empty condition means that it is worked out from the period's bounds and the seats. The
    // two cases over the whole period have no bounds to take, so they spell theirs out.
    struct Case {
        Period period;
        std::optional<std::uint8_t> seats;
        std::string where;
        Clock clock = reports_clock;
    };
    const auto between = [](std::int64_t from, std::int64_t to) {
        return fmt::format("hero_position IS NOT NULL AND format = 'cash' AND played_at_ms >= {} AND played_at_ms < {}",
                           from, to);
    };
    // The sizes give different steps: all 40,000 hands are thinned by 20 and the 32,000 at six
    // seats by 16, while the two days in March hold 1,013 and keep a point for each hand. The last
    // case has its own clock, as its seven days are counted back from there.
    const Case cases[] = {
        {Period(Period::Named::all), std::nullopt, "hero_position IS NOT NULL AND format = 'cash'"},
        {Period(Period::Named::all), 6, "hero_position IS NOT NULL AND format = 'cash' AND max_seats = 6"},
        {Period(Period::Days{"2026-03-01", "2026-03-02"}), std::nullopt, ""},
        {Period(Period::Named::last_7_days), 9, "", Clock{start + 8 * 86'400'000 + 1'234'567, "2026-03-09"}},
    };
    for (const Case& c : cases) {
        ReportScope scope;
        scope.period = c.period;
        scope.seats = c.seats;
        const auto zone = db::time::Zone::named("Asia/Kathmandu");
        auto answer = results_chart(connection, scope, c.clock, zone, std::nullopt);
        ASSERT_TRUE(answer) << answer.error().text();
        std::string where = c.where;
        if (where.empty()) {
            // Taken in the zone the chart is asked in, where midnight is 18:15 UTC. The lower
            // bound is read without a check, since both periods that get here have one.
            const Bounds bounds = c.period.bounds(c.clock, zone);
            where = between(*bounds.lower, bounds.upper.value_or(INT64_MAX));
            if (c.seats)
                where += fmt::format(" AND max_seats = {}", *c.seats);
        }
        const std::vector<ResultPoint> expected = chart_hand_by_hand(connection, where);
        ASSERT_GT(expected.size(), 100u) << where;
        // A point too many or too few would shift all later ones, so sizes that differ end the
        // test before the points are compared.
        ASSERT_EQ(answer->size(), expected.size()) << where;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const ResultPoint& got = (*answer)[i];
            const ResultPoint& want = expected[i];
            // Fatal for the same reason: once the hand numbers part, the lines of the two points
            // no longer describe the same moment.
            ASSERT_EQ(got.hands, want.hands) << where << " point " << i;
            EXPECT_EQ(got.session, want.session) << where << " point " << i;
            EXPECT_EQ(got.at_ms, want.at_ms) << where << " point " << i;
            // Adding whole quarters rounds differently from adding thousands of hands one by one,
            // and the error grows along the curve, hence a tolerance instead of equality.
            EXPECT_NEAR(got.net, want.net, 1e-6) << where << " point " << i;
            EXPECT_NEAR(got.ev, want.ev, 1e-6) << where << " point " << i;
            EXPECT_NEAR(got.showdown, want.showdown, 1e-6) << where << " point " << i;
            EXPECT_NEAR(got.non_showdown, want.non_showdown, 1e-6) << where << " point " << i;
            for (std::size_t g = 0; g < 6; ++g)
                EXPECT_NEAR(got.ev_by_position[g], want.ev_by_position[g], 1e-6) << where << " point " << i;
        }
    }
}

}  // namespace
