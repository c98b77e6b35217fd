#include "app/overlay_status_commands.hpp"

#include "settings/settings_store.hpp"
#include "sites/detect_all.hpp"
#include "sites/winamax/playground.hpp"
#include "support/try.hpp"

namespace app {

namespace {

// No overlay service runs in this build: no table is followed, titles are
// readable on X11, and no simulator runs.
Result overlay_status(const json::Value&, const Context& context) {
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    const bool playground =
        sites::winamax::playground_mode_here(sites::chosen_for(store->get().sites, sites::SiteId::winamax));
    json::Writer out;
    out.begin_object()
        .key("tables")
        .value(0)
        .key("canReadTitles")
        .value(true)
        .key("simulated")
        .value(false)
        .key("open")
        .begin_array()
        .end_array()
        .key("winamaxPlayground")
        .value(playground)
        .end_object();
    return Answer::json_text(out.take());
}

}  // namespace

void add_overlay_status_commands(CommandTable& table) {
    table.add("overlay_status", Mode::sync, overlay_status);
}

}  // namespace app
