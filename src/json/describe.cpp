/*
 * Words a value for error messages: scalars with their content, containers by kind alone, so that
 * a large array or object does not flood the message.
 */
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "json/json.hpp"
#include "text/text.hpp"

namespace json {
namespace {

// NaN and the infinities are handled before write_double, which would write them all as null.
std::string fraction(double number) {
    if (std::isnan(number))
        return "NaN";
    if (std::isinf(number))
        return number < 0 ? "-inf" : "inf";
    std::string text;
    write_double(text, number);
    return text;
}

}  // namespace

std::string describe(const Value& value) {
    switch (value.type()) {
    case Value::value_t::boolean:
        return value.get<bool>() ? "boolean `true`" : "boolean `false`";
    case Value::value_t::number_integer:
        return "integer `" + std::to_string(value.get<std::int64_t>()) + "`";
    // Unsigned integers are fetched in their own width; 18446744073709551615 read as signed would
    // show as -1.
    case Value::value_t::number_unsigned:
        return "integer `" + std::to_string(value.get<std::uint64_t>()) + "`";
    case Value::value_t::number_float:
        return "floating point `" + fraction(value.get<double>()) + "`";
    case Value::value_t::string:
        return "string " + ::text::debug_quoted(value.get_ref<const std::string&>());
    case Value::value_t::array:
        return "sequence";
    case Value::value_t::object:
        return "map";
    case Value::value_t::binary:
        return "byte array";
    // Both kinds leave the switch for the shared return below.
    case Value::value_t::null:
    case Value::value_t::discarded:
        break;
    }
    return "null";
}

}  // namespace json
