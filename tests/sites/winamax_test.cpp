// Winamax: the client app, the accounts folder and its history folders,
// tournament summaries, account names and the playground mode.
#include <gtest/gtest.h>

#include "sites/disk_tree.hpp"
#include "sites/winamax/accounts.hpp"
#include "sites/winamax/clients.hpp"
#include "sites/winamax/detect.hpp"
#include "sites/winamax/playground.hpp"

namespace sites::winamax {
namespace {

using sites::testing::DiskTree;
using Paths = std::vector<std::filesystem::path>;
using Names = std::vector<std::string>;

// The path is relative to the root of the test tree, so it goes through tree.at or in_accounts
// before use.
constexpr std::string_view accounts = "home/.local/share/winamax/documents/accounts";

std::string in_accounts(std::string_view relative) {
    return std::string(accounts) + "/" + std::string(relative);
}

TEST(WinamaxClients, FoldersNamedWinamaxDotAppInAnyCase) {
    DiskTree tree;
    tree.folder("Applications/WINAMAX.APP");
    // Two near misses: a folder without the .app ending, and a file with a fitting name. Neither
    // appears in the list expected below.
    tree.folder("Applications/Winamax");
    tree.file("Applications/Winamax Poker.app");
    tree.folder("home/Applications/Winamax Poker.app");
    tree.folder("Chosen/winamax.app");
    EXPECT_EQ(client_paths(tree.roots(), {}),
              (Paths{tree.at("Applications/WINAMAX.APP"), tree.at("home/Applications/Winamax Poker.app")}));
    // A client chosen by the user is added after the ones found in the Applications folders, which
    // is why the last entry is looked at.
    EXPECT_EQ(client_paths(tree.roots(), SiteLocations{tree.at("Chosen/winamax.app").string(), std::nullopt}).back(),
              tree.at("Chosen/winamax.app"));
    // The two refusals differ: an existing folder with the wrong name is not the client, while a
    // file with the right name is reported as if nothing were there.
    EXPECT_EQ(check_client(tree.at("Applications/Winamax")), "That is not the Winamax client: choose the folder that holds Winamax Poker.exe");
    EXPECT_EQ(check_client(tree.at("Applications/Winamax Poker.app")), "That is not there any more");
}

TEST(WinamaxDetect, AccountsWithoutHistoryFoldersAreNoHandHistories) {
    DiskTree tree;
    // Neither account counts: Anna has no history entry, and Bob's is a file where a folder is
    // needed. The result holds nothing but the site.
    tree.folder(in_accounts("Anna"));
    tree.file(in_accounts("Bob/history"));
    EXPECT_EQ(winamax::detect(tree.roots(), {}), (SiteCheck{.site = SiteId::winamax}));

    tree.folder("Applications/Winamax.app");
    tree.folder(in_accounts("Anna/history"));
    // The path reported is the accounts folder as a whole, not Anna's history folder inside it.
    EXPECT_EQ(winamax::detect(tree.roots(), {}), (SiteCheck{.site = SiteId::winamax,
                                                   .status = CheckStatus::ok,
                                                   .hand_history = CheckStatus::ok,
                                                   .hand_history_path = tree.at(accounts).string()}));
    // The ending is matched in any case, so "_Summary.TXT" is a summary.
    tree.file(in_accounts("Anna/history/20240101_Sunday(123)_real_holdem_no-limit_Summary.TXT"));
    EXPECT_EQ(winamax::detect(tree.roots(), {}).tournament_summaries, CheckStatus::ok);
}

TEST(WinamaxDetect, AChosenFolderIsReportedAsItIsWhileItExists) {
    DiskTree tree;
    tree.folder(in_accounts("Anna/history"));
    // Joining an empty name adds a slash at the end. The test then expects the very same text
    // back, so the chosen path must not be tidied up on its way through detection.
    auto chosen = tree.folder("Chosen") / "";
    SiteLocations locations{std::nullopt, chosen.string()};
    auto check = winamax::detect(tree.roots(), locations);
    EXPECT_EQ(check.hand_history_path, chosen.string());
    // The chosen folder wins although it is empty, and the summaries are looked for in it as well.
    // Once a summary lies in its Anna/history folder, the same call answers ok.
    EXPECT_EQ(check.tournament_summaries, CheckStatus::actionNeeded);
    tree.file("Chosen/Anna/history/1_summary.txt");
    EXPECT_EQ(winamax::detect(tree.roots(), locations).tournament_summaries, CheckStatus::ok);
    std::filesystem::remove_all(chosen);
    EXPECT_EQ(winamax::detect(tree.roots(), locations).hand_history_path, tree.at(accounts).string());
}

TEST(WinamaxFolders, SummariesAreFilesEndingInUnderscoreSummaryDotTxt) {
    DiskTree tree;
    // Each of the three misses for its own reason: no underscore before "summary", a further
    // ending after .txt, and a place three folders down, which is too deep.
    tree.file("a/summary.txt");
    tree.file("a/x_summary.txt.bak");
    tree.file("a/Anna/history/deep/1_summary.txt");
    EXPECT_FALSE(has_tournament_summaries(tree.at("a")));
    tree.file("a/1234_Summary.TXT");
    EXPECT_TRUE(has_tournament_summaries(tree.at("a")));
    // The name alone decides: a folder called _summary.txt is enough for a yes.
    tree.folder("b/_summary.txt");
    EXPECT_TRUE(has_tournament_summaries(tree.at("b")));
}

TEST(WinamaxFolders, HistoryFoldersAreSortedAndMustBeFolders) {
    DiskTree tree;
    tree.folder("a/zed/history");
    tree.folder("a/Bob/history");
    tree.folder("a/anna/history");
    tree.file("a/carl/history");
    tree.folder("a/dora/History");
    tree.file("a/note.txt");
    // The order goes by character code, so capitals come first: B is 66 and a is 97, which puts
    // Bob before anna. Carl's history is a file and Dora's is spelled with a capital H, so both
    // are left out.
    EXPECT_EQ(history_folders(tree.at("a")),
              (Paths{tree.at("a/Bob/history"), tree.at("a/anna/history"), tree.at("a/zed/history")}));
    // Every folder counts as an account folder, with or without a history: zed, Bob, anna, carl
    // and dora make five. The file note.txt does not.
    EXPECT_EQ(account_folders(tree.at("a")).size(), 5u);
    EXPECT_TRUE(history_folders(tree.at("missing")).empty());
}

TEST(WinamaxFolders, AccountNamesFromTheAccountsFolderOrOneAccount) {
    DiskTree tree;
    tree.folder("accounts/anna/history");
    tree.folder("accounts/Bob/history");
    tree.folder("accounts/Carl");
    tree.folder("accounts/Winamax/history");
    tree.folder("elsewhere/accounts/Dora/history");
    tree.folder("single/Eve/History");
    // Carl drops out for want of a history folder, and Winamax because it is the site's own name.
    EXPECT_EQ(account_names(tree.at("accounts")), (Names{"Bob", "anna"}));
    // From a history folder the name is that of the folder above it, and a slash at the end
    // changes nothing.
    EXPECT_EQ(account_names(tree.at("accounts/anna/history")), Names{"anna"});
    EXPECT_EQ(account_names(tree.at("accounts/anna/history/")), Names{"anna"});
    // One account folder can be given directly, wherever it lies, as long as the folder holding it
    // is called accounts.
    EXPECT_EQ(account_names(tree.at("elsewhere/accounts/Dora")), Names{"Dora"});
    EXPECT_EQ(account_names(tree.at("single/Eve/History")), Names{});
    EXPECT_EQ(account_names(tree.at("accounts/Carl")), Names{});
}

// Hands without a hero line leave only folder names to go by: a folder that
// is not an entry of the client's accounts folder, or that is named after a
// poker site, is nobody's account.
TEST(WinamaxFolders, NeverProposesASiteNameOrAFolderOutsideTheAccounts) {
    DiskTree tree;
    tree.folder("Winamax/history");
    tree.folder("Winamax Poker/history");
    tree.folder("saved/Dora/history");
    tree.folder("accounts/winamax/history");
    // The site's name need not be the whole folder name: "Winamax.fr" is refused as well. Other
    // sites' names, such as PokerStars, are refused too, so the accounts folder made here yields
    // no name at all.
    tree.folder("accounts/Winamax.fr/history");
    tree.folder("accounts/PokerStars/history");
    EXPECT_EQ(account_names(tree.at("Winamax")), Names{});
    EXPECT_EQ(account_names(tree.at("Winamax/history")), Names{});
    EXPECT_EQ(account_names(tree.at("Winamax Poker")), Names{});
    // Dora has a history folder just like the Dora accepted in the test before. The difference is
    // the folder above, "saved" in place of "accounts".
    EXPECT_EQ(account_names(tree.at("saved/Dora")), Names{});
    EXPECT_EQ(account_names(tree.at("saved")), Names{});
    EXPECT_EQ(account_names(tree.at("accounts")), Names{});
    EXPECT_EQ(account_names(tree.at("accounts/winamax/history")), Names{});
}

TEST(WinamaxPlayground, OnlyTheJsonValueTrueSwitchesItOn) {
    struct Case {
        std::string_view prefs;
        bool on;
    };
    // The text "true" and the number 1 do not count, nor does a toggles value that is an array. In
    // the last case the key appears twice and the later value wins, so the file is read and not
    // refused for the repetition.
    const Case cases[] = {
        {R"({"toggles":{"playground-mode":true}})", true},
        {R"({"toggles":{"playground-mode":"true"}})", false},
        {R"({"toggles":{"playground-mode":1}})", false},
        {R"({"toggles":{"playground-mode":false}})", false},
        {R"({"toggles":[true]})", false},
        {R"({"toggles":{"playground-mode":false,"playground-mode":true}})", true},
    };
    for (const auto& c : cases) {
        // Each case gets a new tree, so prefs from one case cannot answer for the next.
        DiskTree tree;
        tree.file(in_accounts("Anna/prefs.json"), c.prefs);
        EXPECT_EQ(playground_mode(tree.roots(), {}), c.on) << c.prefs;
    }
}

TEST(WinamaxPlayground, UnreadablePrefsAreSkippedForTheNextAccount) {
    DiskTree tree;
    tree.file(in_accounts("Anna/prefs.json"), "{not json");
    // This one has the shape of good JSON, but the byte 0xFF in the string makes it invalid UTF-8.
    // Anna's file fails on syntax, Bob's on encoding, and neither stops the search from reaching
    // Carl's.
    tree.file(in_accounts("Bob/prefs.json"), "{\"toggles\":{\"playground-mode\":\"\xff\"}}");
    EXPECT_FALSE(playground_mode(tree.roots(), {}));
    tree.file(in_accounts("Carl/prefs.json"), R"({"toggles":{"playground-mode":true}})");
    EXPECT_TRUE(playground_mode(tree.roots(), {}));
}

TEST(WinamaxPlayground, TheChosenFolderAndItsAccountsAreReadToo) {
    DiskTree tree;
    constexpr std::string_view on = R"({"toggles":{"playground-mode":true}})";
    tree.file("chosen/Anna/prefs.json", on);
    tree.folder("chosen/Anna/history");
    EXPECT_TRUE(playground_mode(tree.roots(), SiteLocations{std::nullopt, tree.at("chosen").string()}));
    // A chosen history folder leads to the prefs.json beside it, in the account folder one level
    // up.
    EXPECT_TRUE(playground_mode(tree.roots(), SiteLocations{std::nullopt, tree.at("chosen/Anna/history").string()}));

    tree.file("other/Bob/prefs.json", on);
    // With a capital H the folder is not taken for a history folder, so Bob's prefs beside it are
    // not read, although they say true.
    tree.folder("other/Bob/History");
    EXPECT_FALSE(playground_mode(tree.roots(), SiteLocations{std::nullopt, tree.at("other/Bob/History").string()}));
    // With nothing chosen, neither "chosen" nor "other" is looked at, as both lie outside the
    // client's own accounts folder.
    EXPECT_FALSE(playground_mode(tree.roots(), {}));
}

}  // namespace
}  // namespace sites::winamax
