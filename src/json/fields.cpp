/*
 * Reads members and typed scalars out of a parsed value, returning faults as errors with no place
 * in a text. A caller finds a member with field or optional_field and hands it to one of the as_
 * readers, which convert strictly: a wrong kind gives "invalid type", a right kind out of range
 * gives "invalid value". The integer readers for unsigned types share one range check, and both
 * member lookups share find_member.
 */
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "json/json.hpp"

namespace json {

Error invalid_type(const Value& value, std::string_view expected) {
    return Error{"invalid type: " + describe(value) + ", expected " + std::string(expected)};
}

Error unknown_variant(const Value& value, std::span<const std::string_view> names) {
    std::string expected;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            expected += names.size() == 2 ? " or " : ", ";
        expected += '`';
        expected += names[i];
        expected += '`';
    }
    // The list of words is built before this test because both errors quote it.
    if (!value.is_string())
        return invalid_type(value, "one of " + expected);
    return Error{"unknown variant `" + value.get<std::string>() + "`, expected " + (names.size() > 2 ? "one of " : "") +
                 expected};
}

namespace {

std::unexpected<Error> invalid_value(const Value& value, std::string_view expected) {
    return std::unexpected(Error{"invalid value: " + describe(value) + ", expected " + std::string(expected)});
}

// An integer from 0 to `max`; `expected` names the type in errors ("u32").
std::expected<std::uint64_t, Error> unsigned_up_to(const Value& value, std::uint64_t max, std::string_view expected) {
    // The unsigned kind is tested first because is_number_integer holds for it too. For u32,
    // 4294967296 is an integer but above the maximum, so it gives "invalid value".
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= max)
            return number;
        return invalid_value(value, expected);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        // A value built from a signed number keeps the signed kind even when it is not negative,
        // so 5 may arrive here and is accepted. The sign is tested before the cast, which would
        // turn -1 into a huge number.
        if (number >= 0 && static_cast<std::uint64_t>(number) <= max)
            return static_cast<std::uint64_t>(number);
        return invalid_value(value, expected);
    }
    return std::unexpected(invalid_type(value, expected));
}

// The member `name`, or nullptr when absent; errors when `object` is not an object.
std::expected<const Value*, Error> find_member(const Value& object, std::string_view name) {
    if (!object.is_object())
        return std::unexpected(invalid_type(object, "a map"));
    const auto& members = object.get_ref<const Value::object_t&>();
    const auto found = members.find(name);
    // The pointer refers into the object itself, so it holds only while that object lives and the
    // member stays in place.
    return found == members.end() ? nullptr : &found->second;
}

}  // namespace

std::expected<const Value*, Error> field(const Value& object, std::string_view name) {
    const auto member = find_member(object, name);
    // Only absence is a fault here. A member that is present but null is returned as a pointer to
    // the null value, and the typed reader that gets it then reports the wrong type.
    if (member && *member == nullptr)
        return std::unexpected(Error{"missing field `" + std::string(name) + "`"});
    return member;
}

std::expected<const Value*, Error> optional_field(const Value& object, std::string_view name) {
    // Null and absent both come out as nullptr, so callers test one condition. An error from
    // find_member passes through unchanged.
    const auto member = find_member(object, name);
    if (member && *member != nullptr && (*member)->is_null())
        return nullptr;
    return member;
}

std::expected<std::uint64_t, Error> as_u64(const Value& value) {
    return unsigned_up_to(value, std::numeric_limits<std::uint64_t>::max(), "u64");
}

// The limit is applied before the narrowing cast, so no high bits are lost.
std::expected<std::uint32_t, Error> as_u32(const Value& value) {
    const auto number = unsigned_up_to(value, std::numeric_limits<std::uint32_t>::max(), "u32");
    if (!number)
        return std::unexpected(number.error());
    return static_cast<std::uint32_t>(*number);
}

std::expected<std::uint8_t, Error> as_u8(const Value& value) {
    const auto number = as_u64(value);
    if (!number)
        return std::unexpected(number.error());
    // The range is tested here rather than by unsigned_up_to, so -1 fails earlier as a u64 and
    // only 256 and above are reported as u8.
    if (*number > 255)
        return std::unexpected(Error{"invalid value: integer `" + std::to_string(*number) + "`, expected u8"});
    return static_cast<std::uint8_t>(*number);
}

std::expected<std::int64_t, Error> as_i64(const Value& value) {
    // Unsigned comes first here as well: 9223372036854775808 is one above the i64 maximum and must
    // be refused, while get as signed would return it as a negative number.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(number);
        return invalid_value(value, "i64");
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    return std::unexpected(invalid_type(value, "i64"));
}

std::expected<double, Error> as_f64(const Value& value) {
    if (value.is_number_float())
        return value.get<double>();
    // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
    if (value.is_number_unsigned())
        return static_cast<double>(value.get<std::uint64_t>());
    if (value.is_number_integer())
        return static_cast<double>(value.get<std::int64_t>());
    return std::unexpected(invalid_type(value, "f64"));
}

// Nothing is coerced: 0, 1 and "true" are refused.
std::expected<bool, Error> as_bool(const Value& value) {
    if (value.is_boolean())
        return value.get<bool>();
    return std::unexpected(invalid_type(value, "a boolean"));
}

// The result is a copy, so it may outlive the value it was read from.
std::expected<std::string, Error> as_string(const Value& value) {
    if (value.is_string())
        return value.get<std::string>();
    return std::unexpected(invalid_type(value, "a string"));
}

}  // namespace json
