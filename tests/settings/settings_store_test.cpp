/*
 * Exercises the store that keeps three things in step: the record in memory, the settings file and
 * a consent flag shared with code outside the store. Each operation has to succeed on disk before
 * memory and consent follow, so the failure tests check that all of them keep their old state.
 * Opening reads the file, clears up after an interrupted save and sets consent. The log is checked
 * as well, both for what it reports and for the private values it must not show.
 */
#include <atomic>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "settings/for_the_log.hpp"
#include "settings/settings_file.hpp"
#include "settings/settings_store.hpp"
#include "settings/test_support.hpp"

namespace settings {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using namespace settings::testing;

// The least a file needs for consent: either key alone is not enough. It is also not the text the
// store would write itself, which lets tests notice a rewrite.
constexpr std::string_view consenting = R"({"errorReports": true, "errorReportsDisclosed": true})";

class SettingsStoreTest : public ::testing::Test {
protected:
    // Hands the fixture's own flag to the store, so a test can watch consent from outside, even
    // after the store is gone.
    std::unique_ptr<SettingsStore> open(const std::filesystem::path& config) {
        return SettingsStore::open_sharing(config, consent);
    }
    std::filesystem::path file() const { return folder / "settings.json"; }

    // Picks out the save lines, so that other events in the log do not disturb the count.
    std::vector<logging::Event> saved_events() const {
        std::vector<logging::Event> saved;
        for (const auto& event : log.events())
            if (event.message == "Settings saved")
                saved.push_back(event);
        return saved;
    }

    TempFolder folder;
    LogCapture log;
    // Starts as true so that a store which fails to close consent on opening is noticed; a false
    // start would hide it.
    std::shared_ptr<std::atomic<bool>> consent = std::make_shared<std::atomic<bool>>(true);
};

TEST_F(SettingsStoreTest, OpeningWithoutAFileHoldsTheDefaultsAndCreatesNothing) {
    auto store = open(folder / "config");
    EXPECT_EQ(store->get(), Settings{});
    EXPECT_FALSE(consent->load());
    EXPECT_FALSE(std::filesystem::exists(folder / "config"));
    EXPECT_EQ(store->path(), folder / "config" / "settings.json");
}

TEST_F(SettingsStoreTest, OpeningSetsConsentFromBothKeys) {
    write_file(file(), consenting);
    // The returned store is destroyed at the end of this statement. The flag keeps its value
    // because the fixture also owns it.
    open(folder.path());
    EXPECT_TRUE(consent->load());
    write_file(file(), R"({"errorReports": true})");
    open(folder.path());
    EXPECT_FALSE(consent->load());
}

TEST_F(SettingsStoreTest, AChangeThatChangesNothingWritesAndLogsNothing) {
    auto store = open(folder.path());
    // The theme is already the system one, so the edited record equals the old one and the save is
    // skipped, file and log line included.
    auto result = store->change([](Settings& s) { s.theme_mode = ThemeMode::system; });
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, Settings{});
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_THAT(log.events(), IsEmpty());
}

TEST_F(SettingsStoreTest, AChangeIsWrittenLoggedAndKept) {
    auto store = open(folder.path());
    auto result = store->change([](Settings& s) {
        s.error_reports_disclosed = true;
        s.screen_names = {"SecretName"};
        s.sites[sites::SiteId::winamax].client = "/home/secret/Winamax";
        s.time_zone = "Europe/Secret";
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(store->get(), *result);
    EXPECT_EQ(read(file()), *result);
    // Only the disclosed flag was changed, but error reports are on by default, so both conditions
    // now hold and consent opens with the save.
    EXPECT_TRUE(consent->load());

    auto saved = saved_events();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].level, logging::Level::info);
    ASSERT_EQ(saved[0].fields.size(), 1u);
    EXPECT_EQ(saved[0].fields[0].name, "settings");
    // The log line stands in for private values: names appear as a count, sites by name without
    // their folders, and the time zone only as picked or not.
    const std::string& shown = saved[0].fields[0].value;
    EXPECT_THAT(shown, HasSubstr("screen_names: 1,"));
    EXPECT_THAT(shown, HasSubstr("sites: [Winamax],"));
    EXPECT_THAT(shown, HasSubstr("time_zone_picked: true,"));
    EXPECT_THAT(shown, Not(HasSubstr("Secret")));
}

TEST_F(SettingsStoreTest, TheLogFormFollowsTheFieldOrder) {
    Settings s;
    s.theme_mode = ThemeMode::dark;
    s.account_sites["a"] = {sites::SiteId::winamax};
    s.money = PageValue(nlohmann::json::parse(R"({"currency": "eur"})"));
    // Set in reverse to show that sites print in key order, PokerStars first. The unread sites are
    // a list and keep the order given, Partypoker first. Page values such as the money one are
    // printed in full as compact JSON.
    s.sites[sites::SiteId::ggpoker] = {};
    s.sites[sites::SiteId::pokerstars] = {};
    s.unread_sites = {sites::SiteId::partypoker, sites::SiteId::pokerstars};
    EXPECT_EQ(ForTheLog(s).text(),
              "Settings { theme_mode: Dark, time_zone_picked: false, error_reports: true, "
              "error_reports_disclosed: false, screen_names: 0, removed_screen_names: 0, "
              "accounts_on_some_sites: 1, restored_accounts: 0, onboarded: false, hud: None, replayer: None, "
              "replayer_hud: None, statistics: None, odds_calculator: None, money: {\"currency\":\"eur\"}, "
              "dashboard: None, hand_list: None, reports: None, country: None, players: None, "
              "sites: [PokerStars, GgPoker], unread_sites: [Partypoker, PokerStars], overlay: OverlaySettings { "
              "live: true, hud_sites: None, pokerstars_testing: false, positions: {}, hero_seats: {}, "
              "panel_size: M, bar_at: None, table_only_positions: true } }");
}

TEST_F(SettingsStoreTest, AChangeThatCannotBeWrittenKeepsTheOldSettingsAndConsent) {
    // A plain file blocks the config folder, so the change is made on a copy but cannot be saved.
    // It would have opened consent, which makes the unchanged flag below a real check.
    write_file(folder / "blocker", "not a folder");
    auto store = open(folder / "blocker" / "config");
    log.clear();
    auto result = store->change([](Settings& s) {
        s.error_reports_disclosed = true;
        s.onboarded = true;
    });
    ASSERT_FALSE(result);
    EXPECT_EQ(store->get(), Settings{});
    EXPECT_FALSE(consent->load());
    EXPECT_THAT(log.events(), IsEmpty());
}

TEST_F(SettingsStoreTest, ChangesFromTwoThreadsAreBothKept) {
    auto store = open(folder.path());
    auto add_names = [&](std::string prefix) {
        // The assertion returns from this lambda only, so a failed change ends one thread's loop
        // and the counts below come out short.
        for (int i = 0; i < 25; ++i)
            ASSERT_TRUE(store->change([&](Settings& s) { s.screen_names.push_back(prefix + std::to_string(i)); }));
    };
    std::thread first(add_names, "a");
    std::thread second(add_names, "b");
    first.join();
    second.join();
    // Two threads add 25 names each. Were the read, edit and save of a change not done as one
    // step, one thread could save over the other's name and the total would fall below 50.
    EXPECT_EQ(store->get().screen_names.size(), 50u);
    EXPECT_EQ(read(file()).screen_names.size(), 50u);
}

TEST_F(SettingsStoreTest, ResetDeletesTheFileAndClosesConsent) {
    write_file(file(), consenting);
    auto store = open(folder.path());
    ASSERT_TRUE(consent->load());
    ASSERT_TRUE(store->reset());
    EXPECT_EQ(store->get(), Settings{});
    EXPECT_FALSE(consent->load());
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_THAT(log.messages(logging::Level::info), ElementsAre("Settings reset to the defaults"));
    ASSERT_TRUE(store->reset());  // no file is no error
}

TEST_F(SettingsStoreTest, ResetThatCannotDeleteChangesNothing) {
    // The store needs consenting settings in memory while its file cannot be deleted. Opening with
    // the folder already in place would give defaults, so the settings are loaded first and the
    // file is then swapped for a folder with content, which a plain delete refuses.
    write_file(folder / "seed.json", consenting);
    auto store = open(folder.path());
    ASSERT_TRUE(store->replace_from(folder / "seed.json"));
    std::filesystem::remove(file());
    std::filesystem::create_directories(file() / "occupied");
    log.clear();
    EXPECT_FALSE(store->reset());
    EXPECT_TRUE(store->get().error_reports_disclosed);
    EXPECT_TRUE(consent->load());
    EXPECT_THAT(log.events(), IsEmpty());
}

TEST_F(SettingsStoreTest, ReplaceFromABackupCopiesItThroughTheSiblingAndReadsIt) {
    auto store = open(folder / "config");
    // The two trailing spaces would vanish if the backup were parsed and written anew, so finding
    // them again shows that its bytes were copied.
    std::string backup_text = std::string(consenting) + "  ";
    write_file(folder / "backup.json", backup_text);
    ASSERT_TRUE(store->replace_from(folder / "backup.json"));
    EXPECT_EQ(read_file(folder / "config" / "settings.json"), backup_text);
    EXPECT_FALSE(std::filesystem::exists(folder / "config" / "settings.json.partial"));
    EXPECT_TRUE(store->get().error_reports_disclosed);
    EXPECT_TRUE(consent->load());
    EXPECT_THAT(log.messages(logging::Level::info), ElementsAre("Settings restored"));
}

TEST_F(SettingsStoreTest, ReplaceFromNothingDeletesTheFile) {
    auto store = open(folder.path());
    // With no file yet there is nothing to delete, and that counts as success, as it does for
    // reset.
    ASSERT_TRUE(store->replace_from(std::nullopt));
    EXPECT_EQ(store->get(), Settings{});

    write_file(file(), consenting);
    // Opened again because the first store read the folder before this file existed and still
    // holds the defaults.
    store = open(folder.path());
    ASSERT_TRUE(store->replace_from(std::nullopt));
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_EQ(store->get(), Settings{});
    EXPECT_FALSE(consent->load());
}

TEST_F(SettingsStoreTest, ReplaceFromAMissingBackupChangesNothing) {
    write_file(file(), consenting);
    auto store = open(folder.path());
    log.clear();
    // The missing backup has to be noticed before the present file is touched, or a failed restore
    // would cost the user the settings they had.
    EXPECT_FALSE(store->replace_from(folder / "missing.json"));
    EXPECT_EQ(read_file(file()), consenting);
    EXPECT_TRUE(store->get().error_reports_disclosed);
    EXPECT_TRUE(consent->load());
    EXPECT_THAT(log.events(), IsEmpty());
}

// A settings file that did not read in full: the store says where its copy
// was kept, so that the user can be told the settings were reset.
TEST_F(SettingsStoreTest, OpeningABrokenFileSaysWhereItsCopyIs) {
    write_file(file(), R"({"screenNames": ["pokerHero1"], garbage)");
    auto store = open(folder.path());
    EXPECT_EQ(store->unread_copy(), folder / "settings.json.bad");
    EXPECT_TRUE(std::filesystem::exists(folder / "settings.json.bad"));

    // The answer belongs to each opening: this file reads in full, so the new store reports no
    // copy, whatever an earlier opening left behind.
    write_file(file(), consenting);
    EXPECT_EQ(open(folder.path())->unread_copy(), std::nullopt);
}

// A save cut short (the application stopped between writing the new text
// and renaming it) leaves a partial file: the next start removes it.
TEST_F(SettingsStoreTest, OpeningRemovesAPartialFileLeftByASaveCutShort) {
    write_file(file(), consenting);
    // Cut off in the middle of a key. The complete file beside it is the one that counts, so the
    // consent it grants must still come through.
    write_file(folder / "settings.json.partial", R"({"errorRep)");
    auto store = open(folder.path());
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.partial"));
    EXPECT_TRUE(consent->load());
}

}  // namespace
}  // namespace settings
