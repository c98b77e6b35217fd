/*
 * Rewrites a text in one pass from left to right, copying the stretches between escapes unchanged
 * and turning each usable escape into UTF-8. The output never outgrows the input, since six bytes
 * become at most three.
 */
#include "hands/winamax/summary/unicode_escapes.hpp"

#include <optional>

#include "hands/code_points.hpp"
#include "text/text.hpp"

namespace hands::winamax::summary {

namespace {

// The character four bytes name: an optional "+", then hexadecimal digits.
std::optional<char32_t> escaped_character(std::string_view four) {
    auto value = parse_hex(four);
    // Surrogates have no UTF-8 form of their own, so both halves of a pair stay as written.
    if (!value || (*value >= 0xD800 && *value <= 0xDFFF))
        return std::nullopt;
    return static_cast<char32_t>(*value);
}

}  // namespace

std::string decode_unicode_escapes(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    std::size_t at = 0;
    while (true) {
        std::size_t escape = text.find("\\u", at);
        if (escape == std::string_view::npos) {
            decoded.append(text.substr(at));
            return decoded;
        }
        decoded.append(text.substr(at, escape - at));
        std::optional<char32_t> character;
        if (text.size() - escape >= 6)
            character = escaped_character(text.substr(escape + 2, 4));
        if (character) {
            text::append_utf8(decoded, *character);
            at = escape + 6;
        } else {
            decoded.append("\\u");
            at = escape + 2;
        }
    }
}

}  // namespace hands::winamax::summary
