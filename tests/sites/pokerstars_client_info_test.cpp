// What the PokerStars client says about itself: version, locale and the
// preferred seat per table size.
#include <gtest/gtest.h>

#include "sites/disk_tree.hpp"
#include "sites/pokerstars/client_info.hpp"
#include "sites/pokerstars/seat_preferences.hpp"

namespace sites::pokerstars {
namespace {

using sites::testing::DiskTree;

// Puts CFBundleVersion with the value 9 first, so a reader that takes the first string instead of
// matching the key gets the wrong version. The spaces around the version must be trimmed.
std::string plist(std::string_view version) {
    return "<dict>\n<key>CFBundleVersion</key>\n<string>9</string>\n<key>CFBundleShortVersionString</key>\n"
           "<string> " +
           std::string(version) + " </string>\n</dict>\n";
}

TEST(PokerStarsClientInfo, VersionOfTheFirstClientAndTheFirstNumericLocale) {
    DiskTree tree;
    tree.file("Applications/PokerStars.app/Contents/Info.plist", plist("7.46"));
    tree.file("Applications/PokerStarsEU.app/Contents/Info.plist", plist("8.0"));
    // The first Locale line decides for its file: fr is not a number, and the 5 after it is not
    // tried. In the next file the blanks around the key keep it from matching, so the answer is
    // the 3 of the third.
    tree.file("home/.config/com.pokerstars.a.user.ini", "Locale=fr\nLocale=5\n");
    tree.file("home/.config/com.pokerstars.b.user.ini", "Other=1\n Locale = 4\n");
    tree.file("home/.config/com.pokerstars.c.user.ini", "Locale= 3 \n");
    EXPECT_EQ(client_info(tree.roots(), {}), (ClientInfo{"7.46", "3"}));
}

TEST(PokerStarsClientInfo, WhatDoesNotReadIsLeftOut) {
    DiskTree tree;
    // No client gives no answer at all, whereas a client whose version cannot be read gives an
    // empty ClientInfo.
    EXPECT_EQ(client_info(tree.roots(), {}), std::nullopt);
    tree.file("Applications/PokerStars.app/Contents/Info.plist", plist("7.46 beta"));
    EXPECT_EQ(client_info(tree.roots(), {}), (ClientInfo{}));
    // The string is never closed, so the 7 does not count as a version.
    tree.file("Applications/PokerStars.app/Contents/Info.plist", "<key>CFBundleShortVersionString</key><string>7");
    EXPECT_EQ(client_info(tree.roots(), {}), (ClientInfo{}));
}

TEST(PokerStarsClientInfo, NumbersAreOneToSixteenDigits) {
    struct Case {
        std::string_view text;
        bool dots;
        bool number;
    };
    // Dots pass only when the flag allows them. Sixteen digits are accepted and seventeen refused,
    // as are an empty text, a sign and a digit outside ASCII.
    const Case cases[] = {
        {"7.46", true, true},           {"7.46", false, false},          {"", true, false},
        {"1234567890123456", false, true}, {"12345678901234567", false, false}, {"-1", false, false},
        {"٣", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(looks_like_a_number(c.text, c.dots).has_value(), c.number) << c.text;
}

TEST(PokerStarsSeats, TokensCountWhenBelowTheirTableSize) {
    DiskTree tree;
    using Seats = SeatPreferences;
    struct Case {
        std::string_view file;
        std::optional<Seats> seats;
    };
    // The first token is for a table of 2, the next for 3, and so on, and a seat must be below its
    // table size. In "1 +2 0 4" all four fit; in "3 +4 x 9 200" none does, as 3 is not below 2. An
    // unusable token still uses up its table size. The first SeatPref line decides even when
    // blank, giving an empty map, while a file without the key gives nullopt.
    const Case cases[] = {
        {"SeatPref=3 +4 x 9 200\n", Seats{}},
        {"  SeatPref=1 +2 0 4  \n", Seats{{2, 1}, {3, 2}, {4, 0}, {5, 4}}},
        {"SeatPref=1 - 256 +\n", Seats{{2, 1}}},
        {"SeatPref=\nSeatPref=1\n", Seats{}},
        {"SeatPrefs=1\n", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read_seat_preferences(tree.file("user.ini", c.file)), c.seats) << c.file;
    EXPECT_EQ(read_seat_preferences(tree.at("missing.ini")), std::nullopt);
}

TEST(PokerStarsSeats, TheNewestSettingsFileThatSaysAnythingWins) {
    DiskTree tree;
    EXPECT_TRUE(preferred_seats(tree.roots(), {}).empty());
    tree.folder("Applications/PokerStars.app");
    tree.file_at("home/.config/com.pokerstars.a.user.ini", 5, "SeatPref=1\n");
    // The newest file, but it has no SeatPref line, so it is passed over for the next newest, a at
    // 5.
    tree.file_at("home/.config/com.pokerstars.b.user.ini", 9, "Locale=3\n");
    tree.file_at("home/.config/com.pokerstars.c.user.ini", 3, "SeatPref=0\n");
    EXPECT_EQ(preferred_seats(tree.roots(), {}), (SeatPreferences{{2, 1}}));
    // Now as new as a. On equal times the name that sorts later wins, so the seats come from c.
    tree.file_at("home/.config/com.pokerstars.c.user.ini", 5, "SeatPref=0 2\n");
    EXPECT_EQ(preferred_seats(tree.roots(), {}), (SeatPreferences{{2, 0}, {3, 2}}));
}

}  // namespace
}  // namespace sites::pokerstars
