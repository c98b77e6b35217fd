// Which poker clients run: the client app an executable lies in, the client
// an executable is named after, and the answers built on them.
#include <gtest/gtest.h>

#include "logging/capture_scope.hpp"
#include "overlay/fake_processes.hpp"
#include "overlay/running_clients.hpp"
#include "sites/disk_tree.hpp"
#include "sites/equity_ban.hpp"

namespace overlay {
namespace {

using overlay::testing::ProcessesScope;
using sites::SiteId;
using sites::testing::DiskTree;
using sites::testing::HomeInTree;
using Sites = std::vector<SiteId>;

TEST(ClientApps, AnAppHoldsTheExecutablesInsideItWhateverTheCase) {
    // The third folder contains the second app, and the second path ends in a slash, so the cases
    // below cover nested and untidy paths.
    source::Clients clients{.clients = {{SiteId::winamax, "/Applications/Winamax.app"},
                                        {SiteId::pokerstars, "/Applications/Poker/PokerStars.app/"},
                                        {SiteId::winamax, "/Applications/Poker"}}};
    struct Case {
        std::string_view executable;
        std::optional<SiteId> site;
    };
    // Paths are matched by whole components. PokerStars.app2 is not inside PokerStars.app, so that
    // row falls to the enclosing Poker folder and gives winamax. The app's own path counts as
    // inside it, and a matching app name under another parent does not.
    const Case cases[] = {
        {"/applications/poker/pokerstars.app/Contents/MacOS/PokerStars", SiteId::pokerstars},
        {"/Applications/Poker/PokerStars.app2/x", SiteId::winamax},
        {"/Applications/Winamax.app", SiteId::winamax},
        {"/Applications/Winamax", std::nullopt},
        {"/opt/PokerStars.app/PokerStars", std::nullopt},
        {"/APPLICATIONS/\xC3\x89T\xC3\x89.app/x", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clients.site_of(c.executable), c.site) << c.executable;

    // The letters differ in case outside ASCII, in UTF-8, so folding only A to Z would miss this
    // match.
    source::Clients accented{.clients = {{SiteId::winamax, "/Applications/\xC3\xA9t\xC3\xA9.app"}}};
    EXPECT_EQ(accented.site_of("/APPLICATIONS/\xC3\x89T\xC3\x89.app/x"), SiteId::winamax);
    source::Clients everything{.clients = {{SiteId::winamax, ""}}};
    EXPECT_EQ(everything.site_of("/usr/bin/true"), SiteId::winamax);
}

// Components are tried from the root down, so /winamax-tools/PokerStars.app/x gives winamax. A
// name counts at the start of a component, with anything after it: PartyPoker.es matches,
// my-pokerstars does not, and gg alone is too short to match.
TEST(ClientNames, TheFirstComponentNamedAfterAClientGivesItsSite) {
    struct Case {
        std::string_view executable;
        std::optional<SiteId> site;
    };
    const Case cases[] = {
        {"/Applications/PokerStars.app/Contents/MacOS/PokerStars", SiteId::pokerstars},
        {"/opt/winamax/bin/client", SiteId::winamax},
        {"/home/anna/.wine/drive_c/Program Files/PartyPoker.es/PartyGaming.exe", SiteId::partypoker},
        {"/Applications/Natural8.app/Contents/MacOS/Natural8", SiteId::ggpoker},
        {"/opt/GGNet/client", SiteId::ggpoker},
        {"/opt/pokerok/x", SiteId::ggpoker},
        {"/opt/GGPCOM.app/x", SiteId::ggpoker},
        {"/winamax-tools/PokerStars.app/x", SiteId::winamax},
        {"/usr/bin/my-pokerstars", std::nullopt},
        {"/usr/bin/gg", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(named_after_a_client(c.executable), c.site) << c.executable;
}

TEST(ClientsRunning, EachSiteOnceInSiteOrder) {
    // The chosen app lies in a folder named winamax, so its result shows that the chosen path
    // outranks the name. Two ggpoker executables come in, one of them first, yet the site appears
    // once and last.
    source::Clients clients{.clients = {{SiteId::pokerstars, "/tools/winamax/Stars.app"}}};
    EXPECT_EQ(clients_running(clients, {"/Applications/GGPoker.app/x", "/tools/winamax/Stars.app/Contents/x",
                                        "/usr/bin/bash", "/Applications/Natural8.app/x", "/opt/partypoker/p"}),
              (Sites{SiteId::pokerstars, SiteId::partypoker, SiteId::ggpoker}));
    EXPECT_EQ(clients_running(clients, {}), Sites{});
}

// Fakes the home folder and the process list around running_now, with settings that start at their
// defaults. The tree is declared before home because home is built from it; members are destroyed
// in reverse, so home also ends while the tree still exists.
class RunningNow : public ::testing::Test {
protected:
    RunningNow() {
        tree.folder("home/Applications/PokerStars.app");
        tree.folder("home/Applications/Winamax.app");
    }

    // Built from the tree's root, so that a reported executable lies under the same folders the
    // test made.
    std::filesystem::path executable(std::string_view relative) const { return tree.at(relative); }

    DiskTree tree;
    HomeInTree home{tree};
    ProcessesScope processes;
    settings::Settings settings;
};

// The unrelated shell in the list adds no site.
TEST_F(RunningNow, OnlyWinamaxRunningBansEquity) {
    processes.running({"/usr/bin/bash", executable("home/Applications/Winamax.app/Contents/MacOS/Winamax")});
    EXPECT_EQ(running_now(settings), Sites{SiteId::winamax});
    EXPECT_TRUE(sites::bans_equity(running_now(settings)));
}

TEST_F(RunningNow, OnlyPokerStarsRunningDoesNotBanEquity) {
    processes.running({executable("home/Applications/PokerStars.app/Contents/MacOS/PokerStars")});
    EXPECT_EQ(running_now(settings), Sites{SiteId::pokerstars});
    EXPECT_FALSE(sites::bans_equity(running_now(settings)));
    // A list that was read and is empty means no client runs, unlike a list that cannot be read.
    processes.running({});
    EXPECT_EQ(running_now(settings), Sites{});
    EXPECT_FALSE(sites::bans_equity(running_now(settings)));
}

TEST_F(RunningNow, AChosenClientAppDecidesBeforeTheNames) {
    tree.folder("winamax-tools/PokerStars.app");
    // The same process is judged twice. By name it is winamax, since winamax-tools comes before
    // PokerStars.app in the path; once that app is chosen for pokerstars, the choice decides. The
    // settings are consulted at each call, so the process list need not be set again.
    processes.running({executable("winamax-tools/PokerStars.app/Contents/MacOS/PokerStars")});
    EXPECT_EQ(running_now(settings), Sites{SiteId::winamax});
    settings.sites[SiteId::pokerstars].client = tree.at("winamax-tools/PokerStars.app").string();
    EXPECT_EQ(running_now(settings), Sites{SiteId::pokerstars});
    EXPECT_FALSE(sites::bans_equity(running_now(settings)));
}

// No ggpoker app is set up in the tree or the settings, so the component beginning with Natural8
// is all there is to go by.
TEST_F(RunningNow, AGgPokerClientIsKnownByNameAlone) {
    processes.running({"/opt/Natural8 Poker.app/Contents/MacOS/client"});
    EXPECT_EQ(running_now(settings), Sites{SiteId::ggpoker});
    EXPECT_TRUE(sites::bans_equity(running_now(settings)));
}

// Not knowing leans to the strict side: with all sites assumed running, equity is banned.
TEST_F(RunningNow, AnUnreadableProcessListCountsAsEveryClientRunning) {
    // Must exist before running_now is called, or the warnings would be missed.
    logging::testing_support::CaptureScope capture;
    processes.unreadable();
    EXPECT_EQ(running_now(settings), (Sites{sites::all_sites.begin(), sites::all_sites.end()}));
    EXPECT_TRUE(sites::bans_equity(running_now(settings)));
    auto events = capture.events();
    // One warning for each of the two calls of running_now above.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].level, logging::Level::warn);
    EXPECT_EQ(events[0].message, "Could not list the processes running; taken as every poker client running");
}

TEST(InstalledProcesses, WithoutAListNothingCanBeRead) {
    // The installed list is shared by the whole process, so the previous one is kept and put back
    // at the end. EXPECT checks let the body run on after a failure, so a failed one does not skip
    // that step.
    auto previous = platform::install_processes(nullptr);
    EXPECT_EQ(platform::running_executables(), std::nullopt);
    EXPECT_EQ(platform::executable_of(1), std::nullopt);
    platform::install_processes(previous);
}

}  // namespace
}  // namespace overlay
