// The in-memory hand library: reading folders, staying current, and the
// questions answered from its hands.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "folder_files.hpp"
#include "hands/library/is_own.hpp"
#include "hands/library/library.hpp"
#include "hands/winamax_fixtures.hpp"
#include "logging/capture_scope.hpp"
#include "settings/accounts.hpp"

namespace {

using namespace library_test;
using hands::library::Library;
using hands::library::SiteFolders;
using sites::SiteId;

// A failed read is recorded but does not stop the test: the caller then goes on with an empty
// library, so its later checks run on that. The error text is only asked for when the read failed,
// since the expectation streams its message only then.
Library read(const SiteFolders& folders) {
    auto library = Library::read_all(folders);
    EXPECT_TRUE(library) << library.error().message();
    return library.value_or(Library::none());
}

// Keeps the order of the hands, so comparing the result checks their order as well as which hands
// are there.
std::vector<std::uint64_t> ids(const std::vector<hands::Hand>& hands) {
    std::vector<std::uint64_t> out;
    for (const hands::Hand& hand : hands)
        out.push_back(hand.id);
    return out;
}

// Compares the whole message, so a test can pick out one kind of warning without depending on what
// else was logged meanwhile.
std::vector<logging::Event> with_message(const std::vector<logging::Event>& events, std::string_view message) {
    std::vector<logging::Event> out;
    for (const logging::Event& event : events)
        if (event.message == message)
            out.push_back(event);
    return out;
}

// A name missing from `account_sites` counts on whichever site is asked about, while a name listed
// there counts only on its listed sites. The tests call `on()` within the same expression, so the
// temporary Accounts lives until the question is answered.
settings::Accounts accounts(std::vector<std::string> names,
                            std::map<std::string, std::vector<SiteId>> account_sites = {}) {
    settings::Settings settings;
    settings.screen_names = std::move(names);
    settings.account_sites = std::move(account_sites);
    return settings::Accounts(settings);
}

class LibraryFolders : public ::testing::Test {
protected:
    // Must stay declared before the two paths below, which are built from it in declaration order.
    // The paths are only names: neither folder exists until a test writes into it, and some tests
    // rely on that.
    TempFolder root;
    fs::path stars = root.path() / "stars";
    fs::path winamax = root.path() / "winamax";
};

TEST_F(LibraryFolders, ReadsEveryFolderInPrintedTimeThenIdOrder) {
    // Hand 30 stands before hand 10 in the file with the same printed time, so only sorting by id
    // can put 10 first. Hand 20 was played an hour earlier, so it precedes both although its file
    // is listed later.
    write(stars / "a.txt", cash_hand(30, "2024/01/01 21:00:00") + cash_hand(10, "2024/01/01 21:00:00"));
    write(stars / "sub" / "b.TXT", cash_hand(20, "2024/01/01 20:00:00"));
    write(winamax / "w.txt", winamax_fixtures::cash_game);  // played in 2013
    const SiteFolders folders = {{SiteId::pokerstars, stars}, {SiteId::winamax, winamax}};

    Library library = read(folders);
    EXPECT_EQ(library.folders(), folders);
    ASSERT_EQ(library.hands().size(), 4u);
    EXPECT_EQ(library.hands()[0].site, SiteId::winamax);
    // The first hand is the Winamax one, already checked by its site, so the comparison skips it
    // and expects 20, 10, 30 from the rest. The size assertion above keeps `begin() + 1` within
    // range.
    const std::vector<std::uint64_t> in_order = ids(library.hands());
    EXPECT_EQ(std::vector(in_order.begin() + 1, in_order.end()), (std::vector<std::uint64_t>{20, 10, 30}));
    EXPECT_EQ(library.refused(), 0u);
    ASSERT_EQ(library.stamps().size(), 3u);
    // Stamps follow the given order of the folders and then the paths within each, not the time of
    // play: the Winamax file holds the oldest hand and still comes last.
    EXPECT_EQ(library.stamps()[0].path, stars / "a.txt");
    EXPECT_EQ(library.stamps()[1].path, stars / "sub" / "b.TXT");
    EXPECT_EQ(library.stamps()[2].path, winamax / "w.txt");
}

TEST_F(LibraryFolders, NoFoldersGiveAnEmptyLibrary) {
    // Reading an empty list of folders is a success, not an error, and must be indistinguishable
    // from the library that was never read.
    for (const Library& library : {read({}), Library::none()}) {
        EXPECT_TRUE(library.folders().empty());
        EXPECT_TRUE(library.stamps().empty());
        EXPECT_TRUE(library.hands().empty());
        EXPECT_EQ(library.refused(), 0u);
        EXPECT_TRUE(library.is_current_all({}));
    }
}

TEST_F(LibraryFolders, TournamentSummariesAreListedButGiveNoHands) {
    const std::pair<SiteId, std::string> summaries[] = {
        {SiteId::pokerstars, hands_test::fixture("pokerstars/summary_english.txt")},
        {SiteId::pokerstars, hands_test::fixture("pokerstars/summary_german.txt")},
        {SiteId::winamax, winamax_fixtures::lines({"Winamax Poker - Tournament summary : Sunday(7)", "Player : anna",
                                                   "Buy-In : 4.50€ + 0.50€"})},
        {SiteId::ggpoker,
         hands_test::read_text(fs::path(TARSK_SOURCE_DIR) / "tests/hands/ggpoker/fixtures/summary.txt")},
    };
    for (const auto& [site, text] : summaries) {
        // An empty text would also give no hands, and the checks below would then prove nothing
        // about summaries.
        ASSERT_FALSE(text.empty());
        // A folder of its own for each summary keeps the stamp count at one and ties a failure to
        // a single text.
        TempFolder folder;
        write(folder.path() / "summary.txt", text);
        Library library = read({{site, folder.path()}});
        // The file is stamped, so a later change to it is noticed, but its text counts neither as
        // a hand nor as a refusal.
        EXPECT_EQ(library.stamps().size(), 1u) << sites::name(site);
        EXPECT_TRUE(library.hands().empty()) << sites::name(site);
        EXPECT_EQ(library.refused(), 0u) << sites::name(site);
    }
}

TEST_F(LibraryFolders, RefusedHandsAreLoggedAndCountedUnreadableFilesSkippedSilently) {
    // The refused hand lies between two good ones, so hand 3 is only found if reading goes on
    // after a refusal.
    write(stars / "a.txt", cash_hand(1, "2024/01/01 20:00:00") + refused_hand(2) + cash_hand(3, "2024/01/01 20:30:00"));
    // Starts like a hand, but its last two bytes are not UTF-8. The file still gets a stamp, yet
    // adds nothing to the refused count and logs nothing, which is why one refusal and one event
    // are expected below.
    write(stars / "b.txt", std::string("PokerStars Hand #4: \xff\xfe"));
    logging::testing_support::CaptureScope capture;
    Library library = read({{SiteId::pokerstars, stars}});
    EXPECT_EQ(ids(library.hands()), (std::vector<std::uint64_t>{1, 3}));
    EXPECT_EQ(library.refused(), 1u);
    EXPECT_EQ(library.stamps().size(), 2u);

    auto events = capture.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].level, logging::Level::warn);
    EXPECT_EQ(events[0].message, "The parser refused a hand");
    EXPECT_EQ(events[0].fields[0].name, "site");
}

TEST_F(LibraryFolders, AFolderThatCannotBeListedIsLeftOutWithAWarning) {
    write(winamax / "w.txt", winamax_fixtures::cash_game);
    // The PokerStars folder is never created here. One folder that can be listed is enough for the
    // read to succeed; the other costs a warning, not an error.
    const SiteFolders folders = {{SiteId::pokerstars, stars}, {SiteId::winamax, winamax}};
    logging::testing_support::CaptureScope capture;
    Library library = read(folders);
    EXPECT_EQ(library.hands().size(), 1u);
    auto warnings = with_message(capture.events(),
                                 "Left out a hand history folder that could not be read: No such file or directory");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].level, logging::Level::warn);
    ASSERT_EQ(warnings[0].fields.size(), 1u);
    EXPECT_EQ(warnings[0].fields[0].name, "site");
    EXPECT_EQ(warnings[0].fields[0].value, "PokerStars");

    // Still current while the folder stays missing, or appears empty.
    EXPECT_TRUE(library.is_current_all(folders));
    fs::create_directories(stars);
    EXPECT_TRUE(library.is_current_all(folders));
    write(stars / "a.txt", cash_hand(1, "2024/01/01 20:00:00"));
    // The left-out folder is still compared, so its first file makes the library stale even though
    // the read found nothing there.
    EXPECT_FALSE(library.is_current_all(folders));
}

TEST_F(LibraryFolders, WhenNoFolderCanBeListedTheFirstErrorIsTheResult) {
    write(root.path() / "file.txt", "");
    const fs::path missing = root.path() / "missing";
    const fs::path not_a_folder = root.path() / "file.txt";

    // The same two bad folders are given in both orders. The error changes with the order, so it
    // belongs to the first folder in the list and not to the more serious kind of failure.
    auto first_missing = Library::read_all({{SiteId::pokerstars, missing}, {SiteId::winamax, not_a_folder}});
    ASSERT_FALSE(first_missing);
    EXPECT_EQ(first_missing.error(), std::errc::no_such_file_or_directory);
    auto first_not_a_folder = Library::read_all({{SiteId::pokerstars, not_a_folder}, {SiteId::winamax, missing}});
    ASSERT_FALSE(first_not_a_folder);
    EXPECT_EQ(first_not_a_folder.error(), std::errc::not_a_directory);
}

TEST_F(LibraryFolders, CurrentUntilAFileOrTheFolderListChanges) {
    write(stars / "a.txt", cash_hand(1, "2024/01/01 20:00:00"));
    write(winamax / "w.txt", winamax_fixtures::cash_game);
    const SiteFolders folders = {{SiteId::pokerstars, stars}, {SiteId::winamax, winamax}};

    // The order matters, since the changes pile up on disk: the last one removes the file that the
    // one before it wrote.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a hand added", [&] { append(stars / "a.txt", cash_hand(2, "2024/01/01 20:10:00")); }},
        {"only the time changed", [&] { touch(stars / "a.txt"); }},
        {"a new file", [&] { write(stars / "sub" / "b.txt", cash_hand(3, "2024/01/01 20:20:00")); }},
        {"a file removed", [&] { fs::remove(stars / "sub" / "b.txt"); }},
    };
    for (const auto& [name, change] : changes) {
        // Read anew in each round, so that the change made in this round is the only difference
        // from what was read.
        Library library = read(folders);
        EXPECT_TRUE(library.is_current_all(folders)) << name;
        change();
        EXPECT_FALSE(library.is_current_all(folders)) << name;
    }

    Library library = read(folders);
    // The list must match in order, length and site: swapped folders, a dropped folder and the
    // same path under another site each make the library stale. The last check shows that the
    // files themselves had not changed.
    EXPECT_FALSE(library.is_current_all({folders[1], folders[0]}));
    EXPECT_FALSE(library.is_current_all({folders[0]}));
    EXPECT_FALSE(library.is_current_all({{SiteId::partypoker, stars}, folders[1]}));
    EXPECT_TRUE(library.is_current_all(folders));
}

TEST_F(LibraryFolders, HeroesPerSiteMostHandsFirstTiesByName) {
    // "zed" has two hands and leads. "bea" and "anna" have one each, and "bea" played first, so
    // "anna" can only come before her by name.
    write(stars / "a.txt", cash_hand(1, "2024/01/01 20:00:00", "T", "zed") +
                               cash_hand(2, "2024/01/01 20:01:00", "T", "bea") +
                               cash_hand(3, "2024/01/01 20:02:00", "T", "zed") +
                               cash_hand(4, "2024/01/01 20:03:00", "T", "anna"));
    write(winamax / "w.txt", winamax_fixtures::cash_game);  // dealt to carl
    Library library = read({{SiteId::pokerstars, stars}, {SiteId::winamax, winamax}});

    EXPECT_EQ(library.heroes(SiteId::pokerstars), (std::vector<std::string>{"zed", "anna", "bea"}));
    EXPECT_EQ(library.heroes(SiteId::winamax), std::vector<std::string>{"carl"});
    // Without a site the heroes of both sites are ranked together: "carl" has one hand and falls
    // in by name behind "anna" and "bea".
    EXPECT_EQ(library.heroes(std::nullopt), (std::vector<std::string>{"zed", "anna", "bea", "carl"}));
    EXPECT_TRUE(library.heroes(SiteId::partypoker).empty());
}

TEST_F(LibraryFolders, ShownByTakesTheUsersHandsOfTheSiteAtMostFive) {
    // All hands share one printed time, so they come in id order; the first
    // was dealt to someone else.
    std::string text = showdown_hand(1, "other");
    // Seven hands for "me", two more than the limit, so the cut at five shows.
    for (std::uint64_t id = 2; id <= 8; ++id)
        text += showdown_hand(id, "me");
    write(stars / "a.txt", text);
    Library library = read({{SiteId::pokerstars, stars}});
    ASSERT_EQ(library.hands().size(), 8u);

    // Hand 1 was dealt to "other" and is passed over; the first five that remain, in library
    // order, are 2 to 6, and 7 and 8 are cut.
    EXPECT_EQ(ids(library.shown_by(SiteId::pokerstars, "dave", accounts({"me"}).on(SiteId::pokerstars))),
              (std::vector<std::uint64_t>{2, 3, 4, 5, 6}));
    // With "other" among the user's names hand 1 counts too, and pushes hand 6 out of the five.
    EXPECT_EQ(ids(library.shown_by(SiteId::pokerstars, "dave", accounts({"other", "me"}).on(SiteId::pokerstars))),
              (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));
    // The player's name must match in full; the beginning of "dave" finds nothing.
    EXPECT_TRUE(library.shown_by(SiteId::pokerstars, "dav", accounts({"me"}).on(SiteId::pokerstars)).empty());
    EXPECT_TRUE(library.shown_by(SiteId::pokerstars, "carol", accounts({"me"}).on(SiteId::pokerstars)).empty());  // mucked
    EXPECT_TRUE(library.shown_by(SiteId::winamax, "dave", accounts({"me"}).on(SiteId::winamax)).empty());
    // Here "me" is the user's name on Winamax only, so the PokerStars hands dealt to "me" are
    // somebody else's.
    EXPECT_TRUE(library.shown_by(SiteId::pokerstars, "dave", accounts({"me"}, {{"me", {SiteId::winamax}}}).on(SiteId::pokerstars)).empty());
    // Index 1 is hand 2, the first one dealt to "me". The answer must be equal to the library's
    // hand as a whole, not only in its id.
    EXPECT_EQ(library.shown_by(SiteId::pokerstars, "dave", accounts({"me"}).on(SiteId::pokerstars))[0], library.hands()[1]);
}

TEST(IsOwn, TheHeroMustBeOneOfTheUsersNamesOnTheHandsSite) {
    hands::Hand hand;
    hand.site = SiteId::pokerstars;
    hand.seats = {{1, "me", 100, false}, {2, "you", 100, false}};
    hand.hero = hands::HoleCards{"me", {}};
    EXPECT_TRUE(hands::library::is_dealt_to_one_of(hand, accounts({"me"}).on(hand.site)));
    EXPECT_TRUE(hands::library::is_dealt_to_one_of(hand, accounts({"x", "me"}, {{"me", {SiteId::pokerstars}}}).on(hand.site)));
    // "you" sits at the table but was not dealt the known cards, and a seat alone does not make
    // the hand the user's.
    EXPECT_FALSE(hands::library::is_dealt_to_one_of(hand, accounts({"you"}).on(hand.site)));
    EXPECT_FALSE(hands::library::is_dealt_to_one_of(hand, accounts({"me"}, {{"me", {SiteId::winamax}}}).on(hand.site)));
    EXPECT_FALSE(hands::library::is_dealt_to_one_of(hand, accounts({}).on(hand.site)));

    hand.hero.reset();  // "me" still sits at the table
    EXPECT_FALSE(hands::library::is_dealt_to_one_of(hand, accounts({"me"}).on(hand.site)));
}

}  // namespace
