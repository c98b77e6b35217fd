// Derived rows of real PokerStars cash hands, read in place: every row has
// its 35 values, the hero's lines agree with his summary, no habit is taken
// without arising, and the positions the store works out once give the
// same row and counts as each part working them out alone.
#include <filesystem>

#include <gtest/gtest.h>

#include "db/columns/column_values.hpp"
#include "db/habits/habit_bits.hpp"
#include "hands/fixture_text.hpp"
#include "hands/library/positions.hpp"
#include "hands/pokerstars/hand_text.hpp"
#include "stats/counting.hpp"

namespace {

namespace fs = std::filesystem;

// Both tests walk the same fixture folder, parse every file in it, pass over hands that did not
// parse and build a row for each of the rest in one New York zone. The first holds each row
// against the hero's own summary; the second works each hand out twice, with and without positions
// handed in, and expects equal results. They skip when the folder is absent, and end with a
// minimum number of hands, since loops that met no hand would otherwise pass.
TEST(RealHandRows, AgreeWithTheirSummaries) {
    const fs::path folder = fs::path(TARSK_FIXTURES_DIR) / "pokerstars-nl2-cash";
    if (!fs::is_directory(folder))
        GTEST_SKIP() << "no real PokerStars cash files at " << folder;
    const auto zone = db::time::Zone::named("America/New_York");
    std::size_t rows = 0;
    std::size_t cbets = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        for (const auto& hand : hands::pokerstars::parse_file(hands_test::read_text(entry.path()))) {
            if (!hand)
                continue;
            const auto row = db::columns::HandRow::of(*hand, zone);
            const auto values = db::columns::derived_values(row);
            ASSERT_TRUE(values) << hand->id << ": " << values.error();
            EXPECT_EQ(values->size(), db::columns::derived_columns.size());
            ++rows;
            if (!row.summary.hero)
                continue;
            const auto& hero = *row.summary.hero;
            const auto habits = db::habits::habit_bits(hero);
            // This leaves the bits set in did but not in could: did 110 with could 010 leaves 100,
            // which fails.
            EXPECT_EQ(habits.did & ~habits.could, 0u) << hand->id;
            EXPECT_EQ(row.lines.spot.has_value(), hero.preflop.has_value()) << hand->id;
            // Two questions in one optional: whether it holds a value, and whether that value is
            // true. A held false means the hero's first flop move was no bet, or that he made
            // none.
            if (row.lines.cbet) {
                ++cbets;
                EXPECT_EQ(hero.pfr, true) << hand->id;
                EXPECT_EQ(*row.lines.cbet, !hero.postflop.flop.empty() &&
                                               hero.postflop.flop.front().kind == hands::library::StreetMove::Kind::bet)
                    << hand->id;
            }
        }
    }
    EXPECT_GT(rows, 1000u);
    // Without this floor the continuation bet checks above could pass by never running.
    EXPECT_GT(cbets, 10u);
}

TEST(RealHandRows, AreTheSameWithThePositionsWorkedOutOnce) {
    const fs::path folder = fs::path(TARSK_FIXTURES_DIR) / "pokerstars-nl2-cash";
    if (!fs::is_directory(folder))
        GTEST_SKIP() << "no real PokerStars cash files at " << folder;
    const auto zone = db::time::Zone::named("America/New_York");
    std::size_t hands_read = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        for (const auto& hand : hands::pokerstars::parse_file(hands_test::read_text(entry.path()))) {
            if (!hand)
                continue;
            const auto positions = hands::library::positions(*hand);
            EXPECT_EQ(db::columns::HandRow::of(*hand, zone, positions), db::columns::HandRow::of(*hand, zone))
                << hand->id;
            // Both counts start empty for each hand, so a difference names the hand that caused
            // it.
            stats::CountsByPlayer alone;
            stats::count_hand(alone, *hand);
            stats::CountsByPlayer shared;
            stats::count_hand(shared, *hand, positions);
            EXPECT_EQ(shared, alone) << hand->id;
            ++hands_read;
        }
    }
    EXPECT_GT(hands_read, 1000u);
}

}  // namespace
