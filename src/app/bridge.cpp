#include "app/bridge.hpp"

#include <fmt/format.h>

#include "app/args.hpp"
#include "app/replay_window.hpp"
#include "json/json.hpp"
#include "runtime/shell.hpp"
#include "sites/site_id.hpp"

namespace app {

namespace {

// The page's payload argument: any JSON value, null when left out.
std::expected<std::string, std::string> payload_text(const json::Value& args, const Context& context) {
    const json::Value* payload = TRY(optional_value(args, context, "payload"));
    return payload == nullptr ? std::string("null") : json::write(*payload);
}

Result emit_operation_handler(const json::Value& args, const Context& context) {
    std::string event = TRY(arg(args, context, "event", json::as_string));
    std::string payload = TRY(payload_text(args, context));
    runtime::emit_json(event, std::move(payload));
    return nullptr;
}

Result emit_to_operation_handler(const json::Value& args, const Context& context) {
    std::string target = TRY(arg(args, context, "target", json::as_string));
    std::string event = TRY(arg(args, context, "event", json::as_string));
    std::string payload = TRY(payload_text(args, context));
    runtime::emit_json_to(target, event, std::move(payload));
    return nullptr;
}

// The window operations act on the calling window, on the main thread.
void on_main_with_shell(std::function<void(runtime::Shell&)> work) {
    runtime::on_main([work = std::move(work)] {
        if (auto shell = runtime::installed_shell())
            work(*shell);
    });
}

Result set_title_handler(const json::Value& args, const Context& context) {
    std::string title = TRY(arg(args, context, "title", json::as_string));
    on_main_with_shell(
        [window = std::string(context.window()), title = std::move(title)](runtime::Shell& shell) mutable {
            shell.set_title(window, std::move(title));
        });
    return nullptr;
}

Result ask_before_close_handler(const json::Value& args, const Context& context) {
    const bool ask = TRY(arg(args, context, "ask", json::as_bool));
    on_main_with_shell(
        [window = std::string(context.window()), ask](runtime::Shell& shell) { shell.ask_before_close(window, ask); });
    return nullptr;
}

Result close_handler(const json::Value&, const Context& context) {
    on_main_with_shell([window = std::string(context.window())](runtime::Shell& shell) { shell.close_window(window); });
    return nullptr;
}

// The replay window's target: "example", or a hand's id with its site when given.
std::expected<ReplayTarget, std::string> replay_target(const json::Value& args, const Context& context) {
    ReplayTarget target;
    const json::Value* value = TRY(required_value(args, context, "target"));
    if (!(value->is_string() && value->get<std::string>() == "example")) {
        auto id = json::as_u64(*value);
        if (!id)
            return std::unexpected(invalid_args("target", context.command(), "expected \"example\" or a hand id"));
        target.id = *id;
    }
    if (auto site = TRY(optional_arg(args, context, "site", sites::read_site)))
        target.site = std::string(sites::name(*site));
    return target;
}

// Opens the replay window on its target, or brings the open one forward (its
// page is told the new target by the opener's event): "created" or "shown".
// Runs on the main thread, where the bridge hands calls to it.
Result open_replay_handler(const json::Value& args, const Context& context) {
    const ReplayTarget target = TRY(replay_target(args, context));
    const bool full_screen = TRY(optional_arg(args, context, "fullScreen", json::as_bool)).value_or(false);
    std::string title = TRY(optional_arg(args, context, "title", json::as_string)).value_or("Replay");
    auto shell = runtime::installed_shell();
    if (!shell)
        return std::unexpected(std::string("the desktop shell is not running"));
    if (shell->has_window("replay")) {
        shell->show_window("replay", full_screen);
        return json::Value("shown");
    }
    TRY(shell->open_window(replay_window_options(target, std::move(title), full_screen)));
    return json::Value("created");
}

}  // namespace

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
      no_state_(std::make_shared<runtime::SharedState>()) {
    operations_.add(std::string(emit_operation), Mode::sync, emit_operation_handler);
    operations_.add(std::string(emit_to_operation), Mode::sync, emit_to_operation_handler);
    operations_.add(std::string(set_title_operation), Mode::sync, set_title_handler);
    operations_.add(std::string(ask_before_close_operation), Mode::sync, ask_before_close_handler);
    operations_.add(std::string(close_operation), Mode::sync, close_handler);
    operations_.add(std::string(open_replay_operation), Mode::sync, open_replay_handler);
}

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
