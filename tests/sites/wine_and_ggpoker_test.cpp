// Windows paths under a Wine prefix, and the GGPoker client app.
#include <gtest/gtest.h>

#include "sites/disk_tree.hpp"
#include "sites/ggpoker/client.hpp"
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
    auto either = wine::child(tree.at("f"), "DATA");
    EXPECT_TRUE(either == tree.at("f/Data") || either == tree.at("f/data")) << either;
    EXPECT_EQ(wine::child(tree.at("f"), "new"), tree.at("f/new"));
    EXPECT_EQ(wine::child(tree.at("missing"), "x"), tree.at("missing/x"));
}

TEST(GgPokerClient, NamesInAnyCaseOfTheFourBrandsThatAreFolders) {
    DiskTree tree;
    for (std::string_view name : {"GGPoker.app", "ggpoker.APP", "Natural8.app", "GGPCOM.app", "PokerOK Beta.app"})
        EXPECT_TRUE(ggpoker::is_client(tree.folder(name))) << name;
    for (std::string_view name : {"GGPoker", "gg.app", "Poker.app"})
        EXPECT_FALSE(ggpoker::is_client(tree.folder(name))) << name;
    EXPECT_FALSE(ggpoker::is_client(tree.file("file/GGPoker.app")));

    EXPECT_EQ(ggpoker::check_client(tree.at("GGPoker.app")), std::nullopt);
    EXPECT_EQ(ggpoker::check_client(tree.at("gg.app")), "That is not the GGPoker app: choose GGPoker.app itself");
    EXPECT_EQ(ggpoker::check_client(tree.at("file/GGPoker.app")), "That is not there any more");
}

}  // namespace
}  // namespace sites
