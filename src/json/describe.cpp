#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "json/json.hpp"

namespace json {
namespace {

// A text in double quotes with the escapes a Rust debug print uses, the form
// records quote in their messages: string "a\"b".
std::string debug_quoted(std::string_view text) {
    static constexpr char hex_digits[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\0': out += "\\0"; break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                out += "\\u{";
                if (byte >= 0x10)
                    out += hex_digits[byte >> 4];
                out += hex_digits[byte & 0xF];
                out += '}';
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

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
    case Value::value_t::number_unsigned:
        return "integer `" + std::to_string(value.get<std::uint64_t>()) + "`";
    case Value::value_t::number_float:
        return "floating point `" + fraction(value.get<double>()) + "`";
    case Value::value_t::string:
        return "string " + debug_quoted(value.get_ref<const std::string&>());
    case Value::value_t::array:
        return "sequence";
    case Value::value_t::object:
        return "map";
    case Value::value_t::binary:
        return "byte array";
    case Value::value_t::null:
    case Value::value_t::discarded:
        break;
    }
    return "null";
}

}  // namespace json
