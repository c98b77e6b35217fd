/*
 * Checks the edits on one in-memory OverlaySettings value: placing and removing seat positions,
 * choosing the hero seat, moving the bar, and switching the HUD per site. Most tests start from
 * default settings, apply an edit, then compare either the returned result or the whole object
 * with a copy taken before. Two rules run through them: a refused edit changes nothing, and a map
 * left empty by an edit is removed, so settings that mean the same also compare equal. The last
 * test fills the maps directly, past the checks of the edits, to show what checked() filters out.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "overlay/positions/overlay_settings.hpp"

namespace overlay::positions {
namespace {

using sites::SiteId;

// An empty initializer gives an expected that holds success, so case tables can compare whole
// results with == instead of testing success and text apart.
std::expected<void, std::string> done() {
    return {};
}

// The view is copied into a std::string because that is the error type of the results compared
// here.
std::expected<void, std::string> refused(std::string_view text) {
    return std::unexpected(std::string(text));
}

// Rows with two faults fix the order of the checks. Size 11 with seat 12 answers
// no_such_table_size, and size 6 with seat 7 at {2, 2} answers no_such_seat, so the point is
// looked at last.
TEST(PositionOperationsTest, PlaceChecksTableSizeThenSeatThenPoint) {
    struct Case {
        std::uint8_t table_size;
        std::uint8_t seat;
        Fraction at;
        std::expected<void, std::string> result;
    };
    // Seats count from 0, so a table of 6 takes seat 5 and refuses seat 6. Sizes 2 and 10 pass
    // while 1 and 11 do not, and both edges of the 0 to 1 range count as on the table. The NaN row
    // matters because every ordered comparison with NaN is false: a check asking only whether a
    // value is below 0 or above 1 would let it through.
    const Case cases[] = {
        {6, 5, {1, 1}, done()},
        {6, 0, {0, 1}, done()},
        {10, 9, {0.5, 0.5}, done()},
        {2, 1, {0.5, 0.5}, done()},
        {6, 6, {0.5, 0.5}, refused(no_such_seat)},
        {11, 12, {0.5, 0.5}, refused(no_such_table_size)},
        {1, 0, {0.5, 0.5}, refused(no_such_table_size)},
        {0, 0, {2, 2}, refused(no_such_table_size)},
        {6, 7, {2, 2}, refused(no_such_seat)},
        {6, 0, {1.5, 0.5}, refused(not_a_place)},
        {6, 0, {0.5, -0.01}, refused(not_a_place)},
        {6, 0, {std::nan(""), 0.5}, refused(not_a_place)},
    };
    for (const Case& c : cases) {
        OverlaySettings settings;
        auto result = settings.place(SiteId::winamax, c.table_size, c.seat, c.at);
        // The casts keep the 8-bit numbers from being streamed as characters in a failure message.
        EXPECT_EQ(result, c.result) << int(c.table_size) << "/" << int(c.seat);
        // After a refusal the object must equal a fresh one, which also rules out an empty map
        // created on the way to the check.
        if (result)
            EXPECT_EQ(settings.positions_for(SiteId::winamax, c.table_size).at(c.seat), c.at);
        else
            EXPECT_EQ(settings, OverlaySettings{});
    }
}

TEST(PositionOperationsTest, PlaceTwiceKeepsTheSecondPoint) {
    OverlaySettings settings;
    ASSERT_TRUE(settings.place(SiteId::winamax, 6, 2, {0.1, 0.1}));
    ASSERT_TRUE(settings.place(SiteId::winamax, 6, 2, {0.2, 0.3}));
    EXPECT_EQ(settings.positions_for(SiteId::winamax, 6), (SeatPlaces{{2, {0.2, 0.3}}}));
}

// Removal cleans up at two levels: the last seat takes its table size with it, and the last table
// size takes its site.
TEST(PositionOperationsTest, UnplaceRemovesMapsLeftEmpty) {
    OverlaySettings settings;
    ASSERT_TRUE(settings.place(SiteId::winamax, 6, 0, {0.5, 0.5}));
    ASSERT_TRUE(settings.place(SiteId::winamax, 9, 0, {0.5, 0.5}));
    ASSERT_TRUE(settings.place(SiteId::pokerstars, 6, 0, {0.5, 0.5}));

    // Removing a seat that holds nothing succeeds, while a seat or size that cannot exist is
    // refused. The copy shows that the harmless removal left the maps as they were.
    OverlaySettings before = settings;
    EXPECT_TRUE(settings.unplace(SiteId::winamax, 6, 3));  // nothing stored there
    EXPECT_EQ(settings, before);
    EXPECT_EQ(settings.unplace(SiteId::winamax, 6, 6), refused(no_such_seat));
    EXPECT_EQ(settings.unplace(SiteId::winamax, 11, 0), refused(no_such_table_size));

    EXPECT_TRUE(settings.unplace(SiteId::winamax, 6, 0));
    // Size 9 still holds a seat here, so the site must remain; at() would throw if it had been
    // dropped too early.
    EXPECT_FALSE(settings.positions.at(SiteId::winamax).contains(6));
    EXPECT_TRUE(settings.unplace(SiteId::winamax, 9, 0));
    EXPECT_FALSE(settings.positions.contains(SiteId::winamax));
    EXPECT_TRUE(settings.positions.contains(SiteId::pokerstars));
}

// Entries are checked one at a time, number and point together. With seat 0 at {1.5, 0.5} and seat
// 7 on a table of 6, the answer is not_a_place, because seat 0 fails before seat 7 is reached. The
// size comes first, even for a map without entries.
TEST(PositionOperationsTest, ReplaceTableChecksEntriesInSeatOrder) {
    struct Case {
        std::string_view name;
        std::uint8_t table_size;
        SeatPlaces places;
        std::expected<void, std::string> result;
    };
    const Case cases[] = {
        {"seat beyond the table", 6, {{0, {0.5, 0.5}}, {7, {0.5, 0.5}}}, refused(no_such_seat)},
        {"first entry off the table", 6, {{0, {1.5, 0.5}}, {7, {0.5, 0.5}}}, refused(not_a_place)},
        {"table too big", 11, {{0, {0.5, 0.5}}}, refused(no_such_table_size)},
        {"table too big, empty map", 11, {}, refused(no_such_table_size)},
    };
    for (const Case& c : cases) {
        OverlaySettings settings;
        ASSERT_TRUE(settings.place(SiteId::winamax, 6, 0, {0.1, 0.1}));
        // The stored point must survive a refused replacement, so nothing may be written before
        // all entries have passed.
        OverlaySettings before = settings;
        EXPECT_EQ(settings.replace_table(SiteId::winamax, c.table_size, c.places), c.result) << c.name;
        EXPECT_EQ(settings, before) << c.name;
    }
}

TEST(PositionOperationsTest, ReplaceTableReplacesOneTableSizeWhole) {
    OverlaySettings settings;
    ASSERT_TRUE(settings.place(SiteId::winamax, 6, 0, {0.1, 0.1}));
    ASSERT_TRUE(settings.place(SiteId::winamax, 6, 1, {0.1, 0.1}));
    ASSERT_TRUE(settings.place(SiteId::winamax, 9, 4, {0.1, 0.1}));
    // Seat 0 is absent from the new map and so disappears: the call replaces, it does not merge.
    // Size 9 is left alone.
    ASSERT_TRUE(settings.replace_table(SiteId::winamax, 6, {{1, {0.2, 0.2}}, {2, {0.3, 0.3}}}));
    EXPECT_EQ(settings.positions_for(SiteId::winamax, 6), (SeatPlaces{{1, {0.2, 0.2}}, {2, {0.3, 0.3}}}));
    EXPECT_EQ(settings.positions_for(SiteId::winamax, 9).size(), 1u);

    // An empty map is a valid replacement and acts as removal; once size 9 is emptied too, the
    // site's entry goes as well.
    ASSERT_TRUE(settings.replace_table(SiteId::winamax, 6, {}));
    EXPECT_TRUE(settings.positions_for(SiteId::winamax, 6).empty());
    ASSERT_TRUE(settings.replace_table(SiteId::winamax, 9, {}));
    EXPECT_TRUE(settings.positions.empty());
}

TEST(PositionOperationsTest, ResetTableAndResetPositions) {
    OverlaySettings settings;
    ASSERT_TRUE(settings.place(SiteId::winamax, 6, 0, {0.1, 0.1}));
    ASSERT_TRUE(settings.set_hero_seat(SiteId::winamax, 6, 2));
    settings.bar_at = Fraction{0.5, 0.5};

    // Resetting reports no result, so a size that cannot exist and a site without positions must
    // both pass without effect.
    OverlaySettings before = settings;
    settings.reset_table(SiteId::winamax, 11);
    settings.reset_table(SiteId::pokerstars, 6);
    EXPECT_EQ(settings, before);

    // Only the seat positions go; the hero seat and the bar are separate choices and stay.
    settings.reset_positions();
    EXPECT_TRUE(settings.positions.empty());
    EXPECT_EQ(settings.hero_seats, before.hero_seats);
    EXPECT_EQ(settings.bar_at, before.bar_at);

    ASSERT_TRUE(settings.place(SiteId::winamax, 6, 0, {0.1, 0.1}));
    settings.reset_table(SiteId::winamax, 6);
    EXPECT_TRUE(settings.positions.empty());
}

TEST(PositionOperationsTest, HeroSeat) {
    OverlaySettings settings;
    // Clearing a choice that was never made must not leave an empty map behind, or the comparison
    // with fresh settings would fail.
    EXPECT_TRUE(settings.set_hero_seat(SiteId::winamax, 9, std::nullopt));
    EXPECT_EQ(settings, OverlaySettings{});
    EXPECT_EQ(settings.set_hero_seat(SiteId::winamax, 9, 9), refused(no_such_seat));
    // The size is checked even when the seat is being cleared.
    EXPECT_EQ(settings.set_hero_seat(SiteId::winamax, 1, std::nullopt), refused(no_such_table_size));
    EXPECT_EQ(settings.set_hero_seat(SiteId::winamax, 11, 12), refused(no_such_table_size));
    EXPECT_TRUE(settings.set_hero_seat(SiteId::winamax, 9, 8));
    EXPECT_TRUE(settings.set_hero_seat(SiteId::winamax, 9, 3));
    EXPECT_EQ(settings.hero_seats.at(SiteId::winamax).at(9), 3);
    EXPECT_TRUE(settings.set_hero_seat(SiteId::winamax, 9, std::nullopt));
    EXPECT_TRUE(settings.hero_seats.empty());
}

TEST(PositionOperationsTest, SwitchHud) {
    struct Case {
        std::string_view name;
        bool on;
        std::optional<std::set<SiteId>> sites_before;
        bool pokerstars_testing;
        std::optional<std::set<SiteId>> sites_after;
    };
    using Set = std::set<SiteId>;
    // Switching on drops sites that may not show a HUD, and a set left empty becomes null instead
    // of staying empty. So {pokerstars} without testing turns into null, but with testing it
    // stays. Switching off leaves the set untouched, even one that switching on would filter.
    const Case cases[] = {
        {"on, only pokerstars without testing", true, Set{SiteId::pokerstars}, false, std::nullopt},
        {"on, only pokerstars with testing", true, Set{SiteId::pokerstars}, true, Set{SiteId::pokerstars}},
        {"on, winamax", true, Set{SiteId::winamax}, false, Set{SiteId::winamax}},
        {"on, empty set", true, Set{}, false, std::nullopt},
        {"on, sites that never get a HUD", true, Set{SiteId::ggpoker, SiteId::partypoker}, true, std::nullopt},
        {"off keeps the set", false, Set{SiteId::pokerstars}, false, Set{SiteId::pokerstars}},
        {"on, null", true, std::nullopt, false, std::nullopt},
    };
    for (const Case& c : cases) {
        OverlaySettings settings;
        // Starts from the opposite state, so the check of live below can only pass if the call
        // really set it.
        settings.live = !c.on;
        settings.hud_sites = c.sites_before;
        settings.pokerstars_testing = c.pokerstars_testing;
        settings.switch_hud(c.on);
        EXPECT_EQ(settings.live, c.on) << c.name;
        EXPECT_EQ(settings.hud_sites, c.sites_after) << c.name;
    }
}

TEST(PositionOperationsTest, SwitchSite) {
    struct Case {
        std::string_view name;
        bool live;
        std::optional<std::set<SiteId>> sites_before;
        bool testing_before;
        SiteId site;
        bool on;
        bool warned;
        bool live_after;
        std::optional<std::set<SiteId>> sites_after;
        bool testing_after;
    };
    using Set = std::set<SiteId>;
    // With the HUD live, null stands for the sites allowed at that moment: winamax, plus
    // pokerstars while testing is on. Hence switching winamax off leaves {pokerstars} in the last
    // row. With the HUD off, the start is no site at all, so switching ggpoker on leaves it off.
    // Pokerstars needs the warning to come on, which also sets testing; switching it off clears
    // testing.
    const Case cases[] = {
        {"last site off", true, std::nullopt, false, SiteId::winamax, false, false, false, std::nullopt, false},
        {"one site on from off", false, std::nullopt, false, SiteId::winamax, true, false, true, Set{SiteId::winamax},
         false},
        {"pokerstars on without testing", true, std::nullopt, false, SiteId::pokerstars, true, false, true,
         Set{SiteId::winamax}, false},
        {"pokerstars on after warning", true, std::nullopt, false, SiteId::pokerstars, true, true, true,
         (Set{SiteId::pokerstars, SiteId::winamax}), true},
        {"pokerstars off clears testing", true, Set{SiteId::winamax}, true, SiteId::pokerstars, false, false, true,
         Set{SiteId::winamax}, false},
        {"warning does not matter for off", true, std::nullopt, true, SiteId::pokerstars, false, true, true,
         Set{SiteId::winamax}, false},
        {"partypoker on acts as off", true, std::nullopt, false, SiteId::partypoker, true, false, true,
         Set{SiteId::winamax}, false},
        {"ggpoker on with nothing else on", false, std::nullopt, false, SiteId::ggpoker, true, false, false,
         std::nullopt, false},
        {"winamax off leaves pokerstars", true, std::nullopt, true, SiteId::winamax, false, false, true,
         Set{SiteId::pokerstars}, true},
    };
    for (const Case& c : cases) {
        OverlaySettings settings;
        settings.live = c.live;
        settings.hud_sites = c.sites_before;
        settings.pokerstars_testing = c.testing_before;
        settings.switch_site_after_warning(c.site, c.on, c.warned);
        EXPECT_EQ(settings.live, c.live_after) << c.name;
        EXPECT_EQ(settings.hud_sites, c.sites_after) << c.name;
        EXPECT_EQ(settings.pokerstars_testing, c.testing_after) << c.name;
    }
}

TEST(PositionOperationsTest, BarMoves) {
    OverlaySettings settings;
    EXPECT_TRUE(settings.move_bar(Fraction{1, 0}));
    EXPECT_EQ(settings.bar_at, (Fraction{1, 0}));
    EXPECT_EQ(settings.move_bar(Fraction{1.2, 0.5}), refused(bar_not_on_table));
    // There is no tolerance for rounding: 1 is accepted, 1.0001 is not.
    EXPECT_EQ(settings.move_bar(Fraction{1.0001, 0.5}), refused(bar_not_on_table));
    EXPECT_EQ(settings.move_bar(Fraction{0.5, -0.5}), refused(bar_not_on_table));
    EXPECT_EQ(settings.bar_at, (Fraction{1, 0}));
    EXPECT_TRUE(settings.move_bar(std::nullopt));
    EXPECT_FALSE(settings.bar_at);
}

TEST(PositionOperationsTest, CheckedKeepsTheSwitchesAndDropsWhatCannotBeRight) {
    OverlaySettings settings;
    settings.live = false;
    settings.hud_sites = std::set<SiteId>{SiteId::ggpoker};
    settings.panel_size = PanelSize::xl;
    // Writing through the maps skips the checks in place(), as needed to get impossible entries
    // in.
    settings.positions[SiteId::winamax][1][0] = {0.5, 0.5};
    settings.positions[SiteId::winamax][6][5] = {0.5, 0.5};
    settings.positions[SiteId::winamax][6][6] = {0.5, 0.5};
    settings.positions[SiteId::pokerstars][6][0] = {0.5, 2};
    settings.hero_seats[SiteId::winamax][11] = 0;
    settings.bar_at = Fraction{2, 0};
    OverlaySettings checked = settings.checked();
    // Size 1 goes, seat 6 of 6 goes while seat 5 stays, and the pokerstars point with y = 2 goes.
    // That empties the pokerstars entry, so one site is left.
    EXPECT_EQ(checked.positions.size(), 1u);
    EXPECT_EQ(checked.positions_for(SiteId::winamax, 6), (SeatPlaces{{5, {0.5, 0.5}}}));
    EXPECT_TRUE(checked.hero_seats.empty());
    EXPECT_FALSE(checked.bar_at);
    EXPECT_FALSE(checked.live);
    // The set keeps ggpoker, which switch_hud(true) would drop: checking does not apply the rules
    // for switching.
    EXPECT_EQ(checked.hud_sites, settings.hud_sites);
    EXPECT_EQ(checked.panel_size, PanelSize::xl);
}

}  // namespace
}  // namespace overlay::positions
