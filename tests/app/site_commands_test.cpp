// The Poker sites page's commands: detection with its change log, pointing
// at a client or a hand-history folder, reading a site again, and the HUD
// switches.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../logging/capture_scope.hpp"
#include "app/commands/all.hpp"
#include "app/dispatcher.hpp"
#include "app/hand_library.hpp"
#include "app/last_detection.hpp"
#include "reporting/gate.hpp"
#include "runtime/recording_shell.hpp"
#include "settings/settings_store.hpp"
#include "watcher/library_folders.hpp"

namespace {

namespace fs = std::filesystem;
using json::Value;
using namespace std::chrono_literals;

// Detection answered from the settings alone, without looking at the disk: a site's hand history
// is ok once the settings name a folder for it. A test therefore changes what is detected by
// changing the store.
class ScriptedLookups : public watcher::SiteLookups {
public:
    std::vector<sites::SiteCheck> detect_all(const settings::Settings& settings) override {
        std::vector<sites::SiteCheck> checks;
        // Three sites in a fixed order, which the tests rely on: checks[0] is PokerStars,
        // checks[1] is Winamax, and a full round of logging adds three entries.
        for (sites::SiteId site : {sites::SiteId::pokerstars, sites::SiteId::winamax, sites::SiteId::partypoker}) {
            sites::SiteCheck check;
            check.site = site;
            if (auto chosen = settings.sites.find(site); chosen != settings.sites.end() && chosen->second.hand_history) {
                check.hand_history = sites::CheckStatus::ok;
                check.hand_history_path = chosen->second.hand_history;
            }
            checks.push_back(check);
        }
        return checks;
    }
    std::vector<sites::SiteId> running_now(const settings::Settings&) override { return {}; }
    std::optional<sites::pokerstars::ClientInfo> pokerstars_client(const settings::Settings&) override {
        return client;
    }

    // Empty means that no PokerStars client is found.
    std::optional<sites::pokerstars::ClientInfo> client;
};

class SiteCommands : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root_);
        fs::create_directories(root_ / "home");
        previous_ = runtime::install_shell(shell_);
        auto state = std::make_shared<runtime::SharedState>();
        // The store and the reporting gate hold the same consent flag, so both see one value.
        store_ = std::shared_ptr<settings::SettingsStore>(settings::SettingsStore::open_sharing(root_ / "config", consent_));
        state->manage(store_);
        state->emplace<app::LastDetection>();
        library_ = std::make_shared<app::HandLibrary>();
        state->manage(library_);
        // Registered as the interface, so the commands get the scripted answers without knowing
        // this class.
        state->manage<watcher::SiteLookups>(lookups_);
        state->manage(gate_);
        dispatcher_ = std::make_unique<app::Dispatcher>(app::all_commands(), state, 2);
    }
    void TearDown() override {
        runtime::install_shell(previous_);
        fs::remove_all(root_);
    }

    // Dispatches a call and waits, answering its file dialog from the main thread.
    app::Outcome call(std::string command, Value args) {
        auto answer = std::make_shared<std::promise<app::Outcome>>();
        auto future = answer->get_future();
        EXPECT_TRUE(dispatcher_->dispatch({std::move(command), "main", std::move(args), std::nullopt},
                                          [answer](app::Outcome outcome) { answer->set_value(std::move(outcome)); }));
        // A command that opens a file dialog gets its answer from the main thread's work, so that
        // work has to be run while waiting; blocking on the future would never end.
        while (future.wait_for(1ms) != std::future_status::ready)
            shell_->run_main_work();
        return future.get();
    }
    // For calls that must succeed. A failed one is reported with its error and gives a null value,
    // so the test goes on to its own checks.
    Value answer_of(std::string command, Value args) {
        auto outcome = call(command, std::move(args));
        EXPECT_TRUE(outcome.has_value()) << command << ": " << outcome.error();
        return outcome ? Value::parse(*outcome) : Value();
    }
    // Counts exact matches since the fixture was built, so the numbers add up over a whole test
    // instead of starting again at each call.
    std::size_t logged(std::string_view message) const {
        std::size_t n = 0;
        for (const auto& event : capture_.events())
            n += event.message == message;
        return n;
    }

    fs::path root_ = fs::path(testing::TempDir()) / "tarsk-site-commands";
    logging::testing_support::CaptureScope capture_;
    std::shared_ptr<runtime::RecordingShell> shell_ = std::make_shared<runtime::RecordingShell>();
    std::shared_ptr<runtime::Shell> previous_;
    std::shared_ptr<std::atomic<bool>> consent_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<settings::SettingsStore> store_;
    std::shared_ptr<app::HandLibrary> library_;
    std::shared_ptr<ScriptedLookups> lookups_ = std::make_shared<ScriptedLookups>();
    std::shared_ptr<reporting::Gate> gate_ = std::make_shared<reporting::Gate>(consent_);
    // Declared last and so destroyed first, before the fixture lets go of the stores and lookups
    // its commands use.
    std::unique_ptr<app::Dispatcher> dispatcher_;
};

TEST_F(SiteCommands, DetectionLogsOnlyWhatChanged) {
    Value checks = answer_of("detect_sites", Value::object());
    ASSERT_EQ(checks.size(), 3u);
    // The whole object is compared, so this also checks that no handHistoryPath is sent while no
    // folder is known.
    EXPECT_EQ(checks[0], (Value{{"site", "pokerstars"}, {"status", "actionNeeded"}, {"handHistory", "actionNeeded"},
                                {"tournamentSummaries", "actionNeeded"}}));
    // The first detection has nothing to be compared with, so all three sites count as changed.
    EXPECT_EQ(logged("Site detection changed"), 3u);

    answer_of("detect_sites", Value::object());
    EXPECT_EQ(logged("Site detection changed"), 3u) << "nothing changed on disk";

    // Written straight to the store, without a command, so the next detection is what notices the
    // change.
    ASSERT_TRUE(store_->locate(sites::SiteId::winamax, settings::Place::hand_history, "/hands/winamax").has_value());
    checks = answer_of("detect_sites", Value::object());
    EXPECT_EQ(checks[1]["handHistoryPath"], "/hands/winamax");
    // Three entries from the first detection and three from this one; the unchanged round between
    // them added none.
    EXPECT_EQ(logged("Site detection changed"), 6u) << "one change logs every site again";
}

TEST_F(SiteCommands, DetectionTellsTheErrorReportsWhichClientRuns) {
    lookups_->client = sites::pokerstars::ClientInfo{"7.46", "2"};
    answer_of("detect_sites", Value::object());
    EXPECT_EQ(gate_->tags().at("site"), "pokerstars");
    EXPECT_EQ(gate_->tags().at("client_version"), "7.46");
    // When the client is gone, both tags must go as well, or later reports would name a client
    // that no longer runs.
    lookups_->client.reset();
    answer_of("detect_sites", Value::object());
    EXPECT_FALSE(gate_->tags().contains("site"));
    EXPECT_FALSE(gate_->tags().contains("client_version"));
}

TEST_F(SiteCommands, PointingAtAClientChecksItForTheSite) {
    // Both folders are empty. That is enough to refuse the first as a PokerStars client, while the
    // second is accepted for GGPoker.
    fs::create_directories(root_ / "PokerStarsOld");
    fs::create_directories(root_ / "Natural8.app");

    shell_->answer_file_dialogs_with({root_ / "PokerStarsOld"});
    // A refusal is a normal answer with a kind and a problem text, not a command error, which is
    // why answer_of() can read it.
    EXPECT_EQ(answer_of("locate_site", {{"site", "pokerstars"}}),
              (Value{{"kind", "refused"}, {"problem", "That is not the PokerStars client: choose the folder that holds PokerStars.exe"}}));
    EXPECT_TRUE(store_->get().sites.empty()) << "a refused client is not kept";
    ASSERT_EQ(shell_->file_dialogs().size(), 1u);
    EXPECT_EQ(shell_->file_dialogs()[0].title, "Locate PokerStars");
    EXPECT_EQ(shell_->file_dialogs()[0].kind, runtime::FileDialogKind::folder);

    shell_->answer_file_dialogs_with({root_ / "Natural8.app"});
    EXPECT_EQ(answer_of("locate_site", {{"site", "ggpoker"}}), (Value{{"kind", "located"}}));
    EXPECT_EQ(store_->get().sites.at(sites::SiteId::ggpoker).client, (root_ / "Natural8.app").string());

    // Both queued answers are used up, so this dialog comes back without a choice.
    EXPECT_EQ(answer_of("locate_site", {{"site", "winamax"}}), (Value{{"kind", "cancelled"}}));
}

TEST_F(SiteCommands, PointingAtAHandHistoryFolderRefusesFoldersThatHoldTheHome) {
    const char* previous_home = std::getenv("HOME");
    ::setenv("HOME", (root_ / "home").c_str(), 1);
    // HOME now names a folder inside root_, so root_ itself holds the home, while `hands` lies
    // within it. The two choices below differ in just that.
    fs::create_directories(root_ / "home" / "hands");

    shell_->answer_file_dialogs_with({root_});
    EXPECT_EQ(answer_of("locate_hand_history", {{"site", "winamax"}})["kind"], "refused");
    EXPECT_EQ(logged("A hand history folder the user pointed at was refused"), 1u);

    // The library is given a value first, so that its being emptied by the command can be seen.
    // Without this the check below would pass even if nothing was reset.
    library_->library = hands::library::Library::none();
    shell_->answer_file_dialogs_with({root_ / "home" / "hands"});
    EXPECT_EQ(answer_of("locate_hand_history", {{"site", "winamax"}}), (Value{{"kind", "located"}}));
    EXPECT_EQ(store_->get().sites.at(sites::SiteId::winamax).hand_history, (root_ / "home" / "hands").string());
    EXPECT_FALSE(library_->library.has_value()) << "the library is read again at the next hand command";
    EXPECT_EQ(shell_->file_dialogs().back().title, "Choose the hand history folder");

    if (previous_home)
        ::setenv("HOME", previous_home, 1);
    else
        ::unsetenv("HOME");
}

TEST_F(SiteCommands, ReadingASiteAgainWithoutADatabaseStillTakesItOffTheUnreadSites) {
    // Puts Winamax on the list of unread sites, so the command has something to take off.
    ASSERT_TRUE(store_->read_site(sites::SiteId::winamax, false).has_value());
    library_->library = hands::library::Library::none();
    // The command answers with the settings after the change, so the list can be checked without
    // another call.
    Value settings = answer_of("read_site_again", {{"site", "winamax"}});
    EXPECT_EQ(settings["unreadSites"], Value::array());
    EXPECT_FALSE(library_->library.has_value());
    EXPECT_EQ(logged("A site read again"), 1u);
}

TEST_F(SiteCommands, HudSwitches) {
    Value settings = answer_of("set_hud", {{"on", false}});
    EXPECT_EQ(settings["overlay"]["live"], false);
    // The main switch leaves the choice of sites unset; null here differs from an empty list.
    EXPECT_TRUE(settings["overlay"]["hudSites"].is_null());

    settings = answer_of("set_site_hud", {{"site", "pokerstars"}, {"on", true}});
    EXPECT_EQ(settings["overlay"]["pokerstarsTesting"], false) << "not warned: PokerStars stays off";
    // The same call with the warning confirmed turns on the testing switch, the HUD itself, which
    // was off since the first call, and the list of sites.
    settings = answer_of("set_site_hud", {{"site", "pokerstars"}, {"on", true}, {"warned", true}});
    EXPECT_EQ(settings["overlay"]["pokerstarsTesting"], true);
    EXPECT_EQ(settings["overlay"]["live"], true);
    EXPECT_EQ(settings["overlay"]["hudSites"], (Value{"pokerstars"}));

    // Switching off needs no confirmed warning.
    settings = answer_of("set_site_hud", {{"site", "pokerstars"}, {"on", false}});
    EXPECT_EQ(settings["overlay"]["pokerstarsTesting"], false);
    // Read from the file and not from the store, to show that the change is already on disk when
    // the command answers.
    EXPECT_EQ(Value::parse(std::ifstream(root_ / "config" / "settings.json"))["overlay"]["pokerstarsTesting"], false);

    // The site key is matched by case, so the display spelling is refused as an argument.
    auto refused = call("set_site_hud", {{"site", "PokerStars"}, {"on", true}});
    ASSERT_FALSE(refused.has_value());
    EXPECT_TRUE(refused.error().starts_with("invalid args `site` for command `set_site_hud`")) << refused.error();
}

}  // namespace
