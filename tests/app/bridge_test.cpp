/*
 * Sends page calls through the bridge and checks the reply text: permission is decided first, then
 * the dispatcher answers, or the shell is told for event and window commands. The fixture joins
 * the application's real permissions to a dispatcher that knows one command, and installs a
 * recording shell whose events and windows can be read back. The installed shell is shared by the
 * whole process, so the previous one is put back after each use. Work meant for the main thread
 * waits in the recording shell until `run_main_work` is called.
 */
#include <atomic>
#include <memory>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/bridge.hpp"
#include "app/commands/all.hpp"
#include "runtime/recording_shell.hpp"

namespace {

using json::Value;

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto table = std::make_shared<app::CommandTable>();
        table->add("get_settings", app::Mode::sync,
                   [](const Value&, const app::Context&) -> app::Result { return Value{{"theme", "dark"}}; });
        dispatcher_ = std::make_shared<app::Dispatcher>(table, std::make_shared<runtime::SharedState>(), 1);
        // The application's permissions over a dispatcher that knows one command.
        bridge_ = std::make_unique<app::Bridge>(app::Permissions::application(*app::all_commands()), dispatcher_);
        previous_ = runtime::install_shell(shell_);
    }
    void TearDown() override { runtime::install_shell(previous_); }

    // The reply text the page gets.
    std::string call(std::string command, std::string window, Value args = Value::object(), bool app_page = true) {
        // The callback writes to these locals, so the reply has to come before `handle` returns; a
        // command answered later from another thread cannot be tested through this helper. Exactly
        // one reply is required.
        std::string text;
        int replies = 0;
        bridge_->handle({std::move(command), std::move(window), std::move(args), std::nullopt}, app_page,
                        [&](app::Outcome outcome) {
                            text = app::envelope(outcome);
                            ++replies;
                        });
        EXPECT_EQ(replies, 1);
        return text;
    }

    std::shared_ptr<runtime::RecordingShell> shell_ = std::make_shared<runtime::RecordingShell>();
    std::shared_ptr<runtime::Shell> previous_;
    std::shared_ptr<app::Dispatcher> dispatcher_;
    std::unique_ptr<app::Bridge> bridge_;
};

TEST_F(BridgeTest, AdmittedCallReachesTheDispatcher) {
    EXPECT_EQ(call("get_settings", "hud"), R"({"ok":{"theme":"dark"}})");
}

TEST_F(BridgeTest, RefusalComesBeforeTheDispatcher) {
    // The command is the one admitted for "hud" above. Here the window, then the letter case, then
    // a page that is not the application's own is enough to refuse it.
    EXPECT_EQ(call("get_settings", "overlay-2"), R"({"err":"Command get_settings not allowed by ACL"})");
    EXPECT_EQ(call("Get_settings", "main"), R"({"err":"Command Get_settings not allowed by ACL"})");
    EXPECT_EQ(call("get_settings", "main", Value::object(), false),
              R"({"err":"Command get_settings not allowed by ACL"})");
}

TEST_F(BridgeTest, GrantedButUnregisteredCommandIsNotFound) {
    // "main" holds the permission, so the call passes the bridge, and the error is the
    // dispatcher's, whose table lacks the command.
    EXPECT_EQ(call("get_hand", "main"), R"({"err":"Command get_hand not found"})");
}

TEST_F(BridgeTest, PagesSendEventsToAllOrToOneWindow) {
    EXPECT_EQ(call("event:emit", "overlay-1", {{"event", "theme:mode-changed"}, {"payload", {{"mode", "dark"}}}}),
              R"({"ok":null})");
    EXPECT_EQ(call("event:emit_to", "main", {{"target", "replay"}, {"event", "replay:show-hand"}, {"payload", 12}}),
              R"({"ok":null})");
    EXPECT_EQ(call("event:emit", "main", {{"event", "bare"}}), R"({"ok":null})");
    EXPECT_EQ(call("event:emit", "settings", {{"event", "x"}}), R"({"err":"Command event:emit not allowed by ACL"})");
    EXPECT_EQ(call("event:emit_to", "main", {{"event", "x"}}),
              R"({"err":"invalid args `target` for command `event:emit_to`: command event:emit_to missing required key target"})");

    using Sent = runtime::RecordingShell::SentEvent;
    // The first field is the target window, empty for all windows. The payload is kept as JSON
    // text, "null" when the page gave none, and the two refused calls left no event.
    EXPECT_EQ(shell_->events(), (std::vector<Sent>{{"", "theme:mode-changed", R"({"mode":"dark"})"},
                                                   {"replay", "replay:show-hand", "12"},
                                                   {"", "bare", "null"}}));
}

TEST_F(BridgeTest, PagesNameTheirOwnWindowAndTheHudWindowWaitsForItsPageBeforeClosing) {
    ASSERT_TRUE(shell_->open_window({.label = "hud", .title = "Tarsk HUD"}));
    ASSERT_TRUE(shell_->open_window({.label = "replay"}));
    EXPECT_EQ(call("window:set_title", "hud", {{"title", "Customize the HUD"}}), R"({"ok":null})");
    EXPECT_EQ(call("window:set_title", "replay", {{"title", "Hand #12"}}), R"({"ok":null})");
    EXPECT_EQ(call("window:ask_before_close", "hud", {{"ask", true}}), R"({"ok":null})");
    // Each acts on the calling window, on the main thread.
    EXPECT_EQ(shell_->window("hud")->title, "Tarsk HUD");
    shell_->run_main_work();
    EXPECT_EQ(shell_->window("hud")->title, "Customize the HUD");
    EXPECT_EQ(shell_->window("replay")->title, "Hand #12");
    EXPECT_TRUE(shell_->asks_before_close("hud"));
    // This window was set to ask before closing, yet its own call closes it without asking again.
    EXPECT_EQ(call("window:close", "hud"), R"({"ok":null})");
    shell_->run_main_work();
    EXPECT_EQ(shell_->windows(), std::vector<std::string>{"replay"});

    // The main window and overlays name nothing and close nothing; only the HUD window asks before its close.
    for (const char* window : {"main", "overlay-1", "lab"})
        EXPECT_EQ(call("window:set_title", window, {{"title", "x"}}),
                  R"({"err":"Command window:set_title not allowed by ACL"})")
            << window;
    // "replay" may set its title, as shown above, but may not close itself.
    for (const char* window : {"main", "replay", "overlay-1"}) {
        EXPECT_EQ(call("window:close", window), R"({"err":"Command window:close not allowed by ACL"})") << window;
        EXPECT_EQ(call("window:ask_before_close", window, {{"ask", true}}),
                  R"({"err":"Command window:ask_before_close not allowed by ACL"})")
            << window;
    }
    // The window "hud" is gone by now, but permission goes by the label in the call, so it is the
    // argument that is refused. The 48 characters end right after "`window", which leaves the rest
    // of the message open.
    EXPECT_EQ(call("window:set_title", "hud", {{"title", 3}}).substr(0, 48), R"({"err":"invalid args `title` for command `window)");
    shell_->run_main_work();
    EXPECT_EQ(shell_->windows(), std::vector<std::string>{"replay"});
}

TEST(Envelope, ErrorTextIsAJsonString) {
    // An error is plain text and gets escaped, while a result is JSON text already and goes in
    // unchanged: "[1,2]" stays an array.
    EXPECT_EQ(app::envelope(std::unexpected(std::string("a \"b\"\n"))), R"({"err":"a \"b\"\n"})");
    EXPECT_EQ(app::envelope(std::string("[1,2]")), R"({"ok":[1,2]})");
    EXPECT_EQ(app::not_found("x"), "Command x not found");
}

}  // namespace

namespace {

TEST(WaitOnMain, AnswersWhenTheMainThreadRunsTheWork) {
    auto shell = std::make_shared<runtime::RecordingShell>();
    auto previous = runtime::install_shell(shell);
    std::atomic<bool> stop{false};
    // Stands in for the main thread, since `wait_on_main` blocks its caller. It sleeps for a
    // millisecond whenever there was nothing to run.
    std::thread main_thread([&] {
        while (!stop)
            if (shell->run_main_work() == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    auto answer = runtime::wait_on_main<int>([] { return 42; }, std::chrono::seconds(10));
    // The helper must be gone before the next part, or it would run that work too and no timeout
    // would come.
    stop = true;
    main_thread.join();
    EXPECT_EQ(answer, 42);

    // Nobody runs the main thread's work: the wait ends with the timeout error.
    auto late = runtime::wait_on_main<int>([] { return 1; }, std::chrono::milliseconds(20));
    EXPECT_EQ(late.error(), runtime::main_thread_timeout);
    // Runs whatever the expired wait left queued, after its caller has gone on.
    shell->run_main_work();
    runtime::install_shell(previous);
}

}  // namespace
