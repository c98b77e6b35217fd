// The strict reading every record of the board shares: exact keys, unknown
// keys skipped, a required key's absence named ("missing field `x`"), null
// accepted only by optional members. Duplicate keys are refused earlier, by
// the JSON parser. Internal to the ideas module.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"
#include "support/try.hpp"

namespace ideas::reading {

using Fault = json::Error;
template <typename T>
using Read = std::expected<T, Fault>;

// The object's member `key`, or null when absent.
const json::Value* member(const json::Value& object, std::string_view key);

// Refuses anything but an object, naming `expected` ("struct Idea").
std::expected<void, Fault> object(const json::Value& value, std::string_view expected);

// A required member read by `reader`.
template <typename Reader>
auto required(const json::Value& object, std::string_view key, Reader reader) -> decltype(reader(object)) {
    const json::Value* found = member(object, key);
    if (found == nullptr)
        return std::unexpected(Fault{"missing field `" + std::string(key) + "`"});
    return reader(*found);
}

// An optional member: none when absent or null.
template <typename Reader>
auto optional(const json::Value& object, std::string_view key, Reader reader)
    -> std::expected<std::optional<typename decltype(reader(object))::value_type>, Fault> {
    const json::Value* found = member(object, key);
    if (found == nullptr || found->is_null())
        return std::nullopt;
    auto read = reader(*found);
    if (!read)
        return std::unexpected(std::move(read).error());
    return std::move(*read);
}

// A JSON array, each element read by `reader`.
template <typename Reader>
auto list(Reader reader) {
    return [reader](const json::Value& value) -> Read<std::vector<typename decltype(reader(value))::value_type>> {
        if (!value.is_array())
            return std::unexpected(json::invalid_type(value, "a sequence"));
        std::vector<typename decltype(reader(value))::value_type> elements;
        elements.reserve(value.size());
        for (const json::Value& element : value)
            elements.push_back(TRY(reader(element)));
        return elements;
    };
}

}  // namespace ideas::reading
