/*
 * Checks how screen names are cleaned, stored per site, removed and restored, first on plain
 * values, then through a SettingsStore in a temporary folder, and last through the commands on top
 * of it. The command tests feed lookups from a FakeHandData and read the recorded calls of it and
 * of a RecordingEffects to see what was asked and who was told. Whether a change reached the disk
 * is mostly judged by counting log messages. Logs and call lists are therefore cleared after the
 * set-up, so that only the step under test counts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "settings/accounts.hpp"
#include "settings/commands.hpp"
#include "settings/fakes.hpp"
#include "settings/heroes.hpp"
#include "settings/settings_file.hpp"
#include "settings/settings_json.hpp"
#include "settings/test_support.hpp"

namespace settings {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using sites::SiteId;
using namespace settings::testing;
using Names = std::vector<std::string>;

// Each case gives either the cleaned name or the exact refusal text.
TEST(CleanScreenNameTest, StripsAndRefuses) {
    std::string name_64(64, 'n');
    struct Case {
        std::string typed;
        std::expected<std::string, std::string> cleaned;
    };
    // Trimming comes before the other checks: 64 letters with blanks and a line break around them
    // pass, while 65 letters are too long. Inner spaces and the no-break space stay as typed, but
    // control characters inside the name are refused. The case with a zero byte needs its length
    // of 3, or the string would end after "a".
    const Case cases[] = {
        {"  Hero  ", "Hero"},
        {" \t" + name_64 + "\n", name_64},
        {name_64 + "n", std::unexpected("That is too long for a screen name")},
        {"", std::unexpected("A screen name cannot be empty")},
        {" \u3000\t", std::unexpected("A screen name cannot be empty")},
        {"a\tb", std::unexpected("A screen name cannot hold line breaks or tabs")},
        {"a\nb", std::unexpected("A screen name cannot hold line breaks or tabs")},
        {"a\x7f", std::unexpected("A screen name cannot hold line breaks or tabs")},
        {"a\u0085b", std::unexpected("A screen name cannot hold line breaks or tabs")},
        {std::string("a\0b", 3), std::unexpected("A screen name cannot hold line breaks or tabs")},
        {"a\u00a0b", "a\u00a0b"},
        {"Zoé  Big", "Zoé  Big"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clean_screen_name(c.typed), c.cleaned) << c.typed;

    // The limit counts characters, not bytes: 64 times "é" is 128 bytes in UTF-8 and still passes.
    std::string multibyte_64;
    for (int i = 0; i < 64; ++i)
        multibyte_64 += "é";
    EXPECT_EQ(clean_screen_name(multibyte_64), multibyte_64);
}

TEST(AccountsTest, NamesWithoutSitesCountEverywhere) {
    Settings s;
    s.screen_names = {"a", "b", "c"};
    // "a" has no entry and so counts on every site asked for, while "b" and "c" count just on the
    // ones listed. "gone" has an entry but is no screen name, so it must not turn up.
    s.account_sites = {{"b", {SiteId::winamax}}, {"c", {SiteId::pokerstars, SiteId::ggpoker}}, {"gone", {}}};
    Accounts accounts(s);
    EXPECT_EQ(accounts.on(SiteId::winamax), (Names{"a", "b"}));
    EXPECT_EQ(accounts.on(SiteId::ggpoker), (Names{"a", "c"}));
    EXPECT_EQ(accounts.on(SiteId::partypoker), (Names{"a"}));
}

class AccountsStoreTest : public ::testing::Test {
protected:
    Settings held() const { return store->get(); }
    // Counts the saves since the log was last cleared, by the exact message text. Zero shows that
    // a change which altered nothing was not written.
    std::size_t saves() const {
        auto infos = log.messages(logging::Level::info);
        return static_cast<std::size_t>(std::ranges::count(infos, std::string("Settings saved")));
    }

    // The folder must come before the store, whose initializer uses its path. The store comes
    // last, so it is destroyed before the log capture and the folder.
    TempFolder folder;
    LogCapture log;
    std::unique_ptr<SettingsStore> store = SettingsStore::open_sharing(folder.path(), nullptr);
};

TEST_F(AccountsStoreTest, AddingTakesANameOffTheRemovedList) {
    // "a" is on the removed list twice, and both entries have to go.
    ASSERT_TRUE(store->change([](Settings& s) { s.removed_screen_names = {"a", "x", "a"}; }));
    ASSERT_TRUE(store->add_screen_name("a", std::nullopt));
    EXPECT_EQ(held().screen_names, Names{"a"});
    EXPECT_EQ(held().removed_screen_names, Names{"x"});
}

TEST_F(AccountsStoreTest, AddingWithSitesKeepsThemSortedOnce) {
    ASSERT_TRUE(store->add_screen_name("a", SiteId::partypoker));
    ASSERT_TRUE(store->add_screen_name("a", SiteId::winamax));
    ASSERT_TRUE(store->add_screen_name("a", SiteId::partypoker));
    EXPECT_EQ(held().screen_names, Names{"a"});
    // Partypoker was added first and again at the end, yet winamax comes first and partypoker is
    // there once.
    EXPECT_EQ(held().account_sites.at("a"), (std::vector{SiteId::winamax, SiteId::partypoker}));
    // Adding without a site widens the name to everywhere, which is stored as having no entry at
    // all.
    ASSERT_TRUE(store->add_screen_name("a", std::nullopt));
    EXPECT_THAT(held().account_sites, IsEmpty());
}

// A name without an entry already covers winamax. Storing the site here would narrow the name to
// that one site, so nothing may be written.
TEST_F(AccountsStoreTest, AddingWithASiteANameThatCountsEverywhereChangesNothing) {
    ASSERT_TRUE(store->add_screen_name("a", std::nullopt));
    log.clear();
    ASSERT_TRUE(store->add_screen_name("a", SiteId::winamax));
    EXPECT_EQ(saves(), 0u);
    EXPECT_THAT(held().account_sites, IsEmpty());
}

// A name that counts everywhere has no list to take a site from, so the removal starts from a full
// list and stores what is left of it. Ggpoker is not on that list, so the name stops counting
// there too, though only winamax was removed.
TEST_F(AccountsStoreTest, RemovingNarrowsFromTheAccountSites) {
    ASSERT_TRUE(store->add_screen_name("a", std::nullopt));
    ASSERT_TRUE(store->remove_screen_name("a", SiteId::winamax));
    EXPECT_EQ(held().screen_names, Names{"a"});
    EXPECT_EQ(held().account_sites.at("a"), (std::vector{SiteId::pokerstars, SiteId::partypoker}));
    EXPECT_THAT(Accounts(held()).on(SiteId::ggpoker), IsEmpty());
}

// An empty site list must not stay behind, since a name without sites counts everywhere. Taking
// the last site away removes the name itself and puts it on the removed list.
TEST_F(AccountsStoreTest, RemovingTheLastSiteRemovesTheName) {
    ASSERT_TRUE(store->add_screen_name("a", SiteId::winamax));
    ASSERT_TRUE(store->remove_screen_name("a", SiteId::winamax));
    EXPECT_THAT(held().screen_names, IsEmpty());
    EXPECT_THAT(held().account_sites, IsEmpty());
    EXPECT_EQ(held().removed_screen_names, Names{"a"});
    log.clear();
    ASSERT_TRUE(store->remove_screen_name("a", std::nullopt));  // not a name of the user's any more
    EXPECT_EQ(saves(), 0u);
}

// Names already waiting keep their place, then come the screen names, then the new ones: "w", then
// "a" and "b", then "c", each once although "a", "w" and "c" are repeated in the input. The sites
// of "b" survive even though it is no longer a screen name.
TEST_F(AccountsStoreTest, HoldingRestoredAccountsEmptiesTheScreenNames) {
    ASSERT_TRUE(store->change([](Settings& s) {
        s.restored_accounts = {"w"};
        s.screen_names = {"a", "b"};
        s.account_sites = {{"b", {SiteId::winamax}}};
    }));
    ASSERT_TRUE(store->hold_restored_accounts({"c", "a", "w", "c"}));
    EXPECT_EQ(held().restored_accounts, (Names{"w", "a", "b", "c"}));
    EXPECT_THAT(held().screen_names, IsEmpty());
    EXPECT_EQ(held().account_sites.at("b"), std::vector{SiteId::winamax});
}

// A confirmed name leaves the removed list and is not added twice to the screen names. A declined
// one joins the end of the removed list unless it is there already: "a", "c" becomes "c" after the
// first answer, then "c", "b" after the second, and the third changes nothing there.
TEST_F(AccountsStoreTest, AnsweringMovesTheNameOnce) {
    ASSERT_TRUE(store->change([](Settings& s) {
        s.restored_accounts = {"a", "b", "c"};
        s.screen_names = {"a"};
        s.removed_screen_names = {"a", "c"};
    }));
    ASSERT_TRUE(store->answer_restored_account("a", true));
    ASSERT_TRUE(store->answer_restored_account("b", false));
    ASSERT_TRUE(store->answer_restored_account("c", false));
    EXPECT_EQ(held().screen_names, Names{"a"});
    EXPECT_EQ(held().removed_screen_names, (Names{"c", "b"}));
    EXPECT_THAT(held().restored_accounts, IsEmpty());
    log.clear();
    // At store level a name that is not waiting succeeds without a save; the command further down
    // refuses it instead.
    ASSERT_TRUE(store->answer_restored_account("z", true));
    EXPECT_EQ(saves(), 0u);
}

// --- Commands ----------------------------------------------------------------

class ScreenNameCommandsTest : public AccountsStoreTest {
protected:
    ScreenNameCommandsTest() {
        // Ggpoker is left undetected on purpose. "Both" is found on pokerstars and winamax,
        // "Party" on winamax and partypoker, so tests can tell one site's names from another's.
        data.detected = {{SiteId::pokerstars, "/hh/ps"}, {SiteId::winamax, "/hh/wmx"}, {SiteId::partypoker, "/hh/pp"}};
        data.heroes_by_folder = {{"/hh/ps", {"Hero", "Both"}}, {"/hh/wmx", {"WinOnly", "Both", "Party"}},
                                 {"/hh/pp", {"Party"}}};
    }

    // Passing false for own stands for a user who has not confirmed that the account is theirs.
    commands::Answer add(std::string name, std::optional<SiteId> site = std::nullopt, bool own = true) {
        return commands::add_screen_name(*store, data, effects, {std::move(name), own, site});
    }
    commands::Answer remove(std::string name, std::optional<SiteId> site = std::nullopt) {
        return commands::remove_screen_name(*store, data, effects, {std::move(name), site});
    }
    commands::Answer answer(std::string name, bool mine) {
        return commands::answer_restored_account(*store, data, effects, {std::move(name), mine});
    }
    std::expected<Names, std::string> suggest(std::optional<SiteId> site) {
        return commands::screen_name_suggestions(*store, data, {site});
    }

    FakeHandData data;
    RecordingEffects effects;
};

// The typed name is trimmed before the lookup, so "  Party " is found in the winamax and
// partypoker folders and stored with those two sites. The answer is the changed settings as
// compact text.
TEST_F(ScreenNameCommandsTest, AddingWithoutASiteStoresTheAccountSitesItIsFoundOn) {
    auto answered = add("  Party ");
    ASSERT_TRUE(answered);
    EXPECT_EQ(*answered, compact_text(held()));
    EXPECT_EQ(held().screen_names, Names{"Party"});
    EXPECT_EQ(held().account_sites.at("Party"), (std::vector{SiteId::winamax, SiteId::partypoker}));
    EXPECT_THAT(effects.calls, ElementsAre("watcher look"));
    EXPECT_EQ(data.calls.back(), "read everything again");
    // The checks inside the loop would pass unnoticed if the event were never logged, so the flag
    // proves it was seen. Its single field says whether the name was found and does not hold the
    // name.
    bool logged = false;
    for (const auto& event : log.events())
        if (event.message == "Screen name added") {
            logged = true;
            ASSERT_EQ(event.fields.size(), 1u);
            EXPECT_EQ(event.fields[0].name, "found_in_hand_histories");
            EXPECT_EQ(event.fields[0].value, "true");
        }
    EXPECT_TRUE(logged);
}

// No site is stored for an unknown name, so it counts even on ggpoker, which was not detected.
TEST_F(ScreenNameCommandsTest, AddingANameFoundNowhereCountsEverywhere) {
    ASSERT_TRUE(add("Nobody"));
    EXPECT_EQ(held().screen_names, Names{"Nobody"});
    EXPECT_THAT(held().account_sites, IsEmpty());
    EXPECT_EQ(Accounts(held()).on(SiteId::ggpoker), Names{"Nobody"});
}

TEST_F(ScreenNameCommandsTest, AddingRefusesBeforeLookingAnythingUp) {
    EXPECT_EQ(add("a\tb"), std::unexpected(std::string("A screen name cannot hold line breaks or tabs")));
    EXPECT_EQ(add("   "), std::unexpected(std::string("A screen name cannot be empty")));
    // The settings file does not exist until the first save, so its absence shows that the
    // refusals wrote nothing.
    EXPECT_FALSE(std::filesystem::exists(store->path()));
    ASSERT_TRUE(add("Hero"));
    data.calls.clear();
    log.clear();
    EXPECT_EQ(add("Hero", std::nullopt, false),
              std::unexpected(std::string("Only your own accounts can be added: confirm that this one is yours")));
    EXPECT_THAT(data.calls, IsEmpty());
    EXPECT_THAT(log.events(), IsEmpty());  // refusals are not logged
    // Compares the file on disk with the settings in memory, so a refused add has changed neither.
    EXPECT_EQ(read(store->path()), held());
}

// The settings stay as they were and are not saved, but the hands are read again and the watcher
// is woken all the same.
TEST_F(ScreenNameCommandsTest, AddingWithASiteAlreadyCoveredStillReadsEverythingAgain) {
    ASSERT_TRUE(add("Nobody"));
    log.clear();
    data.calls.clear();
    effects.calls.clear();
    ASSERT_TRUE(add("Nobody", SiteId::winamax));
    EXPECT_EQ(saves(), 0u);
    EXPECT_EQ(data.calls.back(), "read everything again");
    EXPECT_THAT(effects.calls, ElementsAre("watcher look"));
}

// With the database closed the name is looked up in the library instead. The read again also finds
// it closed, which counts as success and not as a failure.
TEST_F(ScreenNameCommandsTest, AddingWithTheDatabaseClosedStillStoresAndWakes) {
    data.database_open = false;
    data.library_by_site[SiteId::winamax] = {"Lib"};
    ASSERT_TRUE(add("Lib"));
    EXPECT_EQ(held().account_sites.at("Lib"), std::vector{SiteId::winamax});
    EXPECT_THAT(effects.calls, ElementsAre("watcher look"));
}

// An open database that fails stops the add before the name is stored. The library is asked only
// when the database is closed, so the second half closes it to reach the library's error. Both
// texts are logged exactly as they are answered.
TEST_F(ScreenNameCommandsTest, DatabaseFailuresAreFailedTexts) {
    data.database_error = "disk I/O error";
    EXPECT_EQ(add("Hero"), std::unexpected(std::string("Could not read the hands: disk I/O error")));
    EXPECT_THAT(held().screen_names, IsEmpty());

    data.database_open = false;
    data.database_error.reset();
    data.library_error = "Permission denied";
    EXPECT_EQ(suggest(std::nullopt),
              std::unexpected(std::string("Could not read the hand history folder: Permission denied")));
    EXPECT_THAT(log.messages(logging::Level::error),
                ElementsAre("Could not read the hands: disk I/O error",
                            "Could not read the hand history folder: Permission denied"));
}

TEST_F(ScreenNameCommandsTest, AFailedReadAgainKeepsTheName) {
    // heroes is asked four times, then the database fails the read again.
    struct FailingAgain : FakeHandData {
        // Only this call fails. Setting database_error would already fail the lookup of heroes,
        // before the name is stored.
        WhenOpen<void> read_everything_again() override { return std::unexpected(std::string("locked")); }
    } failing;
    failing.detected = data.detected;
    auto answered = commands::add_screen_name(*store, failing, effects, {"Hero", true, std::nullopt});
    EXPECT_EQ(answered, std::unexpected(std::string("Could not read the hands again: locked")));
    // The name was saved before the read again, and its failure does not undo that. The watcher is
    // not woken.
    EXPECT_EQ(held().screen_names, Names{"Hero"});
    EXPECT_THAT(effects.calls, IsEmpty());
}

TEST_F(ScreenNameCommandsTest, AWriteFailureIsCouldNotSaveTheScreenName) {
    // A plain file stands where a parent folder is needed, so the store cannot create its folder
    // and the save fails.
    write_file(folder / "blocker", "x");
    store = SettingsStore::open_sharing(folder / "blocker" / "config", nullptr);
    auto answered = add("Hero");
    ASSERT_FALSE(answered);
    EXPECT_THAT(answered.error(), HasSubstr("Could not save the screen name: "));
    // Searching from the back with position 0 tests for a prefix. The last call must be one of the
    // lookups, because nothing is read again after a failed save.
    EXPECT_EQ(data.calls.back().rfind("read everything again", 0), std::string::npos);
}

// For winamax, "Both" is still offered since it is the user's on pokerstars only, and "WinOnly" is
// offered although it was removed before. "Party" waits for an answer and is left out. Without a
// site, being the user's anywhere is enough to leave a name out, so "Both" goes too.
TEST_F(ScreenNameCommandsTest, SuggestionsLeaveOutTheUsersNamesAndRestoredOnes) {
    ASSERT_TRUE(store->change([](Settings& s) {
        s.screen_names = {"Hero", "Both"};
        s.account_sites = {{"Both", {SiteId::pokerstars}}};
        s.removed_screen_names = {"WinOnly"};
        s.restored_accounts = {"Party"};
    }));
    data.winamax_accounts = {"Folder", "Both"};
    EXPECT_EQ(suggest(SiteId::winamax), (Names{"WinOnly", "Both", "Folder"}));
    EXPECT_EQ(suggest(SiteId::pokerstars), Names{});
    EXPECT_EQ(suggest(std::nullopt), (Names{"WinOnly", "Folder"}));
}

TEST_F(ScreenNameCommandsTest, SuggestionsForAnUndetectedOrUnreadSiteAreEmpty) {
    data.calls.clear();
    EXPECT_EQ(suggest(SiteId::ggpoker), Names{});
    EXPECT_THAT(data.calls, IsEmpty());
    // Winamax stays detected but is no longer read, so its folder drops out of the lookup.
    ASSERT_TRUE(store->read_site(SiteId::winamax, false));
    EXPECT_EQ(suggest(SiteId::winamax), Names{});
}

TEST_F(ScreenNameCommandsTest, RemovingRemovesTheHandsEvenOfANameThatWasNotTheUsers) {
    ASSERT_TRUE(store->change([](Settings& s) { s.time_zone = "Europe/Paris"; }));
    // A count above zero is what makes the command report that hands changed.
    data.hands_removed = 3;
    auto answered = remove("Stranger", SiteId::winamax);
    ASSERT_TRUE(answered);
    EXPECT_EQ(*answered, compact_text(held()));
    EXPECT_THAT(data.calls, ElementsAre("remove hands of Stranger on winamax in Europe/Paris"));
    EXPECT_THAT(effects.calls, ElementsAre("hands changed"));
    EXPECT_THAT(log.messages(logging::Level::info), ::testing::Contains("Screen name removed, with its hands"));
}

// The first removal finds the count at its default of 0, the second finds the database closed.
// Both succeed, and neither announces changed hands.
TEST_F(ScreenNameCommandsTest, RemovingWithNoHandsOrAClosedDatabaseTellsNobody) {
    ASSERT_TRUE(store->add_screen_name("Hero", std::nullopt));
    ASSERT_TRUE(remove("Hero"));
    EXPECT_THAT(effects.calls, IsEmpty());
    EXPECT_EQ(held().removed_screen_names, Names{"Hero"});
    data.database_open = false;
    ASSERT_TRUE(remove("Hero"));
    EXPECT_THAT(effects.calls, IsEmpty());
}

// Here the settings change comes first and stays when the database then fails. Declining a
// restored account works the other way round.
TEST_F(ScreenNameCommandsTest, RemovingKeepsTheSettingsChangeWhenTheHandsStay) {
    ASSERT_TRUE(store->add_screen_name("Hero", std::nullopt));
    data.database_error = "busy";
    EXPECT_EQ(remove("Hero"), std::unexpected(std::string("Could not remove the account's hands: busy")));
    EXPECT_EQ(held().removed_screen_names, Names{"Hero"});
}

TEST_F(ScreenNameCommandsTest, AnsweringANameThatDoesNotWaitIsRefused) {
    EXPECT_EQ(answer("x", true), std::unexpected(std::string("That account was not in the restored backup")));
    EXPECT_THAT(data.calls, IsEmpty());
}

TEST_F(ScreenNameCommandsTest, ConfirmingARestoredAccountReadsEverythingAgain) {
    ASSERT_TRUE(store->hold_restored_accounts({"Hero"}));
    ASSERT_TRUE(answer("Hero", true));
    EXPECT_EQ(held().screen_names, Names{"Hero"});
    // Unlike a typed name, a confirmed one is not looked up in the hands first.
    EXPECT_THAT(data.calls, ElementsAre("read everything again"));
    EXPECT_THAT(effects.calls, ElementsAre("watcher look"));
    EXPECT_THAT(log.messages(logging::Level::info), ::testing::Contains("Restored account confirmed"));
}

// The hands go before the answer is stored. When the database fails, the account is still waiting
// and the same answer can be given again, as the second call does.
TEST_F(ScreenNameCommandsTest, DecliningARestoredAccountRemovesItsHandsFirst) {
    ASSERT_TRUE(store->hold_restored_accounts({"Other"}));
    data.database_error = "busy";
    EXPECT_EQ(answer("Other", false), std::unexpected(std::string("Could not remove the account's hands: busy")));
    EXPECT_EQ(held().restored_accounts, Names{"Other"});

    data.database_error.reset();
    data.hands_removed = 2;
    ASSERT_TRUE(answer("Other", false));
    EXPECT_THAT(held().restored_accounts, IsEmpty());
    EXPECT_EQ(held().removed_screen_names, Names{"Other"});
    EXPECT_EQ(data.calls.back(), "remove hands of Other on every site in the system's zone");
    EXPECT_THAT(effects.calls, ElementsAre("hands changed"));

    // A closed database does not hold up the answer: the name still moves to the removed list.
    ASSERT_TRUE(store->hold_restored_accounts({"Third"}));
    data.database_open = false;
    ASSERT_TRUE(answer("Third", false));
    EXPECT_EQ(held().removed_screen_names, (Names{"Other", "Third"}));
}

TEST(HeroesTest, WithoutASiteAllFoldersAndTheWinamaxAccounts) {
    FakeHandData data;
    data.detected = {{SiteId::winamax, "/hh/wmx"}};
    data.heroes_by_folder = {{"/hh/wmx", {"A"}}};
    data.winamax_accounts = {"A", "B"};
    EXPECT_EQ(heroes(data, Settings{}, std::nullopt), (Names{"A", "B"}));
    // One query without a folder covers all folders, and the winamax account names are added after
    // it, with "A" listed once.
    EXPECT_THAT(data.calls, ElementsAre("database heroes *", "winamax accounts /hh/wmx"));
    data.calls.clear();
    // Pokerstars is not detected here, so neither the database nor the library is asked.
    EXPECT_EQ(heroes(data, Settings{}, SiteId::pokerstars), Names{});
    EXPECT_THAT(data.calls, IsEmpty());
}

}  // namespace
}  // namespace settings
