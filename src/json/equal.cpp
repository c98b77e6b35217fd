/*
 * Compares two values in depth, keeping integers and fractions apart at every level. Integers are
 * settled first by value, then differing kinds are refused, and arrays and objects call equal
 * again for their parts.
 */
#include <algorithm>

#include <nlohmann/json.hpp>

#include "json/json.hpp"

namespace json {
namespace {

bool is_integer(const Value& value) {
    return value.is_number_integer();  // signed or unsigned
}

bool same_integer(const Value& a, const Value& b) {
    const bool a_unsigned = a.is_number_unsigned();
    const bool b_unsigned = b.is_number_unsigned();
    if (a_unsigned && b_unsigned)
        return a.get<std::uint64_t>() == b.get<std::uint64_t>();
    if (!a_unsigned && !b_unsigned)
        return a.get<std::int64_t>() == b.get<std::int64_t>();
    // With mixed signs the negative case is ruled out before the cast, since -1 cast to unsigned
    // would equal 18446744073709551615.
    const Value& signed_one = a_unsigned ? b : a;
    const Value& unsigned_one = a_unsigned ? a : b;
    const auto number = signed_one.get<std::int64_t>();
    return number >= 0 && static_cast<std::uint64_t>(number) == unsigned_one.get<std::uint64_t>();
}

}  // namespace

bool equal(const Value& a, const Value& b) {
    // This must come before the type check, because a signed 5 and an unsigned 5 have different
    // types yet are equal.
    if (is_integer(a) || is_integer(b))
        return is_integer(a) && is_integer(b) && same_integer(a, b);
    if (a.type() != b.type())
        return false;
    if (a.is_array()) {
        const auto& left = a.get_ref<const Value::array_t&>();
        const auto& right = b.get_ref<const Value::array_t&>();
        return std::equal(left.begin(), left.end(), right.begin(), right.end(), equal);
    }
    if (a.is_object()) {
        // Members are sorted by name, so walking both in step is enough, and differing lengths
        // compare unequal.
        const auto& left = a.get_ref<const Value::object_t&>();
        const auto& right = b.get_ref<const Value::object_t&>();
        return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                          [](const auto& x, const auto& y) { return x.first == y.first && equal(x.second, y.second); });
    }
    return a == b;
}

}  // namespace json
