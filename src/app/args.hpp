// Reading a command's arguments from the call's JSON object, key by key, with
// the dispatcher's errors: "invalid args `key` for command `name`: reason",
// the reason being the missing-key text, the bytes-payload text or the typed
// reader's own message. A handler reads its keys in declared order and returns
// the first error at once (TRY), so later keys are not read. Pure functions.
//
//   auto what = TRY(app::arg(args, context, "what", json::as_string));
//   auto site = TRY(app::optional_arg(args, context, "site", read_site));
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/command_table.hpp"
#include "json/json.hpp"
#include "support/try.hpp"

namespace app {

// "invalid args `{key}` for command `{command}`: {reason}".
std::string invalid_args(std::string_view key, std::string_view command, std::string_view reason);

// "command {command} missing required key {key}".
std::string missing_key(std::string_view command, std::string_view key);

// "command {command} expected a value for key {key} but the IPC call used a bytes payload".
std::string bytes_payload(std::string_view command, std::string_view key);

// The value under `key`; the invalid-args error when the call carries bytes
// or the key is absent. A null value is a value here.
std::expected<const json::Value*, std::string> required_value(const json::Value& args, const Context& context,
                                                              std::string_view key);

// The value under `key`, or null when the key is absent or its value is null;
// the invalid-args error when the call carries bytes.
std::expected<const json::Value*, std::string> optional_value(const json::Value& args, const Context& context,
                                                              std::string_view key);

namespace detail {

inline std::string reason_text(const json::Error& error) {
    return error.text();
}
inline std::string reason_text(const std::string& error) {
    return error;
}

template <typename Read>
using read_value_t = typename std::invoke_result_t<Read&, const json::Value&>::value_type;

}  // namespace detail

// Reads required argument `key` with `read`, a typed reader that answers
// std::expected<T, json::Error> (json::as_string, json::as_u64, ...) or
// std::expected<T, std::string>.
template <typename Read>
std::expected<detail::read_value_t<Read>, std::string> arg(const json::Value& args, const Context& context,
                                                          std::string_view key, Read&& read) {
    const json::Value* value = TRY(required_value(args, context, key));
    auto result = read(*value);
    if (!result)
        return std::unexpected(invalid_args(key, context.command(), detail::reason_text(result.error())));
    return std::move(*result);
}

// Reads optional argument `key` with `read`: nothing when absent or null.
template <typename Read>
std::expected<std::optional<detail::read_value_t<Read>>, std::string> optional_arg(const json::Value& args,
                                                                                  const Context& context,
                                                                                  std::string_view key, Read&& read) {
    const json::Value* value = TRY(optional_value(args, context, key));
    if (value == nullptr)
        return std::optional<detail::read_value_t<Read>>();
    auto result = read(*value);
    if (!result)
        return std::unexpected(invalid_args(key, context.command(), detail::reason_text(result.error())));
    return std::optional<detail::read_value_t<Read>>(std::move(*result));
}

}  // namespace app
