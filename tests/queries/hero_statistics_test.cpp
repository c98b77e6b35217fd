/*
 * Checks the hero's statistics at two levels. hero_summary is called directly with hand-made sums
 * and tournament results, so its percentages and its choice of currency need no database. The
 * fixture then writes rows straight into the counter and totals tables, and hero_statistics reads
 * them back for a scope of period, table size and money. Rows that a period must skip carry large
 * counts of their own, so a wrong total tells which row slipped in. A fixed clock makes today
 * 2026-03-04 in UTC.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "db/hero/counter_columns.hpp"
#include "db/queries/hero_statistics.hpp"
#include "db/queries/hero_summary.hpp"
#include "app/commands/query_codecs.hpp"
#include "queries/query_fixture.hpp"

namespace {

using namespace db::queries;
using query_test::HandSpec;

const std::int64_t hero_now_ms = 1772600000000;  // 2026-03-04 04:53:20 UTC
const std::int64_t hero_day_ms = 86'400'000;
const std::int64_t hero_day_20516_ms = 20516 * hero_day_ms;  // 2026-03-04 00:00 UTC
const Clock hero_clock{hero_now_ms, "2026-03-04"};

std::vector<std::pair<std::string, std::uint64_t>> kinds(std::initializer_list<std::pair<std::string, std::uint64_t>> list) {
    return list;
}

TEST(ShownMoney, PrefersThePreferredCurrencyElseTheMostPlayedKind) {
    struct Case {
        std::vector<std::pair<std::string, std::uint64_t>> counts;
        std::optional<hands::Currency> preferred;
        std::optional<std::string> chosen;
    };
    // A preferred currency wins whenever it was played at all, as usd does with 900 against 1200.
    // When it is missing from the counts, as gbp is, the largest count decides. The tie at 500
    // goes to eur, which is first both in the list and by text. Play money can be chosen, and no
    // counts give no choice.
    const std::vector<Case> cases = {
        {kinds({{"eur", 1200}, {"usd", 900}}), std::nullopt, "eur"},
        {kinds({{"eur", 1200}, {"usd", 900}}), hands::Currency::usd, "usd"},
        {kinds({{"eur", 500}, {"usd", 500}}), std::nullopt, "eur"},
        {kinds({{"eur", 10}, {"usd", 500}}), hands::Currency::gbp, "usd"},
        {kinds({{"play", 7}}), hands::Currency::eur, "play"},
        {kinds({}), hands::Currency::eur, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown_money(c.counts, c.preferred), c.chosen) << (c.chosen ? *c.chosen : "none");
}

// The optional amounts keep unknown apart from zero: hero_summary treats a missing cost and a cost
// of 0 differently.
TournamentResult tournament(std::optional<hands::Currency> currency, bool finished, std::optional<std::uint32_t> place,
                            std::optional<std::uint64_t> prize, std::optional<std::uint64_t> cost,
                            std::uint64_t bounties = 0) {
    TournamentResult result;
    result.currency = currency;
    result.finished = finished;
    result.place = place;
    result.prize_cents = prize;
    result.cost_cents = cost;
    result.bounties_cents = bounties;
    return result;
}

std::string summary_json(const HeroSummary& summary) {
    json::Writer out;
    app::Codec<HeroSummary>::write(out, summary);
    return out.take();
}

// A rate with nothing to divide by is null and not 0, while counts and sums stay 0. Without
// tournaments the currency falls back to eur. Comparing the whole text also fixes the field names
// and their order.
TEST(HeroSummaryOf, EmptySumsGiveNullRates) {
    EXPECT_EQ(summary_json(hero_summary({}, {}, {}, std::nullopt)),
              R"({"hands":0,"bbPer100":null,"chipsWon":0,"cashKind":null,"flopsSeen":null,"wonWithoutShowdown":null,)"
              R"("tournaments":0,"tournamentNetCents":0,"tournamentCurrency":"eur","roi":null,"roiLeftOut":0,)"
              R"("inTheMoney":null})");
}

TEST(HeroSummaryOf, CountsTournamentsOfOneCurrencyOnly) {
    using hands::Currency;
    const std::vector<TournamentResult> list = {
        tournament(Currency::usd, true, 1, std::nullopt, 1000),  // won, no prize recorded: in the money
        tournament(Currency::usd, true, 3, 0, 1000),             // not in the money
        tournament(Currency::usd, false, std::nullopt, std::nullopt, 1000, 200),  // unfinished, one bounty
        tournament(Currency::eur, true, 1, 90000, 1000),          // another currency: counts nowhere
        tournament(Currency::eur, true, 1, 90000, 1000),
        tournament(std::nullopt, true, 2, 5000, std::nullopt),   // no cost known: out of the return
    };
    const HeroSummary summary = hero_summary({}, {}, list, std::nullopt);
    // Dollars lead with three results against two in euros, so the euro ones are left out. The
    // result without a currency is still counted, which makes four.
    EXPECT_EQ(summary.tournament_currency, Currency::usd);
    EXPECT_EQ(summary.tournaments, 4u);
    // Net is the prize of 5000 and the bounties of 200 less three known costs of 1000, which is
    // 2200. An unknown cost takes nothing off.
    EXPECT_EQ(summary.tournament_net_cents, 5000 + 200 - 3000);
    ASSERT_TRUE(summary.roi);
    // The return uses only results whose cost is known, so the 5000 prize is out of it: 200 back
    // on 3000 paid is about -93.3 %. roi_left_out counts the one result dropped.
    EXPECT_DOUBLE_EQ(*summary.roi, (200.0 - 3000.0) / 3000.0 * 100.0);
    EXPECT_EQ(summary.roi_left_out, 1u);
    ASSERT_TRUE(summary.in_the_money);
    // Three of the four are finished. First place without a recorded prize and the paid second
    // place count, third place with a prize of 0 does not, which gives 2 of 3.
    EXPECT_DOUBLE_EQ(*summary.in_the_money, 2.0 / 3.0 * 100.0);

    // A cost of 0 is known but cannot be divided by, so the return is empty while the net is 700 +
    // 50.
    const HeroSummary freerolls =
        hero_summary({}, {}, std::vector{tournament(Currency::eur, true, 1, 700, 0, 50)}, std::nullopt);
    EXPECT_FALSE(freerolls.roi);
    EXPECT_EQ(freerolls.tournament_net_cents, 750);
}

TEST(HeroSummaryOf, RatesOverCashAndTournamentHands) {
    MoneyTotals cash;
    // Each kind holds its hands and then its net. eur is chosen for its 1200 hands, so chips_won
    // shows its -500 even though usd has the better result.
    cash.by_kind["eur"] = {1200, -500};
    cash.by_kind["usd"] = {900, 4000};
    cash.hands = 2100;
    cash.net_bb = 42;
    MoneyTotals tournament;
    tournament.hands = 40;
    tournament.flops = 10;
    tournament.won_without_showdown = 4;
    HeroSummary summary = hero_summary(cash, tournament, {}, std::nullopt);
    EXPECT_EQ(summary.cash_kind, "eur");
    EXPECT_EQ(summary.chips_won, -500);
    EXPECT_EQ(summary.hands, 2140u);
    // Big blinds can be added across currencies, so this rate covers all cash hands: 42 / 2100 *
    // 100 = 2. The 40 tournament hands are not in it.
    EXPECT_DOUBLE_EQ(*summary.bb_per_100, 2.0);
    // With no cash hands, a preferred currency does not create a kind. 10 flops in 40 hands are 25
    // %, and the 4 wins are measured against the 10 flops, which gives 40 %.
    summary = hero_summary({}, tournament, {}, hands::Currency::usd);
    EXPECT_FALSE(summary.bb_per_100);
    EXPECT_FALSE(summary.cash_kind);
    EXPECT_DOUBLE_EQ(*summary.flops_seen, 25.0);
    EXPECT_DOUBLE_EQ(*summary.won_without_showdown, 40.0);
}

class HeroStatisticsQuery : public query_test::QueryDatabase {
protected:
    // One counter row: `hands` hands and `vpip` voluntary pots out of as many chances.
    void add_counters(std::string_view table, std::optional<std::int64_t> time, std::string_view position,
                      std::uint32_t hands, std::uint32_t vpip = 0, int seats = 6, std::string_view money = "usd",
                      std::string_view format = "cash", std::string_view site = "pokerstars") {
        stats::PlayerCounters counters;
        counters.hands = hands;
        counters.vpip = {vpip, hands};
        // The time column differs by table, and the all-time table has none. `time` must be given
        // exactly when the column exists, or the INSERT has one value too many or too few.
        const std::string time_column = table == "hero_counters_by_day" ? "utc_day, " : table == "hero_counters" ? "" : "quarter, ";
        std::string values;
        // counters_values has to give its values in the order of stat_columns. Each gets a leading
        // comma so that the run can follow the position directly.
        for (std::int64_t value : db::hero::counters_values(counters, 1))
            values += fmt::format(", {}", value);
        exec(fmt::format("INSERT INTO {} ({}site, format, max_seats, money, position, {}) VALUES ({}'{}', '{}', {}, '{}', "
                         "'{}'{})",
                         table, time_column, db::hero::stat_columns(), time ? fmt::format("{}, ", *time) : "", site,
                         format, seats, money, position, values));
    }

    // Writes one row of the pre-summed totals. The position is fixed at btn, and showdowns and
    // won_at_showdown at 0, so tests cannot tell positions apart or check showdown results with
    // it.
    void add_totals(std::string_view format, int seats, std::string_view money, std::int64_t hands, std::int64_t net,
                    double net_bb, std::int64_t flops = 0, std::int64_t won_without_showdown = 0,
                    std::string_view site = "pokerstars") {
        exec(fmt::format("INSERT INTO hero_totals (site, format, max_seats, money, position, hands, net, net_bb, flops, "
                         "showdowns, won_without_showdown, won_at_showdown) VALUES ('{}', '{}', {}, '{}', 'btn', {}, {}, "
                         "{}, {}, 0, {}, 0)",
                         site, format, seats, money, hands, net, net_bb, flops, won_without_showdown));
    }

    HeroStatistics run(const HeroScope& scope, const db::time::Zone& zone = db::time::Zone::named("UTC")) {
        auto answer = hero_statistics(connection, scope, zone, hero_clock, std::nullopt);
        EXPECT_TRUE(answer.has_value()) << answer.error().text();
        return answer ? *answer : HeroStatistics{};
    }
};

TEST_F(HeroStatisticsQuery, EmptyDatabaseAnswersZerosAndNulls) {
    // Asking for the most played size cannot pick one when nothing was played, so `seats` comes
    // back empty even though 6 is set as well.
    HeroScope scope;
    scope.most = true;
    scope.seats = 6;
    const HeroStatistics answer = run(scope);
    EXPECT_EQ(answer.overall.hands, 0u);
    EXPECT_FALSE(answer.seats);
    EXPECT_FALSE(answer.first_day);
    EXPECT_FALSE(answer.commonest_seats);
    EXPECT_TRUE(answer.hands_by_seats.empty());
    EXPECT_TRUE(answer.money_kinds.empty());
    EXPECT_EQ(answer.summary.hands, 0u);
    json::Writer out;
    app::Codec<HeroStatistics>::write(out, answer);
    const auto parsed = json::Value::parse(out.take());
    EXPECT_TRUE(parsed["firstDay"].is_null());
    EXPECT_EQ(parsed["inPeriod"]["tournamentCurrency"], "eur");
    EXPECT_EQ(parsed["moneyKinds"], json::Value::array());
}

TEST_F(HeroStatisticsQuery, CountersOfAPeriodReadWholeDaysAndQuarterEdges) {
    // Today in a zone five hours ahead: 19:00 UTC the day before to 19:00 UTC,
    // no whole UTC day, so only quarters count.
    const std::int64_t first_quarter = (hero_day_20516_ms - 5 * 3'600'000) / 900'000;
    // A quarter is 900000 ms counted from the epoch, 96 to a day. Local midnight is 20 quarters
    // before UTC day 20516 begins, so the range runs from 1969516 up to but not including 1969612.
    const std::int64_t end_quarter = first_quarter + 96;
    // The rows just outside the range carry 100 and 1000 and the UTC day carries 10000, so reading
    // one of them shows in the expected total of 1 + 2. utg1 is counted under ep.
    add_counters("hero_counters_by_quarter", first_quarter - 1, "btn", 100);
    add_counters("hero_counters_by_quarter", first_quarter, "btn", 1, 1);
    add_counters("hero_counters_by_quarter", end_quarter - 1, "utg1", 2);
    add_counters("hero_counters_by_quarter", end_quarter, "bb", 1000);
    add_counters("hero_counters_by_day", 20516, "bb", 10000);
    add_counters("hero_counters", std::nullopt, "co", 7);
    add_counters("hero_counters", std::nullopt, "straddle", 5);
    HeroScope scope;
    scope.period = Period(Period::Named::today);
    const auto karachi = db::time::Zone::named("Asia/Karachi");
    HeroStatistics answer = run(scope, karachi);
    EXPECT_EQ(answer.overall.hands, 3u);
    EXPECT_EQ(answer.btn.hands, 1u);
    EXPECT_EQ(answer.btn.vpip.count, 1u);
    EXPECT_EQ(answer.ep.hands, 2u);
    EXPECT_EQ(answer.bb.hands, 0u);

    // Three whole local days: the day table for the inner UTC day, quarters at both edges.
    scope.period = Period(Period::Days{"2026-03-02", "2026-03-03"});
    // The range starts at local midnight of 2026-03-02 and stops before quarter 20516 * 96 - 20.
    // UTC day 20514 lies wholly inside and comes from the day table. UTC day 20515 is cut off at
    // 19:00, so its day row of 40000 must be ignored and its quarters read instead, here the 4000
    // and the 50000. The 30000 and 60000 sit one quarter outside at either end.
    const std::int64_t lower_quarter = 20514 * 96 - 20;
    add_counters("hero_counters_by_quarter", lower_quarter, "sb", 20);
    add_counters("hero_counters_by_quarter", lower_quarter - 1, "sb", 30000);
    add_counters("hero_counters_by_day", 20514, "sb", 300);
    add_counters("hero_counters_by_day", 20515, "sb", 40000);
    add_counters("hero_counters_by_quarter", 20515 * 96, "sb", 4000);
    add_counters("hero_counters_by_quarter", 20516 * 96 - 21, "sb", 50000);
    add_counters("hero_counters_by_quarter", 20516 * 96 - 20, "sb", 60000);
    answer = run(scope, karachi);
    EXPECT_EQ(answer.sb.hands, 20u + 300u + 4000u + 50000u);

    // All time reads the all-time table only; a position of no group counts overall.
    scope.period = std::nullopt;
    answer = run(scope);
    EXPECT_EQ(answer.overall.hands, 12u);
    EXPECT_EQ(answer.co.hands, 7u);
}

TEST_F(HeroStatisticsQuery, TableSizeTiesGoBothWays) {
    add_totals("cash", 6, "usd", 10, 500, 5, 4, 2);
    add_totals("cash", 9, "eur", 10, -300, -3);
    add_totals("tournament", 9, "eur", 0, 0, 0);
    HeroScope scope;
    scope.most = true;
    scope.seats = 9;
    // Both sizes have 10 hands. The summary is taken for the smaller, 6, while commonest_seats
    // reports the larger, 9. With `most` set, the 9 in scope.seats does not decide.
    HeroStatistics answer = run(scope);
    EXPECT_EQ(answer.seats, 6);
    EXPECT_EQ(answer.commonest_seats, 9);
    ASSERT_EQ(answer.hands_by_seats.size(), 2u);
    EXPECT_EQ(answer.summary.hands, 10u);
    EXPECT_EQ(answer.summary.cash_kind, "usd");
    EXPECT_EQ(answer.summary.chips_won, 500);

    scope.most = false;
    scope.seats = std::nullopt;
    scope.preferred = hands::Currency::eur;
    answer = run(scope);
    EXPECT_EQ(answer.summary.hands, 20u);
    EXPECT_EQ(answer.summary.cash_kind, "eur");
    EXPECT_EQ(answer.summary.chips_won, -300);
    // Without a size or money filter both cash rows count: (5 - 3) / 20 * 100 = 10. The preferred
    // currency changes whose chips are shown, not which hands are counted.
    EXPECT_DOUBLE_EQ(*answer.summary.bb_per_100, 10.0);
    ASSERT_EQ(answer.money_kinds.size(), 2u);
    EXPECT_EQ(answer.money_kinds[0].money, "eur");  // equal counts: text order

    // Unlike the preference, a money filter restricts the hands, so only the usd row is left
    // although eur is still preferred.
    scope.money = "usd";
    answer = run(scope);
    EXPECT_EQ(answer.summary.hands, 10u);
    EXPECT_EQ(answer.money, "usd");
}

TEST_F(HeroStatisticsQuery, TodayAndPeriodSummariesReadTheHands) {
    // One HandSpec is changed and stored three times, so each hand keeps what was not set again:
    // hand 3 is hand 2 without a position.
    HandSpec hand;
    hand.id = 1;
    hand.played_at_ms = hero_day_20516_ms + 3'600'000;
    hand.day = "2026-03-04";
    hand.net = 250;
    hand.net_bb = 12.5;
    add_hand(hand);
    hand.id = 2;
    // The time and the day text describe the same date and have to be changed together. Three days
    // back is inside the last seven days but not today.
    hand.played_at_ms = hero_day_20516_ms - 3 * hero_day_ms;
    hand.day = "2026-03-01";
    hand.net = -100;
    hand.net_bb = -5;
    add_hand(hand);
    hand.id = 3;
    hand.position = std::nullopt;  // not dealt in: never counts
    add_hand(hand);
    HeroScope scope;
    scope.period = Period(Period::Named::last_7_days);
    const HeroStatistics answer = run(scope);
    EXPECT_EQ(answer.today.hands, 1u);
    EXPECT_EQ(answer.today.chips_won, 250);
    EXPECT_EQ(answer.in_period.hands, 2u);
    // 250 - 100 = 150; counting hand 3 as well would give 50.
    EXPECT_EQ(answer.in_period.chips_won, 150);
    // 12.5 - 5 = 7.5 big blinds over two hands, which is 375 per 100.
    EXPECT_DOUBLE_EQ(*answer.in_period.bb_per_100, 7.5 / 2 * 100);
    EXPECT_EQ(answer.first_day, "2026-03-01");
    EXPECT_EQ(answer.last_day, "2026-03-04");
    // Nothing in the pre-summed totals: the all-time summary reads those.
    EXPECT_EQ(answer.summary.hands, 0u);
}

}  // namespace
