/*
 * Checks that per-player counters add up field by field, keep their names and order in the JSON
 * text, and can be reached by name through counter_index and counter_at. Each test builds its own
 * PlayerCounters, so no order between tests matters.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "stats/player_counters.hpp"

namespace {

TEST(PlayerCounters, AddsFieldByField) {
    stats::PlayerCounters a;
    a.hands = 3;
    a.vpip = {1, 3};
    a.foldToCbetOop = {2, 2};
    stats::PlayerCounters sum;
    sum.add(a);
    EXPECT_EQ(sum, a);
    sum.add(stats::PlayerCounters{});
    EXPECT_EQ(sum, a);
    // A second add tells summing from copying: vpip goes from {1, 3} to {2, 6}, while pfr, which
    // was not set, stays zero.
    sum.add(a);
    EXPECT_EQ(sum.hands, 6u);
    EXPECT_EQ(sum.vpip, (stats::Counter{2, 6}));
    EXPECT_EQ(sum.foldToCbetOop, (stats::Counter{4, 4}));
    EXPECT_EQ(sum.pfr, stats::Counter{});
}

TEST(PlayerCounters, JsonHasHandsFirstAndEveryCounter) {
    EXPECT_TRUE(stats::counters_json({}).starts_with(R"({"hands":0,"vpip":{"count":0,"total":0},"pfr":{"count":0,)"));
    EXPECT_TRUE(stats::counters_json({}).ends_with(R"("foldToCbetOop":{"count":0,"total":0}})"));

    stats::PlayerCounters counters;
    counters.hands = 7;
    counters.af = {5, 0};  // aggression may exceed its total
    auto parsed = nlohmann::json::parse(stats::counters_json(counters));
    // The keys are hands plus the counters, so adding or removing a counter changes this number.
    EXPECT_EQ(parsed.size(), 44u);
    EXPECT_EQ(parsed["hands"], 7);
    EXPECT_EQ(parsed["af"], (nlohmann::json{{"count", 5}, {"total", 0}}));
    for (std::string_view name : stats::counter_names)
        EXPECT_TRUE(parsed.contains(std::string(name))) << name;
}

TEST(PlayerCounters, CounterByName) {
    stats::PlayerCounters counters;
    stats::counter_at(counters, stats::counter_index("stealSb").value()).count = 4;
    EXPECT_EQ(counters.stealSb.count, 4u);
    EXPECT_EQ(stats::counter_index("steal_sb"), std::nullopt);
    // hands is a plain number and not a count/total pair, so the lookup gives nothing for it.
    EXPECT_EQ(stats::counter_index("hands"), std::nullopt);
}

TEST(GameFormat, KeyTexts) {
    EXPECT_EQ(stats::format_key(stats::GameFormat::cash), "cash");
    EXPECT_EQ(stats::format_key(stats::GameFormat::tournament), "tournament");
}

}  // namespace
