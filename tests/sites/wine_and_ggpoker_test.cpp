// Windows paths under a Wine prefix, and the GGPoker client app.
#include <gtest/gtest.h>

#include "sites/disk_tree.hpp"
#include "sites/ggpoker/client.hpp"
#include "sites/partypoker/clients.hpp"
#include "sites/pokerstars/clients.hpp"
#include "sites/winamax/clients.hpp"
#include "sites/wine/program.hpp"
#include "sites/wine/unix_path.hpp"

namespace sites {
namespace {

using sites::testing::DiskTree;

TEST(WinePaths, DrivesMapToDriveCTheRootOrDosDevices) {
    DiskTree tree;
    auto prefix = tree.folder("wine");
    tree.folder("wine/drive_c/Users/Me/Documents");
    struct Case {
        std::string_view text;
        std::optional<std::filesystem::path> path;
    };
    // Drive C leads to drive_c, Z to the root of the disk, and other letters to their entry in
    // dosdevices. Parts that exist take their spelling from the disk: "users\me\documents" becomes
    // Users/Me/Documents, while the missing HandHistory stays as written. Doubled slashes and
    // those at the end vanish. A bare drive, a digit as drive, a relative path and a network share
    // give no path.
    const Case cases[] = {
        {"c:\\users\\me\\documents\\HandHistory", prefix / "drive_c/Users/Me/Documents/HandHistory"},
        {"C:/Users/Me/Documents", prefix / "drive_c/Users/Me/Documents"},
        {"z:\\tmp\\\\hh\\", "/tmp/hh"},
        {"Z:/", "/"},
        {"e:\\hh", prefix / "dosdevices/e:/hh"},
        {"C:\\a\\.\\b\\..\\c", prefix / "drive_c/a/c"},
        {"c:\\..\\x", prefix / "x"},
        {"c:", std::nullopt},
        {"1:\\x", std::nullopt},
        {"hh\\x", std::nullopt},
        {"\\\\server\\share", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wine::unix_path(prefix, c.text), c.path) << c.text;
}

TEST(WinePaths, AnExactNameWinsOverOneInAnotherCase) {
    DiskTree tree;
    tree.folder("f/Data");
    tree.folder("f/data");
    EXPECT_EQ(wine::child(tree.at("f"), "data"), tree.at("f/data"));
    EXPECT_EQ(wine::child(tree.at("f"), "Data"), tree.at("f/Data"));
    // With no exact match, both folders fit equally well and the order in which a disk lists them
    // is not fixed, so either answer is accepted.
    auto either = wine::child(tree.at("f"), "DATA");
    EXPECT_TRUE(either == tree.at("f/Data") || either == tree.at("f/data")) << either;
    // A name without any match is joined as given, even under a missing folder, so paths that do
    // not exist yet can still be built.
    EXPECT_EQ(wine::child(tree.at("f"), "new"), tree.at("f/new"));
    EXPECT_EQ(wine::child(tree.at("missing"), "x"), tree.at("missing/x"));
}

TEST(WinePrograms, TheFirstExeOnTheCommandLineInTheProcesssPrefix) {
    DiskTree tree;
    auto prefix = tree.folder("wine");
    tree.file("wine/drive_c/Program Files/PokerStars/PokerStars.exe");
    using Args = std::vector<std::string>;
    struct Case {
        Args arguments;
        std::optional<std::filesystem::path> program;
    };
    // Arguments that do not end in .exe, such as the loader, are passed over. A Windows path is
    // resolved inside the prefix and takes the spelling on disk, a Unix path is kept as it is, and
    // a bare "Winamax.exe" gives nothing, since no folder is named.
    const Case cases[] = {
        {{"C:\\program files\\pokerstars\\POKERSTARS.EXE"}, prefix / "drive_c/Program Files/PokerStars/PokerStars.exe"},
        {{"/usr/bin/wine", "c:/Program Files/PokerStars/PokerStars.exe", "-x"},
         prefix / "drive_c/Program Files/PokerStars/PokerStars.exe"},
        {{"wine", "/opt/Winamax/Winamax.exe"}, "/opt/Winamax/Winamax.exe"},
        {{"wine", "Winamax.exe"}, std::nullopt},
        {{"wine", "--version"}, std::nullopt},
        {{}, std::nullopt},
    };
    // The message checks for an empty list first, because calling back() on an empty vector is
    // undefined.
    for (const auto& c : cases)
        EXPECT_EQ(wine::program_of(c.arguments, {prefix}), c.program) << (c.arguments.empty() ? "" : c.arguments.back());

    EXPECT_EQ(wine::prefix_of({"HOME=/home/anna", "WINEPREFIX=/games/wine"}), "/games/wine");
    // An empty WINEPREFIX counts as not set, and the prefix becomes .wine in the home folder.
    // Variable names must match in full, so "HOMES" below does not pass for HOME.
    EXPECT_EQ(wine::prefix_of({"HOME=/home/anna", "WINEPREFIX="}), "/home/anna/.wine");
    EXPECT_EQ(wine::prefix_of({"HOMES=/x"}), std::nullopt);
    EXPECT_TRUE(wine::is_loader("/usr/lib/wine/wine64-preloader"));
    EXPECT_TRUE(wine::is_loader("/usr/bin/wine"));
    EXPECT_FALSE(wine::is_loader("/usr/bin/winecfg"));
}

TEST(WinePrograms, AnInstallFolderInAPrefixIsAClient) {
    DiskTree tree;
    auto stars = tree.folder("wine/drive_c/Program Files/PokerStars");
    tree.file("wine/drive_c/Program Files/PokerStars/PokerStars.exe");
    auto winamax = tree.folder("wine/drive_c/Winamax Poker");
    tree.file("wine/drive_c/Winamax Poker/winamax.exe");
    auto party = tree.folder("wine/drive_c/Programs/PartyPoker.eu");
    tree.file("wine/drive_c/Programs/PartyPoker.eu/PartyGaming.exe");
    // This folder has no .app ending, so it is the program inside that makes it a client. An empty
    // folder called GGPoker is refused in the GgPokerClient test.
    auto gg = tree.folder("wine/drive_c/GGPoker");
    tree.file("wine/drive_c/GGPoker/GGnet.exe");
    auto empty = tree.folder("wine/drive_c/Other");
    // The right name with the wrong ending: a text file called PokerStars does not make its folder
    // a client.
    tree.file("wine/drive_c/Other/PokerStars.txt");

    EXPECT_TRUE(pokerstars::is_client(stars));
    // check_client returns a message when it refuses, so false here means that the folder is
    // accepted.
    EXPECT_FALSE(pokerstars::check_client(stars));
    EXPECT_FALSE(pokerstars::is_client(winamax));
    EXPECT_TRUE(winamax::is_client(winamax));
    EXPECT_TRUE(partypoker::is_client(party));
    EXPECT_TRUE(ggpoker::is_client(gg));
    for (const auto& folder : {empty, tree.at("wine/drive_c/missing")}) {
        EXPECT_FALSE(pokerstars::is_client(folder));
        EXPECT_FALSE(ggpoker::is_client(folder));
    }
}

TEST(GgPokerClient, NamesInAnyCaseOfTheFourBrandsThatAreFolders) {
    DiskTree tree;
    // More words may follow the brand, as in "PokerOK Beta.app", but the .app ending is needed.
    for (std::string_view name : {"GGPoker.app", "ggpoker.APP", "Natural8.app", "GGPCOM.app", "PokerOK Beta.app"})
        EXPECT_TRUE(ggpoker::is_client(tree.folder(name))) << name;
    // These fail for lack of the ending, or because "gg" and "Poker" alone are none of the brands.
    for (std::string_view name : {"GGPoker", "gg.app", "Poker.app"})
        EXPECT_FALSE(ggpoker::is_client(tree.folder(name))) << name;
    EXPECT_FALSE(ggpoker::is_client(tree.file("file/GGPoker.app")));

    EXPECT_EQ(ggpoker::check_client(tree.at("GGPoker.app")), std::nullopt);
    EXPECT_EQ(ggpoker::check_client(tree.at("gg.app")), "That is not the GGPoker client: choose the folder it is installed in");
    // The name is right but the entry is a file, so the message says it is gone, and not that it
    // is the wrong client as for gg.app.
    EXPECT_EQ(ggpoker::check_client(tree.at("file/GGPoker.app")), "That is not there any more");
}

}  // namespace
}  // namespace sites
