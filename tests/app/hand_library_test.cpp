// The application's hand library: which folders it reads, when it reads
// them again, and what a failed read leaves behind.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/hand_library.hpp"
#include "hands/library/folder_files.hpp"
#include "logging/capture_scope.hpp"
#include "watcher/hand_history_folders.hpp"
#include "watcher/library_folders.hpp"

namespace {

using namespace library_test;
using hands::library::Library;
using hands::library::SiteFolders;
using sites::SiteId;

// Builds the check that detection would give for one site. A path of nullopt stands for a site
// whose folder was not found; the status is ok unless a test says otherwise.
sites::SiteCheck check(SiteId site, std::optional<std::string> path,
                       sites::CheckStatus hand_history = sites::CheckStatus::ok) {
    sites::SiteCheck check;
    check.site = site;
    check.hand_history = hand_history;
    check.hand_history_path = std::move(path);
    return check;
}

// Detection answers the checks it is given; the running clients are the
// test's to set, and every listing of them is counted.
class FakeLookups : public watcher::SiteLookups {
public:
    std::vector<sites::SiteCheck> checks;
    std::vector<SiteId> running;
    // Lets a test tell a call that listed the running clients from one that could do without.
    int listings = 0;

    std::vector<sites::SiteCheck> detect_all(const settings::Settings&) override { return checks; }
    std::vector<SiteId> running_now(const settings::Settings&) override {
        ++listings;
        return running;
    }
};

// Matches the whole message, not a part of it.
std::size_t count(const std::vector<logging::Event>& events, std::string_view message) {
    return std::ranges::count_if(events, [&](const logging::Event& event) { return event.message == message; });
}

// The operation most tests hand to current_library; what it returns comes back as the value of
// that call.
std::size_t hand_count(const Library& library) {
    return library.hands().size();
}

TEST(HandHistoryFolders, FoundFoldersOfTheSitesRead) {
    settings::Settings settings;
    // Of these four, two remain. Winamax stays although its check asks for action, since its
    // folder is known; Party Poker has no path; GGPoker has one but is not among the sites read
    // here.
    const std::vector<sites::SiteCheck> checks = {
        check(SiteId::pokerstars, "/p"),
        check(SiteId::winamax, "/w", sites::CheckStatus::actionNeeded),  // files in another language
        check(SiteId::partypoker, std::nullopt),
        check(SiteId::ggpoker, "/g"),
    };
    EXPECT_EQ(watcher::hand_history_folders(checks, settings),
              (SiteFolders{{SiteId::pokerstars, "/p"}, {SiteId::winamax, "/w"}}));

    // A site the user has switched off is dropped even though its folder was found.
    settings.unread_sites = {SiteId::pokerstars};
    EXPECT_EQ(watcher::hand_history_folders(checks, settings), (SiteFolders{{SiteId::winamax, "/w"}}));

    // The order of the checks is kept.
    settings.unread_sites.clear();
    EXPECT_EQ(
        watcher::hand_history_folders({check(SiteId::partypoker, "/y"), check(SiteId::pokerstars, "/p")}, settings),
        (SiteFolders{{SiteId::partypoker, "/y"}, {SiteId::pokerstars, "/p"}}));
}

TEST(LibraryFolders, ReviewClientsFoldersAreLeftOutWhileTheyRun) {
    settings::Settings settings;
    FakeLookups lookups;
    lookups.checks = {check(SiteId::pokerstars, "/p"), check(SiteId::partypoker, "/y")};

    EXPECT_EQ(watcher::library_folders(settings, lookups),
              (SiteFolders{{SiteId::pokerstars, "/p"}, {SiteId::partypoker, "/y"}}));
    // All three clients run, yet only Party Poker's folder goes: PokerStars is read while its
    // client is open.
    lookups.running = {SiteId::pokerstars, SiteId::partypoker, SiteId::ggpoker};
    EXPECT_EQ(watcher::library_folders(settings, lookups), (SiteFolders{{SiteId::pokerstars, "/p"}}));
    // Listed once per call: GGPoker never has a folder to leave out.
    EXPECT_EQ(lookups.listings, 2);

    // No Party Poker or GGPoker folder: the processes are not listed.
    lookups.checks = {check(SiteId::pokerstars, "/p"), check(SiteId::partypoker, std::nullopt)};
    // The same clients still count as running. With no folder that could be left out the answer
    // does not depend on them, so the count of listings stays at 2.
    EXPECT_EQ(watcher::library_folders(settings, lookups), (SiteFolders{{SiteId::pokerstars, "/p"}}));
    EXPECT_EQ(lookups.listings, 2);

    // A GGPoker folder handed in directly is left out while its client runs.
    SiteFolders with_ggpoker = {{SiteId::ggpoker, "/g"}, {SiteId::pokerstars, "/p"}};
    EXPECT_EQ(watcher::without_open_review_clients(with_ggpoker, lookups, settings),
              (SiteFolders{{SiteId::pokerstars, "/p"}}));
    EXPECT_EQ(lookups.listings, 3);
}

// The fixture only names the two folders. Each test decides what stands there, and in one of them
// party is a plain file. The root is declared first because the paths after it are built from it.
class CurrentLibrary : public ::testing::Test {
protected:
    TempFolder root;
    fs::path stars = root.path() / "stars";
    fs::path party = root.path() / "party";
    app::HandLibrary state;
    logging::testing_support::CaptureScope capture;

    // Counts real reads of the folders by the message logged for each, which is how the tests tell
    // a fresh read from a library that was kept.
    std::size_t reads() const { return count(capture.events(), app::read_the_folders); }
};

TEST_F(CurrentLibrary, NoFoldersGiveTheEmptyLibrary) {
    write(stars / "a.txt", cash_hand(1, "2024/01/01 20:00:00"));
    // Loads one hand first, so that the next call has to replace a library and not merely leave
    // none.
    ASSERT_EQ(app::current_library(state, {{SiteId::pokerstars, stars}}, hand_count), 1u);
    EXPECT_EQ(app::current_library(state, {}, hand_count), 0u);
    ASSERT_TRUE(state.library);
    EXPECT_TRUE(state.library->folders().empty());
    // Still 1 from the first call: going over to the empty library is not logged as a read.
    EXPECT_EQ(reads(), 1u);
}

TEST_F(CurrentLibrary, ReadsOnceAndAgainOnlyAfterAChange) {
    // One hand that reads and one that is refused, which gives the logged fields their values of 1
    // and 1.
    write(stars / "a.txt", cash_hand(1, "2024/01/01 20:00:00") + refused_hand(2));
    const SiteFolders folders = {{SiteId::pokerstars, stars}};

    EXPECT_EQ(app::current_library(state, folders, hand_count), 1u);
    EXPECT_EQ(app::current_library(state, folders, hand_count), 1u);
    EXPECT_EQ(reads(), 1u);
    // Kept in a variable because the iterator found below points into it.
    auto events = capture.events();
    auto read = std::ranges::find_if(events, [](const auto& event) { return event.message == app::read_the_folders; });
    ASSERT_NE(read, events.end());
    EXPECT_EQ(read->level, logging::Level::info);
    ASSERT_EQ(read->fields.size(), 2u);
    EXPECT_EQ(read->fields[0].name, "hands");
    EXPECT_EQ(read->fields[0].value, "1");
    EXPECT_EQ(read->fields[1].name, "refused");
    EXPECT_EQ(read->fields[1].value, "1");

    append(stars / "a.txt", cash_hand(3, "2024/01/01 20:10:00"));
    EXPECT_EQ(app::current_library(state, folders, hand_count), 2u);
    // The content is the same and only the file's time moves, but that counts as a change too. The
    // three reads are the first one, the one after the append and this one.
    touch(stars / "a.txt");
    EXPECT_EQ(app::current_library(state, folders, hand_count), 2u);
    EXPECT_EQ(reads(), 3u);
}

TEST_F(CurrentLibrary, AFailedReadLeavesNoLibrary) {
    write(stars / "a.txt", cash_hand(1, "2024/01/01 20:00:00"));
    // A file stands where the Party Poker folder should be. The first read succeeds all the same
    // and finds the one PokerStars hand.
    write(party, "not a folder");
    const SiteFolders folders = {{SiteId::pokerstars, stars}, {SiteId::partypoker, party}};
    ASSERT_EQ(app::current_library(state, folders, hand_count), 1u);

    fs::remove_all(stars);
    auto failed = app::current_library(state, folders, hand_count);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), "Could not read the hand history folder: No such file or directory");
    EXPECT_EQ(count(capture.events(), failed.error()), 1u);
    // The library of the earlier read is dropped, so later calls cannot answer from hands whose
    // folder is gone.
    EXPECT_FALSE(state.library);

    // The inner call hands back the bare error code and logs nothing, which is why the count of
    // messages stays at 1. The sentence and the log entry come from current_library.
    auto unlogged = app::with_current_library(state, folders, hand_count);
    ASSERT_FALSE(unlogged);
    EXPECT_EQ(unlogged.error(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(count(capture.events(), failed.error()), 1u);
}

TEST_F(CurrentLibrary, ReadAgainWhenPartyPokersClientCloses) {
    write(stars / "a.txt", cash_hand(1, "2024/01/01 20:00:00"));
    fs::create_directories(party);
    settings::Settings settings;
    FakeLookups lookups;
    lookups.checks = {check(SiteId::pokerstars, stars.string()), check(SiteId::partypoker, party.string())};
    // The Party Poker folder holds no hands, so the folders are counted here and not the hands.
    auto folders_read = [](const Library& library) { return library.folders().size(); };

    lookups.running = {SiteId::partypoker};
    EXPECT_EQ(app::current_library(state, settings, lookups, folders_read), 1u);
    EXPECT_EQ(app::current_library(state, settings, lookups, folders_read), 1u);
    lookups.running.clear();
    // No file has changed. The closed client brings its folder back into the set, from one folder
    // to two, and a different set is reason enough to read again.
    EXPECT_EQ(app::current_library(state, settings, lookups, folders_read), 2u);
    EXPECT_EQ(reads(), 2u);
}

TEST_F(CurrentLibrary, AnOperationWithoutAResult) {
    int called = 0;
    // An operation that returns nothing gives a result that only says whether there was a library
    // to run on. It runs once, over the empty library too.
    auto done = app::current_library(state, {}, [&](const Library&) { ++called; });
    EXPECT_TRUE(done);
    EXPECT_EQ(called, 1);
}

}  // namespace
