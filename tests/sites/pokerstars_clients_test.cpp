// PokerStars client apps, the client's own files and the search roots.
#include <gtest/gtest.h>

#include "sites/disk_tree.hpp"
#include "sites/pokerstars/client_files.hpp"
#include "sites/pokerstars/clients.hpp"
#include "sites/pokerstars/search_roots.hpp"

namespace sites::pokerstars {
namespace {

using sites::testing::DiskTree;
using Paths = std::vector<std::filesystem::path>;

// The name must start with PokerStars and end in .app, with case respected, and must belong to a
// folder. Clients under the home folder follow those in Applications.
TEST(PokerStarsClients, OnlyFoldersNamedPokerStarsDotAppCount) {
    DiskTree tree;
    tree.folder("Applications/PokerStars");
    tree.folder("Applications/pokerstars.app");
    tree.file("Applications/PokerStarsFile.app");
    tree.folder("Applications/PokerStarsEU.app");
    tree.folder("home/Applications/PokerStars.app");
    EXPECT_EQ(installed_clients(tree.roots()),
              (Paths{tree.at("Applications/PokerStarsEU.app"), tree.at("home/Applications/PokerStars.app")}));
}

TEST(PokerStarsClients, AMissingApplicationFolderIsPassedOver) {
    DiskTree tree;
    tree.folder("home/Applications/PokerStars.app");
    // Applications is among the roots but was never made; that must neither fail the search nor
    // cut it short.
    EXPECT_EQ(installed_clients(tree.roots()), Paths{tree.at("home/Applications/PokerStars.app")});
}

TEST(PokerStarsClients, ChosenClientComesLastOnceAndOnlyWhenItPasses) {
    DiskTree tree;
    tree.folder("home/Applications/PokerStars.app");
    tree.folder("Applications/PokerStarsUK.app");
    tree.folder("Applications/PokerStarsEU.app");
    tree.folder("Elsewhere/PokerStarsFR.app");
    tree.folder("Elsewhere/Other.app");
    // UK is made before EU, yet EU is expected first: the order comes from sorting, not from
    // creation.
    Paths sorted{tree.at("Applications/PokerStarsEU.app"), tree.at("Applications/PokerStarsUK.app"),
                 tree.at("home/Applications/PokerStars.app")};

    EXPECT_EQ(clients(tree.roots(), {}), sorted);
    // The trailing slash must not make a listed client look new, or it would appear twice.
    auto listed_again = tree.at("Applications/PokerStarsUK.app").string() + "/";
    EXPECT_EQ(clients(tree.roots(), SiteLocations{listed_again, std::nullopt}), sorted);
    // A chosen folder that fails the check leaves the list as it was.
    EXPECT_EQ(clients(tree.roots(), SiteLocations{tree.at("Elsewhere/Other.app").string(), std::nullopt}), sorted);

    Paths with_chosen = sorted;
    with_chosen.push_back(tree.at("Elsewhere/PokerStarsFR.app"));
    EXPECT_EQ(clients(tree.roots(), SiteLocations{tree.at("Elsewhere/PokerStarsFR.app").string(), std::nullopt}),
              with_chosen);
}

TEST(PokerStarsClients, CheckClientSaysWhyNot) {
    DiskTree tree;
    tree.folder("PokerStars.app");
    tree.folder("Poker.app");
    // No value means the folder passes. Otherwise the text tells a folder with the wrong name from
    // one that is gone.
    EXPECT_EQ(check_client(tree.at("PokerStars.app")), std::nullopt);
    EXPECT_EQ(check_client(tree.at("Poker.app")), "That is not the PokerStars client: choose the folder that holds PokerStars.exe");
    EXPECT_EQ(check_client(tree.at("Gone.app")), "That is not there any more");
}

TEST(PokerStarsClientFiles, WorkFolderNameIsTheFirstNonEmptyMacWorkFolder) {
    DiskTree tree;
    // The first MacWorkFolder is blank and is skipped rather than taken as an empty name. The
    // second is accepted despite its indent, and its value is trimmed.
    tree.file("A.app/Contents/Resources/app.ini", "[x]\nMacWorkFolder=  \n  MacWorkFolder= PokerStarsEU \n");
    tree.file("B.app/Contents/Resources/app.ini", "WinWorkFolder=Other\r\n");
    EXPECT_EQ(work_folder_name(tree.at("A.app")), "PokerStarsEU");
    // Falls back to PokerStars when app.ini lacks the key, and also when there is no app.ini, as
    // for C.app.
    EXPECT_EQ(work_folder_name(tree.at("B.app")), "PokerStars");
    EXPECT_EQ(work_folder_name(tree.at("C.app")), "PokerStars");
}

TEST(PokerStarsClientFiles, DefaultFolderMustHoldAFolder) {
    DiskTree tree;
    tree.file("EU.app/Contents/Resources/app.ini", "MacWorkFolder=PokerStarsEU\n");
    // This HandHistory holds a file but no folder, so it is refused. PokerStars.app has no
    // app.ini, which leads it to this default place.
    tree.file("home/.local/share/PokerStars/HandHistory/HH1.txt");
    tree.folder("home/.local/share/PokerStarsEU/HandHistory/Anna");
    auto roots = tree.roots();
    EXPECT_EQ(saved_hands_dir(roots, tree.at("PokerStars.app")), std::nullopt);
    EXPECT_EQ(saved_hands_dir(roots, tree.at("EU.app")), tree.at("home/.local/share/PokerStarsEU/HandHistory"));
    // The saved hands folder is looked for under config, so without that root there is no answer
    // even though the folder exists.
    roots.config.reset();
    EXPECT_EQ(saved_hands_dir(roots, tree.at("EU.app")), std::nullopt);
}

TEST(PokerStarsClientFiles, SettingsFilesAreTheUserIniFilesSorted) {
    DiskTree tree;
    tree.file("home/.config/com.pokerstars.eu.user.ini");
    tree.file("home/.config/com.pokerstars.user.ini");
    // Lacks the user part, and the next one starts with org instead of com; both must stay out of
    // the list. Of the two that remain, eu sorts before user.
    tree.file("home/.config/com.pokerstars.ini");
    tree.file("home/.config/org.pokerstars.user.ini");
    EXPECT_EQ(settings_files(tree.roots(), {}), (Paths{tree.at("home/.config/com.pokerstars.eu.user.ini"),
                                                       tree.at("home/.config/com.pokerstars.user.ini")}));
    auto roots = tree.roots();
    roots.preferences.reset();
    EXPECT_TRUE(settings_files(roots, {}).empty());
}

TEST(PokerStarsClientFiles, ReadSavingAnswersOnlyWhatTheFileSays) {
    struct Case {
        std::string_view text;
        std::optional<Saving> answer;
    };
    // Off needs no path, and a blank SaveMyHands also means off. On without a usable path, or a
    // path without SaveMyHands, says nothing. The last case shows that the lines may come in
    // either order and that the path is trimmed and tidied: doubled slashes, the "." step and the
    // final slash go, leaving /Users/anna/HH.
    const Case cases[] = {
        {"Locale=3\n", std::nullopt},
        {"SaveMyHandsPath=/hh\n", std::nullopt},
        {"SaveMyHands=0\nSaveMyHandsPath=/hh\n", SavingOff{}},
        {"SaveMyHands=\n", SavingOff{}},
        {"SaveMyHands=1\n", std::nullopt},
        {"SaveMyHands=1\nSaveMyHandsPath=  \n", std::nullopt},
        {"  SaveMyHandsPath=//Users//anna/./HH/ \n SaveMyHands = 1\nSaveMyHands=1\n", SavingTo{"/Users/anna/HH"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read_saving(c.text, std::nullopt), c.answer) << c.text;
}

TEST(PokerStarsClientFiles, WindowsFoldersAreMappedInsideTheWinePrefix) {
    DiskTree tree;
    tree.folder("wine/drive_c/users/anna/AppData/Local");
    // Only config is set: the prefix is worked out from it as the folder that holds drive_c.
    SearchRoots roots{.config = tree.at("wine/drive_c/users/anna/AppData/Local")};
    auto prefix = wine_prefix(roots);
    EXPECT_EQ(prefix, tree.at("wine"));
    // C: becomes drive_c, and Users and Anna take the lower-case spelling of the folders on disk.
    // HH does not exist there, so it keeps the spelling of the setting.
    EXPECT_EQ(read_saving("SaveMyHands=1\nSaveMyHandsPath=C:\\Users\\Anna\\HH\n", prefix),
              (Saving{SavingTo{tree.at("wine/drive_c/users/anna/HH")}}));
    // A path that is already in Unix form is left outside the prefix.
    EXPECT_EQ(read_saving("SaveMyHands=1\nSaveMyHandsPath=/local/HH\n", prefix), (Saving{SavingTo{"/local/HH"}}));
    // The ordinary config folder has no drive_c above it, so there is no prefix to find.
    EXPECT_EQ(wine_prefix(tree.roots()), std::nullopt);
}

TEST(PokerStarsClientFiles, SavingSettingKeepsTheAnswersInFileOrder) {
    DiskTree tree;
    auto off = tree.file("home/.config/com.pokerstars.a.user.ini", "SaveMyHands=0\n");
    auto silent = tree.file("home/.config/com.pokerstars.b.user.ini", "Locale=3\n");
    auto to = tree.file("home/.config/com.pokerstars.c.user.ini", "SaveMyHands=1\nSaveMyHandsPath=/hh\n");
    // Four files give two answers: the silent one and the missing one add no entry, so positions
    // in the result do not match positions in the list of files.
    EXPECT_EQ(saving_setting({off, silent, tree.at("missing.ini"), to}, std::nullopt),
              (std::vector<Saving>{SavingOff{}, SavingTo{"/hh"}}));
}

TEST(SearchRoots, LinuxFormFollowsTheXdgFolders) {
    std::map<std::string, std::string> variables;
    // Captures the map by reference, so filling it later changes what the same function answers.
    // The pointers it returns last only until the map is changed.
    Environment environment = [&](const char* name) -> const char* {
        auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(roots_for(std::filesystem::path("/home/anna"), environment),
              (SearchRoots{.apps = {"/Applications", "/home/anna/Applications"},
                           .config = "/home/anna/.local/share",
                           .preferences = "/home/anna/.config"}));

    // An absolute XDG_DATA_HOME replaces the default, while the relative XDG_CONFIG_HOME is
    // ignored and preferences stay under the home folder.
    variables = {{"XDG_DATA_HOME", "/data"}, {"XDG_CONFIG_HOME", "relative/config"}};
    EXPECT_EQ(roots_for(std::filesystem::path("/home/anna"), environment),
              (SearchRoots{.apps = {"/Applications", "/home/anna/Applications"},
                           .config = "/data",
                           .preferences = "/home/anna/.config"}));
    // With no home there is no second application folder, and preferences stay unset because the
    // relative variable is no substitute. config still comes from XDG_DATA_HOME, which does not
    // need a home.
    EXPECT_EQ(roots_for(std::nullopt, environment), (SearchRoots{.apps = {"/Applications"}, .config = "/data"}));
}

}  // namespace
}  // namespace sites::pokerstars
