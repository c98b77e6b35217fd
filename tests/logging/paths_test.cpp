// Paths in log lines: the home folder as "~", the Windows user and the
// accounts' folders as placeholders, everything else as it stands.
#include <gtest/gtest.h>

#include "logging/paths.hpp"

namespace {

// The cases without a replacement matter as much as the others: a folder whose name only begins
// like the home folder's is left alone, so the home folder has to match as whole path components.
TEST(ShownPath, HidesTheHomeFolderTheWindowsUserAndTheAccounts) {
    const std::filesystem::path home = "/home/anna";
    struct Case {
        std::string path;
        std::string shown;
    };
    // Only the one component after a known folder name is replaced, and what follows it stays, as
    // in "<account>/TS1.txt". "users" and "Users" both count and keep their spelling; a path that
    // ends there has nothing to hide.
    const Case cases[] = {
        {"/home/anna", "~"},
        {"/home/anna/.local/share/app.tarsk.hud", "~/.local/share/app.tarsk.hud"},
        {"/home/annabel/data", "/home/annabel/data"},
        {"/srv/data", "/srv/data"},
        {"relative/HandHistory/Anna", "relative/HandHistory/<account>"},
        {"/home/anna/.wine/drive_c/users/anna/AppData/Local/PokerStars/HandHistory/Anna Smith",
         "~/.wine/drive_c/users/<user>/AppData/Local/PokerStars/HandHistory/<account>"},
        {"/home/anna/.wine/drive_c/Users/Anna", "~/.wine/drive_c/Users/<user>"},
        {"/home/anna/.wine/drive_c/users", "~/.wine/drive_c/users"},
        {"/home/anna/Library/Application Support/PokerStars/TournSummary/Anna/TS1.txt",
         "~/Library/Application Support/PokerStars/TournSummary/<account>/TS1.txt"},
        {"/home/anna/.wine/drive_c/users/anna/Documents/winamax/documents/accounts/Anna/history",
         "~/.wine/drive_c/users/<user>/Documents/winamax/documents/accounts/<account>/history"},
    };
    for (const Case& one : cases)
        EXPECT_EQ(logging::shown_path(one.path, home), one.shown) << one.path;
    // A trailing slash on the home folder must not stop the match or swallow the separator after
    // "~".
    EXPECT_EQ(logging::shown_path("/home/anna/x", "/home/anna/"), "~/x");
    EXPECT_EQ(logging::shown_path("/home/anna/x", ""), "/home/anna/x");
}

}  // namespace
