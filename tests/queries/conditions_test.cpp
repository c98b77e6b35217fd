/*
 * Checks the pieces from which page queries build their SQL: conditions with numbered
 * placeholders, period bounds, sort orders, and the JSON readers for periods, clocks and orders. A
 * Conditions object grows its clauses and its bound values together, so the tests compare the SQL
 * text with the values in binding order. A period becomes a range of milliseconds with the help of
 * a clock and a time zone, and that range is then written as conditions on one or two columns.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/commands/query_codecs.hpp"
#include "db/queries/conditions.hpp"
#include "db/queries/hand_order.hpp"

namespace {

using db::queries::Clock;
using db::queries::Conditions;
using db::queries::Period;
namespace time = db::time;

// Text that is not JSON fails the test but does not stop it: the caller goes on with a default
// value.
json::Value conditions_json(std::string_view text) {
    auto value = json::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value ? *value : json::Value();
}

// The prefix keeps the type visible, so the integer 1 ("i:1") cannot pass for the text 1 ("t:1").
// A value of another type shows as a question mark.
std::vector<std::string> texts(const Conditions& conditions) {
    std::vector<std::string> out;
    for (const auto& value : conditions.params()) {
        if (auto* text = std::get_if<std::string>(&value))
            out.push_back("t:" + *text);
        else if (auto* number = std::get_if<std::int64_t>(&value))
            out.push_back("i:" + std::to_string(*number));
        else
            out.push_back("?");
    }
    return out;
}

TEST(Conditions, NumbersEachValueByItsPlaceAndNeverRenumbers) {
    Conditions conditions;
    // With no conditions the clause is still valid SQL and matches every row, so a query can put
    // it after WHERE without a special case.
    EXPECT_EQ(conditions.clause(), "1 = 1");
    conditions.add("a = {}", std::int64_t{1});
    conditions.add("b IN ({}, {})", std::string("x"), std::string("y"));
    conditions.add("c IS NOT NULL");
    EXPECT_EQ(conditions.clause(), "a = ?1 AND b IN (?2, ?3) AND c IS NOT NULL");
    // push binds a value without adding a clause, for use elsewhere in the statement. Three values
    // are bound by now, so this one becomes ?4.
    EXPECT_EQ(conditions.push(std::int64_t{50}), "?4");
    EXPECT_EQ(texts(conditions), (std::vector<std::string>{"i:1", "t:x", "t:y", "i:50"}));
}

TEST(Conditions, SiteConditionBindsEachSiteInOrder) {
    Conditions conditions;
    // No sites means no restriction. An empty IN list would instead match no row at all.
    db::queries::site_condition(conditions, "site", {});
    EXPECT_TRUE(conditions.clauses().empty());
    conditions.add("x = {}", std::int64_t{0});
    const sites::SiteId chosen[] = {sites::SiteId::winamax, sites::SiteId::pokerstars};
    db::queries::site_condition(conditions, "site", chosen);
    // The 0 already holds ?1, so the sites take ?2 and ?3, in the order given and not sorted.
    EXPECT_EQ(conditions.clauses().back(), "site IN (?2, ?3)");
    EXPECT_EQ(texts(conditions), (std::vector<std::string>{"i:0", "t:winamax", "t:pokerstars"}));

    // A list of sites wins over one site; an empty list does not.
    EXPECT_EQ(db::queries::site_list(sites::SiteId::winamax, std::vector<sites::SiteId>{}),
              std::vector<sites::SiteId>{sites::SiteId::winamax});
    EXPECT_EQ(db::queries::site_list(sites::SiteId::winamax,
                                     std::vector<sites::SiteId>{sites::SiteId::ggpoker, sites::SiteId::partypoker}),
              (std::vector<sites::SiteId>{sites::SiteId::ggpoker, sites::SiteId::partypoker}));
}

TEST(Conditions, CashMoneyKeepsTournamentsIn) {
    Conditions conditions;
    conditions.cash_money("coalesce(shown_money(currency), 'play')", std::string("usd"));
    EXPECT_EQ(conditions.clause(), "(format <> 'cash' OR coalesce(shown_money(currency), 'play') = ?1)");
    // Without a money kind nothing is added, so the one clause from above remains alone.
    conditions.cash_money("x", std::nullopt);
    EXPECT_EQ(conditions.clauses().size(), 1u);
}

// One row of the table below. An absent bound leaves that side open; the upper bound is the first
// millisecond after the range, so that "today" in UTC spans exactly 86400000 ms.
struct PeriodCase {
    std::string zone;
    std::string period;  // JSON
    std::string today;
    std::int64_t now_ms;
    std::optional<std::int64_t> lower;
    std::optional<std::int64_t> upper;
};

class PeriodBounds : public testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodBounds, AreTheUsersDays) {
    const PeriodCase& c = GetParam();
    auto period = app::Codec<db::queries::Period>::read(conditions_json(c.period));
    ASSERT_TRUE(period.has_value()) << period.error().text();
    // Rolling periods count back from now_ms: "7d" starts 7 x 86400000 = 604800000 ms earlier, at
    // whatever time of day that is, and has no upper bound. Calendar periods start at a local
    // midnight, which is why the zone is needed.
    const auto bounds = period->bounds(Clock{c.now_ms, c.today}, time::Zone::named(c.zone));
    EXPECT_EQ(bounds.lower, c.lower) << c.period;
    EXPECT_EQ(bounds.upper, c.upper) << c.period;
}

// 2026-03-04 00:00 in Paris is 2026-03-03 23:00 UTC = 1772578800000 ms.
INSTANTIATE_TEST_SUITE_P(
    Table, PeriodBounds,
    testing::Values(
        PeriodCase{"Europe/Paris", R"("all")", "2026-03-04", 1772600000000, std::nullopt, std::nullopt},
        PeriodCase{"Europe/Paris", R"("today")", "2026-03-04", 1772600000000, 1772578800000, 1772665200000},
        PeriodCase{"UTC", R"("today")", "2026-03-04", 1772600000000, 1772582400000, 1772668800000},
        PeriodCase{"Europe/Paris", R"("7d")", "2026-03-04", 1772600000000, 1772600000000 - 604800000, std::nullopt},
        PeriodCase{"Europe/Paris", R"("30d")", "2026-03-04", 1772600000000, 1772600000000 - 2592000000,
                   std::nullopt},
        // 2026-01-01 00:00 in Paris is 2025-12-31 23:00 UTC.
        PeriodCase{"Europe/Paris", R"("year")", "2026-03-04", 1772600000000, 1767222000000, std::nullopt},
        // An empty today starts the year at the local midnight of 1970-01-01.
        PeriodCase{"Europe/Paris", R"("year")", "", 0, -3600000, std::nullopt},
        // The day that changes to summer time has 23 hours in Paris: from
        // 2026-03-29 00:00 (UTC+1) to 2026-03-30 00:00 (UTC+2).
        PeriodCase{"Europe/Paris", R"({"from": "2026-03-29", "to": "2026-03-29"})", "", 0, 1774738800000,
                   1774821600000},
        // And the day back to winter time has 25 in New York.
        PeriodCase{"America/New_York", R"({"from": "2026-11-01", "to": "2026-11-01"})", "", 0, 1793505600000,
                   1793595600000},
        // No such day: the lower bound is 0; a malformed end empties the range.
        PeriodCase{"Europe/Paris", R"({"from": "2026-02-30", "to": "2026-03-01", "extra": 1})", "", 0, 0,
                   1772406000000},
        PeriodCase{"Europe/Paris", R"({"from": "2026-03-01", "to": "soon"})", "", 0, 1772319600000, 0}));

TEST(PeriodReading, RefusesWhatIsNoPeriod) {
    // An unknown name, a range without its end, a pair in place of an object and a bare number.
    // None fits a variant, so all of them give the same message.
    for (std::string_view text : {R"("week")", R"({"from": "2026-01-01"})", R"(["2026-01-01", "2026-01-02"])", "5"}) {
        auto period = app::Codec<db::queries::Period>::read(conditions_json(text));
        ASSERT_FALSE(period.has_value()) << text;
        EXPECT_EQ(period.error().text(), "data did not match any variant of untagged enum Period");
    }
}

TEST(ClockReading, TakesAnObjectOrAPair) {
    // The object is matched by field name and its unknown x is ignored. The pair is matched by
    // place: first the time, then the day.
    auto object = app::Codec<db::queries::Clock>::read(conditions_json(R"({"today": "2026-03-04", "nowMs": 1772600000000, "x": 1})"));
    auto pair = app::Codec<db::queries::Clock>::read(conditions_json(R"([1772600000000, "2026-03-04"])"));
    ASSERT_TRUE(object && pair);
    EXPECT_EQ(*object, *pair);
    auto one = app::Codec<db::queries::Clock>::read(conditions_json(R"([1772600000000])"));
    ASSERT_FALSE(one);
    EXPECT_EQ(one.error().text(), "invalid length 1, expected struct Clock with 2 elements");
    // The time must be a whole number of milliseconds, so 1.5 is refused.
    EXPECT_FALSE(app::Codec<db::queries::Clock>::read(conditions_json(R"({"nowMs": 1.5, "today": "x"})")));
    auto missing = app::Codec<db::queries::Clock>::read(conditions_json(R"({"nowMs": 1})"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().text(), "missing field `today`");
}

TEST(ConditionsPeriod, WritesTheColumnsAndBindsTheBounds) {
    const Clock clock{1772600000000, "2026-03-04"};
    const auto zone = time::Zone::named("UTC");
    Conditions all;
    // Both bounds are absent for this period, so no clause is written and no value is bound.
    all.period("played_at_ms", "played_at_ms", Period(Period::Named::all), clock, zone);
    EXPECT_TRUE(all.clauses().empty());
    Conditions week;
    // Only a lower bound exists here, so a single placeholder is used.
    week.period("played_at_ms", "played_at_ms", Period(Period::Named::last_7_days), clock, zone);
    EXPECT_EQ(week.clause(), "played_at_ms >= ?1");
    Conditions sessions;
    // A session lasts a while, so overlap is tested: it must end at or after the lower bound and
    // start before the upper one. One played from 23:30 to 00:30 therefore belongs to both days.
    // The first column is compared with the upper bound and the second with the lower, so swapping
    // them would keep only sessions lying wholly inside.
    sessions.period("started_ms", "ended_ms", Period(Period::Named::today), clock, zone);
    EXPECT_EQ(sessions.clause(), "ended_ms >= ?1 AND started_ms < ?2");
}

TEST(ParseInteger, ReadsSignedDecimalOnly) {
    EXPECT_EQ(db::queries::parse_integer("10"), 10);
    EXPECT_EQ(db::queries::parse_integer("+9"), 9);
    EXPECT_EQ(db::queries::parse_integer("-3"), -3);
    // The smallest 64-bit value must be readable although its digits without the sign are one too
    // large. Those same digits unsigned are refused below.
    EXPECT_EQ(db::queries::parse_integer("-9223372036854775808"), INT64_MIN);
    // The whole text has to be a number: a trailing space or a hex prefix is enough to refuse it.
    for (std::string_view bad : {"", "+", "any", "1 ", "9223372036854775808", "six", "0x1"})
        EXPECT_FALSE(db::queries::parse_integer(bad)) << bad;
}

TEST(HandOrder, RankOrderOfTwoCharacters) {
    // The higher rank comes first, and an x goes before even an ace. The result does not depend on
    // the order of the arguments, so two characters have a single written form.
    EXPECT_EQ(db::queries::ordered('T', '9'), std::pair('T', '9'));
    EXPECT_EQ(db::queries::ordered('2', 'A'), std::pair('A', '2'));
    EXPECT_EQ(db::queries::ordered('x', 'A'), std::pair('x', 'A'));
    EXPECT_EQ(db::queries::ordered('A', 'x'), std::pair('x', 'A'));
}

TEST(HandOrder, TimeOrdersFollowThePlayerJoin) {
    using db::queries::HandOrder;
    EXPECT_EQ(db::queries::order_sql(HandOrder::newest, false), "played_at_ms DESC, id DESC");
    // With the player join, the time orders switch to the dealt_at_ms and hand_id columns. The id
    // settles the order of hands from the same millisecond.
    EXPECT_EQ(db::queries::order_sql(HandOrder::newest, true), "dealt_at_ms DESC, hand_id DESC");
    EXPECT_EQ(db::queries::order_sql(HandOrder::oldest, true), "dealt_at_ms ASC, hand_id ASC");
    // IS NULL gives 0 or 1 and sorts ascending, so hands without a hero position come last
    // whatever their result. This order keeps the played_at_ms and id columns even with the join.
    EXPECT_EQ(db::queries::order_sql(HandOrder::biggest_wins, true),
              "hero_position IS NULL, hero_net_bb DESC, played_at_ms DESC, id DESC");
    auto unknown = app::Codec<db::queries::HandOrder>::read(conditions_json(R"("random")"));
    ASSERT_FALSE(unknown);
    EXPECT_TRUE(unknown.error().text().starts_with("unknown variant `random`")) << unknown.error().text();
}

}  // namespace
