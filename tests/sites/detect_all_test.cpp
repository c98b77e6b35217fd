// Detecting every site from this machine's search roots.
#include <gtest/gtest.h>

#include "hands/pokerstars/language_tests.hpp"
#include "sites/detect_all.hpp"
#include "sites/disk_tree.hpp"

namespace sites {
namespace {

using sites::testing::DiskTree;
using sites::testing::HomeInTree;

// The places handed in for GGPoker add no fourth entry and change none of the others.
TEST(DetectAll, ThreeChecksInSiteOrderAndNeverGgPoker) {
    DiskTree tree;
    // Must come after the tree it points into, so it is destroyed first and the variables are
    // restored while the tree still exists.
    HomeInTree home(tree);
    auto checks = detect_all({{SiteId::ggpoker, SiteLocations{"/GGPoker.app", "/gg"}}},
                             hands::pokerstars::language_tests());
    // An ASSERT, because the indexing below would run past the end of a shorter result.
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[0], SiteCheck{.site = SiteId::pokerstars});
    EXPECT_EQ(checks[1], SiteCheck{.site = SiteId::winamax});
    EXPECT_EQ(checks[2], SiteCheck{.site = SiteId::partypoker});
}

TEST(DetectAll, EachSiteFromTheHomeFolderOrTheChosenPlaces) {
    DiskTree tree;
    HomeInTree home(tree);
    tree.folder("home/Applications/PokerStars.app");
    tree.folder("home/.local/share/PokerStars/HandHistory/Anna");
    tree.folder("home/Applications/Winamax.app");
    tree.folder("home/.local/share/winamax/documents/accounts/Anna/history");
    // No Party Poker client is made here and this folder stays empty, so its check ends as
    // actionNeeded yet still reports the chosen path.
    auto chosen = tree.folder("PartyHands");

    auto checks = detect_all({{SiteId::partypoker, SiteLocations{std::nullopt, chosen.string()}}},
                             hands::pokerstars::language_tests());
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[0].status, CheckStatus::ok);
    EXPECT_EQ(checks[0].hand_history_path, tree.at("home/.local/share/PokerStars/HandHistory").string());
    EXPECT_EQ(checks[1].status, CheckStatus::ok);
    // The path stops at accounts, two levels above the history folder made for Anna.
    EXPECT_EQ(checks[1].hand_history_path, tree.at("home/.local/share/winamax/documents/accounts").string());
    EXPECT_EQ(checks[2].status, CheckStatus::actionNeeded);
    EXPECT_EQ(checks[2].hand_history_path, chosen.string());
}

}  // namespace
}  // namespace sites
