#include "app/commands/all.hpp"

#include "app/args.hpp"
#include "app/machine_lookups.hpp"
#include "logging/log.hpp"
#include "settings/settings_json.hpp"
#include "settings/settings_store.hpp"
#include "sites/detect_all.hpp"
#include "sites/winamax/playground.hpp"
#include "support/failed.hpp"
#include "support/try.hpp"

namespace app {

namespace {

constexpr std::string_view overlay_log_target = "overlay";
constexpr std::string_view could_not_save = "Could not save whether the HUD is shown over tables";

Result set_hud(const json::Value& args, const Context& context) {
    const bool on = TRY(arg(args, context, "on", json::as_bool));
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    auto settings = store->change_overlay([&](overlay::positions::OverlaySettings& overlay) { overlay.switch_hud(on); });
    if (!settings)
        return std::unexpected(support::failed(could_not_save, settings.error(), overlay_log_target));
    logging::info(overlay_log_target, "HUD over live tables switched on every site", {logging::field("on", on)});
    return Answer::json_text(settings::compact_text(*settings));
}

Result set_site_hud(const json::Value& args, const Context& context) {
    const sites::SiteId site = TRY(arg(args, context, "site", sites::read_site));
    const bool on = TRY(arg(args, context, "on", json::as_bool));
    const bool warned = TRY(optional_arg(args, context, "warned", json::as_bool)).value_or(false);
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    auto settings = store->change_overlay([&](overlay::positions::OverlaySettings& overlay) {
        overlay.switch_site_after_warning(site, on, warned);
    });
    if (!settings)
        return std::unexpected(support::failed(could_not_save, settings.error(), overlay_log_target));
    logging::info(overlay_log_target, "HUD over live tables switched",
                  {logging::field("site", site), logging::field("on", on), logging::field("warned", warned)});
    return Answer::json_text(settings::compact_text(*settings));
}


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


Result poker_clients_running(const json::Value&, const Context& context) {
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    json::Writer out;
    out.begin_array();
    for (sites::SiteId site : site_lookups(context.shared_state())->running_now(store->get()))
        sites::write_site(out, site);
    out.end_array();
    return Answer::json_text(out.take());
}

}  // namespace

void add_overlay_commands(CommandTable& table) {
    table.add("set_hud", Mode::async, set_hud);
    table.add("set_site_hud", Mode::async, set_site_hud);
    table.add("overlay_status", Mode::sync, overlay_status);
    table.add("poker_clients_running", Mode::async, poker_clients_running);
}

}  // namespace app
