/*
 * The steps of reading a record that don't depend on its type. Codec::read calls check_shape
 * first, then looks up each field with present, where null means an empty optional or a
 * missing_field error.
 */
#include "app/record_codec.hpp"

#include <nlohmann/json.hpp>

namespace app::record_detail {

// With 3 fields and `least` 2, arrays of 2 or 3 pass, 1 is refused in the struct wording, and 4 in
// the array wording, or the struct wording when `exact`.
std::optional<json::Error> check_shape(const json::Value& value, std::string_view name, std::size_t fields,
                                       std::size_t least, bool exact, bool arrays) {
    if (arrays && value.is_array()) {
        if (value.size() < least || (exact && value.size() > fields))
            return json::Error{"invalid length " + std::to_string(value.size()) + ", expected struct " +
                               std::string(name) + " with " + std::to_string(fields) + " elements"};
        if (value.size() > fields)
            return json::Error{"invalid length " + std::to_string(value.size()) +
                               ", expected fewer elements in array"};
        return std::nullopt;
    }
    if (!value.is_object())
        return json::invalid_type(value, "struct " + std::string(name));
    return std::nullopt;
}

// Expects an array or object, as check_shape ensures; the pointer leads into `value` and must not
// outlive it.
const json::Value* present(const json::Value& value, std::size_t index, std::string_view key) {
    if (value.is_array())
        return index < value.size() ? &value[index] : nullptr;
    auto found = value.find(std::string(key));
    return found == value.end() ? nullptr : &*found;
}

json::Error missing_field(std::string_view key) {
    return json::Error{"missing field `" + std::string(key) + "`"};
}

std::string interface_body(const std::string& members) {
    return "{\n" + members + "}";
}

}  // namespace app::record_detail
