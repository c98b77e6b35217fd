#include "app/commands/all.hpp"

#include "app/args.hpp"
#include "app/machine_lookups.hpp"
#include "logging/log.hpp"
#include "overlay/service.hpp"
#include "overlay/sim/started.hpp"
#include "overlay/positions/overlay_json.hpp"
#include "overlay/tables/live_table.hpp"
#include "overlay/windows/overlay_state.hpp"
#include "settings/settings_json.hpp"
#include "settings/settings_store.hpp"
#include "sites/detect_all.hpp"
#include "sites/winamax/playground.hpp"
#include "support/failed.hpp"
#include "support/try.hpp"
#include "text/text.hpp"

namespace app {

namespace {

constexpr std::string_view overlay_log_target = "overlay";
constexpr std::string_view could_not_save = "Could not save whether the HUD is shown over tables";

// The follow loop looks for the client apps again, under the new switches.
void recheck_clients(const Context& context) {
    if (auto service = context.shared_state().get<overlay::Overlay>())
        service->recheck();
}

Result set_hud(const json::Value& args, const Context& context) {
    const bool on = TRY(arg(args, context, "on", json::as_bool));
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    auto settings = store->change_overlay([&](overlay::positions::OverlaySettings& overlay) { overlay.switch_hud(on); });
    if (!settings)
        return std::unexpected(support::failed(could_not_save, settings.error(), overlay_log_target));
    logging::info(overlay_log_target, "HUD over live tables switched on every site", {logging::field("on", on)});
    recheck_clients(context);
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
    recheck_clients(context);
    return Answer::json_text(settings::compact_text(*settings));
}

// The registry of overlay windows; null when the overlay has none.
overlay::windows::Overlays* registry(const Context& context) {
    auto service = context.shared_state().get<overlay::Overlay>();
    return service ? service->overlays() : nullptr;
}

void refresh_overlays(const Context& context) {
    if (auto* overlays = registry(context))
        overlays->refresh();
}

std::expected<std::uint8_t, json::Error> read_small(const json::Value& value) {
    const std::uint64_t number = TRY(json::as_u64(value));
    if (number > 255)
        return std::unexpected(json::Error{fmt::format("invalid value: integer `{}`, expected u8", number)});
    return static_cast<std::uint8_t>(number);
}

// {"0": place, "5": place, ...}: a seat's key must be a number from 0 to 255.
std::expected<overlay::positions::SeatPlaces, json::Error> read_places(const json::Value& value) {
    if (!value.is_object())
        return std::unexpected(json::Error{"invalid type: " + json::describe(value) + ", expected a map"});
    overlay::positions::SeatPlaces places;
    for (const auto& [key, place] : value.items()) {
        auto seat = text::parse_uint<std::uint8_t>(key);
        if (!seat)
            return std::unexpected(json::Error{fmt::format("invalid value: `{}`, expected u8", key)});
        places.insert_or_assign(*seat, TRY(overlay::positions::read_fraction(place)));
    }
    return places;
}

using Refusal = std::expected<void, std::string>;

// Applies a change that may refuse; the settings, or the command's failure
// (the write error or the refusal) under `what`.
template <typename Change>
std::expected<settings::Settings, std::string> change_places(settings::SettingsStore& store, std::string_view what,
                                                             Change&& change) {
    std::optional<std::string> refused;
    auto settings = store.change_overlay([&](overlay::positions::OverlaySettings& overlay) {
        if (Refusal done = change(overlay); !done)
            refused = done.error();
    });
    if (!settings)
        return std::unexpected(support::failed(what, settings.error(), overlay_log_target));
    if (refused)
        return std::unexpected(support::failed(what, *refused, overlay_log_target));
    return std::move(*settings);
}

// The commands of the main window name the site and table size.
template <typename Change>
Result change_named_table(const Context& context, std::string_view what, Change&& change) {
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    auto settings = TRY(change_places(*store, what, std::forward<Change>(change)));
    refresh_overlays(context);
    return Answer::json_text(settings::compact_text(settings));
}

constexpr std::string_view could_not_keep_seat = "Could not keep where you sit";
constexpr std::string_view could_not_reset = "Could not reset the panels";
constexpr std::string_view could_not_keep_layout = "Could not keep the layout";
constexpr std::string_view could_not_keep_panel = "Could not keep where the panel was put";
constexpr std::string_view could_not_put_back = "Could not put the panel back";
constexpr std::string_view no_table_here = "no table is followed by this window";

Result set_hero_seat(const json::Value& args, const Context& context) {
    const auto site = TRY(arg(args, context, "site", sites::read_site));
    const auto size = TRY(arg(args, context, "tableSize", read_small));
    const auto seat = TRY(optional_arg(args, context, "seat", read_small));
    return change_named_table(context, could_not_keep_seat, [&](overlay::positions::OverlaySettings& overlay) {
        return overlay.set_hero_seat(site, size, seat);
    });
}

Result reset_table_positions(const json::Value& args, const Context& context) {
    const auto site = TRY(arg(args, context, "site", sites::read_site));
    const auto size = TRY(arg(args, context, "tableSize", read_small));
    return change_named_table(context, could_not_reset, [&](overlay::positions::OverlaySettings& overlay) {
        overlay.reset_table(site, size);
        return Refusal{};
    });
}

Result place_panels(const json::Value& args, const Context& context) {
    const auto site = TRY(arg(args, context, "site", sites::read_site));
    const auto size = TRY(arg(args, context, "tableSize", read_small));
    auto places = TRY(arg(args, context, "positions", read_places));
    return change_named_table(context, could_not_keep_layout, [&](overlay::positions::OverlaySettings& overlay) {
        return overlay.replace_table(site, size, places);
    });
}

Result place_panel(const json::Value& args, const Context& context) {
    const auto site = TRY(arg(args, context, "site", sites::read_site));
    const auto size = TRY(arg(args, context, "tableSize", read_small));
    const auto seat = TRY(arg(args, context, "seat", read_small));
    const auto at = TRY(arg(args, context, "at", overlay::positions::read_fraction));
    return change_named_table(context, could_not_keep_panel, [&](overlay::positions::OverlaySettings& overlay) {
        return overlay.place(site, size, seat, at);
    });
}

Result reset_panel_positions(const json::Value&, const Context& context) {
    return change_named_table(context, could_not_reset, [](overlay::positions::OverlaySettings& overlay) {
        overlay.reset_positions();
        return Refusal{};
    });
}

// The overlay commands without a table answer null.
template <typename Change>
Result change_from_overlay(const Context& context, std::string_view what, Change&& change) {
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    TRY(change_places(*store, what, std::forward<Change>(change)));
    refresh_overlays(context);
    return nullptr;
}

Result overlay_table_only_positions(const json::Value& args, const Context& context) {
    const bool on = TRY(arg(args, context, "on", json::as_bool));
    return change_from_overlay(context, "Could not keep whether panels are remembered",
                               [&](overlay::positions::OverlaySettings& overlay) {
                                   overlay.table_only_positions = on;
                                   return Refusal{};
                               });
}

Result overlay_bar_moved(const json::Value& args, const Context& context) {
    const auto at = TRY(optional_arg(args, context, "at", overlay::positions::read_fraction));
    return change_from_overlay(context, "Could not keep where the bar was put",
                               [&](overlay::positions::OverlaySettings& overlay) { return overlay.move_bar(at); });
}

Result overlay_panel_size(const json::Value& args, const Context& context) {
    const auto size = TRY(arg(args, context, "size", overlay::positions::read_panel_size));
    return change_from_overlay(context, "Could not keep the panels' size",
                               [&](overlay::positions::OverlaySettings& overlay) {
                                   overlay.panel_size = size;
                                   return Refusal{};
                               });
}

// The commands of an overlay window act on the table that window follows.
template <typename Change>
Result change_callers_table(const Context& context, std::string_view what, Change&& change) {
    auto* overlays = registry(context);
    auto table = overlays ? overlays->table_of(context.window()) : std::nullopt;
    if (!table)
        return std::unexpected(support::failed(what, no_table_here, overlay_log_target));
    const auto [site, size] = *table;
    return change_from_overlay(context, what, [&, site = site, size = size](overlay::positions::OverlaySettings& overlay) {
        return change(overlay, site, size);
    });
}

Result overlay_reset_positions(const json::Value&, const Context& context) {
    return change_callers_table(context, could_not_reset,
                                [](overlay::positions::OverlaySettings& overlay, sites::SiteId site, std::uint8_t size) {
                                    overlay.reset_table(site, size);
                                    return Refusal{};
                                });
}

Result overlay_hero_seat(const json::Value& args, const Context& context) {
    const auto seat = TRY(optional_arg(args, context, "seat", read_small));
    return change_callers_table(context, could_not_keep_seat,
                                [&](overlay::positions::OverlaySettings& overlay, sites::SiteId site,
                                    std::uint8_t size) { return overlay.set_hero_seat(site, size, seat); });
}

Result overlay_panel_reset(const json::Value& args, const Context& context) {
    const auto seat = TRY(arg(args, context, "seat", read_small));
    return change_callers_table(context, could_not_put_back,
                                [&](overlay::positions::OverlaySettings& overlay, sites::SiteId site,
                                    std::uint8_t size) { return overlay.unplace(site, size, seat); });
}

Result overlay_panel_dropped(const json::Value& args, const Context& context) {
    const auto seat = TRY(arg(args, context, "seat", read_small));
    const auto at = TRY(arg(args, context, "at", overlay::positions::read_fraction));
    return change_callers_table(context, could_not_keep_panel,
                                [&](overlay::positions::OverlaySettings& overlay, sites::SiteId site,
                                    std::uint8_t size) { return overlay.place(site, size, seat, at); });
}

// What the overlay page reports of itself; a caller that is no overlay changes nothing.
Result overlay_panels(const json::Value& args, const Context& context) {
    auto panels = TRY(arg(args, context, "panels", overlay::windows::read_panel_rects));
    if (auto* overlays = registry(context))
        overlays->panels_laid_out(context.window(), panels);
    return nullptr;
}

Result overlay_keyboard(const json::Value& args, const Context& context) {
    const bool take = TRY(arg(args, context, "take", json::as_bool));
    if (auto* overlays = registry(context))
        overlays->take_keyboard(context.window(), take);
    return nullptr;
}

Result overlay_dragging(const json::Value& args, const Context& context) {
    const bool dragging = TRY(arg(args, context, "dragging", json::as_bool));
    if (auto* overlays = registry(context))
        overlays->dragging(context.window(), dragging);
    return nullptr;
}

Result overlay_state(const json::Value&, const Context& context) {
    auto* overlays = registry(context);
    auto state = overlays ? overlays->state(context.window()) : std::nullopt;
    if (!state)
        return std::unexpected(support::failed("Could not tell what to show", no_table_here, overlay_log_target));
    return Answer::json_text(overlay::windows::state_json(*state));
}


// Wakes the follow loop, so a status poll makes it look at the windows at
// once, and answers what it follows now.
Result overlay_status(const json::Value&, const Context& context) {
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    auto service = TRY(context.state<overlay::Overlay>("overlay"));
    service->look();
    const auto open = service->windows().open_tables();
    const bool playground =
        sites::winamax::playground_mode_here(sites::chosen_for(store->get().sites, sites::SiteId::winamax));
    json::Writer out;
    out.begin_object().key("tables").value(static_cast<std::uint64_t>(open.size()));
    out.key("canReadTitles").value(service->can_read_titles());
    out.key("simulated").value(overlay::sim::started().has_value());
    out.key("open").begin_array();
    for (const auto& table : open)
        overlay::tables::write_open_table(out, table);
    out.end_array();
    out.key("winamaxPlayground").value(playground).end_object();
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
    table.add("overlay_state", Mode::async, overlay_state);
    table.add("set_hero_seat", Mode::async, set_hero_seat);
    table.add("reset_table_positions", Mode::async, reset_table_positions);
    table.add("place_panels", Mode::async, place_panels);
    table.add("place_panel", Mode::async, place_panel);
    table.add("reset_panel_positions", Mode::async, reset_panel_positions);
    table.add("overlay_table_only_positions", Mode::async, overlay_table_only_positions);
    table.add("overlay_bar_moved", Mode::async, overlay_bar_moved);
    table.add("overlay_panel_size", Mode::async, overlay_panel_size);
    table.add("overlay_reset_positions", Mode::async, overlay_reset_positions);
    table.add("overlay_hero_seat", Mode::async, overlay_hero_seat);
    table.add("overlay_panel_reset", Mode::async, overlay_panel_reset);
    table.add("overlay_panel_dropped", Mode::async, overlay_panel_dropped);
    table.add("overlay_panels", Mode::async, overlay_panels);
    table.add("overlay_keyboard", Mode::async, overlay_keyboard);
    table.add("overlay_dragging", Mode::async, overlay_dragging);
    add_overlay_hud_commands(table);
}

}  // namespace app
