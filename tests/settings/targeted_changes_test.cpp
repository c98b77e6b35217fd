/*
 * Runs the settings store's small changes (the overlay, one site's place, the list of unread
 * sites) against a real temporary folder. The tests compare what the store holds, what
 * settings.json holds and what was logged, so a change that is kept in memory but not written, or
 * written without need, shows up. The overlay callbacks return nothing, so a refusal leaves them
 * through a captured variable, apart from the store's own result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "settings/settings_file.hpp"
#include "settings/settings_store.hpp"
#include "settings/test_support.hpp"

namespace settings {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using overlay::positions::Fraction;
using overlay::positions::OverlaySettings;
using sites::SiteId;
using namespace settings::testing;

// Members are built in the order declared: the store needs the folder's path, and on the way out
// it goes before the folder is removed.
class TargetedChangesTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder / "settings.json"; }

    TempFolder folder;
    LogCapture log;
    std::unique_ptr<SettingsStore> store = SettingsStore::open_sharing(folder.path(), nullptr);
};

// Seat 6 of a 6-seat table is refused while the next test places seat 5, so the last seat is one
// below the table's size. The store's own result is still a success, holding unchanged settings.
TEST_F(TargetedChangesTest, ARefusedOverlayChangeWritesNothingAndHandsBackTheRefusal) {
    std::expected<void, std::string> refusal;
    auto result = store->change_overlay(
        [&](OverlaySettings& overlay) { refusal = overlay.place(SiteId::winamax, 6, 6, {0.5, 0.5}); });
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, Settings{});
    EXPECT_EQ(refusal, std::unexpected(std::string("The table has no such seat")));
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_THAT(log.events(), IsEmpty());
}

TEST_F(TargetedChangesTest, AnOverlayChangeIsWrittenWithTheRestOfTheSettings) {
    std::expected<void, std::string> refusal;
    auto result = store->change_overlay(
        [&](OverlaySettings& overlay) { refusal = overlay.place(SiteId::winamax, 6, 5, {1, 1}); });
    ASSERT_TRUE(result && refusal);
    EXPECT_EQ(read(file()).overlay.positions_for(SiteId::winamax, 6).at(5), (Fraction{1, 1}));
    ASSERT_TRUE(store->change_overlay([](OverlaySettings& overlay) { overlay.reset_positions(); }));
    EXPECT_TRUE(read(file()).overlay.positions.empty());
}

TEST_F(TargetedChangesTest, ARefusalSurvivesAFailedWrite) {
    write_file(folder / "blocker", "x");
    // A regular file stands where a parent folder is needed, so nothing can be written under this
    // path.
    store = SettingsStore::open_sharing(folder / "blocker" / "config", nullptr);
    std::expected<void, std::string> moved;
    auto result = store->change_overlay([&](OverlaySettings& overlay) {
        overlay.switch_hud(false);
        moved = overlay.move_bar(Fraction{2, 0});
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(moved, std::unexpected(std::string("That is not on the table")));
    // The callback did run, as the refusal shows, but its switch_hud(false) is not kept once the
    // write fails.
    EXPECT_TRUE(store->get().overlay.live);
}

TEST_F(TargetedChangesTest, LocatingKeepsTheOtherPlace) {
    ASSERT_TRUE(store->locate(SiteId::winamax, Place::client, "/Applications/Winamax"));
    EXPECT_EQ(store->get().sites.at(SiteId::winamax), (sites::SiteLocations{"/Applications/Winamax", std::nullopt}));
    ASSERT_TRUE(store->locate(SiteId::winamax, Place::hand_history, "/hh"));
    EXPECT_EQ(store->get().sites.at(SiteId::winamax), (sites::SiteLocations{"/Applications/Winamax", "/hh"}));
    // Drops the events of the two real changes, so the check below speaks of the repeated one
    // alone.
    log.clear();
    ASSERT_TRUE(store->locate(SiteId::winamax, Place::hand_history, "/hh"));
    EXPECT_THAT(log.events(), IsEmpty());
}

TEST_F(TargetedChangesTest, LocatingAPathThatIsNotUtf8FailsAndKeepsTheSettings) {
    // The byte 0xfe occurs in no valid UTF-8 text.
    auto result = store->locate(SiteId::winamax, Place::client, "/home/\xfe");
    ASSERT_FALSE(result);
    EXPECT_TRUE(store->get().sites.empty());
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(TargetedChangesTest, ReadSiteKeepsTheUnreadSitesOnceAndInOrder) {
    ASSERT_TRUE(store->read_site(SiteId::winamax, false));
    ASSERT_TRUE(store->read_site(SiteId::pokerstars, false));
    ASSERT_TRUE(store->read_site(SiteId::winamax, false));
    // Winamax was added first and again last, yet stands once and after pokerstars: the list
    // follows neither the order of the calls nor their number.
    EXPECT_THAT(store->get().unread_sites, ElementsAre(SiteId::pokerstars, SiteId::winamax));
    log.clear();
    // This site was not in the list, so marking it as read changes nothing and logs nothing.
    ASSERT_TRUE(store->read_site(SiteId::ggpoker, true));
    EXPECT_THAT(log.events(), IsEmpty());
    ASSERT_TRUE(store->read_site(SiteId::pokerstars, true));
    EXPECT_THAT(read(file()).unread_sites, ElementsAre(SiteId::winamax));
}

}  // namespace
}  // namespace settings
