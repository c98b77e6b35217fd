#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "db/queries/habits.hpp"
#include "app/commands/query_codecs.hpp"
#include "queries/query_fixture.hpp"

namespace {

using namespace db::queries;
using query_test::HandSpec;

const Clock habits_clock{1772600000000, "2026-03-04"};
constexpr std::int64_t habits_day_ms = 86'400'000;

class HabitsQuery : public query_test::QueryDatabase {
protected:
    void add(std::int64_t id, std::string position, std::int64_t utc_day, std::string day, std::int64_t could,
             std::int64_t did, std::int64_t net, int seats = 6, int all_in = 0, std::string site = "pokerstars") {
        HandSpec hand;
        hand.id = id;
        hand.site = site;
        hand.position = position;
        hand.played_at_ms = utc_day * habits_day_ms + 3'600'000;
        hand.day = day;
        hand.net = net;
        hand.net_bb = static_cast<double>(net) / 100.0;
        hand.big_blind = 100;
        hand.max_seats = seats;
        hand.habit_did = did;
        add_hand(hand);
        auto done = connection.execute(
            "UPDATE hands SET hero_habit_could = ?1, hero_all_in = ?2 WHERE id = ?3 AND site = ?4", could, all_in, id,
            site);
        ASSERT_TRUE(done.has_value()) << done.error().text();
        resum();
    }

    void add_habit_hands() {
        add(1, "btn", 20516, "2026-03-04", 1 | 1 << 10, 1, 300);        // opened, did not c-bet
        add(2, "btn", 20513, "2026-03-01", 1, 1, -100);                 // before the period
        add(3, "bb", 20515, "2026-03-03", 1 << 8, 1 << 8, 200, 9, 1);   // defended, all-in awaiting EV
        add(4, "bb", 20515, "2026-03-03", 1 << 8, 0, 0, 9, 1, "winamax");  // folded; never gets an EV
        add(5, "straddle", 20516, "2026-03-04", 1, 1, 0);               // no position of the ten
    }

    Habits run(const HabitsScope& scope, const std::optional<HabitStretches>& stretches) {
        auto answer = habits(connection, scope, stretches, habits_clock, db::time::Zone::named("UTC"), std::nullopt);
        EXPECT_TRUE(answer.has_value()) << answer.error().text();
        return answer ? *answer : Habits{};
    }

    static HabitsScope period_scope() {
        HabitsScope scope;
        scope.period = Period(Period::Days{"2026-03-03", "2026-03-04"});
        return scope;
    }
};

TEST_F(HabitsQuery, EmptyScopeGivesNineteenZeroSpots) {
    const Habits answer = run(period_scope(), std::nullopt);
    EXPECT_EQ(answer.hands, 0u);
    EXPECT_EQ(answer.spots[0].spot, "open");
    EXPECT_EQ(answer.spots[18].spot, "allIn");
    EXPECT_TRUE(answer.seats.empty());
    EXPECT_FALSE(answer.commonest_seats);
    json::Writer out;
    app::Codec<Habits>::write(out, answer);
    const auto parsed = json::Value::parse(out.take());
    EXPECT_EQ(parsed["spots"].size(), 19u);
    EXPECT_EQ(parsed["moneyKinds"], json::Value::array());
}

TEST_F(HabitsQuery, CountsThePeriodAndTheStretches) {
    add_habit_hands();
    Habits answer = run(period_scope(), std::nullopt);
    EXPECT_EQ(answer.hands, 3u);
    EXPECT_EQ(answer.spots[0].could, 1u);
    EXPECT_EQ(answer.spots[0].did, 1u);
    EXPECT_DOUBLE_EQ(answer.spots[0].net_bb, 3.0);
    EXPECT_DOUBLE_EQ(answer.spots[0].net_bb_squares, 9.0);
    EXPECT_EQ(answer.spots[10].could, 1u);
    EXPECT_EQ(answer.spots[10].did, 0u);
    EXPECT_DOUBLE_EQ(answer.spots[10].net_bb, 0.0);
    EXPECT_EQ(answer.spots[8].could, 2u);
    EXPECT_EQ(answer.spots[8].did, 1u);
    EXPECT_DOUBLE_EQ(answer.spots[8].ev_bb, 2.0);
    EXPECT_EQ(answer.spots[0].earlier_could, 0u);
    EXPECT_EQ(answer.pending_all_ins, 1u);
    EXPECT_EQ(answer.commonest_seats, 9);
    ASSERT_EQ(answer.seats.size(), 2u);
    EXPECT_EQ(answer.seats[0].position, "btn");
    EXPECT_EQ(answer.seats[1].position, "bb");

    // The earlier stretch reaches before the period: its hands count there only.
    const HabitStretches stretches{{"2026-03-03", "2026-03-04"}, {std::nullopt, "2026-03-01"}};
    answer = run(period_scope(), stretches);
    EXPECT_EQ(answer.hands, 3u);
    EXPECT_EQ(answer.spots[0].could, 1u);
    EXPECT_EQ(answer.spots[0].earlier_could, 1u);
    EXPECT_EQ(answer.spots[0].earlier_did, 1u);
    EXPECT_EQ(answer.spots[0].recent_could, 1u);
    EXPECT_EQ(answer.spots[8].recent_could, 2u);
    EXPECT_EQ(answer.spots[8].recent_did, 1u);

    // One position: its hands and spots, while every position stays listed.
    HabitsScope button = period_scope();
    button.position = "btn";
    answer = run(button, std::nullopt);
    EXPECT_EQ(answer.hands, 1u);
    EXPECT_EQ(answer.spots[8].could, 0u);
    EXPECT_EQ(answer.seats.size(), 2u);
    EXPECT_EQ(answer.commonest_seats, 6);
    EXPECT_EQ(answer.pending_all_ins, 0u);
}

TEST_F(HabitsQuery, TournamentScopeIgnoresMoney) {
    add_habit_hands();
    HabitsScope scope = period_scope();
    scope.game = ReportGame::tournament;
    scope.money = "usd";
    const Habits answer = run(scope, std::nullopt);
    EXPECT_EQ(answer.hands, 0u);
    EXPECT_TRUE(answer.money_kinds.empty());
}

TEST(HabitsArguments, ReadArraysAndRefuseMissingDays) {
    auto scope = app::Codec<HabitsScope>::read(json::Value::parse(R"(["cash", "7d", null, "btn", 6, "winamax"])"));
    ASSERT_TRUE(scope) << scope.error().text();
    EXPECT_EQ(scope->position, "btn");
    EXPECT_EQ(scope->seats, 6);
    auto stretches = app::Codec<HabitStretches>::read(json::Value::parse(R"([[null, "2026-03-04"], {"to": "2026-02-01"}])"));
    ASSERT_TRUE(stretches) << stretches.error().text();
    EXPECT_FALSE(stretches->recent.from);
    EXPECT_EQ(stretches->earlier.to, "2026-02-01");
    EXPECT_FALSE(app::Codec<HabitStretches>::read(json::Value::parse(R"({"recent": {"from": "2026-03-01"}, "earlier": ["", ""]})")));
}

}  // namespace
