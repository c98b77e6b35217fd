/*
 * Lets a caller read a record's fields by index, whether the JSON value is an object or an array.
 * open checks the shape, and optional and required then find a field by its position in an array
 * or by its key in an object. The reader keeps a pointer to the value and views of the keys, so
 * both must outlive it.
 */
#include "db/queries/record_reader.hpp"

#include <nlohmann/json.hpp>

namespace db::queries {

std::expected<RecordReader, json::Error> RecordReader::open(const json::Value& value, std::string_view name,
                                                            std::initializer_list<std::string_view> keys,
                                                            std::size_t required) {
    // With 3 keys of which 2 are required, arrays of 2 or 3 elements pass, while 1 or 4 are
    // errors. An object's keys are not checked here: a missing one is reported when required asks
    // for it, and an unknown one is ignored.
    if (value.is_array()) {
        if (value.size() < required)
            return std::unexpected(json::Error{"invalid length " + std::to_string(value.size()) + ", expected struct " +
                                               std::string(name) + " with " + std::to_string(keys.size()) +
                                               " elements"});
        if (value.size() > keys.size())
            return std::unexpected(json::Error{"invalid length " + std::to_string(value.size()) +
                                               ", expected fewer elements in array"});
    } else if (!value.is_object()) {
        return std::unexpected(
            json::Error{"invalid type: " + json::describe(value) + ", expected struct " + std::string(name)});
    }
    return RecordReader(value, std::vector<std::string_view>(keys));
}

const json::Value* RecordReader::optional(std::size_t index) const {
    const json::Value* found = nullptr;
    if (value_->is_array()) {
        if (index < value_->size())
            found = &(*value_)[index];
    } else {
        auto it = value_->find(std::string(keys_[index]));
        if (it != value_->end())
            found = &*it;
    }
    return found != nullptr && !found->is_null() ? found : nullptr;
}

std::expected<const json::Value*, json::Error> RecordReader::required(std::size_t index) const {
    if (const json::Value* found = optional(index))
        return found;
    // optional gives nothing for a null field as well as for an absent one. A field that is
    // present but null is returned as it is, for the caller's `read` to judge; only an absent one
    // is reported as missing.
    if (value_->is_array() && index < value_->size())
        return &(*value_)[index];
    if (!value_->is_array()) {
        auto it = value_->find(std::string(keys_[index]));
        if (it != value_->end())
            return &*it;
    }
    return std::unexpected(json::Error{"missing field `" + std::string(keys_[index]) + "`"});
}

json::Error unknown_variant(const json::Value& value, std::initializer_list<std::string_view> names) {
    std::string expected;
    std::size_t i = 0;
    for (std::string_view name : names) {
        // Two names are joined by "or"; three or more are separated by commas throughout.
        if (i > 0)
            expected += i + 1 == names.size() ? (names.size() == 2 ? " or " : ", ") : ", ";
        expected += '`';
        expected += name;
        expected += '`';
        ++i;
    }
    if (!value.is_string())
        return json::Error{"invalid type: " + json::describe(value) + ", expected one of " + expected};
    return json::Error{"unknown variant `" + value.get<std::string>() + "`, expected " +
                       (names.size() > 2 ? "one of " : "") + expected};
}

}  // namespace db::queries
