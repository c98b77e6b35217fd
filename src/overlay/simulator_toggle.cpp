/*
 * Switches on whether a child is held: a held one is stopped, otherwise the given start is called
 * with two callbacks. One arranges the windows once the table is up; the other cleans up when the
 * child ends by itself. Each change calls the overlay's look before the event goes out, and a
 * failed start does neither.
 */
#include "overlay/simulator_toggle.hpp"

#include <limits>

#include "logging/log.hpp"
#include "overlay/simulator_to_front.hpp"
#include "overlay/window_order.hpp"
#include "runtime/shell.hpp"
#include "support/failed.hpp"

namespace overlay {

namespace {

constexpr std::string_view toggle_log_target = "overlay";

void tell_windows(bool running) {
    runtime::emit(simulator_running_event, json::Value(running));
}

}  // namespace

std::expected<bool, std::string> toggle_simulator(const std::shared_ptr<Overlay>& overlay,
                                                  const std::shared_ptr<sim::Started>& started,
                                                  const SimulatorStart& start) {
    if (started->holds_a_child()) {
        started->stop();
        overlay->look();
        tell_windows(false);
        return false;
    }
    // The exit callback outlives this call on the watch loop's thread, so it holds weak pointers
    // and keeps neither the overlay nor the shared state alive.
    std::weak_ptr<Overlay> weak_overlay = overlay;
    std::weak_ptr<sim::Started> weak_started = started;
    // The simulator's table comes to the front when it opens; the main
    // window then goes right behind that table.
    auto window_ready = [](std::uint32_t process, std::optional<std::uint64_t> window) {
        logging::debug(toggle_log_target, "The table simulator's window is up",
                       {logging::field("process", process), logging::field("window", window.value_or(0))});
        // A larger number would turn negative in the cast. The call is posted to the main thread
        // because bring_to_front does nothing on any other.
        if (process <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
            runtime::on_main([process] { sim::bring_to_front(static_cast<std::int32_t>(process)); });
        if (window && *window <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            keep_the_main_window_behind(runtime::installed_shell(), static_cast<std::int64_t>(*window));
    };
    auto exited = [weak_overlay, weak_started](const sim::ChildHandle* own) {
        // When the shared state is already gone there is nothing to stop, but the windows are
        // still told that no simulator runs.
        if (auto state = weak_started.lock(); state && !state->stop_if_own(own))
            return;  // a newer simulator runs
        if (auto service = weak_overlay.lock())
            service->look();
        tell_windows(false);
    };
    if (auto begun = start(*started, window_ready, exited); !begun)
        return std::unexpected(support::failed("Could not start the simulator", begun.error(), toggle_log_target));
    overlay->look();
    tell_windows(true);
    return true;
}

std::expected<bool, std::string> toggle_simulator(const std::shared_ptr<Overlay>& overlay,
                                                  const std::shared_ptr<sim::Started>& started) {
    return toggle_simulator(overlay, started, [](sim::Started& state, sim::WindowReady ready, sim::Exited exited) {
        return sim::start(state, std::move(ready), std::move(exited));
    });
}

}  // namespace overlay
