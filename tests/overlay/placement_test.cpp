// A window beside a table: against its right side when it fits, as tall as
// the table, within the work area.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "overlay/placement.hpp"
#include "overlay/window_order.hpp"
#include "runtime/recording_shell.hpp"

namespace overlay {
namespace {

TEST(BesideTable, AgainstTheRightSideWithinTheWorkArea) {
    const Frame table{100, 50, 800, 600};
    EXPECT_EQ(beside_table(table, {0, 25, 1440, 875}, 508, 560), (Frame{900, 50, 508, 600}));
    EXPECT_EQ(beside_table(table, {0, 25, 1200, 875}, 508, 560), (Frame{692, 50, 508, 600}));
    EXPECT_EQ(beside_table(table, {0, 25, 1440, 875}, 508, 2000), (Frame{900, 25, 508, 875}));
    EXPECT_EQ(beside_table(table, {0, 25, 400, 875}, 508, 560), (Frame{0, 50, 400, 600}));
    EXPECT_EQ(beside_table({100, 700, 800, 600}, {0, 25, 1440, 875}, 508, 560), (Frame{900, 300, 508, 600}));
}

using namespace std::chrono_literals;
using Orderings = std::vector<std::pair<std::string, std::optional<std::uint64_t>>>;

// Runs the shell's main-thread work as it arrives until `count` orderings
// were asked for or `within` passed; the orderings then.
Orderings orderings_after(runtime::RecordingShell& shell, std::size_t count, std::chrono::milliseconds within) {
    const auto end = std::chrono::steady_clock::now() + within;
    while (shell.orderings().size() < count && std::chrono::steady_clock::now() < end) {
        shell.run_main_work();
        std::this_thread::sleep_for(1ms);
    }
    return shell.orderings();
}

TEST(KeepTheMainWindowBehind, OrdersTwiceOnTheMainThreadWithoutBlocking) {
    auto shell = std::make_shared<runtime::RecordingShell>();
    // A first wait far longer than any pause of this thread: had the call
    // waited itself, the ordering would already be queued when it returns.
    keep_the_main_window_behind(shell, 0x2400007, {.first = 1s, .then = 30ms});
    EXPECT_EQ(shell->run_main_work(), 0u) << "nothing is ordered before the first wait";
    EXPECT_EQ(orderings_after(*shell, 2, 5s), (Orderings{{"main", 0x2400007}, {"main", 0x2400007}}));
}

TEST(KeepTheMainWindowBehind, NothingForANegativeNumberOrWithoutAShell) {
    auto shell = std::make_shared<runtime::RecordingShell>();
    keep_the_main_window_behind(shell, -1, {.first = 0ms, .then = 0ms});
    keep_the_main_window_behind(nullptr, 7, {.first = 0ms, .then = 0ms});
    EXPECT_EQ(orderings_after(*shell, 1, 100ms), Orderings{});
}

TEST(FocusAlone, AsksTheShellOnTheMainThread) {
    auto shell = std::make_shared<runtime::RecordingShell>();
    focus_alone(shell, "hud");
    focus_alone(nullptr, "hud");
    EXPECT_EQ(shell->orderings(), Orderings{}) << "never inside the call";
    EXPECT_EQ(shell->run_main_work(), 1u);
    EXPECT_EQ(shell->orderings(), (Orderings{{"hud", std::nullopt}}));
}

}  // namespace
}  // namespace overlay
