#include "hands/winamax/summary/unicode_escapes.hpp"

#include <optional>

namespace hands::winamax::summary {

namespace {

std::optional<char32_t> hex_digit(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<char32_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<char32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<char32_t>(c - 'A' + 10);
    return std::nullopt;
}

// The character four bytes name: an optional "+", then hexadecimal digits.
std::optional<char32_t> escaped_character(std::string_view four) {
    std::string_view digits = four;
    if (digits.front() == '+')
        digits.remove_prefix(1);
    if (digits.empty())
        return std::nullopt;
    char32_t value = 0;
    for (char c : digits) {
        auto digit = hex_digit(c);
        if (!digit)
            return std::nullopt;
        value = value * 16 + *digit;
    }
    if (value >= 0xD800 && value <= 0xDFFF)
        return std::nullopt;
    return value;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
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
            append_utf8(decoded, *character);
            at = escape + 6;
        } else {
            decoded.append("\\u");
            at = escape + 2;
        }
    }
}

}  // namespace hands::winamax::summary
