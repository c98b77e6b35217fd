// The commands with which an overlay page and the "Customize the HUD" window
// change how the HUD looks: a table's template, a new template, the HUD
// window beside a table, the pointer over a panel's edge, a format's width
// and the key that lets panels be dragged.
#include <cmath>

#include <fmt/format.h>

#include "app/declare.hpp"
#include "app/commands/all.hpp"
#include "logging/log.hpp"
#include "overlay/hud_changed.hpp"
#include "overlay/service.hpp"
#include "overlay/window_order.hpp"
#include "runtime/shell.hpp"
#include "settings/settings_store.hpp"
#include "support/failed.hpp"
#include "support/try.hpp"

namespace app {

namespace {

// Log target passed along with the failures and warnings of the HUD commands below, so they are
// found under one name.
constexpr std::string_view hud_log_target = "overlay";
constexpr std::string_view hud_window = "hud";
// Used twice: as the inner size of a new window and as the size handed to place_beside. The least
// size has the same width, 508, and a smaller height.
constexpr runtime::Size hud_window_size{508, 560};
constexpr runtime::Size hud_window_least{508, 400};
constexpr std::string_view could_not_open_hud = "Could not open Customize the HUD";
// Longest time overlay_customize_hud waits for its work on the main thread. It holds for the whole
// step, from opening or reusing the window to placing and focusing it.
constexpr auto window_wait = std::chrono::seconds(5);

// Gives null both when the overlay service is not in the shared state and when the service has no
// registry, so callers test the pointer before each use.
overlay::windows::Overlays* hud_registry(const Context& context) {
    auto service = context.shared_state().get<overlay::Overlay>();
    return service ? service->overlays() : nullptr;
}

// Looks the template up by the label of the window that sent the command. Empty without a
// registry, and callers pass that on or skip their template step.
std::optional<std::string> template_of_caller(const Context& context) {
    auto* overlays = hud_registry(context);
    return overlays ? overlays->template_of(context.window()) : std::nullopt;
}

// Does nothing without a registry. Commands that write a template to the store call this first, so
// the order is keep, write, refresh.
void keep_templates(const Context& context) {
    if (auto* overlays = hud_registry(context))
        overlays->keep_templates();
}

// Called after a change has been stored or picked, never before, so that the overlays are
// refreshed with the new state.
void refresh(const Context& context) {
    if (auto* overlays = hud_registry(context))
        overlays->refresh();
}

struct TemplateArgs {
    std::string id;
};

// Refreshes only if pick_template accepts the id for the calling window. A refused id or a missing
// registry still answers with success, so the page cannot tell from the answer whether the
// template changed.
std::expected<void, std::string> overlay_hud_template(const TemplateArgs& args, const Context& context) {
    if (auto* overlays = hud_registry(context); overlays && overlays->pick_template(context.window(), args.id))
        overlays->refresh();
    return {};
}

struct SaveTemplateArgs {
    std::string name;
};

std::expected<void, std::string> overlay_save_hud_template(const SaveTemplateArgs& args, const Context& context) {
    const std::string& name = args.name;
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    // The caller's template is read before keep_templates runs, and the new template is saved with
    // it as its base. From a window without a template the base is empty.
    const auto base = template_of_caller(context);
    keep_templates(context);
    auto saved = store->save_hud_template(name, base);
    if (!saved)
        return std::unexpected(support::failed("Could not keep the HUD as a template", saved.error(), hud_log_target));
    // The store can succeed and still return nothing. Then no template is picked and no one is
    // told, yet the command answers with success. Otherwise the new id is picked before the
    // refresh, so the calling window is already on the new template when the overlays refresh.
    if (*saved) {
        if (auto* overlays = hud_registry(context))
            overlays->pick_template(context.window(), (*saved)->id);
        refresh(context);
        overlay::tell_hud_changed((*saved)->settings.hud);
    }
    return {};
}

// Accepts 1 to 32 ASCII letters and digits. "6max" passes; "6-max" and an empty name do not. The
// size is in bytes, and a byte of a non-ASCII letter fails the character test.
bool is_format_name(std::string_view format) {
    if (format.empty() || format.size() > 32)
        return false;
    for (char c : format)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

struct HudWidthArgs {
    std::string format;
    double width = 0;
};

std::expected<void, std::string> overlay_hud_width(const HudWidthArgs& args, const Context& context) {
    constexpr std::string_view what = "Could not keep the HUD's width";
    const std::string& format = args.format;
    const double width = args.width;
    if (!is_format_name(format))
        return std::unexpected(support::failed(what, "there is no such format", hud_log_target));
    // Both bounds are accepted: 2 and 120 pass, 1.9 and 120.5 do not. The isfinite test is needed
    // for NaN, which compares false with both bounds and would otherwise get through.
    if (!std::isfinite(width) || width < 2 || width > 120)
        return std::unexpected(support::failed(what, "no HUD is that wide", hud_log_target));
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    // The width is stored together with the caller's template, which may be empty. A failure
    // returns before the refresh, so the overlays keep their present look.
    auto settings = store->set_hud_width(format, width, template_of_caller(context));
    if (!settings)
        return std::unexpected(support::failed(what, settings.error(), hud_log_target));
    refresh(context);
    overlay::tell_hud_changed(settings->hud);
    return {};
}

struct DragKeyArgs {
    std::string key;
};

std::expected<void, std::string> overlay_drag_key(const DragKeyArgs& args, const Context& context) {
    constexpr std::string_view what = "Could not keep how panels are moved";
    const std::string& key = args.key;
    // The match is exact and case-sensitive: "alt" passes, "Alt" is refused. "none" is a valid
    // choice like the others. The store is not touched for a word outside this list.
    constexpr std::array<std::string_view, 5> keys = {"alt", "none", "meta", "shift", "control"};
    if (std::ranges::find(keys, key) == keys.end())
        return std::unexpected(support::failed(what, "there is no such key", hud_log_target));
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    auto settings = store->set_drag_key(key);
    if (!settings)
        return std::unexpected(support::failed(what, settings.error(), hud_log_target));
    refresh(context);
    overlay::tell_hud_changed(settings->hud);
    return {};
}

// X11 has no pointer shape to set for another application's window: the
// overlay page sets its own cursor over a panel's edge, so there is nothing
// to do but answer.
struct CursorArgs {
    bool resize = false;
};

std::expected<void, std::string> overlay_cursor(const CursorArgs&, const Context&) {
    return {};
}

struct CustomizeArgs {
    // Without a seat count the page address carries no seats, and a HUD window that is already
    // open gets no event.
    std::optional<std::uint8_t> seats;
};

// Works in three stages: store the caller's template as the current one, open or reuse the HUD
// window on the main thread, then order the windows. A failure in the first stage returns before
// any window is touched; a failure in the second leaves the stored template as it is.
std::expected<void, std::string> overlay_customize_hud(const CustomizeArgs& args, const Context& context) {
    const std::optional<std::uint8_t> seats = args.seats;
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    auto* overlays = hud_registry(context);

    // The window shows the template of the table the user came from.
    if (auto shown = template_of_caller(context)) {
        keep_templates(context);
        auto changed = store->set_hud_template(*shown);
        if (!changed)
            return std::unexpected(support::failed(could_not_open_hud, changed.error(), hud_log_target));
        // An empty result means there is nothing to announce. The window is opened all the same.
        if (*changed) {
            refresh(context);
            overlay::tell_hud_changed((*changed)->hud);
        }
    }

    auto shell = runtime::installed_shell();
    if (!shell)
        return std::unexpected(support::failed(could_not_open_hud, "the window system is gone", hud_log_target));
    // The address is used only for a new window. With 6 seats it becomes
    // "index.html?hud=1&seats=6".
    std::string page = "index.html?hud=1";
    if (seats)
        page += fmt::format("&seats={}", *seats);
    // Stays empty if there is no registry or no entry has the caller's label. The HUD window then
    // opens without being placed beside anything.
    std::optional<overlay::geometry::Rect> table;
    if (overlays)
        overlays->each_entry([&](overlay::windows::CursorEntry& entry) {
            if (entry.label == context.window())
                table = entry.frame;
        });

    // The lambda captures by copy, so it holds nothing from this function's stack while it runs on
    // the main thread. The result has two layers: the outer one tells whether the wait succeeded,
    // the inner one whether the window work did.
    auto opened = runtime::wait_on_main<std::expected<void, std::string>>(
        [shell, page, seats, table]() -> std::expected<void, std::string> {
            if (shell->has_window(hud_window)) {
                // An open window is reused and not loaded again, so the seat count reaches it as
                // an event, for example "6". If that fails, it is logged and the window is still
                // brought forward.
                if (seats)
                    if (auto told = shell->emit_only(hud_window, "hud-window:table", std::to_string(*seats)); !told)
                        logging::warn(hud_log_target,
                                      fmt::format("Could not tell the HUD window which table opened it: {}", told.error()));
            } else {
                runtime::WindowOptions options;
                options.label = hud_window;
                options.url = page;
                options.title = "Customize the HUD";
                options.inner_size = hud_window_size;
                options.min_inner_size = hud_window_least;
                // Opened hidden, so that it can be placed beside the table before the user sees
                // it.
                options.visible = false;
                // TRY returns from the lambda here, not from the command. The error arrives below
                // as the inner result.
                TRY(shell->open_window(options));
            }
            // The frame holds fractions while place_beside takes whole numbers. lround rounds to
            // the nearest one, halves away from zero, so 100.5 becomes 101.
            if (table)
                shell->place_beside(hud_window, static_cast<int>(std::lround(table->x)),
                                    static_cast<int>(std::lround(table->y)), static_cast<int>(std::lround(table->width)),
                                    static_cast<int>(std::lround(table->height)), hud_window_size);
            shell->focus_alone(hud_window);
            return {};
        },
        window_wait);
    // The outer result must be tested first, since the inner one exists only if the wait
    // succeeded.
    if (!opened)
        return std::unexpected(support::failed(could_not_open_hud, opened.error(), hud_log_target));
    if (!*opened)
        return std::unexpected(support::failed(could_not_open_hud, opened->error(), hud_log_target));
    // Done last, when the HUD window is up. If the caller has no table window, the step is left
    // out and the command still succeeds.
    if (overlays)
        if (auto window = overlays->table_window_of(context.window()))
            overlay::keep_the_main_window_behind(shell, static_cast<std::int64_t>(*window));
    return {};
}

}  // namespace

// Binds each command to the kinds of window that may call it. Customizing, the cursor and the
// width are for overlay pages alone; templates and the drag key are open to the main window as
// well. The field names are the argument names the pages send.
void add_overlay_hud_commands(CommandTable& table) {
    constexpr Windows overlays = WindowKind::overlay;
    constexpr Windows main_and_overlays = WindowKind::main | WindowKind::overlay;
    declare(table, {"overlay_customize_hud", Mode::async, overlays}, arguments(field("seats", &CustomizeArgs::seats)),
            overlay_customize_hud);
    declare(table, {"overlay_save_hud_template", Mode::async, main_and_overlays},
            arguments(field("name", &SaveTemplateArgs::name)), overlay_save_hud_template);
    declare(table, {"overlay_hud_template", Mode::async, main_and_overlays}, arguments(field("id", &TemplateArgs::id)),
            overlay_hud_template);
    declare(table, {"overlay_cursor", Mode::async, overlays}, arguments(field("resize", &CursorArgs::resize)),
            overlay_cursor);
    declare(table, {"overlay_hud_width", Mode::async, overlays},
            arguments(field("format", &HudWidthArgs::format), field("width", &HudWidthArgs::width)), overlay_hud_width);
    declare(table, {"overlay_drag_key", Mode::async, main_and_overlays}, arguments(field("key", &DragKeyArgs::key)),
            overlay_drag_key);
}

}  // namespace app
