#include "app/run_events.hpp"

#include "app/set_up.hpp"
#include "db/database.hpp"
#include "flags/flag_store.hpp"
#include "logging/log.hpp"
#include "overlay/sim/started.hpp"
#include "runtime/shell.hpp"

namespace app {

namespace {

constexpr std::string_view main_window = "main";

void flush_on_exit(runtime::SharedState& state) {
    auto flushed = state.get<FlushedOnExit>();
    if (!flushed)
        return;
    std::optional<logging::Guard> guard;
    std::optional<reporting::Reporting> reporting;
    {
        std::lock_guard lock(flushed->mutex);
        guard.swap(flushed->log_guard);
        reporting.swap(flushed->reporting);
    }
    // A second exit event finds nothing left to flush.
    if (!guard && !reporting)
        return;
    logging::info("app", "Tarsk HUD is closing");
    // The reports first (at most 2 seconds), so that what they log is kept.
    if (reporting)
        reporting->guard.close();
    guard.reset();
    reporting.reset();
}

}  // namespace

void on_run_event(runtime::SharedState& state, const RunEvent& event) {
    if (const auto* destroyed = std::get_if<WindowDestroyed>(&event)) {
        if (destroyed->label == main_window)
            runtime::request_exit(0);
    } else if (const auto* focus = std::get_if<WindowFocusChanged>(&event)) {
        // Focus on the main window makes the feature flags fresh soon.
        if (focus->label == main_window && focus->focused)
            if (auto store = state.get<flags::FlagStore>())
                store->ask_soon();
    } else if (std::holds_alternative<Exiting>(event)) {
        // First of all: a simulator left running would outlive the application
        // (until it notices), and its work folder would stay behind.
        if (auto simulator = state.get<overlay::sim::Started>())
            simulator->stop();
        // Before the log is flushed, so that what the closing logs is kept.
        if (auto database = state.get<db::Database>())
            database->close();
        flush_on_exit(state);
    }
}

}  // namespace app
