/*
 * Looks up one argument of a command and words the error when it can't be had. Both lookups first
 * refuse a call that carries a raw body, then search the JSON object through the same helper, and
 * differ only in how they treat an absent or null value. The pointers they return lead into the
 * caller's JSON, so it must outlive them and stay unchanged.
 */
#include "app/args.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace app {

std::string invalid_args(std::string_view key, std::string_view command, std::string_view reason) {
    return fmt::format("invalid args `{}` for command `{}`: {}", key, command, reason);
}

std::string missing_key(std::string_view command, std::string_view key) {
    return fmt::format("command {} missing required key {}", command, key);
}

std::string bytes_payload(std::string_view command, std::string_view key) {
    return fmt::format("command {} expected a value for key {} but the IPC call used a bytes payload", command, key);
}

namespace {

// The member `key` of an object; null for an absent key or an argument value
// that is no object at all (which then holds no key).
const json::Value* member(const json::Value& args, std::string_view key) {
    if (!args.is_object())
        return nullptr;
    auto found = args.find(key);
    // Points at the stored element, not a copy; a key holding JSON null gives a non-null pointer.
    return found == args.end() ? nullptr : &*found;
}

}  // namespace

std::expected<const json::Value*, std::string> required_value(const json::Value& args, const Context& context,
                                                              std::string_view key) {
    if (context.raw_body() != nullptr)
        return std::unexpected(invalid_args(key, context.command(), bytes_payload(context.command(), key)));
    const json::Value* value = member(args, key);
    // Tests the pointer only, so {"site": null} passes here and the typed reader decides about it.
    if (value == nullptr)
        return std::unexpected(invalid_args(key, context.command(), missing_key(context.command(), key)));
    return value;
}

std::expected<const json::Value*, std::string> optional_value(const json::Value& args, const Context& context,
                                                              std::string_view key) {
    if (context.raw_body() != nullptr)
        return std::unexpected(invalid_args(key, context.command(), bytes_payload(context.command(), key)));
    const json::Value* value = member(args, key);
    // Absent and null merge into a successful null pointer, which callers must check before
    // dereferencing.
    if (value == nullptr || value->is_null())
        return nullptr;
    return value;
}

}  // namespace app
