#include "app/bridge.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "app/commands/shared_codecs.hpp"
#include "app/config.hpp"
#include "app/declare.hpp"
#include "app/menu_operation.hpp"
#include "app/replay_window.hpp"
#include "runtime/shell.hpp"
#include "json/json.hpp"

namespace app {

namespace {

struct EmitArgs {
    std::string event;
    std::optional<json::Value> payload;  // any JSON value, null when left out
};

std::expected<void, std::string> emit_to_all(const EmitArgs& args, const Context&) {
    runtime::emit_json(args.event, args.payload ? json::write(*args.payload) : std::string("null"));
    return {};
}

struct EmitToArgs {
    std::string target;
    std::string event;
    std::optional<json::Value> payload;
};

std::expected<void, std::string> emit_to_one(const EmitToArgs& args, const Context&) {
    runtime::emit_json_to(args.target, args.event, args.payload ? json::write(*args.payload) : std::string("null"));
    return {};
}

// The window operations act on the calling window, on the main thread.
void on_main_with_shell(std::function<void(runtime::Shell&)> work) {
    runtime::on_main([work = std::move(work)] {
        if (auto shell = runtime::installed_shell())
            work(*shell);
    });
}

struct TitleArgs {
    std::string title;
};

std::expected<void, std::string> set_title(const TitleArgs& args, const Context& context) {
    on_main_with_shell([window = std::string(context.window()), title = args.title](runtime::Shell& shell) mutable {
        shell.set_title(window, std::move(title));
    });
    return {};
}

struct AskArgs {
    bool ask = false;
};

std::expected<void, std::string> ask_before_close(const AskArgs& args, const Context& context) {
    on_main_with_shell(
        [window = std::string(context.window()), ask = args.ask](runtime::Shell& shell) { shell.ask_before_close(window, ask); });
    return {};
}

std::expected<void, std::string> close(const Context& context) {
    on_main_with_shell([window = std::string(context.window())](runtime::Shell& shell) { shell.close_window(window); });
    return {};
}

std::expected<std::string, std::string> app_version(const Context&) {
    return std::string(version);
}

struct ForwardArgs {
    bool on = false;
};

std::expected<void, std::string> bring_forward(const ForwardArgs& args, const Context& context) {
    on_main_with_shell(
        [window = std::string(context.window()), on = args.on](runtime::Shell& shell) { shell.bring_forward(window, on); });
    return {};
}

// What the replay window is opened on: the word "example" (no hand) or a hand's id.
struct ReplayOn {
    std::optional<std::uint64_t> hand;
};

struct ReplayOnCodec {
    static std::expected<ReplayOn, json::Error> read(const json::Value& value) {
        if (value.is_string() && value.get<std::string>() == "example")
            return ReplayOn{};
        auto id = json::as_u64(value);
        if (!id)
            return std::unexpected(json::invalid_type(value, "\"example\" or a hand id"));
        return ReplayOn{*id};
    }
    static std::string type(TypeScript&) { return R"(number | "example")"; }
};

struct OpenReplayArgs {
    ReplayOn target;
    std::optional<sites::SiteId> site;  // the hand's site, when the opener knows it
    std::optional<bool> full_screen;
    std::optional<std::string> title;  // "Replay" in the page's language
};

// Opens the replay window on its target, or brings the open one forward (its
// page is told the new target by the opener's event): "created" or "shown".
// Runs on the main thread, where the bridge hands calls to it.
std::expected<std::string_view, std::string> open_replay(const OpenReplayArgs& args, const Context&) {
    auto shell = runtime::installed_shell();
    if (!shell)
        return std::unexpected(std::string("the desktop shell is not running"));
    const bool full_screen = args.full_screen.value_or(false);
    if (shell->has_window("replay")) {
        shell->show_window("replay", full_screen);
        return "shown";
    }
    const ReplayTarget target{args.target.hand, args.target.hand ? args.site : std::nullopt};
    TRY(shell->open_window(replay_window_options(target, args.title.value_or("Replay"), full_screen)));
    return "created";
}

}  // namespace

CommandTable shell_operations() {
    CommandTable table;
    // Every window may send events to all windows or to one; the windows
    // whose pages name themselves set their title; the HUD window, which
    // saves before it closes, asks before the user's close goes ahead.
    declare(table, {emit_operation, Mode::sync, Windows::all()},
            arguments(field("event", &EmitArgs::event), field("payload", &EmitArgs::payload)), emit_to_all);
    declare(table, {emit_to_operation, Mode::sync, Windows::all()},
            arguments(field("target", &EmitToArgs::target), field("event", &EmitToArgs::event),
                      field("payload", &EmitToArgs::payload)),
            emit_to_one);
    declare(table, {set_title_operation, Mode::sync, WindowKind::replay | WindowKind::hud},
            arguments(field("title", &TitleArgs::title)), set_title);
    declare(table, {ask_before_close_operation, Mode::sync, WindowKind::hud},
            arguments(field("ask", &AskArgs::ask)), ask_before_close);
    declare(table, {close_operation, Mode::sync, WindowKind::hud}, close);
    // The main window's menu bar.
    add_menu_operation(table);
    // The application's version, as the main window shows it.
    declare(table, {version_operation, Mode::sync, WindowKind::main}, app_version);
    // A window that records its own table keeps in front while it does.
    declare(table, {bring_forward_operation, Mode::sync, WindowKind::main | WindowKind::replay},
            arguments(field("on", &ForwardArgs::on)), bring_forward);
    // The main window opens the replay window on a hand, or brings it forward.
    declare(table, {open_replay_operation, Mode::sync, WindowKind::main},
            arguments(field<ReplayOnCodec>("target", &OpenReplayArgs::target), field("site", &OpenReplayArgs::site),
                      field("fullScreen", &OpenReplayArgs::full_screen), field("title", &OpenReplayArgs::title)),
            open_replay);
    return table;
}

std::string not_found(std::string_view command) {
    return fmt::format("Command {} not found", command);
}

std::string envelope(const Outcome& outcome) {
    if (outcome)
        return "{\"ok\":" + *outcome + "}";
    std::string text = "{\"err\":";
    json::write_string(text, outcome.error());
    text += '}';
    return text;
}

Bridge::Bridge(Permissions permissions, std::shared_ptr<Dispatcher> dispatcher)
    : permissions_(std::move(permissions)),
      dispatcher_(std::move(dispatcher)),
      operations_(shell_operations()),
      no_state_(std::make_shared<runtime::SharedState>()) {}

void Bridge::handle(Call call, bool from_app_page, const Reply& reply) const {
    if (!from_app_page || !permissions_.allows(call.window, call.command)) {
        reply(std::unexpected(not_allowed(call.command)));
        return;
    }
    if (const Command* operation = operations_.find(call.command)) {
        reply(run_command(*operation, call, *no_state_));
        return;
    }
    std::string name = call.command;
    if (!dispatcher_->dispatch(std::move(call), reply))
        reply(std::unexpected(not_found(name)));
}

}  // namespace app
