/*
 * Declares the commands that start or stop the overlay's simulator, tell whether it runs, and
 * refuse the HUD lab. The toggle and the running check look at the same Started state, so the
 * answer of one reflects what the other did. The main and lab windows may call those two, while
 * the lab command is for the lab window alone.
 */
#include "app/commands/all.hpp"

#include "app/declare.hpp"
#include "app/record_codec.hpp"
#include "app/commands/shared_codecs.hpp"
#include "overlay/service.hpp"
#include "overlay/simulator_toggle.hpp"
#include "support/failed.hpp"
#include "support/try.hpp"

namespace app {

namespace {

std::expected<bool, std::string> toggle_simulator(const Context& context) {
    // TRY returns early with the lookup's error, so a missing overlay is reported before a missing
    // Started is looked for.
    auto overlay = TRY(context.state<overlay::Overlay>("overlay"));
    auto started = TRY(context.state<overlay::sim::Started>("started"));
    return overlay::toggle_simulator(overlay, started);
}

std::expected<bool, std::string> simulator_running(const Context& context) {
    // Uses the plain lookup instead of TRY: without a Started state the answer is false, not an
    // error.
    auto started = context.shared_state().get<overlay::sim::Started>();
    return started && started->holds_a_child();
}

// The table a HUD lab would show.
struct LabTable {
    std::string table;
    sites::SiteId site = sites::SiteId::pokerstars;
    bool side_panel = false;
    double scale = 1.0;
    bool boxes = false;
};

constexpr auto json_record(std::type_identity<LabTable>, RecordTag) {
    return input_record("LabTable", field("table", &LabTable::table), field("site", &LabTable::site),
                        field("sidePanel", &LabTable::side_panel), field("scale", &LabTable::scale),
                        field("boxes", &LabTable::boxes));
}

struct LabArgs {
    LabTable lab;
};

// A development aid this application does not include: its argument is
// read, and the lab refused.
std::expected<void, std::string> open_lab(const LabArgs&, const Context& context) {
    // The looked-up values are dropped. The two lines matter only for their errors, which come
    // before the fixed refusal below.
    TRY(context.state<overlay::Overlay>("overlay"));
    TRY(context.state<overlay::sim::Started>("started"));
    return std::unexpected(support::failed("Could not open the HUD lab", "it is for a debug build", "overlay"));
}

}  // namespace

void add_simulator_commands(CommandTable& table) {
    declare(table, {"toggle_simulator", Mode::async, WindowKind::main | WindowKind::lab}, toggle_simulator);
    declare(table, {"simulator_running", Mode::sync, WindowKind::main | WindowKind::lab}, simulator_running);
    declare(table, {"open_lab", Mode::async, WindowKind::lab}, arguments(field("lab", &LabArgs::lab)), open_lab);
}

}  // namespace app
