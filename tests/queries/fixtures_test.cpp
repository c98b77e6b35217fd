// The page queries over the real hand histories in ../shared/fixtures: the
// hands list and the dashboard add up to the same result.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "db/hands/store.hpp"
#include "db/queries/dashboard.hpp"
#include "db/queries/hands_page.hpp"
#include "db/queries/hero_statistics.hpp"
#include "db/queries/report.hpp"
#include "db/queries/report_builder.hpp"
#include "db/queries/results_chart.hpp"
#include "hands/dispatch.hpp"
#include "queries/query_fixture.hpp"
#include "support/files.hpp"

namespace {

using namespace db::queries;

const std::filesystem::path fixtures = std::filesystem::path(TARSK_FIXTURES_DIR) / "pokerstars-nl2-cash";

// Loads every .txt history of the folder before each test, in two passes. The first collects the
// hero names from all files; the second stores the hands, because each store call takes the
// complete list of names.
class RealHands : public query_test::QueryDatabase {
protected:
    void SetUp() override {
        // Without the histories the tests are skipped, not failed. The macro returns from SetUp,
        // and the test body does not run.
        if (!std::filesystem::is_directory(fixtures))
            GTEST_SKIP() << "no real hand histories at " << fixtures;
        std::vector<std::string> texts;
        std::set<std::string> heroes;
        for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
            if (entry.path().extension() != ".txt")
                continue;
            auto text = support::files::read_file(entry.path());
            ASSERT_TRUE(text);
            // Entries that failed to parse and hands without a hero add no name.
            for (const auto& hand : hands::parse_file(hands::site_of_text(*text), *text))
                if (hand && hand->hero)
                    heroes.insert(hand->hero->player);
            // The text is moved only after the loop above has finished reading it.
            texts.push_back(std::move(*text));
        }
        const std::vector<std::string> names(heroes.begin(), heroes.end());
        const auto zone = db::time::Zone::named("Europe/Paris");
        for (const std::string& text : texts) {
            // Each file gets its own transaction. A failed ASSERT returns from SetUp, so a file
            // whose store failed does not reach the commit.
            auto transaction = db::sqlite::Transaction::begin(connection);
            ASSERT_TRUE(transaction);
            auto stored = db::hands::store_hands(connection, text, hands::site_of_text(text), names, zone, std::nullopt);
            ASSERT_TRUE(stored) << stored.error().text();
            ASSERT_TRUE(transaction->commit());
        }
    }
};

TEST_F(RealHands, TheHandsListAddsUpToTheDashboard) {
    const Clock clock{1772600000000, "2026-03-04"};
    const auto zone = db::time::Zone::named("Europe/Paris");
    HandFilter cash;
    cash.game = GameFilter::cash;
    std::int64_t listed_net = 0;
    std::uint64_t listed = 0;
    std::uint64_t total = 0;
    // Pages count from 0 and the loop ends at the first empty one, so a page past the end must
    // answer with no hands and not with an error. With 1001 hands, pages 0 to 4 hold hands and
    // page 5 ends the loop.
    for (std::uint32_t page = 0;; ++page) {
        auto answer = hands_page(connection, cash, HandOrder::oldest, page, 250, std::nullopt, clock, zone, std::nullopt);
        ASSERT_TRUE(answer) << answer.error().text();
        total = answer->total;
        for (const auto& hand : answer->hands) {
            ++listed;
            // A hand without a hero still counts as listed, but has no result to add.
            if (hand.hero)
                listed_net += hand.hero->net;
        }
        if (answer->hands.empty())
            break;
    }
    EXPECT_EQ(listed, total);
    // Guards the comparisons: with nothing stored, every sum would be zero and agree.
    EXPECT_GT(total, 1000u);

    auto board = dashboard(connection, Period(Period::Named::all), clock, zone, std::nullopt);
    ASSERT_TRUE(board) << board.error().text();
    std::int64_t session_net = 0;
    std::uint64_t session_hands = 0;
    for (const SessionRow& row : board->cash) {
        session_net += row.net;
        session_hands += row.hands;
    }
    // The results are summed as integers, so they must match exactly and need no tolerance.
    EXPECT_EQ(session_net, listed_net);
    EXPECT_EQ(session_hands, total);
    EXPECT_TRUE(board->any_cash);
    EXPECT_FALSE(board->any_tournaments);
}

TEST_F(RealHands, ReportsAddUpToTheDashboard) {
    const Clock clock{1772600000000, "2026-03-04"};
    const auto zone = db::time::Zone::named("Europe/Paris");
    auto board = dashboard(connection, Period(Period::Named::all), clock, zone, std::nullopt);
    ASSERT_TRUE(board) << board.error().text();
    std::int64_t session_net = 0;
    std::uint64_t session_hands = 0;
    // The sums over the cash sessions are the reference that each query below has to reproduce.
    for (const SessionRow& row : board->cash) {
        session_net += row.net;
        session_hands += row.hands;
    }

    // A default scope has to cover the same hands as the dashboard over all time, or the totals
    // could not agree.
    const ReportScope scope;
    for (ReportGrouping grouping : {ReportGrouping::position, ReportGrouping::stakes, ReportGrouping::month}) {
        auto answer = report(connection, scope, grouping, clock, zone, std::nullopt);
        ASSERT_TRUE(answer) << answer.error().text();
        EXPECT_EQ(answer->total.hands, session_hands);
        EXPECT_EQ(answer->total.net, session_net);
        std::uint64_t row_hands = 0;
        for (const ReportGroup& row : answer->rows)
            row_hands += row.hands;
        // The groups must split the hands without overlap. A hand left out or counted in two
        // groups shows up here even when the total is right.
        EXPECT_EQ(row_hands, session_hands);
    }
    auto built = report_builder(connection, scope, BuilderQuery{.grouping = ReportGrouping::position}, clock, zone,
                                std::nullopt);
    ASSERT_TRUE(built) << built.error().text();
    EXPECT_EQ(built->total.hands, session_hands);
    EXPECT_EQ(built->total.net, session_net);

    auto chart = results_chart(connection, scope, clock, zone, std::nullopt);
    ASSERT_TRUE(chart) << chart.error().text();
    // The points carry a running count, so the last one stands for all hands. Calling back()
    // requires a chart with at least one point.
    EXPECT_EQ(chart->back().hands, session_hands);

    HeroScope hero;
    // Narrowed to cash because the reference sums come from the cash sessions only.
    hero.game = GameFilter::cash;
    auto statistics = hero_statistics(connection, hero, zone, clock, std::nullopt);
    ASSERT_TRUE(statistics) << statistics.error().text();
    EXPECT_EQ(statistics->summary.hands, session_hands);
    EXPECT_EQ(statistics->overall.hands, session_hands);
    EXPECT_EQ(statistics->summary.chips_won, session_net);
}

}  // namespace
