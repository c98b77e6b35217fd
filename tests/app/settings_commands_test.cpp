/*
 * Drives the settings commands through the dispatcher, with a real settings store in a temporary
 * folder, and checks each change in the answer, in the store, in the file on disk and in the
 * events sent to the windows. The fixture installs a recording shell before it opens the store,
 * and open_store can be called again to act as a restart over the files a test has laid down. No
 * database is managed, so the commands on screen names show what they do without one. The last
 * tests leave the fixture aside: one dispatches over an empty state, the other questions
 * SettingsHandData directly with a fixed answer for the detected sites.
 */
#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/commands/all.hpp"
#include "app/dispatcher.hpp"
#include "app/settings_hand_data.hpp"
#include "runtime/recording_shell.hpp"
#include "settings/settings_json.hpp"
#include "settings/settings_patch.hpp"
#include "settings/settings_store.hpp"
#include "sites/site_id.hpp"
#include "watcher/library_folders.hpp"

namespace {

using json::Value;
using Sent = runtime::RecordingShell::SentEvent;

// A missing file reads as an empty string and not as an error, so a test that compares two reads
// must first make sure the text isn't empty.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// A fresh folder for one test, removed afterwards.
class TempRoot {
public:
    // Clears the folder before making it, since a run that was broken off never reached the
    // destructor.
    explicit TempRoot(std::string_view name) : path_(std::filesystem::path(testing::TempDir()) / name) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    // Takes the error code form, because an exception thrown from a destructor would end the whole
    // test program.
    ~TempRoot() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The application's command table with a settings store in a temporary
// config folder, and a recording shell that catches the events.
class SettingsCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the shell that was installed before, so TearDown can put it back and later tests
        // don't send their events to this one's recorder.
        previous_ = runtime::install_shell(shell_);
        open_store(root_.path() / "config");
    }
    void TearDown() override { runtime::install_shell(previous_); }

    // Replaces state, store and dispatcher together, as a new start of the application would. The
    // settings file is read on opening, so a test that lays down a file has to call this
    // afterwards for it to count. Only the store is managed: there is no database, hand library or
    // site detection.
    void open_store(const std::filesystem::path& config_folder) {
        state_ = std::make_shared<runtime::SharedState>();
        store_ = std::shared_ptr<settings::SettingsStore>(settings::SettingsStore::open_sharing(config_folder, consent_));
        state_->manage(store_);
        dispatcher_ = std::make_unique<app::Dispatcher>(app::all_commands(), state_, 2);
    }

    // Dispatches a call and waits for its answer, sync or async.
    app::Outcome call(std::string command, std::string window, Value args) {
        // Shared with the callback, so the promise is there until the answer has been set, even
        // when that happens on another thread.
        auto answer = std::make_shared<std::promise<app::Outcome>>();
        auto future = answer->get_future();
        EXPECT_TRUE(dispatcher_->dispatch({std::move(command), std::move(window), std::move(args), std::nullopt},
                                          [answer](app::Outcome outcome) { answer->set_value(std::move(outcome)); }));
        return future.get();
    }

    // The answer of a call that must succeed, read back as JSON.
    Value answer_of(std::string command, std::string window, Value args) {
        // The command is copied and not moved, because the message below still needs it.
        auto outcome = call(command, std::move(window), std::move(args));
        EXPECT_TRUE(outcome.has_value()) << command << ": " << outcome.error();
        // A failed call gives a null value, so the test goes on to its own checks instead of
        // reading an answer that isn't there.
        return outcome ? Value::parse(*outcome) : Value();
    }

    // The events sent after the first count ones. A test notes the number before its call, so what
    // earlier calls sent doesn't matter. Both iterators come from one local copy of the list.
    std::vector<Sent> events_since(std::size_t count) const {
        auto events = shell_->events();
        return {events.begin() + static_cast<std::ptrdiff_t>(count), events.end()};
    }

    std::filesystem::path settings_file() const { return root_.path() / "config" / "settings.json"; }

    // Declared first and so destroyed last: the dispatcher and the store are gone before the
    // folder they use is deleted.
    TempRoot root_{"tarsk-settings-commands"};
    std::shared_ptr<runtime::RecordingShell> shell_ = std::make_shared<runtime::RecordingShell>();
    std::shared_ptr<runtime::Shell> previous_;
    // One flag for the whole test, handed to each store that open_store makes.
    std::shared_ptr<std::atomic<bool>> consent_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<runtime::SharedState> state_;
    std::shared_ptr<settings::SettingsStore> store_;
    std::unique_ptr<app::Dispatcher> dispatcher_;
};

// The callback writes to local variables by reference and nothing waits for it. That holds only
// because the answer comes before dispatch returns, which the check on answered makes sure of.
TEST_F(SettingsCommands, GetSettingsAnswersTheCompactRecordInsideTheDispatch) {
    bool answered = false;
    app::Outcome outcome;
    ASSERT_TRUE(dispatcher_->dispatch({"get_settings", "main", Value::object(), std::nullopt},
                                      [&](app::Outcome given) {
                                          answered = true;
                                          outcome = std::move(given);
                                      }));
    ASSERT_TRUE(answered) << "get_settings runs on the calling thread";
    ASSERT_TRUE(outcome.has_value()) << outcome.error();
    // Written by the record's own writer, members in declared order, not re-sorted.
    EXPECT_EQ(*outcome, settings::compact_text(settings::Settings{}));
    EXPECT_TRUE(outcome->starts_with(R"({"themeMode":"system","timeZone":null,)")) << *outcome;
    // Reading the defaults must not create the file.
    EXPECT_FALSE(std::filesystem::exists(settings_file()));
}

// A settings file that did not read in full at start: the main window is
// told the name its copy was kept under, so it can say the settings were
// reset; a file that reads is no news.
TEST_F(SettingsCommands, SettingsResetNamesTheCopyOfAFileThatDidNotRead) {
    // Nothing was reset at the first start, so the answer is null.
    EXPECT_EQ(answer_of("settings_reset", "main", Value::object()), Value());
    std::filesystem::create_directories(settings_file().parent_path());
    // Broken JSON: a bare word stands where a key should. The stream is a temporary and closes at
    // the end of the statement, so the text is on disk before the store is opened again.
    std::ofstream(settings_file()) << R"({"screenNames": ["pokerHero1"], garbage)";
    open_store(root_.path() / "config");
    // The answer is the copy's file name only, without its folder.
    EXPECT_EQ(answer_of("settings_reset", "main", Value::object()), Value("settings.json.bad"));
}

TEST_F(SettingsCommands, UpdateAnswersTheChangedRecordAndWritesTheFile) {
    Value answer = answer_of("update_settings", "main", {{"patch", {{"themeMode", "dark"}, {"timeZone", "Europe/Paris"}}}});
    EXPECT_EQ(answer["themeMode"], "dark");
    EXPECT_EQ(answer["timeZone"], "Europe/Paris");

    // Starts from the defaults and sets the two patched fields, so comparing whole records also
    // shows that no other field moved. The same record is then looked for in the store, in the
    // file and in a new get_settings answer.
    settings::Settings expected;
    expected.theme_mode = settings::ThemeMode::dark;
    expected.time_zone = "Europe/Paris";
    EXPECT_EQ(store_->get(), expected);
    EXPECT_EQ(settings::settings_from_text(read_file(settings_file())), expected);
    EXPECT_EQ(*call("get_settings", "main", Value::object()), settings::compact_text(expected));
}

// Of the main and replay windows, those that did not make the change are told of it. A caller that
// is neither, such as lab, has both told. Other keys send no event, not even replayerHud, whose
// name begins the same way.
TEST_F(SettingsCommands, ReplayerChangeIsToldToTheDisplayWindowsButTheCaller) {
    struct Case {
        const char* caller;
        const char* key;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"replay", "replayer", {"main"}},
        {"main", "replayer", {"replay"}},
        {"lab", "replayer", {"main", "replay"}},
        {"replay", "replayerHud", {}},
        {"main", "themeMode", {}},
    };
    int speed = 1;
    for (const auto& c : cases) {
        // The speed goes up with each case, 2 for the first and 3 for the next, so no case sends
        // the value that is already stored.
        Value value = std::string_view(c.key) == "themeMode" ? Value("light") : Value{{"speed", ++speed}};
        std::size_t before = shell_->events().size();
        ASSERT_TRUE(call("update_settings", c.caller, {{"patch", {{c.key, value}}}}).has_value()) << c.caller;
        std::vector<Sent> expected;
        // The event carries the new value of the one key, not the whole settings record.
        for (const auto& window : c.told)
            expected.push_back({window, "settings:replayer", json::write(value)});
        // Compares the lists whole, so an extra event or another order of the windows fails too.
        EXPECT_EQ(events_since(before), expected) << c.caller << " " << c.key;
    }
}

TEST_F(SettingsCommands, WindowRuleRefusesWithTheExactTextAndLeavesTheFile) {
    // Writes a first change so that there is a file whose bytes the refused calls can be held
    // against.
    ASSERT_TRUE(call("update_settings", "main", {{"patch", {{"onboarded", true}}}}).has_value());
    const std::string written = read_file(settings_file());
    ASSERT_FALSE(written.empty());

    struct Case {
        const char* window;
        Value patch;
        std::string error;
    };
    // The second case mixes the key the HUD window may change with one it may not: the whole patch
    // is refused, and its allowed half isn't kept either. In the last case the window may change
    // the key, and it is the value, 65 letters, that is refused under the same opening words.
    const Case cases[] = {
        {"hud", {{"themeMode", "dark"}}, "Could not save settings: this window may change the HUD's settings only"},
        {"hud", {{"hud", {{"a", 1}}}, {"replayer", {{"b", 2}}}},
         "Could not save settings: this window may change the HUD's settings only"},
        {"replay", {{"hud", {{"a", 1}}}}, "Could not save settings: this window may change the replayer's settings only"},
        {"main", {{"timeZone", std::string(65, 'a')}}, "Could not save settings: that is not a time zone"},
    };
    for (const auto& c : cases) {
        std::size_t before = shell_->events().size();
        auto outcome = call("update_settings", c.window, {{"patch", c.patch}});
        ASSERT_FALSE(outcome.has_value()) << c.window;
        EXPECT_EQ(outcome.error(), c.error);
        // Compared byte for byte, so even writing the same settings in another form would show.
        EXPECT_EQ(read_file(settings_file()), written) << c.window;
        EXPECT_TRUE(events_since(before).empty());
    }

    // The one key the HUD window may change goes through.
    Value answer = answer_of("update_settings", "hud", {{"patch", {{"hud", {{"a", 1}}}}}});
    EXPECT_EQ(answer["hud"], (Value{{"a", 1}}));
    EXPECT_NE(read_file(settings_file()), written);
}

TEST_F(SettingsCommands, FileThatCannotBeWrittenKeepsTheOldSettings) {
    // A config folder under a plain file can never be created.
    std::ofstream(root_.path() / "blocker") << "x";
    // Here "blocker" is a file, so making a folder below it fails on any account, which taking
    // away write permission would not do for an administrator.
    open_store(root_.path() / "blocker" / "config");

    auto outcome = call("update_settings", "main", {{"patch", {{"themeMode", "dark"}}}});
    ASSERT_FALSE(outcome.has_value());
    // The cause is taken from the standard library, since its wording differs between platforms.
    EXPECT_EQ(outcome.error(), "Could not save settings: " + std::make_error_code(std::errc::not_a_directory).message());
    // The change must not stay in memory when the file could not be written; otherwise the window
    // would show a setting that is lost at the next start.
    EXPECT_EQ(*call("get_settings", "main", Value::object()), settings::compact_text(settings::Settings{}));

    outcome = call("add_screen_name", "main", {{"name", "Hero"}, {"ownAccount", true}});
    ASSERT_FALSE(outcome.has_value());
    EXPECT_TRUE(outcome.error().starts_with("Could not save the screen name: ")) << outcome.error();
}

// Each case breaks one argument and expects its key and command in the text. The reasons come from
// the readers themselves, called on the same bad value, so this test holds the wrapping in place
// and leaves the wording of the reasons to them.
TEST_F(SettingsCommands, ArgumentsAreReadByTheirKeysWithTheDispatchersErrors) {
    auto invalid = [](std::string_view key, std::string_view command, const std::string& reason) {
        return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " + reason;
    };
    auto missing = [&](std::string_view key, std::string_view command) {
        return invalid(key, command, "command " + std::string(command) + " missing required key " + std::string(key));
    };
    struct Case {
        const char* command;
        Value args;
        std::string error;
    };
    // A key that is absent and a key that is null are different errors: patch without a value is
    // missing, while patch set to null is given and invalid. The same goes for mine. Only an
    // optional argument such as site takes null as not given, as the call after the loop shows.
    const Case cases[] = {
        {"update_settings", Value::object(), missing("patch", "update_settings")},
        {"update_settings", {{"patch", nullptr}}, invalid("patch", "update_settings",
                                                          settings::SettingsPatch::from_json(Value(nullptr)).error().text())},
        {"update_settings", {{"patch", {{"themeMode", "Dark"}}}},
         invalid("patch", "update_settings", settings::SettingsPatch::from_json(Value{{"themeMode", "Dark"}}).error().text())},
        {"screen_name_suggestions", {{"site", "Stars"}}, invalid("site", "screen_name_suggestions",
                                                                 sites::read_site(Value("Stars")).error().text())},
        {"add_screen_name", {{"ownAccount", true}}, missing("name", "add_screen_name")},
        {"add_screen_name", {{"name", "Hero"}}, missing("ownAccount", "add_screen_name")},
        {"add_screen_name", {{"name", "Hero"}, {"ownAccount", "yes"}},
         invalid("ownAccount", "add_screen_name", json::as_bool(Value("yes")).error().text())},
        {"add_screen_name", {{"name", "Hero"}, {"ownAccount", true}, {"site", 3}},
         invalid("site", "add_screen_name", sites::read_site(Value(3)).error().text())},
        {"remove_screen_name", {{"site", "winamax"}}, missing("name", "remove_screen_name")},
        {"answer_restored_account", {{"name", "Hero"}, {"mine", nullptr}},
         invalid("mine", "answer_restored_account", json::as_bool(Value(nullptr)).error().text())},
    };
    for (const auto& c : cases) {
        auto outcome = call(c.command, "main", c.args);
        ASSERT_FALSE(outcome.has_value()) << c.command << " " << c.args.dump();
        EXPECT_EQ(outcome.error(), c.error) << c.args.dump();
    }
    // None of the refused calls got as far as saving, or the file would exist by now.
    EXPECT_FALSE(std::filesystem::exists(settings_file()));

    // Undeclared keys are ignored, and a null site is no site.
    Value answer = answer_of("add_screen_name", "main", {{"name", "Hero"}, {"ownAccount", true}, {"site", nullptr}, {"x", 1}});
    EXPECT_EQ(answer["screenNames"], (Value{"Hero"}));
    EXPECT_EQ(answer["accountSites"], Value::object());
}

// The arguments object is empty, yet the error speaks of a bytes payload and not of a missing key:
// a raw body is noticed when the first argument, name, is looked up.
TEST_F(SettingsCommands, RawBodyCallFailsOnTheFirstKey) {
    auto answer = std::make_shared<std::promise<app::Outcome>>();
    auto future = answer->get_future();
    app::RawBody raw{"\x01", {}};
    ASSERT_TRUE(dispatcher_->dispatch({"answer_restored_account", "main", Value::object(), raw},
                                      [answer](app::Outcome outcome) { answer->set_value(std::move(outcome)); }));
    auto outcome = future.get();
    ASSERT_FALSE(outcome.has_value());
    EXPECT_EQ(outcome.error(), "invalid args `name` for command `answer_restored_account`: command "
                               "answer_restored_account expected a value for key name but the IPC call used a bytes "
                               "payload");
}

TEST_F(SettingsCommands, ScreenNamesMoveBetweenTheListsWithAClosedDatabase) {
    // The name has ordinary spaces around it and a no-break space, U+00A0, inside. The outer ones
    // are trimmed and the inner one is kept as it is, since it is part of the name; turned into a
    // plain space it would be another name.
    Value answer = answer_of("add_screen_name", "main", {{"name", "  Hero\u00a0One "}, {"ownAccount", true}, {"site", "winamax"}});
    EXPECT_EQ(answer["screenNames"], (Value{"Hero\u00a0One"}));
    // The sites are a list under the name, so one name can belong to more than one site.
    EXPECT_EQ(answer["accountSites"], (Value{{"Hero\u00a0One", {"winamax"}}}));
    EXPECT_EQ(Value::parse(read_file(settings_file()))["screenNames"], (Value{"Hero\u00a0One"}));

    // Suggestions come from stored hands, so without a database there are none, and that is no
    // error.
    EXPECT_EQ(*call("screen_name_suggestions", "main", Value::object()), "[]");

    // The refusal depends on ownAccount alone; the name itself would be accepted.
    auto refused = call("add_screen_name", "main", {{"name", "Hero One"}, {"ownAccount", false}});
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(), "Only your own accounts can be added: confirm that this one is yours");
    // The tab stands inside the name, where trimming the ends doesn't reach it.
    refused = call("add_screen_name", "main", {{"name", "a\tb"}, {"ownAccount", true}});
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(), "A screen name cannot hold line breaks or tabs");

    // Without the hand store the settings change and nothing else does.
    answer = answer_of("remove_screen_name", "main", {{"name", "Hero\u00a0One"}});
    // Removing takes the name off the list, notes it among the removed ones and drops its sites,
    // all in one answer.
    EXPECT_EQ(answer["screenNames"], Value::array());
    EXPECT_EQ(answer["removedScreenNames"], (Value{"Hero\u00a0One"}));
    EXPECT_EQ(answer["accountSites"], Value::object());

    // Only names held from a restored backup can be answered for, and at this point none are held.
    refused = call("answer_restored_account", "main", {{"name", "Hero\u00a0One"}, {"mine", true}});
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(), "That account was not in the restored backup");

    // Puts two names on hold directly in the store, in place of restoring a backup.
    ASSERT_TRUE(store_->hold_restored_accounts({"Back", "Other"}).has_value());
    // Answering yes moves the name to the user's own; answering no, as for the other name, puts it
    // after those already removed. Either way it leaves the held list, which is empty once both
    // are answered.
    answer = answer_of("answer_restored_account", "main", {{"name", "Back"}, {"mine", true}});
    EXPECT_EQ(answer["screenNames"], (Value{"Back"}));
    answer = answer_of("answer_restored_account", "main", {{"name", "Other"}, {"mine", false}});
    EXPECT_EQ(answer["restoredAccounts"], Value::array());
    EXPECT_EQ(answer["removedScreenNames"], (Value{"Hero\u00a0One", "Other"}));
    EXPECT_TRUE(shell_->events().empty()) << "no hands were removed, so no window is told";
}

// The command is known, so dispatch still accepts the call; the missing store comes out as the
// call's error. The locals are captured by reference, which works because get_settings answers
// before dispatch returns.
TEST(SettingsCommandsWithoutStore, AnswerTheStateNotManagedError) {
    app::Dispatcher dispatcher(app::all_commands(), std::make_shared<runtime::SharedState>(), 1);
    app::Outcome outcome;
    ASSERT_TRUE(dispatcher.dispatch({"get_settings", "main", Value::object(), std::nullopt},
                                    [&](app::Outcome given) { outcome = std::move(given); }));
    ASSERT_FALSE(outcome.has_value());
    EXPECT_EQ(outcome.error(), "state not managed for field `store` on command `get_settings`. You must call "
                               "`.manage()` before using this command");
}

// Detection answers as the test says.
class FixedLookups : public watcher::SiteLookups {
public:
    explicit FixedLookups(std::vector<sites::SiteCheck> checks) : checks_(std::move(checks)) {}
    // Gives the same checks whatever the settings say, so leaving out unread sites must be the
    // work of the caller.
    std::vector<sites::SiteCheck> detect_all(const settings::Settings&) override { return checks_; }
    std::vector<sites::SiteId> running_now(const settings::Settings&) override { return {}; }

private:
    std::vector<sites::SiteCheck> checks_;
};

TEST(SettingsHandData, FoldersAreTheDetectedOnesOfTheReadSites) {
    // Fills in the site and folder only; the other fields of the check keep their defaults.
    auto found = [](sites::SiteId site, std::optional<std::string> folder) {
        sites::SiteCheck check;
        check.site = site;
        check.hand_history_path = std::move(folder);
        return check;
    };
    runtime::SharedState state;
    state.manage<watcher::SiteLookups>(std::make_shared<FixedLookups>(std::vector<sites::SiteCheck>{
        found(sites::SiteId::pokerstars, "/hands/stars"), found(sites::SiteId::winamax, std::nullopt),
        found(sites::SiteId::partypoker, "/hands/party"), found(sites::SiteId::ggpoker, "/hands/gg")}));
    app::SettingsHandData data(state);

    using Folders = std::vector<std::pair<sites::SiteId, std::string>>;
    settings::Settings chosen;
    // Four sites go in and two folders come out, in the order of detection. Winamax has no folder
    // to give. GGPoker has one but is still left out, although no site is marked unread here.
    EXPECT_EQ(data.hand_history_folders(chosen),
              (Folders{{sites::SiteId::pokerstars, "/hands/stars"}, {sites::SiteId::partypoker, "/hands/party"}}));
    // A site marked unread drops out even though its folder is detected.
    chosen.unread_sites = {sites::SiteId::partypoker};
    EXPECT_EQ(data.hand_history_folders(chosen), (Folders{{sites::SiteId::pokerstars, "/hands/stars"}}));

    // Without a database or a library, nothing is stored and nothing is known.
    EXPECT_FALSE(data.database_heroes(std::nullopt).has_value());
    // The library's answer is an empty list, while the database's is no value at all, so a caller
    // can tell "no heroes" from "could not look".
    EXPECT_EQ(data.library_heroes(chosen, std::nullopt), std::vector<std::string>{});
}

}  // namespace
