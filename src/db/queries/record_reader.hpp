// Reading a record argument that comes either as a JSON object with its keys
// or as a JSON array of its fields in declared order, the trailing optional
// ones left off. Errors use the reader's wording: "missing field `x`",
// "invalid length 1, expected struct X with 2 elements", "invalid type: ...,
// expected struct X". Pure; any thread.
#pragma once

#include <cstddef>
#include <expected>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/json.hpp"

namespace db::queries {

class RecordReader {
public:
    // Checks the shape of `value` against the record `name` whose fields are
    // `keys`, of which the first `required` may not be left off an array.
    static std::expected<RecordReader, json::Error> open(const json::Value& value, std::string_view name,
                                                         std::initializer_list<std::string_view> keys,
                                                         std::size_t required);

    // The field, null when absent or JSON null.
    const json::Value* optional(std::size_t index) const;

    // The field; "missing field `key`" when absent or null.
    std::expected<const json::Value*, json::Error> required(std::size_t index) const;

    // Reads a required field with `read`.
    template <typename Read>
    auto get(std::size_t index, Read&& read) const -> decltype(read(std::declval<const json::Value&>())) {
        auto value = required(index);
        if (!value)
            return std::unexpected(value.error());
        return read(**value);
    }

    // Reads an optional field with `read`; none when absent or null.
    template <typename Read>
    auto get_optional(std::size_t index, Read&& read) const
        -> std::expected<std::optional<typename decltype(read(std::declval<const json::Value&>()))::value_type>,
                         json::Error> {
        using T = typename decltype(read(std::declval<const json::Value&>()))::value_type;
        const json::Value* value = optional(index);
        if (value == nullptr)
            return std::optional<T>();
        auto read_value = read(*value);
        if (!read_value)
            return std::unexpected(read_value.error());
        return std::optional<T>(std::move(*read_value));
    }

private:
    RecordReader(const json::Value& value, std::vector<std::string_view> keys)
        : value_(&value), keys_(std::move(keys)) {}

    const json::Value* value_;
    std::vector<std::string_view> keys_;
};

// "unknown variant `word`, expected one of `a`, `b`" for a string, or the
// invalid-type error naming `what` for any other value.
json::Error unknown_variant(const json::Value& value, std::initializer_list<std::string_view> names);

}  // namespace db::queries
