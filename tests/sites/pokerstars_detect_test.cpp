// Detecting PokerStars: the hand-history folder chosen, said by the client's
// settings or found by default, its tournament summaries and their language,
// and the check of a folder the user points at.
#include <gtest/gtest.h>

#include "hands/pokerstars/hand_text.hpp"
#include "hands/pokerstars/language_tests.hpp"
#include "sites/disk_tree.hpp"
#include "sites/pokerstars/detect.hpp"
#include "sites/pokerstars/folder_check.hpp"
#include "sites/pokerstars/summaries.hpp"

namespace sites::pokerstars {
namespace {

using sites::testing::DiskTree;

// Complete hands end in blank lines, as the client writes them.
constexpr std::string_view english_hand =
    "PokerStars Hand #1: Hold'em No Limit ($0.01/$0.02 USD) - 2024/01/01 10:00:00 ET\n"
    "anna: posts small blind $0.01\n\n\n\n";
// The header keeps the same words as in english_hand. What differs is the comma in the amounts,
// the currency sign after them and the action line, so the two texts can stand in for a client set
// to one language or the other.
constexpr std::string_view german_hand =
    "PokerStars Hand #2: Hold'em No Limit (0,01 $/0,02 $ USD) - 2024/01/01 10:00:00 ET\n"
    "anna: setzt Small Blind 0,01 $\n\n\n\n";
// The start of a hand the client is still writing: the header and the seats.
constexpr std::string_view hand_being_written =
    "PokerStars Hand #3: Hold'em No Limit ($0.01/$0.02 USD) - 2024/01/01 10:01:00 ET\n"
    "Table 'Aksnes II' 9-max Seat #8 is the button\n"
    "Seat 1: anna ($2.70 in chips)\n"
    "Seat 2: bob ($2.35 in chips)\n";
// The two summaries differ in one word, "Tournament" against "Turnier", so that word alone must
// tell their language.
constexpr std::string_view english_summary = "PokerStars Tournament #9, No Limit Hold'em\n";
constexpr std::string_view german_summary = "PokerStars Turnier #9, No Limit Hold'em\n";

// GoogleTest builds a new fixture object for each test, so every test starts with its own tree
// holding nothing but the client app. Detection needs that app: without it the result stays empty,
// whatever folders exist. A test adds the folders, settings files and hands it needs, then calls
// detected().
class PokerStarsDetect : public ::testing::Test {
protected:
    PokerStarsDetect() { tree.folder("Applications/PokerStars.app"); }

    void settings_file(std::string_view name, std::string_view text) const {
        tree.file("home/.config/" + std::string(name), text);
    }

    // This names the place without making it. The default folder exists on disk once a test puts a
    // file or folder at or below it, and several tests rely on it being absent at first.
    std::filesystem::path default_folder() const { return tree.at("home/.local/share/PokerStars/HandHistory"); }

    // Each call runs the whole detection on the tree as it is at that moment, so a test can change
    // files between two calls and compare the answers. Without an argument the user has chosen
    // nothing.
    SiteCheck detected(const SiteLocations& chosen = {}) const {
        return detect(tree.roots(), chosen, hands::pokerstars::language_tests());
    }

    DiskTree tree;
};

TEST_F(PokerStarsDetect, WithoutAClientNothingIsLookedFor) {
    // This undoes what the fixture's constructor set up. The hand-history folder made next would
    // be found if a client were there, so the bare SiteCheck, with every field but the site at its
    // default, shows that the missing client ends the search.
    std::filesystem::remove_all(tree.at("Applications"));
    tree.folder("home/.local/share/PokerStars/HandHistory/Anna");
    EXPECT_EQ(detected(), (SiteCheck{.site = SiteId::pokerstars}));
}

TEST_F(PokerStarsDetect, TheDefaultFolderServesWhenNoSettingsFileAnswers) {
    tree.file("home/.local/share/PokerStars/HandHistory/Anna/HH1.txt", english_hand);
    // This settings file exists but has no SaveMyHands line. It counts as no answer, not as "off",
    // so the default folder is used. A file that does say off leads to the opposite result in
    // EveryFileSayingOffMeansNoFolderEvenWithADefaultOne.
    settings_file("com.pokerstars.user.ini", "Locale=3\n");
    EXPECT_EQ(detected(), (SiteCheck{.site = SiteId::pokerstars,
                                     .status = CheckStatus::ok,
                                     .hand_history = CheckStatus::ok,
                                     .hand_history_path = default_folder().string()}));
}

TEST_F(PokerStarsDetect, TheFirstFolderASettingsFileSavesToWins) {
    tree.folder("home/.local/share/PokerStars/HandHistory/Anna");
    auto saved = tree.folder("Saved");
    // An "off" in one file must not end the search: a says no, b says yes with a folder that
    // exists, and c says yes with another path. The answer is b's folder, ahead of both c's path
    // and the default folder, which exists too.
    settings_file("com.pokerstars.a.user.ini", "SaveMyHands=0\n");
    settings_file("com.pokerstars.b.user.ini", "SaveMyHands=1\nSaveMyHandsPath=" + saved.string() + "\n");
    settings_file("com.pokerstars.c.user.ini", "SaveMyHands=1\nSaveMyHandsPath=/elsewhere\n");
    EXPECT_EQ(detected().hand_history_path, saved.string());
}

TEST_F(PokerStarsDetect, EveryFileSayingOffMeansNoFolderEvenWithADefaultOne) {
    tree.folder("home/.local/share/PokerStars/HandHistory/Anna");
    // Both spellings, "0" and "false", mean off. When all files say so, that is an answer in
    // itself: the default folder is there but is not reported, and the user is asked to act. The
    // overall status stays ok because the client was found.
    settings_file("com.pokerstars.a.user.ini", "SaveMyHands=0\n");
    settings_file("com.pokerstars.b.user.ini", "SaveMyHands=false\n");
    auto check = detected();
    EXPECT_EQ(check.status, CheckStatus::ok);
    EXPECT_EQ(check.hand_history, CheckStatus::actionNeeded);
    EXPECT_EQ(check.hand_history_path, std::nullopt);
}

TEST_F(PokerStarsDetect, AMissingSavedFolderGivesWayToTheDefaultOrStandsAsItIs) {
    // NotYet is never created. With no default folder to turn to, the path from the settings is
    // still reported, with status ok.
    settings_file("com.pokerstars.user.ini", "SaveMyHands=1\nSaveMyHandsPath=" + tree.at("NotYet").string() + "\n");
    EXPECT_EQ(detected(), (SiteCheck{.site = SiteId::pokerstars,
                                     .status = CheckStatus::ok,
                                     .hand_history = CheckStatus::ok,
                                     .hand_history_path = tree.at("NotYet").string()}));
    // The settings file is unchanged, but now a default folder exists, and an existing default
    // beats a saved folder that is missing.
    tree.folder("home/.local/share/PokerStars/HandHistory/Anna");
    EXPECT_EQ(detected().hand_history_path, default_folder().string());
}

TEST_F(PokerStarsDetect, AChosenFolderWinsWhileItExists) {
    auto chosen = tree.folder("Chosen");
    tree.folder("home/.local/share/PokerStars/HandHistory/Anna");
    // The second member of SiteLocations is the hand-history folder and the first is the client,
    // left empty here. The chosen folder wins although it holds no files and the default folder
    // exists.
    EXPECT_EQ(detected(SiteLocations{std::nullopt, chosen.string()}).hand_history_path, chosen.string());
    // The choice passed in stays the same and just the folder goes, so the second answer shows
    // that existence is checked on each detection. A plain remove is enough because the folder is
    // empty.
    std::filesystem::remove(chosen);
    EXPECT_EQ(detected(SiteLocations{std::nullopt, chosen.string()}).hand_history_path, default_folder().string());
}

TEST_F(PokerStarsDetect, SummariesAndLanguagesOfTheNewestFiles) {
    // The number sets the age of a file, a larger one being newer. For the hands the newest is HH2
    // with 2, in English, so the older German HH1 does not count. For the summaries it is TS1 with
    // 2, in German, so they need action. The two languages are judged apart from each other.
    tree.file_at("home/.local/share/PokerStars/HandHistory/Anna/HH1.txt", 1, german_hand);
    tree.file_at("home/.local/share/PokerStars/HandHistory/Anna/HH2.txt", 2, english_hand);
    tree.file_at("home/.local/share/PokerStars/TournSummary/Anna/TS1.txt", 2, german_summary);
    tree.file_at("home/.local/share/PokerStars/TournSummary/Anna/TS2.txt", 1, english_summary);
    EXPECT_EQ(detected(), (SiteCheck{.site = SiteId::pokerstars,
                                     .status = CheckStatus::ok,
                                     .hand_history = CheckStatus::ok,
                                     .hand_history_path = default_folder().string(),
                                     .tournament_summaries = CheckStatus::actionNeeded,
                                     .other_language = false,
                                     .summaries_other_language = true}));

    // Files numbered 3 become the newest in both folders, and both verdicts turn round: the hands
    // are now German and need action, the summaries are English and ok.
    tree.file_at("home/.local/share/PokerStars/HandHistory/Anna/HH3.txt", 3, german_hand);
    tree.file_at("home/.local/share/PokerStars/TournSummary/Anna/TS3.txt", 3, english_summary);
    auto check = detected();
    EXPECT_EQ(check.hand_history, CheckStatus::actionNeeded);
    EXPECT_TRUE(check.other_language);
    EXPECT_EQ(check.tournament_summaries, CheckStatus::ok);
    EXPECT_FALSE(check.summaries_other_language);
}

TEST_F(PokerStarsDetect, OnlyCompleteHandsOfTheNewestFileTellItsLanguage) {
    const std::string newest = "home/.local/share/PokerStars/HandHistory/Anna/HH1.txt";
    // A new table's file holding only the hand being written: nothing to judge.
    tree.file(newest, hand_being_written);
    // Having no complete hand is not taken as a sign of another language, so a table that has just
    // been opened raises no alarm.
    auto check = detected();
    EXPECT_EQ(check.hand_history, CheckStatus::ok);
    EXPECT_FALSE(check.other_language);

    // English hands, then the growing one: still English.
    tree.file(newest, std::string(english_hand) + std::string(hand_being_written));
    EXPECT_FALSE(detected().other_language);

    // A German hand before the growing one still tells.
    tree.file(newest, std::string(german_hand) + std::string(hand_being_written));
    EXPECT_TRUE(detected().other_language);
}

// The text is cut after the last run of blank lines that closes a hand, and whatever follows is
// dropped. This keeps a half-written hand out of the language check.
TEST(PokerStarsCompleteHands, LeaveOutTheHandStillBeingWritten) {
    using hands::pokerstars::complete_hands;
    EXPECT_EQ(complete_hands(""), "");
    EXPECT_EQ(complete_hands("PokerStars Hand #1: a\nSeat 1: b\n"), "");
    // Blank lines at the very start close no hand, so nothing is kept.
    EXPECT_EQ(complete_hands("\n\nPokerStars Hand #1: a\n"), "");
    // Windows line ends work as well: the blank lines after hand 1 are kept with their carriage
    // returns, and the cut falls right before the header of hand 2.
    EXPECT_EQ(complete_hands("PokerStars Hand #1: a\r\n\r\n\r\nPokerStars Hand #2: b"),
              "PokerStars Hand #1: a\r\n\r\n\r\n");
    // The cut is made at the last gap, not the first. Stopping at the first one would return just
    // "A" with its blank lines and lose B.
    EXPECT_EQ(complete_hands("A\n\n\nB\n\n\n"), "A\n\n\nB\n\n\n");
}

TEST(PokerStarsSummaries, TheSummaryFolderLiesBesideHandHistory) {
    DiskTree tree;
    auto summaries = tree.folder("PokerStars/TournSummary");
    tree.folder("PokerStars/HandHistory/Anna/Old");
    tree.folder("Other/HandHistory");
    // The folder given may be HandHistory itself, with or without a slash at the end, or one
    // player's folder directly in it. Two levels down is too deep. The parent PokerStars gets no
    // answer either, because there TournSummary lies inside the folder given and not beside it.
    EXPECT_EQ(tournament_summary_folder(tree.at("PokerStars/HandHistory")), summaries);
    EXPECT_EQ(tournament_summary_folder(tree.at("PokerStars/HandHistory/")), summaries);
    EXPECT_EQ(tournament_summary_folder(tree.at("PokerStars/HandHistory/Anna")), summaries);
    EXPECT_EQ(tournament_summary_folder(tree.at("PokerStars/HandHistory/Anna/Old")), std::nullopt);
    EXPECT_EQ(tournament_summary_folder(tree.at("Other/HandHistory")), std::nullopt);
    EXPECT_EQ(tournament_summary_folder(tree.at("PokerStars")), std::nullopt);
}

TEST(PokerStarsSummaries, SummaryFilesAreTSDotTxtAtMostTwoLevelsDown) {
    DiskTree tree;
    // The prefix must be in capitals and the ending must be .txt, so each of these two names fails
    // on one count.
    tree.file("a/HandHistory/ts123.txt");
    tree.file("a/HandHistory/TS123.log");
    EXPECT_FALSE(has_tournament_summaries(tree.at("a/HandHistory")));
    // Depth is counted in folders below the one given: one/two/three is three levels and is not
    // reached, while one/two, added next, is just within the limit.
    tree.file("a/HandHistory/one/two/three/TS123.txt");
    EXPECT_FALSE(has_tournament_summaries(tree.at("a/HandHistory")));
    tree.file("a/HandHistory/one/two/TS123.txt");
    EXPECT_TRUE(has_tournament_summaries(tree.at("a/HandHistory")));
    // Here HandHistory is empty, and the answer comes from the TournSummary folder beside it.
    tree.file("b/TournSummary/x/TS1.txt");
    tree.folder("b/HandHistory");
    EXPECT_TRUE(has_tournament_summaries(tree.at("b/HandHistory")));
}

TEST(PokerStarsSummaries, StartOfReadsAtMostTheFirst64KiB) {
    DiskTree tree;
    // The file has 70,001 bytes and the result 65,536, which is 64 KiB. The invalid byte lies at
    // offset 70,000, beyond the cut, so no replacement character shows up.
    auto file = tree.file("big.txt", std::string(70'000, 'a') + "\xff");
    EXPECT_EQ(start_of(file), std::string(65'536, 'a'));
    // An invalid byte within the part read becomes U+FFFD, whose UTF-8 form is these three bytes,
    // so the result is valid text. A missing file gives no value at all, which differs from an
    // empty text.
    EXPECT_EQ(start_of(tree.file("bad.txt", "a\xff")), "a\xEF\xBF\xBD");
    EXPECT_EQ(start_of(tree.at("missing.txt")), std::nullopt);
}

TEST(HandHistoryFolderCheck, RefusesFilesAndFoldersHoldingTheHome) {
    DiskTree tree;
    auto home = tree.folder("home/anna");
    tree.folder("home/anna/HH");
    tree.file("home/anna/file.txt");
    const std::string far_more =
        "That folder holds far more than hand histories: choose the one the client saves them into";
    // The check returns the message for the user, so no value means that the folder is accepted.
    EXPECT_EQ(check_hand_history_folder(tree.at("home/anna/HH"), home), std::nullopt);
    EXPECT_EQ(check_hand_history_folder(tree.at("home/anna/file.txt"), home), "That is not a folder");
    EXPECT_EQ(check_hand_history_folder(tree.at("home/anna/missing"), home), "That is not a folder");
    EXPECT_EQ(check_hand_history_folder(home, home), far_more);
    EXPECT_EQ(check_hand_history_folder(tree.at("home/anna/"), home), far_more);
    // The parent of the home is refused like the home itself, since it contains it.
    EXPECT_EQ(check_hand_history_folder(tree.at("home"), home), far_more);
    // The root is refused even when the home is unknown. Any other folder can be measured against
    // the home alone, so without one the same "home" folder that was refused above is accepted.
    EXPECT_EQ(check_hand_history_folder("/", std::nullopt), far_more);
    EXPECT_EQ(check_hand_history_folder(tree.at("home"), std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace sites::pokerstars
