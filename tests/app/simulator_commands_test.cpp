/*
 * Sends commands through a real dispatcher to check that the HUD lab is refused and that the
 * simulator's running state follows its start and the program's exit. call_command() blocks until
 * a command has its outcome, and overlay_state() builds the shared objects the commands look up.
 * The running state is seen from two sides, the `simulator_running` command and
 * overlay::sim::started(), and the two must agree. A test that starts a simulator has to raise the
 * exit event before it ends, or the process would outlast it.
 */
#include <future>
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/commands/all.hpp"
#include "app/dispatcher.hpp"
#include "app/run_events.hpp"
#include "overlay/service.hpp"
#include "overlay/sim/launcher.hpp"
#include "overlay/sim/started.hpp"

namespace simulator_commands_test {

// The callback borrows the local promise, so the function must not return before the outcome is
// there. No main thread work is run while it waits, so a command that needs some would never
// answer.
app::Outcome call_command(app::Dispatcher& dispatcher, std::string command, json::Value args = json::Value::object()) {
    std::promise<app::Outcome> answer;
    EXPECT_TRUE(dispatcher.dispatch({std::move(command), "main", std::move(args), std::nullopt},
                                    [&](app::Outcome outcome) { answer.set_value(std::move(outcome)); }));
    return answer.get_future().get();
}

std::shared_ptr<runtime::SharedState> overlay_state() {
    auto state = std::make_shared<runtime::SharedState>();
    state->emplace<overlay::sim::Started>();
    state->manage(std::make_shared<overlay::Overlay>(nullptr, std::make_shared<std::atomic<bool>>(false),
                                                     std::make_shared<overlay::Wakes>()));
    return state;
}

TEST(SimulatorCommands, TheLabIsRefusedAfterItsArgumentIsRead) {
    app::Dispatcher dispatcher(app::all_commands(), overlay_state(), 1);
    const json::Value lab = {{"table", "x"}, {"site", "pokerstars"}, {"sidePanel", false}, {"scale", 1}, {"boxes", false}};
    auto refused = call_command(dispatcher, "open_lab", {{"lab", lab}});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "Could not open the HUD lab: it is for a debug build");
    refused = call_command(dispatcher, "open_lab", {{"lab", json::Value::array({"x", "winamax", true, 1.5, true})}});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "Could not open the HUD lab: it is for a debug build");

    // The missing field is named instead of the debug build refusal, which shows that the argument
    // is read first.
    json::Value without_boxes = lab;
    without_boxes.erase("boxes");
    refused = call_command(dispatcher, "open_lab", {{"lab", without_boxes}});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "invalid args `lab` for command `open_lab`: missing field `boxes`");
}

TEST(SimulatorCommands, NothingRunsUntilStartedAndTheExitStopsWhatRuns) {
    auto state = overlay_state();
    app::Dispatcher dispatcher(app::all_commands(), state, 1);
    EXPECT_EQ(*call_command(dispatcher, "simulator_running"), "false");

    // The exit hook with no simulator ever started changes nothing.
    app::on_run_event(*state, app::Exiting{});
    EXPECT_FALSE(overlay::sim::started());

    const auto root = std::filesystem::path(testing::TempDir()) / "tarsk-sim-exit";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    // The simulator is started on the same object the dispatcher's commands read, otherwise
    // `simulator_running` would still answer false.
    auto started = state->get<overlay::sim::Started>();
    ASSERT_TRUE(overlay::sim::start(*started, "/bin/sleep", root, {}, {}).has_value());
    EXPECT_EQ(*call_command(dispatcher, "simulator_running"), "true");
    ASSERT_TRUE(std::filesystem::exists(root / overlay::sim::work_folder_name));

    app::on_run_event(*state, app::Exiting{});
    EXPECT_EQ(*call_command(dispatcher, "simulator_running"), "false");
    EXPECT_FALSE(overlay::sim::started());
    EXPECT_FALSE(std::filesystem::exists(root / overlay::sim::work_folder_name));
    std::filesystem::remove_all(root);
}

}  // namespace simulator_commands_test
