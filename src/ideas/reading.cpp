/*
 * Finds members of a JSON object without copying them, and makes the check for an object that must
 * come before such a lookup.
 */
#include "ideas/reading.hpp"

#include <nlohmann/json.hpp>

namespace ideas::reading {

const json::Value* member(const json::Value& object, std::string_view key) {
    // get_ref throws when the value is not an object. The pointer returned points into `object`
    // and lives no longer than it.
    const auto& members = object.get_ref<const json::Value::object_t&>();
    const auto found = members.find(key);
    return found == members.end() ? nullptr : &found->second;
}

std::expected<void, Fault> object(const json::Value& value, std::string_view expected) {
    if (!value.is_object())
        return std::unexpected(json::invalid_type(value, expected));
    return {};
}

}  // namespace ideas::reading
