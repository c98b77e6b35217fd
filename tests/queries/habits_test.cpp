/*
 * Checks the habit counts: how often the hero could and did act in each spot, what that won, and
 * how a recent stretch of days compares with an earlier one. A hand stores two bit sets, could and
 * did, in which bits 0 to 10 stand for the spots at the same index. Small tests use five hands
 * whose results can be followed by eye, while a long one stores 400 random hands and compares the
 * query with a plain count over them. Hands are written first and resum runs after them, before
 * the query.
 */
#include <gtest/gtest.h>

#include <random>

#include <nlohmann/json.hpp>

#include "db/queries/habits.hpp"
#include "app/commands/query_codecs.hpp"
#include "queries/query_fixture.hpp"

namespace {

using namespace db::queries;
using query_test::HandSpec;

// The time is 04:53:20 UTC on the day named beside it, so both halves of the clock agree.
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
        // Days are counted from 1970-01-01 and the hand is played at 01:00 UTC. Day 20516 gives
        // 1772582400000 + 3600000, which is on 2026-03-04, so utc_day and day must be passed as
        // the same date.
        hand.played_at_ms = utc_day * habits_day_ms + 3'600'000;
        hand.day = day;
        hand.net = net;
        // The big blind is 100, so a net of 300 is 3 big blinds.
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

    // The shift binds tighter than the bar, so 1 | 1 << 10 sets bits 0 and 10. With the period
    // used below, hands 1, 3 and 4 count: hand 2 is too early and hand 5 has a position that is
    // not listed.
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
        // Both days are included, so hands of 3 March and of 4 March are in the period.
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
    // The answer is written and read back to check its JSON form: an empty list must appear as []
    // and not as null or a missing field.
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
    // Hand 1 opened and won 3 big blinds, so the sum is 3 and the sum of squares 9.
    EXPECT_DOUBLE_EQ(answer.spots[0].net_bb, 3.0);
    EXPECT_DOUBLE_EQ(answer.spots[0].net_bb_squares, 9.0);
    EXPECT_EQ(answer.spots[10].could, 1u);
    EXPECT_EQ(answer.spots[10].did, 0u);
    // Hand 1 won money but did not take this action. Only hands in which the habit was done add
    // their result to the spot.
    EXPECT_DOUBLE_EQ(answer.spots[10].net_bb, 0.0);
    EXPECT_EQ(answer.spots[8].could, 2u);
    EXPECT_EQ(answer.spots[8].did, 1u);
    // Hand 3 still awaits its EV, so its net of 2 big blinds stands in for it.
    EXPECT_DOUBLE_EQ(answer.spots[8].ev_bb, 2.0);
    EXPECT_EQ(answer.spots[0].earlier_could, 0u);
    // Only hand 3 is waiting. Hand 4 is all-in as well, but at Winamax.
    EXPECT_EQ(answer.pending_all_ins, 1u);
    // Two of the three counted hands were played at 9 seats and one at 6.
    EXPECT_EQ(answer.commonest_seats, 9);
    ASSERT_EQ(answer.seats.size(), 2u);
    EXPECT_EQ(answer.seats[0].position, "btn");
    EXPECT_EQ(answer.seats[1].position, "bb");

    // The earlier stretch reaches before the period: its hands count there only.
    const HabitStretches stretches{{"2026-03-03", "2026-03-04"}, {std::nullopt, "2026-03-01"}};
    answer = run(period_scope(), stretches);
    EXPECT_EQ(answer.hands, 3u);
    EXPECT_EQ(answer.spots[0].could, 1u);
    // This is hand 2 of 1 March, which the period itself leaves out of could and of the hand
    // count.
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
    // The table size follows the chosen position: only hand 1 is left, at 6 seats. The waiting
    // all-in was played from the big blind, so it drops out too.
    EXPECT_EQ(answer.commonest_seats, 6);
    EXPECT_EQ(answer.pending_all_ins, 0u);
}

// A year of hands: the habits before the stretches come from the four-week
// rows, those from the stretches on from the day rows and the hands; every
// count and sum must be what the hands add up to, in zones whose days start
// off the UTC midnight, and with a stretch open at its start (which needs
// every row's day).
TEST_F(HabitsQuery, FourWeekRowsBeforeTheStretchesCountAsTheHands) {
    // The expected numbers for one bit, counted straight from the hands without any SQL.
    struct Tally {
        std::uint64_t could = 0, did = 0, recent_could = 0, earlier_could = 0;
        double net_bb = 0;
    };
    // The fixed seed repeats the same sequence of draws on every run, so a failure can be
    // reproduced.
    std::mt19937 random(3328);
    const std::vector<std::string> positions = {"btn", "bb", "co", "utg"};
    struct Added {
        std::int64_t played_at_ms;
        std::int64_t could, did, net;
        std::string position;
    };
    std::vector<Added> hands;
    for (std::int64_t id = 1; id <= 400; ++id) {
        // Draws a day from 20152 to 20516, that is from 2025-03-05 to 2026-03-04.
        const std::int64_t utc_day = 20516 - static_cast<std::int64_t>(random() % 365);
        // Only bits 0 to 2 and 10 can be set here, while did below may have any of bits 0 to 10.
        // Some hands therefore did what they could not, and such a bit must not be counted.
        const std::int64_t could = static_cast<std::int64_t>(random() % 8) | (random() % 2) << 10;
        const std::int64_t did = static_cast<std::int64_t>(random() % 2048);
        const std::int64_t net = static_cast<std::int64_t>(random() % 601) - 300;
        const std::string position = positions[random() % positions.size()];
        HandSpec hand;
        hand.id = id;
        hand.position = position;
        hand.played_at_ms = utc_day * habits_day_ms + static_cast<std::int64_t>(random() % habits_day_ms);
        // Kathmandu is 5 h 45 min ahead of UTC, so a hand played from 18:15 UTC on belongs to the
        // next local date. The stored day can thus differ from utc_day.
        hand.day = db::time::local_parts(hand.played_at_ms, db::time::Zone::named("Asia/Kathmandu")).day;
        hand.net = net;
        hand.net_bb = static_cast<double>(net) / 100.0;
        hand.big_blind = 100;
        hand.habit_did = did;
        add_hand(hand);
        // The row is found as the last one inserted, so this must come right after add_hand.
        ASSERT_TRUE(connection.execute("UPDATE hands SET hero_habit_could = ?1 WHERE rowid = ?2", could,
                                       connection.last_insert_rowid()));
        hands.push_back({hand.played_at_ms, could, did, net, position});
    }
    resum();
    const auto zone = db::time::Zone::named("Asia/Kathmandu");
    for (const bool open_stretch : {false, true}) {
        // The zone's days: the stored days were written in it.
        const HabitStretches stretches{{"2026-02-03", "2026-03-04"},
                                       {open_stretch ? std::nullopt : std::optional<std::string>("2026-01-04"),
                                        "2026-02-02"}};
        HabitsScope scope;
        // The hands reach back to March 2025, so some lie before this period. With the open
        // stretch they count as earlier without being in the period.
        scope.period = Period(Period::Days{"2025-06-10", "2026-03-04"});
        auto answer = habits(connection, scope, stretches, habits_clock, zone, std::nullopt);
        ASSERT_TRUE(answer) << answer.error().text();
        std::array<Tally, 11> want{};
        const Bounds period = scope.period.bounds(habits_clock, zone);
        std::uint64_t in_period = 0;
        for (const Added& hand : hands) {
            // The day is worked out again from the time, in the zone of the query. Dates written
            // as year, month and day sort as text in calendar order, so plain string comparison is
            // enough for the stretches.
            const std::string day = db::time::local_parts(hand.played_at_ms, zone).day;
            // The upper bound is the first millisecond after the last day, hence the strict
            // comparison. A period of two real days has both bounds, so they can be dereferenced.
            const bool counted = hand.played_at_ms >= *period.lower && hand.played_at_ms < *period.upper;
            in_period += counted ? 1 : 0;
            for (int bit = 0; bit <= 10; ++bit) {
                // Without the chance a did bit means nothing, so the hand is passed over for this
                // spot.
                if (((hand.could >> bit) & 1) == 0)
                    continue;
                const bool did = ((hand.did >> bit) & 1) != 0;
                Tally& tally = want[static_cast<std::size_t>(bit)];
                if (counted) {
                    ++tally.could;
                    tally.did += did ? 1 : 0;
                    tally.net_bb += did ? static_cast<double>(hand.net) / 100.0 : 0.0;
                }
                if (day >= "2026-02-03" && day <= "2026-03-04")
                    ++tally.recent_could;
                if ((open_stretch || day >= "2026-01-04") && day <= "2026-02-02")
                    ++tally.earlier_could;
            }
        }
        EXPECT_EQ(answer->hands, in_period) << open_stretch;
        // Bits 3 to 9 are not set in any could, so those spots must come back as zero.
        for (std::size_t bit = 0; bit <= 10; ++bit) {
            const HabitCount& got = answer->spots[bit];
            EXPECT_EQ(got.could, want[bit].could) << bit << " " << open_stretch;
            EXPECT_EQ(got.did, want[bit].did) << bit << " " << open_stretch;
            // Sums of fractions depend on the order of adding, and the query may add in another
            // order, so a small tolerance is needed.
            EXPECT_NEAR(got.net_bb, want[bit].net_bb, 1e-9) << bit << " " << open_stretch;
            EXPECT_EQ(got.recent_could, want[bit].recent_could) << bit << " " << open_stretch;
            EXPECT_EQ(got.earlier_could, want[bit].earlier_could) << bit << " " << open_stretch;
        }
        // Without any earlier hands the comparison above would hold as zero against zero.
        EXPECT_GT(want[0].earlier_could, 0u);
    }
}

TEST_F(HabitsQuery, TournamentScopeIgnoresMoney) {
    add_habit_hands();
    HabitsScope scope = period_scope();
    scope.game = ReportGame::tournament;
    // A money kind is set on purpose: in a tournament scope it must not make the query fail, and
    // the list of money kinds has to stay empty.
    scope.money = "usd";
    const Habits answer = run(scope, std::nullopt);
    EXPECT_EQ(answer.hands, 0u);
    EXPECT_TRUE(answer.money_kinds.empty());
}

TEST(HabitsArguments, ReadArraysAndRefuseMissingDays) {
    // The array form goes by place, so null has to hold the place of a field that is left out.
    auto scope = app::Codec<HabitsScope>::read(json::Value::parse(R"(["cash", "7d", null, "btn", 6, "winamax"])"));
    ASSERT_TRUE(scope) << scope.error().text();
    EXPECT_EQ(scope->position, "btn");
    EXPECT_EQ(scope->seats, 6);
    // The pair and the object form can be mixed. A start that is null or missing leaves the
    // stretch open, but the end is required, which is why the last input below is refused.
    auto stretches = app::Codec<HabitStretches>::read(json::Value::parse(R"([[null, "2026-03-04"], {"to": "2026-02-01"}])"));
    ASSERT_TRUE(stretches) << stretches.error().text();
    EXPECT_FALSE(stretches->recent.from);
    EXPECT_EQ(stretches->earlier.to, "2026-02-01");
    EXPECT_FALSE(app::Codec<HabitStretches>::read(json::Value::parse(R"({"recent": {"from": "2026-03-01"}, "earlier": ["", ""]})")));
}

}  // namespace
