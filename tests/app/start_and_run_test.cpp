/*
 * Checks how the application reads its arguments, shares state by type, accepts page addresses,
 * and starts and ends. The first tests call functions directly and compare answers. The RunEvents
 * tests swap in a recording shell and a log capture, run set_up on folders under the test's
 * temporary folder, then pass run events to on_run_event and look at the shared state, the log and
 * the exit status. A test that runs set_up declares a StopsWatcher right after its SharedState, so
 * the background parts are stopped before the state they read is destroyed.
 */
#include <filesystem>
#include <fstream>
#include <memory>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/entry.hpp"
#include "app/hand_library.hpp"
#include "app/page_address.hpp"
#include "app/run_events.hpp"
#include "app/set_up.hpp"
#include "overlay/service.hpp"
#include "db/database.hpp"
#include "logging/log.hpp"
#include "reporting/gate.hpp"
#include "runtime/recording_shell.hpp"
#include "runtime/shared_state.hpp"
#include "settings/settings_patch.hpp"
#include "settings/settings_store.hpp"
#include "watcher/watcher.hpp"

namespace {

// The flag must be the first argument, in lower case and with nothing attached. {"x",
// "--table-sim"} is refused for its place, and {"--table-sim", "a", "b"} is accepted whatever
// follows.
TEST(Entry, OnlyAnExactFirstTableSimFlagStartsTheSimulator) {
    using Args = std::vector<std::string_view>;
    struct Case {
        Args args;
        bool table_sim;
    };
    const Case cases[] = {
        {{}, false},
        {{"--table-sim"}, true},
        {{"--TABLE-SIM"}, false},
        {{"--table-sim=1"}, false},
        {{"--table-simulator"}, false},
        {{"x", "--table-sim"}, false},
        {{"--table-sim", "a", "b"}, true},
    };
    // front() on an empty list is undefined, so the failure message tests for that first.
    for (const auto& c : cases)
        EXPECT_EQ(app::read_entry(c.args).table_sim, c.table_sim) << (c.args.empty() ? "" : c.args.front());

    // The flag itself is not passed on: the simulator gets just what follows it, in order.
    Args two = {"--table-sim", "--seats", "6"};
    EXPECT_EQ(app::read_entry(two).simulator_args, (std::vector<std::string>{"--seats", "6"}));
    Args driven = {"--automation"};
    EXPECT_TRUE(app::read_entry(driven).automation);
    EXPECT_FALSE(app::read_entry(Args{}).automation);
}

// manage and emplace share one slot per type and return whether they filled it. The int stays 1
// after both later attempts, while long has a slot of its own. get gives null for a type that was
// not registered.
TEST(SharedState, FirstRegistrationOfATypeWins) {
    runtime::SharedState state;
    EXPECT_EQ(state.get<int>(), nullptr);
    EXPECT_TRUE(state.manage(std::make_shared<int>(1)));
    EXPECT_FALSE(state.manage(std::make_shared<int>(2)));
    EXPECT_FALSE(state.emplace<int>(3));
    EXPECT_EQ(*state.get<int>(), 1);
    EXPECT_TRUE(state.emplace<long>(4));
    EXPECT_EQ(*state.get<long>(), 4);
}

TEST(PageAddress, OnlyTheApplicationsPages) {
    EXPECT_EQ(app::page_address("index.html?replay=12"), "tarsk://localhost/index.html?replay=12");
    // A leading slash is absorbed, so the origin and the path are joined by one slash.
    EXPECT_EQ(app::page_address("/overlay.html"), "tarsk://localhost/overlay.html");
    // The colon in the query must not make the text look like an address with a scheme.
    EXPECT_EQ(app::page_address("index.html?at=1:2"), "tarsk://localhost/index.html?at=1:2");
    EXPECT_EQ(app::page_address("tarsk://localhost/sim.html"), "tarsk://localhost/sim.html");
    EXPECT_FALSE(app::page_address("https://example.com/").has_value());
    EXPECT_FALSE(app::page_address("tarsk://elsewhere/index.html").has_value());
    // Two leading slashes name another host in URL syntax, so this must not be taken for a path
    // like "/overlay.html".
    EXPECT_FALSE(app::page_address("//example.com/x").has_value());

    EXPECT_TRUE(app::is_app_page("tarsk://localhost/index.html"));
    EXPECT_TRUE(app::is_app_page("tarsk://localhost"));
    // The origin has to end where the host ends. A plain prefix comparison would accept this
    // address.
    EXPECT_FALSE(app::is_app_page("tarsk://localhost.example.com/"));
    EXPECT_FALSE(app::is_app_page("about:blank"));
}

TEST(PageAddress, PagesOfTheDevelopmentServer) {
    constexpr std::string_view dev = app::dev_server_origin;
    EXPECT_EQ(app::page_address("index.html?replay=12", dev), "http://localhost:5173/index.html?replay=12");
    EXPECT_EQ(app::page_address("tarsk://localhost/overlay.html", dev), "http://localhost:5173/overlay.html");
    EXPECT_EQ(app::page_address("http://localhost:5173/sim.html", dev), "http://localhost:5173/sim.html");
    EXPECT_FALSE(app::page_address("http://localhost:5174/index.html", dev).has_value());
    // The same address is refused when no development origin is passed, so that server counts as
    // the application's own only on request.
    EXPECT_FALSE(app::page_address("http://localhost:5173/index.html").has_value());

    EXPECT_TRUE(app::is_app_page("http://localhost:5173/index.html", dev));
    // Port 51730 begins with 5173, so comparing the start of the text is not enough here either.
    EXPECT_FALSE(app::is_app_page("http://localhost:51730/index.html", dev));
    EXPECT_FALSE(app::is_app_page("tarsk://localhost/index.html", dev));
}

// Folders that resolve or fail as the test says.
// Stops the hand-history watcher that start-up began before the state it
// reads goes away.
struct StopsWatcher {
    // Held by reference, so this object must be declared after the state: locals are destroyed in
    // reverse order, and the destructor still needs the state.
    runtime::SharedState& state;
    ~StopsWatcher() {
        // get gives null for a part that was not registered, so this also works after a set_up
        // that stopped early.
        if (auto handle = state.get<watcher::Watcher>())
            handle->stop();
        if (auto overlay = state.get<overlay::Overlay>())
            overlay->stop();
    }
};

// Places the log, config and data folders under one root, and can make the config folder fail. It
// just computes paths and creates nothing.
class FakeFolders : public app::Folders {
public:
    explicit FakeFolders(std::filesystem::path root, bool config_fails = false)
        : root_(std::move(root)), config_fails_(config_fails) {}
    std::expected<std::filesystem::path, std::string> log_folder() const override { return root_ / "logs"; }
    std::expected<std::filesystem::path, std::string> config_folder() const override {
        if (config_fails_)
            return std::unexpected(std::string("no config folder"));
        return root_ / "config";
    }
    std::expected<std::filesystem::path, std::string> data_folder() const override { return root_ / "data"; }

private:
    std::filesystem::path root_;
    bool config_fails_;
};

class RunEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // install_shell hands back the shell it replaces. It is kept so that TearDown can restore
        // it and later tests do not record into this one.
        previous_ = runtime::install_shell(shell_);
        logging::add_sink(capture_);
    }
    void TearDown() override {
        logging::remove_sink(capture_);
        runtime::install_shell(previous_);
    }

    std::size_t logged(std::string_view message) const {
        std::size_t count = 0;
        // The whole message must match. The comparison adds 1 or 0 to the count.
        for (const auto& event : capture_->events())
            count += event.message == message;
        return count;
    }

    std::shared_ptr<runtime::RecordingShell> shell_ = std::make_shared<runtime::RecordingShell>();
    std::shared_ptr<runtime::Shell> previous_;
    std::shared_ptr<logging::Capture> capture_ = std::make_shared<logging::Capture>();
};

// The exit status stays empty until an exit is asked for. Neither the destruction of other windows
// nor a focus change of "main" asks for one.
TEST_F(RunEvents, OnlyTheMainWindowEndsTheApplication) {
    runtime::SharedState state;
    app::on_run_event(state, app::WindowDestroyed{"replay"});
    app::on_run_event(state, app::WindowDestroyed{"overlay-1"});
    app::on_run_event(state, app::WindowFocusChanged{"main", true});
    EXPECT_EQ(shell_->exit_status(), std::nullopt);
    app::on_run_event(state, app::WindowDestroyed{"main"});
    EXPECT_EQ(shell_->exit_status(), 0);
}

TEST_F(RunEvents, SetUpLogsTheStartAndExitFlushesOnce) {
    auto root = std::filesystem::path(testing::TempDir()) / "tarsk-set-up";
    runtime::SharedState state;
    StopsWatcher stops{state};
    ASSERT_TRUE(app::set_up(state, std::make_shared<FakeFolders>(root)).has_value());
    EXPECT_NE(state.get<app::FlushedOnExit>(), nullptr);
    EXPECT_NE(state.get<app::Folders>(), nullptr);
    EXPECT_NE(state.get<reporting::Gate>(), nullptr);
    ASSERT_NE(state.get<settings::SettingsStore>(), nullptr);
    EXPECT_EQ(state.get<settings::SettingsStore>()->path(), root / "config" / "settings.json");
    ASSERT_NE(state.get<app::HandLibrary>(), nullptr);
    EXPECT_EQ(state.get<app::HandLibrary>()->library, std::nullopt);
    EXPECT_EQ(logged("Tarsk HUD started"), 1u);

    app::on_run_event(state, app::Exiting{});
    // The second Exiting must find the work already done, so the closing line is still counted
    // once.
    app::on_run_event(state, app::Exiting{});
    EXPECT_EQ(logged("Tarsk HUD is closing"), 1u);
}

TEST_F(RunEvents, SetUpOpensTheDatabaseInTheDataFolderWithTheSettingsZone) {
    struct Case {
        const char* time_zone;
        std::string zone;
    };
    // Zone names are matched with their exact case: "europe/paris" gives an empty zone name just
    // as an unknown zone does. A null time_zone means no settings file is written, and set_up must
    // still succeed.
    const Case cases[] = {{"Europe/Paris", "Europe/Paris"}, {"europe/paris", ""}, {"Mars/Olympus", ""}, {nullptr, ""}};
    for (const auto& c : cases) {
        auto root = std::filesystem::path(testing::TempDir()) / "tarsk-set-up-database";
        // The cases share one folder. Without this, the null case would read the settings file of
        // the case before it.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "config");
        // The doubled braces come out as single ones, giving {"timeZone": "Europe/Paris"}. The
        // stream is a temporary, so the file is closed before set_up reads it.
        if (c.time_zone)
            std::ofstream(root / "config" / "settings.json") << fmt::format(R"({{"timeZone": "{}"}})", c.time_zone);
        runtime::SharedState state;
        StopsWatcher stops{state};
        ASSERT_TRUE(app::set_up(state, std::make_shared<FakeFolders>(root)).has_value());
        // This pointer keeps the object alive past the Exiting event, so is_open() turning false
        // below is the work of the event and not of a destructor.
        auto database = state.get<db::Database>();
        ASSERT_NE(database, nullptr);
        EXPECT_TRUE(database->is_open());
        EXPECT_EQ(database->path(), root / "data" / "tarsk-hud.sqlite");
        EXPECT_EQ(database->zone().name(), c.zone) << (c.time_zone ? c.time_zone : "no zone");
        app::on_run_event(state, app::Exiting{});
        // A clean exit leaves everything in the file itself, the log emptied.
        EXPECT_FALSE(database->is_open());
        const auto log = root / "data" / "tarsk-hud.sqlite-wal";
        std::error_code error;
        // A log that was deleted and a log of zero bytes both count as emptied.
        EXPECT_EQ(std::filesystem::exists(log, error) ? std::filesystem::file_size(log) : 0u, 0u);
    }
}

// The closing line depends on what set_up registers. With an empty state the event must pass
// without logging it.
TEST_F(RunEvents, ExitWithoutStartUpFlushesNothing) {
    runtime::SharedState state;
    app::on_run_event(state, app::Exiting{});
    EXPECT_EQ(logged("Tarsk HUD is closing"), 0u);
}

// Shows the order of set_up: the exit flag and the gate are registered before the config folder is
// resolved, the settings store and the folders after it. A failure leaves the first two in place
// and hands the folder's error on unchanged.
TEST_F(RunEvents, SetUpStopsAtAFolderThatCannotBeResolved) {
    auto root = std::filesystem::path(testing::TempDir()) / "tarsk-set-up-fails";
    runtime::SharedState state;
    StopsWatcher stops{state};
    auto result = app::set_up(state, std::make_shared<FakeFolders>(root, true));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), "no config folder");
    EXPECT_NE(state.get<app::FlushedOnExit>(), nullptr);
    EXPECT_NE(state.get<reporting::Gate>(), nullptr);
    EXPECT_EQ(state.get<settings::SettingsStore>(), nullptr);
    EXPECT_EQ(state.get<app::Folders>(), nullptr);
}

// Both keys must be true for the gate to open, and a missing file counts as no consent.
TEST_F(RunEvents, TheGateOpensOnlyWithBothConsentKeysAndFollowsTheStore) {
    struct Case {
        const char* file;
        bool open;
    };
    const Case cases[] = {
        {nullptr, false},
        {R"({"errorReports": true, "errorReportsDisclosed": false})", false},
        {R"({"errorReports": false, "errorReportsDisclosed": true})", false},
        {R"({"errorReports": true, "errorReportsDisclosed": true})", true},
    };
    for (const auto& c : cases) {
        auto root = std::filesystem::path(testing::TempDir()) / "tarsk-set-up-consent";
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "config");
        if (c.file)
            std::ofstream(root / "config" / "settings.json") << c.file;
        runtime::SharedState state;
        StopsWatcher stops{state};
        ASSERT_TRUE(app::set_up(state, std::make_shared<FakeFolders>(root)).has_value());
        auto gate = state.get<reporting::Gate>();
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(gate->is_open(), c.open) << (c.file ? c.file : "no file");

        // The store holds the gate's own flag.
        settings::SettingsPatch patch;
        // Turns the gate to the opposite of its starting state. From false/true the patch gives
        // true/true and the gate opens; from true/true it gives false/true and the gate closes.
        patch.error_reports = !c.open;
        patch.error_reports_disclosed = true;
        ASSERT_TRUE(state.get<settings::SettingsStore>()->update(patch).has_value());
        // The gate was fetched before the update, so a change in the store has to reach the object
        // already handed out.
        EXPECT_EQ(gate->is_open(), !c.open);
        // Exiting closes the database, which lies in the folder the next case deletes.
        app::on_run_event(state, app::Exiting{});
    }
}

}  // namespace
