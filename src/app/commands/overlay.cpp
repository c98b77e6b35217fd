/*
 * Answers the commands that switch the HUD, arrange its panels and tell what it is following.
 * Changes to kept settings run through the settings store; only after a successful save are the
 * overlay windows refreshed or the client apps looked for again. Main-window commands name a site
 * and table size and get the whole settings back, while overlay commands mostly answer null, and
 * some find their table from the window that called. What an overlay page reports about its
 * layout, keyboard or dragging goes straight to the window registry and is not saved by these
 * commands.
 */
#include "app/commands/all.hpp"

#include "app/commands/shared_codecs.hpp"
#include "app/commands/overlay_codecs.hpp"
#include "app/declare.hpp"
#include "app/record_codec.hpp"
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
    // Without an overlay service there is nothing to wake, and the switch just saved still counts
    // as a success.
    if (auto service = context.shared_state().get<overlay::Overlay>())
        service->recheck();
}

// Shared by set_hud and overlay_table_only_positions, which both take a single "on".
struct SwitchArgs {
    bool on = false;
};

// The order matters: the switch is saved first, and the follow loop is woken only afterwards, so
// that it finds the new value. If saving fails, nothing is logged as switched and the loop is left
// alone. The answer is the settings as they stand after the change.
std::expected<Answer, std::string> set_hud(const SwitchArgs& args, const Context& context) {
    const bool on = args.on;
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    auto settings = store->change_overlay([&](overlay::positions::OverlaySettings& overlay) { overlay.switch_hud(on); });
    if (!settings)
        return std::unexpected(support::failed(could_not_save, settings.error(), overlay_log_target));
    logging::info(overlay_log_target, "HUD over live tables switched on every site", {logging::field("on", on)});
    recheck_clients(context);
    return Answer::json_text(settings::compact_text(*settings));
}

struct SiteSwitchArgs {
    sites::SiteId site{};
    bool on = false;
    // May be left out by the caller, which set_site_hud treats as false.
    std::optional<bool> warned;
};

// Does for one site what set_hud does for all of them, but also passes on whether the user was
// warned. The decision that follows from site, on and warned is left to switch_site_after_warning,
// so the new state must be read from the returned settings and not assumed to equal "on".
std::expected<Answer, std::string> set_site_hud(const SiteSwitchArgs& args, const Context& context) {
    const sites::SiteId site = args.site;
    const bool on = args.on;
    const bool warned = args.warned.value_or(false);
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
    // Two things can be missing here, the service and its registry, and both come out as null.
    // Callers need just one check.
    auto service = context.shared_state().get<overlay::Overlay>();
    return service ? service->overlays() : nullptr;
}

// Called after a change has been saved, so that open overlay windows show it. With no registry it
// does nothing.
void refresh_overlays(const Context& context) {
    if (auto* overlays = registry(context))
        overlays->refresh();
}

using overlay::positions::Fraction;

// {"0": place, "5": place, ...}: a seat's key must be a number from 0 to 255.
struct PlacesCodec {
    // Reads the whole map or nothing: the first bad key or place ends the reading with its error,
    // and the places gathered so far are dropped.
    static std::expected<overlay::positions::SeatPlaces, json::Error> read(const json::Value& value) {
        if (!value.is_object())
            return std::unexpected(json::invalid_type(value, "a map"));
        overlay::positions::SeatPlaces places;
        for (const auto& [key, place] : value.items()) {
            // Keys of a JSON object are text, so the seat has to be parsed: "5" becomes 5, while
            // "256" does not fit in eight bits and is refused, as is a word.
            auto seat = text::parse_uint<std::uint8_t>(key);
            if (!seat)
                return std::unexpected(json::Error{fmt::format("invalid value: `{}`, expected u8", key)});
            // If two keys parse to the same seat, the later place replaces the earlier one.
            places.insert_or_assign(*seat, TRY(Codec<Fraction>::read(place)));
        }
        return places;
    }
    // The key type is string and not number because that is how the seats travel in JSON; the
    // range is checked only in read.
    static std::string type(TypeScript& ts) { return "Record<string, " + Codec<Fraction>::type(ts) + ">"; }
};

using Refusal = std::expected<void, std::string>;

// Applies a change that may refuse; the settings, or the command's failure
// (the write error or the refusal) under `what`.
template <typename Change>
std::expected<settings::Settings, std::string> change_places(settings::SettingsStore& store, std::string_view what,
                                                             Change&& change) {
    // Carries a refusal out of the callback, which returns nothing to the store. The store
    // therefore cannot know that the change was refused, so a change has to refuse before it
    // alters the overlay settings.
    std::optional<std::string> refused;
    auto settings = store.change_overlay([&](overlay::positions::OverlaySettings& overlay) {
        if (Refusal done = change(overlay); !done)
            refused = done.error();
    });
    // A write error is looked at first, so if saving fails and the change was refused as well, the
    // caller hears of the write error.
    if (!settings)
        return std::unexpected(support::failed(what, settings.error(), overlay_log_target));
    if (refused)
        return std::unexpected(support::failed(what, *refused, overlay_log_target));
    return std::move(*settings);
}

// The commands of the main window name the site and table size.
template <typename Change>
std::expected<Answer, std::string> change_named_table(const Context& context, std::string_view what, Change&& change) {
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    // A refusal or a write error returns from here, so the windows are refreshed only for a change
    // that was kept.
    auto settings = TRY(change_places(*store, what, std::forward<Change>(change)));
    refresh_overlays(context);
    return Answer::json_text(settings::compact_text(settings));
}

// These texts open the error messages, and some serve both a main-window command and its overlay
// counterpart, so a failure reads the same from either side.
constexpr std::string_view could_not_keep_seat = "Could not keep where you sit";
constexpr std::string_view could_not_reset = "Could not reset the panels";
constexpr std::string_view could_not_keep_layout = "Could not keep the layout";
constexpr std::string_view could_not_keep_panel = "Could not keep where the panel was put";
constexpr std::string_view could_not_put_back = "Could not put the panel back";
constexpr std::string_view no_table_here = "no table is followed by this window";

struct HeroSeatArgs {
    sites::SiteId site{};
    std::uint8_t size = 0;
    // Optional all the way to set_hero_seat: no seat is passed on as no seat, and not as seat 0,
    // which is a seat number of its own.
    std::optional<std::uint8_t> seat;
};

// The result of the overlay's own set_hero_seat is returned from the callback, so a seat it
// refuses becomes this command's failure. overlay_hero_seat makes the same change for the table
// its window follows.
std::expected<Answer, std::string> set_hero_seat(const HeroSeatArgs& args, const Context& context) {
    const sites::SiteId site = args.site;
    const std::uint8_t size = args.size;
    const std::optional<std::uint8_t> seat = args.seat;
    return change_named_table(context, could_not_keep_seat, [&](overlay::positions::OverlaySettings& overlay) {
        return overlay.set_hero_seat(site, size, seat);
    });
}

struct TableArgs {
    sites::SiteId site{};
    std::uint8_t size = 0;
};

std::expected<Answer, std::string> reset_table_positions(const TableArgs& args, const Context& context) {
    const sites::SiteId site = args.site;
    const std::uint8_t size = args.size;
    return change_named_table(context, could_not_reset, [&](overlay::positions::OverlaySettings& overlay) {
        overlay.reset_table(site, size);
        // A default-made expected<void, ...> holds success. reset_table reports nothing back, so
        // this tells change_places that the change was not refused.
        return Refusal{};
    });
}

struct PlacePanelsArgs {
    sites::SiteId site{};
    std::uint8_t size = 0;
    overlay::positions::SeatPlaces places;
};

// Hands over the places of all seats in one change, so a layout is saved with a single write. To
// move one panel, place_panel is enough.
std::expected<Answer, std::string> place_panels(const PlacePanelsArgs& args, const Context& context) {
    const sites::SiteId site = args.site;
    const std::uint8_t size = args.size;
    const overlay::positions::SeatPlaces& places = args.places;
    return change_named_table(context, could_not_keep_layout, [&](overlay::positions::OverlaySettings& overlay) {
        return overlay.replace_table(site, size, places);
    });
}

struct PlacePanelArgs {
    sites::SiteId site{};
    std::uint8_t size = 0;
    std::uint8_t seat = 0;
    Fraction at;
};

// Changes one seat's panel at the named table. overlay_panel_dropped ends in the same call to
// place, but takes site and size from the window.
std::expected<Answer, std::string> place_panel(const PlacePanelArgs& args, const Context& context) {
    const sites::SiteId site = args.site;
    const std::uint8_t size = args.size;
    const std::uint8_t seat = args.seat;
    const Fraction at = args.at;
    return change_named_table(context, could_not_keep_panel, [&](overlay::positions::OverlaySettings& overlay) {
        return overlay.place(site, size, seat, at);
    });
}

// Takes no site or table size, unlike reset_table_positions: the reset is asked of the overlay
// settings as a whole.
std::expected<Answer, std::string> reset_panel_positions(const Context& context) {
    return change_named_table(context, could_not_reset, [](overlay::positions::OverlaySettings& overlay) {
        overlay.reset_positions();
        return Refusal{};
    });
}

// The overlay commands without a table answer null.
template <typename Change>
std::expected<void, std::string> change_from_overlay(const Context& context, std::string_view what, Change&& change) {
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    // The settings that come back are dropped on purpose, since these commands answer null; TRY is
    // here only to pass on a failure.
    TRY(change_places(*store, what, std::forward<Change>(change)));
    refresh_overlays(context);
    return {};
}

// Sets the field directly, with no rule that could refuse it, so the only failures left are a
// missing store and a failed write.
std::expected<void, std::string> overlay_table_only_positions(const SwitchArgs& args, const Context& context) {
    const bool on = args.on;
    return change_from_overlay(context, "Could not keep whether panels are remembered",
                               [&](overlay::positions::OverlaySettings& overlay) {
                                   overlay.table_only_positions = on;
                                   return Refusal{};
                               });
}

struct BarArgs {
    // An absent place is a valid request and reaches move_bar as it is, with no default put in its
    // stead.
    std::optional<Fraction> at;
};

std::expected<void, std::string> overlay_bar_moved(const BarArgs& args, const Context& context) {
    const std::optional<Fraction> at = args.at;
    return change_from_overlay(context, "Could not keep where the bar was put",
                               [&](overlay::positions::OverlaySettings& overlay) { return overlay.move_bar(at); });
}

struct PanelSizeArgs {
    overlay::positions::PanelSize size{};
};

// Like the switch above, a plain assignment that cannot be refused. The size is one setting for
// all tables, as no site or table size is involved.
std::expected<void, std::string> overlay_panel_size(const PanelSizeArgs& args, const Context& context) {
    const auto size = args.size;
    return change_from_overlay(context, "Could not keep the panels' size",
                               [&](overlay::positions::OverlaySettings& overlay) {
                                   overlay.panel_size = size;
                                   return Refusal{};
                               });
}

// The commands of an overlay window act on the table that window follows.
template <typename Change>
std::expected<void, std::string> change_callers_table(const Context& context, std::string_view what, Change&& change) {
    // The table is looked up from the calling window's name, so the page cannot name another one.
    // A missing registry and a window without a table lead to the same refusal, given before the
    // store is touched. That is also the answer for a main window that follows no table.
    auto* overlays = registry(context);
    auto table = overlays ? overlays->table_of(context.window()) : std::nullopt;
    if (!table)
        return std::unexpected(support::failed(what, no_table_here, overlay_log_target));
    const auto [site, size] = *table;
    // The callback expected by change_from_overlay takes only the overlay settings, so this
    // wrapper adds the site and size found above. They are copied in by name because capturing
    // structured bindings directly is not supported by every compiler.
    return change_from_overlay(context, what, [&, site = site, size = size](overlay::positions::OverlaySettings& overlay) {
        return change(overlay, site, size);
    });
}

// Clears the places of one table only, the one followed by the calling window;
// reset_panel_positions is the wider reset.
std::expected<void, std::string> overlay_reset_positions(const Context& context) {
    return change_callers_table(context, could_not_reset,
                                [](overlay::positions::OverlaySettings& overlay, sites::SiteId site, std::uint8_t size) {
                                    overlay.reset_table(site, size);
                                    return Refusal{};
                                });
}

struct OverlaySeatArgs {
    std::optional<std::uint8_t> seat;
};

// seat stays optional here too, so an overlay can send no seat just as the main window can.
std::expected<void, std::string> overlay_hero_seat(const OverlaySeatArgs& args, const Context& context) {
    const auto seat = args.seat;
    return change_callers_table(context, could_not_keep_seat,
                                [&](overlay::positions::OverlaySettings& overlay, sites::SiteId site,
                                    std::uint8_t size) { return overlay.set_hero_seat(site, size, seat); });
}

struct PanelSeatArgs {
    std::uint8_t seat = 0;
};

// Concerns a single seat's panel. The other panels of the table are left to
// overlay_reset_positions.
std::expected<void, std::string> overlay_panel_reset(const PanelSeatArgs& args, const Context& context) {
    const auto seat = args.seat;
    return change_callers_table(context, could_not_put_back,
                                [&](overlay::positions::OverlaySettings& overlay, sites::SiteId site,
                                    std::uint8_t size) { return overlay.unplace(site, size, seat); });
}

struct PanelDroppedArgs {
    std::uint8_t seat = 0;
    Fraction at;
};

// Saves where a panel was let go. The movement before that is reported through overlay_dragging,
// which saves nothing.
std::expected<void, std::string> overlay_panel_dropped(const PanelDroppedArgs& args, const Context& context) {
    const auto seat = args.seat;
    const auto at = args.at;
    return change_callers_table(context, could_not_keep_panel,
                                [&](overlay::positions::OverlaySettings& overlay, sites::SiteId site,
                                    std::uint8_t size) { return overlay.place(site, size, seat, at); });
}

// What the overlay page reports of itself; a caller that is no overlay changes nothing.
struct PanelsArgs {
    std::vector<overlay::windows::PanelRect> panels;
};

// Passes the rectangles on together with the caller's window name, by which the registry tells the
// overlays apart. It succeeds even without a registry, so a page reporting while the overlay is
// gone gets no error.
std::expected<void, std::string> overlay_panels(const PanelsArgs& args, const Context& context) {
    if (auto* overlays = registry(context))
        overlays->panels_laid_out(context.window(), args.panels);
    return {};
}

struct KeyboardArgs {
    bool take = false;
};

// Works on the calling window alone. It is declared for overlay windows only, whereas the other
// reports also accept the main window.
std::expected<void, std::string> overlay_keyboard(const KeyboardArgs& args, const Context& context) {
    if (auto* overlays = registry(context))
        overlays->take_keyboard(context.window(), args.take);
    return {};
}

struct DraggingArgs {
    bool dragging = false;
};

// The flag has to be sent twice for one drag, true at the start and false at the end, since
// nothing here resets it.
std::expected<void, std::string> overlay_dragging(const DraggingArgs& args, const Context& context) {
    if (auto* overlays = registry(context))
        overlays->dragging(context.window(), args.dragging);
    return {};
}

// Written as the "overlay:state" event carries it.
std::expected<Answer, std::string> overlay_state(const Context& context) {
    // Reads the registry, not the settings, and a caller without a state gets an error, because a
    // page with no table has nothing to draw. The same text format as the event lets the page use
    // one reader for both.
    auto* overlays = registry(context);
    auto state = overlays ? overlays->state(context.window()) : std::nullopt;
    if (!state)
        return std::unexpected(support::failed("Could not tell what to show", no_table_here, overlay_log_target));
    return Answer::json_text(overlay::windows::state_json(*state));
}


// What the HUD follows now: the number of tables, whether window titles can
// be read, whether the simulator runs, the tables themselves, and whether
// Winamax runs in its play-money playground.
struct OverlayStatus {
    std::uint64_t tables = 0;
    bool can_read_titles = false;
    bool simulated = false;
    std::vector<overlay::tables::OpenTable> open;
    bool winamax_playground = false;
};

// The keys are in camel case while the members are not, so canReadTitles is the wire name of
// can_read_titles. A new member reaches the page only when it is added here as well.
constexpr auto json_record(std::type_identity<OverlayStatus>, RecordTag) {
    return record("OverlayStatus", field("tables", &OverlayStatus::tables),
                  field("canReadTitles", &OverlayStatus::can_read_titles),
                  field("simulated", &OverlayStatus::simulated), field("open", &OverlayStatus::open),
                  field("winamaxPlayground", &OverlayStatus::winamax_playground));
}

// Wakes the follow loop, so a status poll makes it look at the windows at
// once, and answers what it follows now.
std::expected<OverlayStatus, std::string> overlay_status(const Context& context) {
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    // Here a missing overlay service is a failure, unlike in recheck_clients, since there would be
    // no status to give.
    auto service = TRY(context.state<overlay::Overlay>("overlay"));
    // This only wakes the loop. The tables are read right afterwards, so one that the loop finds
    // because of this call may not show until the next poll.
    service->look();
    OverlayStatus status;
    status.open = service->windows().open_tables();
    // Counted from the list just taken and not asked for separately, so the number and the list
    // cannot disagree.
    status.tables = status.open.size();
    status.can_read_titles = service->can_read_titles();
    status.simulated = overlay::sim::started().has_value();
    // Depends on what the user chose for Winamax in the settings, which is why this command needs
    // the store at all.
    status.winamax_playground =
        sites::winamax::playground_mode_here(sites::chosen_for(store->get().sites, sites::SiteId::winamax));
    return status;
}

// Asks the same lookup that the import uses to find open clients, but returns every site it
// reports and not just the two whose hands are held back.
std::expected<std::vector<sites::SiteId>, std::string> poker_clients_running(const Context& context) {
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    return site_lookups(context.shared_state())->running_now(store->get());
}

}  // namespace


// Ties the command names to the functions above and says which windows may call them. The argument
// keys are what the page sends and need not match the members: "tableSize" fills size, and
// "positions" fills places.
void add_overlay_commands(CommandTable& table) {
    constexpr Windows main = WindowKind::main;
    // Overlay commands are open to the main window as well, but those that need the caller's table
    // still fail there unless the registry knows a table for it.
    constexpr Windows main_and_overlays = WindowKind::main | WindowKind::overlay;
    const auto table_args = arguments(field("site", &TableArgs::site), field("tableSize", &TableArgs::size));
    declare(table, {"set_hud", Mode::async, main}, arguments(field("on", &SwitchArgs::on)), set_hud);
    declare(table, {"set_site_hud", Mode::async, main},
            arguments(field("site", &SiteSwitchArgs::site), field("on", &SiteSwitchArgs::on),
                      field("warned", &SiteSwitchArgs::warned)),
            set_site_hud);
    declare(table, {"overlay_status", Mode::sync, main}, overlay_status);
    // The one command here that the replay and hud windows may call too.
    declare(table, {"poker_clients_running", Mode::async, WindowKind::main | WindowKind::replay | WindowKind::hud},
            poker_clients_running);
    declare(table, {"overlay_state", Mode::async, main_and_overlays}, overlay_state);
    declare(table, {"set_hero_seat", Mode::async, main},
            arguments(field("site", &HeroSeatArgs::site), field("tableSize", &HeroSeatArgs::size),
                      field("seat", &HeroSeatArgs::seat)),
            set_hero_seat);
    declare(table, {"reset_table_positions", Mode::async, main}, table_args, reset_table_positions);
    declare(table, {"place_panels", Mode::async, main},
            arguments(field("site", &PlacePanelsArgs::site), field("tableSize", &PlacePanelsArgs::size),
                      field<PlacesCodec>("positions", &PlacePanelsArgs::places)),
            place_panels);
    declare(table, {"place_panel", Mode::async, main},
            arguments(field("site", &PlacePanelArgs::site), field("tableSize", &PlacePanelArgs::size),
                      field("seat", &PlacePanelArgs::seat), field("at", &PlacePanelArgs::at)),
            place_panel);
    declare(table, {"reset_panel_positions", Mode::async, main}, reset_panel_positions);
    declare(table, {"overlay_table_only_positions", Mode::async, main_and_overlays},
            arguments(field("on", &SwitchArgs::on)), overlay_table_only_positions);
    declare(table, {"overlay_bar_moved", Mode::async, main_and_overlays},
            arguments(field("at", &BarArgs::at)), overlay_bar_moved);
    declare(table, {"overlay_panel_size", Mode::async, main_and_overlays},
            arguments(field("size", &PanelSizeArgs::size)), overlay_panel_size);
    declare(table, {"overlay_reset_positions", Mode::async, main_and_overlays}, overlay_reset_positions);
    declare(table, {"overlay_hero_seat", Mode::async, main_and_overlays},
            arguments(field("seat", &OverlaySeatArgs::seat)), overlay_hero_seat);
    declare(table, {"overlay_panel_reset", Mode::async, main_and_overlays},
            arguments(field("seat", &PanelSeatArgs::seat)), overlay_panel_reset);
    declare(table, {"overlay_panel_dropped", Mode::async, main_and_overlays},
            arguments(field("seat", &PanelDroppedArgs::seat), field("at", &PanelDroppedArgs::at)),
            overlay_panel_dropped);
    declare(table, {"overlay_panels", Mode::async, main_and_overlays},
            arguments(field("panels", &PanelsArgs::panels)), overlay_panels);
    declare(table, {"overlay_keyboard", Mode::async, WindowKind::overlay},
            arguments(field("take", &KeyboardArgs::take)), overlay_keyboard);
    declare(table, {"overlay_dragging", Mode::async, main_and_overlays},
            arguments(field("dragging", &DraggingArgs::dragging)), overlay_dragging);
    // Adds further commands to the same table, so their names must not clash with those above.
    add_overlay_hud_commands(table);
}

}  // namespace app
