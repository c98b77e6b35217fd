#include "app/commands/all.hpp"

#include "app/args.hpp"
#include "overlay/lab_table.hpp"
#include "overlay/service.hpp"
#include "overlay/simulator_toggle.hpp"
#include "support/failed.hpp"
#include "support/try.hpp"

namespace app {

namespace {

Result toggle_simulator(const json::Value&, const Context& context) {
    auto overlay = TRY(context.state<overlay::Overlay>("overlay"));
    auto started = TRY(context.state<overlay::sim::Started>("started"));
    const bool running = TRY(overlay::toggle_simulator(overlay, started));
    return Answer::json_text(running ? "true" : "false");
}

Result simulator_running(const json::Value&, const Context& context) {
    auto started = context.shared_state().get<overlay::sim::Started>();
    return Answer::json_text(started && started->holds_a_child() ? "true" : "false");
}

// A development aid this application does not include.
Result open_lab(const json::Value& args, const Context& context) {
    if (auto overlay = context.state<overlay::Overlay>("overlay"); !overlay)
        return std::unexpected(overlay.error());
    if (auto started = context.state<overlay::sim::Started>("started"); !started)
        return std::unexpected(started.error());
    if (auto lab = arg(args, context, "lab", overlay::read_lab_table); !lab)
        return std::unexpected(lab.error());
    return std::unexpected(support::failed("Could not open the HUD lab", "it is for a debug build", "overlay"));
}

}  // namespace

void add_simulator_commands(CommandTable& table) {
    table.add("toggle_simulator", Mode::async, toggle_simulator);
    table.add("simulator_running", Mode::sync, simulator_running);
    table.add("open_lab", Mode::async, open_lab);
}

}  // namespace app
