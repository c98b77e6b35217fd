// The table tracker over made-up window lists: which table window gets an
// overlay, and what each overlay is told as windows open, move, are covered,
// are minimised, change their titles and go away.
#include <gtest/gtest.h>

#include "overlay/tracker/tracker.hpp"

namespace overlay::tracker {
namespace {

using geometry::Rect;
using source::WindowInfo;
using sites::SiteId;
using namespace std::chrono_literals;
using Kind = Command::Kind;

WindowInfo table_window(std::uint64_t number, std::string title, Rect bounds, bool on_screen = true,
                        SiteId site = SiteId::pokerstars) {
    return WindowInfo{number, std::move(title), bounds, on_screen, site};
}

// Neither a title nor a site: such a window can cover a table but can't be matched to one.
WindowInfo other_window(std::uint64_t number, Rect bounds) {
    return WindowInfo{number, std::nullopt, bounds, true, std::nullopt};
}

tables::LiveTable cash_table(std::string name, std::uint64_t hand = 1) {
    tables::LiveTable table;
    // The key is built before the name is moved from on the next line; the other way round it
    // would be made from a moved-from string.
    table.key = "PokerStars/" + name + "/5-10";
    table.table = std::move(name);
    table.small_blind = 5;
    table.big_blind = 10;
    table.currency = hands::Currency::usd;
    table.hand_id = hand;
    table.max_seats = 6;
    table.hero_seat = 1;
    table.seats = {{"anna", 1}, {"bob", 2}};
    return table;
}

tables::LiveTable tournament_table(std::uint64_t tournament, int number, std::uint64_t hand = 1) {
    tables::LiveTable table;
    // Tournament number, space, table number: the form that is compared with the two numbers in a
    // tournament title.
    table.table = fmt::format("{} {}", tournament, number);
    table.key = "PokerStars/" + table.table;
    table.tournament = tournament;
    table.in_tournament = true;
    table.small_blind = 50;
    table.big_blind = 100;
    table.hand_id = hand;
    table.max_seats = 9;
    return table;
}

// Prints the blinds of cash_table, 5 and 10 cents, so name and amounts both agree in the tests
// that use the two together.
std::string cash_title(std::string_view name) {
    return fmt::format("{} - $0.05/$0.10 USD - No Limit Hold'em - Logged In as anna", name);
}

std::string tournament_title(std::uint64_t tournament, int number) {
    return fmt::format("Tournament {} Table {} - 50/100 - Logged In as anna", tournament, number);
}

// Keeps only the kind of each command, in order, for checks where the sequence matters more than
// the contents.
std::vector<Kind> kinds(const Step& step) {
    std::vector<Kind> out;
    for (const auto& command : step.commands)
        out.push_back(command.kind);
    return out;
}

// Spans x from 100 to 900 and y from 50 to 602; the overlap cases below are worked out from these
// edges.
const Rect frame{100, 50, 800, 552};

class TrackerTest : public ::testing::Test {
protected:
    Step step(const std::vector<WindowInfo>& windows, const std::vector<tables::LiveTable>& tables) {
        return tracker.step(windows, tables);
    }

    // A new tracker for each test, so the first overlay opened is number 1. Calls to step within
    // one test build on each other, because commands are given for what changed since the step
    // before.
    Tracker tracker;
};

TEST_F(TrackerTest, AMatchedWindowOpensThenShowsAndANewHandRetargets) {
    std::vector<WindowInfo> windows = {table_window(7, cash_title("Kepler II"), frame)};
    auto first = step(windows, {cash_table("Kepler II")});
    ASSERT_EQ(kinds(first), (std::vector{Kind::open, Kind::show}));
    // The overlay's number comes before the window's here, while show takes the window first:
    // overlay 1 belongs to window 7 in both.
    EXPECT_EQ(first.commands[0], Command::open(cash_table("Kepler II"), frame, 1, 7));
    EXPECT_EQ(first.commands[1], Command::show(7, 1));

    // The same windows and tables again give no commands. A new hand at the same table keeps the
    // overlay and only hands it the new table data.
    EXPECT_TRUE(step(windows, {cash_table("Kepler II")}).commands.empty());
    auto next_hand = step(windows, {cash_table("Kepler II", 2)});
    EXPECT_EQ(next_hand.commands, (std::vector{Command::retarget(1, cash_table("Kepler II", 2))}));

    auto gone = step({}, {cash_table("Kepler II", 2)});
    EXPECT_EQ(gone.commands, (std::vector{Command::close(1)}));
    EXPECT_EQ(tracker.following(), 0u);
}

TEST_F(TrackerTest, AMovingWindowTakesItsOverlayAlongOnEveryStepAndItStaysShown) {
    step({table_window(7, cash_title("Kepler II"), frame)}, {cash_table("Kepler II")});
    Rect moved = frame;
    // The last step is a single unit, so small movements aren't held back. Each step gives a move
    // alone, with no hide and show around it.
    for (double x : {110.0, 120.0, 121.0}) {
        moved.x = x;
        auto got = step({table_window(7, cash_title("Kepler II"), moved)}, {cash_table("Kepler II")});
        EXPECT_EQ(got.commands, std::vector{Command::move(moved, 1)}) << "x " << x;
    }
    // A still window asks nothing; one resized is moved to its new frame.
    EXPECT_TRUE(step({table_window(7, cash_title("Kepler II"), moved)}, {cash_table("Kepler II")}).commands.empty());
    moved.width = 900;
    EXPECT_EQ(step({table_window(7, cash_title("Kepler II"), moved)}, {cash_table("Kepler II")}).commands,
              std::vector{Command::move(moved, 1)});
    EXPECT_EQ(tracker.tracked().at(7).placed, moved);

    // Moved while minimised: the overlay follows it when it shows again.
    moved.x = 300;
    // Only the hide is sent while the window is away; the new position isn't sent to a hidden
    // overlay.
    EXPECT_EQ(step({table_window(7, cash_title("Kepler II"), moved, false)}, {cash_table("Kepler II")}).commands,
              std::vector{Command::hide(1)});
    // The move comes before the show, so the overlay is already in its new place when it appears.
    EXPECT_EQ(step({table_window(7, cash_title("Kepler II"), moved)}, {cash_table("Kepler II")}).commands,
              (std::vector{Command::move(moved, 1), Command::show(7, 1)}));
}

TEST_F(TrackerTest, WindowsInFrontThatOverlapTheTableCoverIt) {
    const Rect over{600, 400, 400, 300};
    const Rect beside{1000, 0, 200, 200};
    const Rect behind{0, 0, 1000, 1000};
    auto table = table_window(7, cash_title("Kepler II"), frame);
    // The list runs from front to back. Window 3 overlaps the frame, since its left edge at 600
    // lies before 900 and its top at 400 before 602. Window 4 starts at 1000, past the right edge,
    // and window 5 overlaps but lies behind the table.
    auto got = step({other_window(3, over), other_window(4, beside), table, other_window(5, behind)},
                    {cash_table("Kepler II")});
    ASSERT_EQ(kinds(got), (std::vector{Kind::open, Kind::covered, Kind::show}));
    EXPECT_EQ(got.commands[1].covered, std::vector{over});

    // The overlay's own window never covers its table.
    tracker.own_window(1, 3);
    // Once window 3 is known as the window of overlay 1 it no longer counts, and the empty list
    // takes back the cover sent in the step before.
    EXPECT_EQ(step({other_window(3, over), table}, {cash_table("Kepler II")}).commands,
              std::vector{Command::cover({}, 1)});
    // A window that only touches the edge does not cover.
    EXPECT_TRUE(covering({other_window(9, {900, 50, 100, 100}), table}, 7, {}).empty());
    // Zero width: it lies inside the frame but has no area to cover.
    EXPECT_TRUE(covering({other_window(9, {200, 100, 0, 100}), table}, 7, {}).empty());
}

TEST_F(TrackerTest, AMinimisedWindowIsHiddenAndShownAgainWithoutReopening) {
    auto opened = step({table_window(7, cash_title("Kepler II"), frame)}, {cash_table("Kepler II")});
    ASSERT_EQ(kinds(opened), (std::vector{Kind::open, Kind::show}));
    auto minimised = step({table_window(7, cash_title("Kepler II"), frame, false)}, {cash_table("Kepler II")});
    EXPECT_EQ(minimised.commands, std::vector{Command::hide(1)});
    // The hide isn't repeated while the window stays minimised.
    EXPECT_TRUE(step({table_window(7, cash_title("Kepler II"), frame, false)}, {cash_table("Kepler II")}).commands.empty());
    auto back = step({table_window(7, cash_title("Kepler II"), frame)}, {cash_table("Kepler II")});
    EXPECT_EQ(back.commands, std::vector{Command::show(7, 1)});

    // A matched window first seen minimised is not opened until it shows.
    Tracker fresh;
    // A separate tracker is needed here, because the fixture's one already follows a table.
    EXPECT_TRUE(fresh.step({table_window(8, cash_title("Kepler II"), frame, false)}, {cash_table("Kepler II")})
                    .commands.empty());
}

TEST_F(TrackerTest, TwoTablesOfOneSiteGetTwoOverlaysNumberedUpFromOne) {
    // Starts at x 950, past the right edge of the first frame, so neither table covers the other
    // and no cover command gets in between.
    const Rect second{950, 50, 800, 552};
    std::vector<WindowInfo> windows = {table_window(12, cash_title("Kepler II"), frame),
                                       table_window(9, cash_title("Kepler"), second)};
    std::vector<tables::LiveTable> both = {cash_table("Kepler"), cash_table("Kepler II")};
    auto got = step(windows, both);
    // "Kepler II" names both tables in the first window: the longer name wins.
    ASSERT_EQ(kinds(got), (std::vector{Kind::open, Kind::open, Kind::show, Kind::show}));
    // Window 9 gets number 1 although it stands second in the window list. Both overlays are
    // opened before either is shown.
    EXPECT_EQ(got.commands[0], Command::open(cash_table("Kepler"), second, 1, 9));
    EXPECT_EQ(got.commands[1], Command::open(cash_table("Kepler II"), frame, 2, 12));

    // Closing one never reuses its number.
    EXPECT_EQ(step({windows[1]}, both).commands, std::vector{Command::close(2)});
    auto again = step(windows, both);
    // The same window and table come back as overlay 3, so an old number can't be mistaken for the
    // new overlay.
    EXPECT_EQ(again.commands.front(), Command::open(cash_table("Kepler II"), frame, 3, 12));
}

TEST_F(TrackerTest, ATournamentThatMovesTheUserToAnotherTableRetargetsTheSameOverlay) {
    auto window = table_window(7, tournament_title(3100000001, 7), frame);
    step({window}, {tournament_table(3100000001, 7)});
    // The client moves the user: the same window now names table 12, whose first hand is not written yet.
    window.title = tournament_title(3100000001, 12);
    // No live table matches the new title, yet the overlay isn't closed: it is given a placeholder
    // marked as waiting. The 7 in the placeholder's key is the window's number, not the table's.
    auto waiting = step({window}, {tournament_table(3100000001, 7)});
    ASSERT_EQ(kinds(waiting), std::vector{Kind::table});
    EXPECT_TRUE(waiting.commands[0].table.waiting);
    EXPECT_EQ(waiting.commands[0].table.key, "PokerStars/waiting/7");
    auto moved = step({window}, {tournament_table(3100000001, 7), tournament_table(3100000001, 12, 2)});
    // When the first hand at table 12 arrives, the same overlay 1 takes the real table. The old
    // table is still in the list but the title no longer names it.
    EXPECT_EQ(moved.commands, std::vector{Command::retarget(1, tournament_table(3100000001, 12, 2))});

    // The user busts: the overlay closes though the window stays.
    auto out = tournament_table(3100000001, 12, 3);
    out.hero_out = true;
    // The title still names this table and the table is still listed, so hero_out alone brings the
    // close.
    EXPECT_EQ(step({window}, {out}).commands, std::vector{Command::close(1)});
}

TEST_F(TrackerTest, TitlesThatAreNoTableOrTheSimulatorsGetNoPlaceholder) {
    // Windows 1 to 3 get no placeholder because of their titles or their site, and window 5 has no
    // title at all. Window 4 would get one, and is held back only while it is listed as the
    // simulator's.
    const std::vector<WindowInfo> windows = {
        table_window(1, "PokerStars Lobby - Logged In as anna", frame),
        table_window(2, "Zoom - $0.05/$0.10 - Logged In as anna", frame),
        table_window(3, cash_title("Somewhere"), frame, true, SiteId::partypoker),
        table_window(4, cash_title("Somewhere"), frame),
        WindowInfo{5, std::nullopt, frame, true, SiteId::pokerstars},
    };
    tracker.set_simulator_windows({4});
    EXPECT_TRUE(step(windows, {}).commands.empty());
    // The windows are the same as before; only the simulator's list has changed, so window 4 is
    // now treated as a table whose hands haven't arrived.
    tracker.set_simulator_windows({});
    auto got = step(windows, {});
    // Windows 1 to 3 lie in front of it, on the same frame.
    ASSERT_EQ(kinds(got), (std::vector{Kind::open, Kind::covered, Kind::show}));
    EXPECT_EQ(got.commands[0].table.key, "PokerStars/waiting/4");
}

TEST_F(TrackerTest, ADoubtIsWarnedOnceWhileItLastsAndAgainWhenItReturns) {
    // Two windows on screen name one cash table at its blinds.
    std::vector<WindowInfo> two = {table_window(1, cash_title("Kepler"), frame),
                                   table_window(2, cash_title("Kepler"), frame)};
    auto first = step(two, {cash_table("Kepler")});
    EXPECT_TRUE(first.commands.empty());
    // Nothing is opened for either window; the warning is the only output of this step.
    EXPECT_EQ(first.warnings, std::vector<std::string>{"2 windows name the table \"Kepler\": none gets an overlay"});
    EXPECT_TRUE(step(two, {cash_table("Kepler")}).warnings.empty());
    // One of them minimised: the one on screen wins.
    two[1].on_screen = false;
    // Resolving the doubt also ends it, so when both windows are back on screen in the last step
    // it counts as new and is warned of again. Window 2 lies behind window 1, so no cover command
    // appears.
    EXPECT_EQ(kinds(step(two, {cash_table("Kepler")})), (std::vector{Kind::open, Kind::show}));
    two[1].on_screen = true;
    EXPECT_EQ(step(two, {cash_table("Kepler")}).warnings.size(), 1u);
}

}  // namespace
}  // namespace overlay::tracker
