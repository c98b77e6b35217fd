// The table of the back end's commands. Each command is declared once (see
// declare.hpp): its name, its mode, the windows that may call it, how its
// arguments are read and how its answer is written. The dispatcher looks the
// calls up here, the window permissions are granted from the same records, and
// the front end's command types are written from them. A handler gets the
// call's JSON argument object and a context that names the command and the
// calling window and reaches the shared state. The table is filled once at
// start-up, before the first call, and is only read afterwards, from any
// thread.
#pragma once

#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "runtime/shared_state.hpp"
#include "app/typescript.hpp"
#include "app/window_kinds.hpp"
#include "json/json.hpp"

namespace app {

// Sync commands run on the main thread inside the dispatch; async commands
// run on the worker pool.
enum class Mode { sync, async };

// The bytes of a raw-body call with its request headers (names in lower case).
struct RawBody {
    std::string bytes;
    std::map<std::string, std::string> headers;

    // The value of header `name` (lower case), or nothing.
    std::optional<std::string_view> header(std::string_view name) const;
};

// A command's answer, already written as JSON text.
class Answer {
public:
    // The value written compactly (members in the value's sorted order).
    Answer(const json::Value& value);  // NOLINT: implicit on purpose, handlers return values
    // JSON null, the answer of a command with nothing to return.
    Answer(std::nullptr_t);  // NOLINT
    // A text that is JSON already (written by a record's writer, members in declared order).
    static Answer json_text(std::string text);

    const std::string& text() const& { return text_; }
    std::string text() && { return std::move(text_); }

private:
    Answer() = default;
    std::string text_;
};

// What a handler returns: the answer, or the one error string the page gets.
using Result = std::expected<Answer, std::string>;

inline constexpr std::string_view state_not_managed_format =
    "state not managed for field `{}` on command `{}`. You must call `.manage()` before using this command";

// What a handler knows of its call besides the arguments.
class Context {
public:
    Context(std::string_view command, std::string_view window, const RawBody* raw_body, runtime::SharedState& state)
        : command_(command), window_(window), raw_body_(raw_body), state_(state) {}

    // The command's name.
    std::string_view command() const { return command_; }
    // The label of the window that called.
    std::string_view window() const { return window_; }
    // The bytes and headers of a raw-body call; null for a call with a JSON object.
    const RawBody* raw_body() const { return raw_body_; }
    // The whole registry of shared state.
    runtime::SharedState& shared_state() const { return state_; }

    // The shared value of type T; the not-managed error (naming `field` and
    // the command) when no T is registered.
    template <typename T>
    std::expected<std::shared_ptr<T>, std::string> state(std::string_view field) const {
        if (auto value = state_.get<T>())
            return value;
        return std::unexpected(fmt::format(fmt::runtime(state_not_managed_format), field, command_));
    }

private:
    std::string_view command_;
    std::string_view window_;
    const RawBody* raw_body_;
    runtime::SharedState& state_;
};

using Handler = std::function<Result(const json::Value& args, const Context& context)>;

// One JSON argument of a command, as the front end's types show it.
struct Argument {
    std::string_view key;
    bool optional = false;  // may be left out or null
    TypeOf type = nullptr;
};

struct Command {
    std::string name;
    Mode mode = Mode::async;
    // The windows that may call it; none for a command only code calls.
    Windows windows;
    Handler handler;
    // What the front end sends and gets back: the JSON arguments in the order
    // they are read, or the bytes of a file with the named request headers;
    // and the answer's type.
    std::vector<Argument> arguments;
    std::vector<std::string_view> raw_body_headers;
    bool raw_body = false;
    TypeOf answer = nullptr;
};

class CommandTable {
public:
    // Adds a command; false when the name is taken already (the first stays).
    bool add(Command command);
    // Adds a command that no window may call and whose shape is not described.
    bool add(std::string name, Mode mode, Handler handler);

    // The command of exactly this name (bytes and case), or null.
    const Command* find(std::string_view name) const;

    // Every name in the table, in byte order.
    std::vector<std::string_view> names() const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, Command, Hash, std::equal_to<>> commands_;
};

}  // namespace app
