// The commands with which an overlay page and the "Customize the HUD" window
// change how the HUD looks: a table's template, a new template, the HUD
// window beside a table, the pointer over a panel's edge, a format's width
// and the key that lets panels be dragged.
#include <cmath>

#include <fmt/format.h>

#include "app/args.hpp"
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

constexpr std::string_view hud_log_target = "overlay";
constexpr std::string_view hud_window = "hud";
constexpr runtime::Size hud_window_size{508, 560};
constexpr runtime::Size hud_window_least{508, 400};
constexpr std::string_view could_not_open_hud = "Could not open Customize the HUD";
constexpr auto window_wait = std::chrono::seconds(5);

overlay::windows::Overlays* hud_registry(const Context& context) {
    auto service = context.shared_state().get<overlay::Overlay>();
    return service ? service->overlays() : nullptr;
}

std::optional<std::string> template_of_caller(const Context& context) {
    auto* overlays = hud_registry(context);
    return overlays ? overlays->template_of(context.window()) : std::nullopt;
}

void keep_templates(const Context& context) {
    if (auto* overlays = hud_registry(context))
        overlays->keep_templates();
}

void refresh(const Context& context) {
    if (auto* overlays = hud_registry(context))
        overlays->refresh();
}

std::expected<std::uint8_t, json::Error> read_seats(const json::Value& value) {
    const std::uint64_t number = TRY(json::as_u64(value));
    if (number > 255)
        return std::unexpected(json::Error{fmt::format("invalid value: integer `{}`, expected u8", number)});
    return static_cast<std::uint8_t>(number);
}

Result overlay_hud_template(const json::Value& args, const Context& context) {
    const std::string id = TRY(arg(args, context, "id", json::as_string));
    if (auto* overlays = hud_registry(context); overlays && overlays->pick_template(context.window(), id))
        overlays->refresh();
    return nullptr;
}

Result overlay_save_hud_template(const json::Value& args, const Context& context) {
    const std::string name = TRY(arg(args, context, "name", json::as_string));
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    const auto base = template_of_caller(context);
    keep_templates(context);
    auto saved = store->save_hud_template(name, base);
    if (!saved)
        return std::unexpected(support::failed("Could not keep the HUD as a template", saved.error(), hud_log_target));
    if (*saved) {
        if (auto* overlays = hud_registry(context))
            overlays->pick_template(context.window(), (*saved)->id);
        refresh(context);
        overlay::tell_hud_changed((*saved)->settings.hud);
    }
    return nullptr;
}

bool is_format_name(std::string_view format) {
    if (format.empty() || format.size() > 32)
        return false;
    for (char c : format)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

Result overlay_hud_width(const json::Value& args, const Context& context) {
    constexpr std::string_view what = "Could not keep the HUD's width";
    const std::string format = TRY(arg(args, context, "format", json::as_string));
    const double width = TRY(arg(args, context, "width", json::as_f64));
    if (!is_format_name(format))
        return std::unexpected(support::failed(what, "there is no such format", hud_log_target));
    if (!std::isfinite(width) || width < 2 || width > 120)
        return std::unexpected(support::failed(what, "no HUD is that wide", hud_log_target));
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    auto settings = store->set_hud_width(format, width, template_of_caller(context));
    if (!settings)
        return std::unexpected(support::failed(what, settings.error(), hud_log_target));
    refresh(context);
    overlay::tell_hud_changed(settings->hud);
    return nullptr;
}

Result overlay_drag_key(const json::Value& args, const Context& context) {
    constexpr std::string_view what = "Could not keep how panels are moved";
    const std::string key = TRY(arg(args, context, "key", json::as_string));
    constexpr std::array<std::string_view, 5> keys = {"alt", "none", "meta", "shift", "control"};
    if (std::ranges::find(keys, key) == keys.end())
        return std::unexpected(support::failed(what, "there is no such key", hud_log_target));
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    auto settings = store->set_drag_key(key);
    if (!settings)
        return std::unexpected(support::failed(what, settings.error(), hud_log_target));
    refresh(context);
    overlay::tell_hud_changed(settings->hud);
    return nullptr;
}

// X11 has no pointer shape to set for another application's window: the
// overlay page sets its own cursor over a panel's edge, so there is nothing
// to do but answer.
Result overlay_cursor(const json::Value& args, const Context& context) {
    (void)TRY(arg(args, context, "resize", json::as_bool));
    return nullptr;
}

Result overlay_customize_hud(const json::Value& args, const Context& context) {
    const auto seats = TRY(optional_arg(args, context, "seats", read_seats));
    auto store = TRY(context.state<settings::SettingsStore>("store"));
    auto* overlays = hud_registry(context);

    // The window shows the template of the table the user came from.
    if (auto shown = template_of_caller(context)) {
        keep_templates(context);
        auto changed = store->set_hud_template(*shown);
        if (!changed)
            return std::unexpected(support::failed(could_not_open_hud, changed.error(), hud_log_target));
        if (*changed) {
            refresh(context);
            overlay::tell_hud_changed((*changed)->hud);
        }
    }

    auto shell = runtime::installed_shell();
    if (!shell)
        return std::unexpected(support::failed(could_not_open_hud, "the window system is gone", hud_log_target));
    std::string page = "index.html?hud=1";
    if (seats)
        page += fmt::format("&seats={}", *seats);
    std::optional<overlay::geometry::Rect> table;
    if (overlays)
        overlays->each_entry([&](overlay::windows::CursorEntry& entry) {
            if (entry.label == context.window())
                table = entry.frame;
        });

    auto opened = runtime::wait_on_main<std::expected<void, std::string>>(
        [shell, page, seats, table]() -> std::expected<void, std::string> {
            if (shell->has_window(hud_window)) {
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
                options.visible = false;
                TRY(shell->open_window(options));
            }
            if (table)
                shell->place_beside(hud_window, static_cast<int>(std::lround(table->x)),
                                    static_cast<int>(std::lround(table->y)), static_cast<int>(std::lround(table->width)),
                                    static_cast<int>(std::lround(table->height)), hud_window_size);
            shell->focus_alone(hud_window);
            return {};
        },
        window_wait);
    if (!opened)
        return std::unexpected(support::failed(could_not_open_hud, opened.error(), hud_log_target));
    if (!*opened)
        return std::unexpected(support::failed(could_not_open_hud, opened->error(), hud_log_target));
    if (overlays)
        if (auto window = overlays->table_window_of(context.window()))
            overlay::keep_the_main_window_behind(shell, static_cast<std::int64_t>(*window));
    return nullptr;
}

}  // namespace

void add_overlay_hud_commands(CommandTable& table) {
    table.add("overlay_customize_hud", Mode::async, overlay_customize_hud);
    table.add("overlay_save_hud_template", Mode::async, overlay_save_hud_template);
    table.add("overlay_hud_template", Mode::async, overlay_hud_template);
    table.add("overlay_cursor", Mode::async, overlay_cursor);
    table.add("overlay_hud_width", Mode::async, overlay_hud_width);
    table.add("overlay_drag_key", Mode::async, overlay_drag_key);
}

}  // namespace app
