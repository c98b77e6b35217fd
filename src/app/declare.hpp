// Declaring a command: one record that names the command, its mode and the
// windows that may call it, lists its JSON arguments as fields of a struct
// (key, member, and the codec that reads the member when it is not the
// member type's own), and gives the function that runs it. The function takes
// the read arguments and answers a C++ value, which the answer type's codec
// writes. The dispatcher's table, the window permissions and the front end's
// types all come from this record, so a command cannot be granted without a
// handler nor read a key its types do not show.
//
//   struct PlayerArgs {
//       sites::SiteId site{};
//       std::string name;
//       std::optional<std::uint8_t> seats;  // optional: absent or null is none
//   };
//   std::expected<std::optional<PlayerRow>, std::string> get_player(const PlayerArgs& args, const Context& context);
//
//   declare(table, {"get_player", Mode::async, WindowKind::main},
//           arguments(field("site", &PlayerArgs::site), field("name", &PlayerArgs::name),
//                     field<TableSize>("seats", &PlayerArgs::seats)),
//           get_player);
//
// The arguments are read in the order listed, before the command runs; the
// first that is missing or does not read fails the call with the
// dispatcher's invalid-args error (see args.hpp).
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/args.hpp"
#include "app/codec.hpp"
#include "app/command_table.hpp"

namespace app {

template <typename T>
struct is_optional : std::false_type {};
template <typename T>
struct is_optional<std::optional<T>> : std::true_type {};

template <typename T>
struct without_optional {
    using type = T;
};
template <typename T>
struct without_optional<std::optional<T>> {
    using type = T;
};

// One named member of a record or of a command's arguments. An optional
// member (std::optional) may be absent or null; `ValueCodec` reads and writes
// the value inside. A member written only when it holds something (an
// optional with a value, a true flag) is `Omitted`.
template <typename Owner, typename Member, typename ValueCodec, bool Omitted = false>
struct Field {
    using OwnerType = Owner;
    using MemberType = Member;
    using CodecType = ValueCodec;
    static constexpr bool optional = is_optional<Member>::value;
    static constexpr bool omitted = Omitted;

    std::string_view key;
    Member Owner::*member;
};

// The field `key` of `member`, read and written by `C`, by default the codec
// of the member's type (of the type inside it, for an optional member).
template <typename C = void, typename Owner, typename Member>
constexpr auto field(std::string_view key, Member Owner::*member) {
    using Value = typename without_optional<Member>::type;
    using Chosen = std::conditional_t<std::is_void_v<C>, Codec<Value>, C>;
    return Field<Owner, Member, Chosen>{key, member};
}

// The field `key`, left out of what is written when it holds nothing: an
// empty optional, or a false flag.
template <typename C = void, typename Owner, typename Member>
constexpr auto omitted_when_empty(std::string_view key, Member Owner::*member) {
    using Value = typename without_optional<Member>::type;
    using Chosen = std::conditional_t<std::is_void_v<C>, Codec<Value>, C>;
    return Field<Owner, Member, Chosen, true>{key, member};
}

// The JSON arguments of a command, read into an `Owner`.
template <typename Owner, typename... Fields>
struct Arguments {
    std::tuple<Fields...> fields;

    // The arguments; the invalid-args error of the first that does not read.
    std::expected<Owner, std::string> read(const json::Value& args, const Context& context) const {
        Owner owner{};
        std::string error;
        std::apply([&](const auto&... each) { (read_one(each, owner, args, context, error) && ...); }, fields);
        if (!error.empty())
            return std::unexpected(std::move(error));
        return owner;
    }

    // The arguments as the front end's types show them.
    std::vector<Argument> describe() const {
        std::vector<Argument> described;
        std::apply(
            [&](const auto&... each) {
                (described.push_back(Argument{each.key, std::decay_t<decltype(each)>::optional,
                                              &std::decay_t<decltype(each)>::CodecType::type}),
                 ...);
            },
            fields);
        return described;
    }

private:
    template <typename F>
    static bool read_one(const F& field, Owner& owner, const json::Value& args, const Context& context,
                         std::string& error) {
        auto value = F::optional ? optional_value(args, context, field.key) : required_value(args, context, field.key);
        if (!value) {
            error = std::move(value).error();
            return false;
        }
        if (*value == nullptr)
            return true;  // an optional argument left out stays empty
        auto read = F::CodecType::read(**value);
        if (!read) {
            error = invalid_args(field.key, context.command(), detail::reason_text(read.error()));
            return false;
        }
        owner.*field.member = std::move(*read);
        return true;
    }
};

template <typename First, typename... Rest>
constexpr auto arguments(First first, Rest... rest) {
    return Arguments<typename First::OwnerType, First, Rest...>{{first, rest...}};
}

// What a declaration says of its command besides the arguments and the function.
struct Heading {
    std::string_view name;
    Mode mode;
    Windows windows;
};

namespace declare_detail {

template <typename Out>
std::string answer_type(TypeScript& ts) {
    if constexpr (std::is_void_v<Out>)
        return "null";
    else if constexpr (std::is_same_v<Out, Answer>)
        return "unknown";  // JSON text a module wrote: the page checks what it reads
    else
        return Codec<Out>::type(ts);
}

template <typename Out>
Result answer(std::expected<Out, std::string>&& outcome) {
    if (!outcome)
        return std::unexpected(std::move(outcome).error());
    if constexpr (std::is_void_v<Out>) {
        return nullptr;
    } else if constexpr (std::is_same_v<Out, Answer>) {
        return std::move(*outcome);
    } else {
        json::Writer out;
        Codec<Out>::write(out, *outcome);
        return Answer::json_text(out.take());
    }
}

inline Command command(const Heading& heading) {
    Command command;
    command.name = std::string(heading.name);
    command.mode = heading.mode;
    command.windows = heading.windows;
    return command;
}

void add_declared(CommandTable& table, Command command);

}  // namespace declare_detail

// A command without JSON arguments.
template <typename Out>
void declare(CommandTable& table, const Heading& heading, std::expected<Out, std::string> (*run)(const Context&)) {
    Command command = declare_detail::command(heading);
    command.handler = [run](const json::Value&, const Context& context) -> Result {
        return declare_detail::answer(run(context));
    };
    command.answer = &declare_detail::answer_type<Out>;
    declare_detail::add_declared(table, std::move(command));
}

// A command with JSON arguments.
template <typename Owner, typename... Fields, typename Out>
void declare(CommandTable& table, const Heading& heading, const Arguments<Owner, Fields...>& arguments,
             std::expected<Out, std::string> (*run)(const Owner&, const Context&)) {
    Command command = declare_detail::command(heading);
    command.handler = [arguments, run](const json::Value& args, const Context& context) -> Result {
        auto read = arguments.read(args, context);
        if (!read)
            return std::unexpected(std::move(read).error());
        return declare_detail::answer(run(*read, context));
    };
    command.arguments = arguments.describe();
    command.answer = &declare_detail::answer_type<Out>;
    declare_detail::add_declared(table, std::move(command));
}

// A command that takes the bytes of a file, with the named request headers,
// in place of JSON arguments.
template <typename Out>
void declare_raw_body(CommandTable& table, const Heading& heading, std::vector<std::string_view> headers,
                      std::expected<Out, std::string> (*run)(const Context&)) {
    Command command = declare_detail::command(heading);
    command.handler = [run](const json::Value&, const Context& context) -> Result {
        return declare_detail::answer(run(context));
    };
    command.raw_body = true;
    command.raw_body_headers = std::move(headers);
    command.answer = &declare_detail::answer_type<Out>;
    declare_detail::add_declared(table, std::move(command));
}

}  // namespace app
