/*
 * Handles the two commands that switch the HUD, one for every site and one for a single site. Each
 * reads its arguments, changes the overlay settings through the shared settings store, and answers
 * with the resulting settings as JSON text. Both are async, so they run on a worker thread.
 */
#include "app/hud_switch_commands.hpp"

#include "app/args.hpp"
#include "app/failed.hpp"
#include "logging/log.hpp"
#include "settings/settings_json.hpp"
#include "settings/settings_store.hpp"
#include "support/try.hpp"

namespace app {

namespace {

constexpr std::string_view log_target = "overlay";
constexpr std::string_view could_not_save = "Could not save whether the HUD is shown over tables";

Result set_hud(const json::Value& args, const Context& context) {
    // Arguments are read before the store is fetched, so a call with a bad argument fails with the
    // settings untouched.
    const bool on = TRY(arg(args, context, "on", json::as_bool));
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    auto settings = store->change_overlay([&](overlay::positions::OverlaySettings& overlay) { overlay.switch_hud(on); });
    if (!settings)
        return std::unexpected(failed(could_not_save, settings.error(), log_target));
    logging::info(log_target, "HUD over live tables switched on every site", {logging::field("on", on)});
    return Answer::json_text(settings::compact_text(*settings));
}

Result set_site_hud(const json::Value& args, const Context& context) {
    const sites::SiteId site = TRY(arg(args, context, "site", sites::read_site));
    const bool on = TRY(arg(args, context, "on", json::as_bool));
    // Leaving out "warned" counts as false, so the caller has to state it to have it taken as
    // given.
    const bool warned = TRY(optional_arg(args, context, "warned", json::as_bool)).value_or(false);
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    auto settings = store->change_overlay([&](overlay::positions::OverlaySettings& overlay) {
        overlay.switch_site_after_warning(site, on, warned);
    });
    // A failed change returns here, so the log line below is written only for a change the store
    // accepted.
    if (!settings)
        return std::unexpected(failed(could_not_save, settings.error(), log_target));
    // These fields are the values asked for; the settings in the answer show the outcome.
    logging::info(log_target, "HUD over live tables switched",
                  {logging::field("site", site), logging::field("on", on), logging::field("warned", warned)});
    return Answer::json_text(settings::compact_text(*settings));
}

}  // namespace

void add_hud_switch_commands(CommandTable& table) {
    table.add("set_hud", Mode::async, set_hud);
    table.add("set_site_hud", Mode::async, set_site_hud);
}

}  // namespace app
