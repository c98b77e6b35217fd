/*
 * Turns bytes into percent escapes and back. Both decoders rely on escaped_byte and differ in what
 * they do when it gives nothing: the lenient one keeps the "%" as a plain byte, the strict one
 * gives up on the whole text. Each decodes in a single pass, so "%2541" gives "%41" and no more. A
 * "+" stays a "+".
 */
#include "text/text.hpp"

namespace text {

namespace {

int hex_digit_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The byte of the escape at `encoded[at]` (a "%"), when two hexadecimal digits follow it.
std::optional<char> escaped_byte(std::string_view encoded, std::size_t at) {
    // Both digits must lie inside the text: at 0, "%41" compares 2 >= 3 and goes on, while "%4"
    // compares 2 >= 2 and gives nothing.
    if (at + 2 >= encoded.size())
        return std::nullopt;
    const int high = hex_digit_value(encoded[at + 1]);
    const int low = hex_digit_value(encoded[at + 2]);
    if (high < 0 || low < 0)
        return std::nullopt;
    return static_cast<char>(high * 16 + low);
}

}  // namespace

std::string percent_decoded_leniently(std::string_view encoded) {
    std::string bytes;
    bytes.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '%')
            if (auto byte = escaped_byte(encoded, i)) {
                bytes += *byte;
                // Skips the two digits; the loop's own step passes the "%".
                i += 2;
                continue;
            }
        bytes += encoded[i];
    }
    return bytes;
}

std::optional<std::string> percent_decoded(std::string_view encoded) {
    std::string bytes;
    bytes.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            bytes += encoded[i];
            continue;
        }
        auto byte = escaped_byte(encoded, i);
        if (!byte)
            return std::nullopt;
        bytes += *byte;
        i += 2;
    }
    return bytes;
}

}  // namespace text

namespace text {

std::string percent_encoded(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        // Unsigned, so that the shift below stays within 0 to 15: 0xC3 gives 12 and 3, written
        // "C3".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += digits[byte >> 4];
            encoded += digits[byte & 0x0F];
        }
    }
    return encoded;
}

}  // namespace text
