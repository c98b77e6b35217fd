#include <cstdint>
#include <cstring>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "text/text.hpp"

namespace text {

std::optional<char32_t> next_scalar(std::string_view text, std::size_t& pos) {
    if (pos >= text.size())
        return std::nullopt;
    auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
        ++pos;
        return byte;
    }
    int32_t offset = static_cast<int32_t>(pos);
    UChar32 c;
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), offset, static_cast<int32_t>(text.size()), c);
    if (c < 0)
        return std::nullopt;
    pos = static_cast<std::size_t>(offset);
    return static_cast<char32_t>(c);
}

void append_utf8(std::string& out, char32_t c) {
    std::uint8_t bytes[U8_MAX_LENGTH];
    std::int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, static_cast<UChar32>(c));
    out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

// Stored texts are checked whole before they are written, and are nearly all
// ASCII: eight bytes without a high bit are eight scalars at once.
bool is_valid_utf8(std::string_view bytes) {
    constexpr std::uint64_t high_bits = 0x8080808080808080;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (bytes.size() - pos >= sizeof(std::uint64_t)) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes.data() + pos, sizeof word);
            if ((word & high_bits) == 0) {
                pos += sizeof word;
                continue;
            }
        }
        if (!next_scalar(bytes, pos))
            return false;
    }
    return true;
}

bool is_white_space(char32_t c) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE);
}

bool is_alphabetic(char32_t c) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}

bool is_numeric(char32_t c) {
    auto category = u_charType(static_cast<UChar32>(c));
    return category == U_DECIMAL_DIGIT_NUMBER || category == U_LETTER_NUMBER || category == U_OTHER_NUMBER;
}

bool is_alphanumeric(char32_t c) {
    return is_alphabetic(c) || is_numeric(c);
}

std::string_view trim_start(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        auto c = next_scalar(text, next);
        if (!c || !is_white_space(*c))
            break;
        pos = next;
    }
    return text.substr(pos);
}

std::string_view trim_end(std::string_view text) {
    // Read only the trailing run, from the end: UTF-8 shows where a scalar
    // starts, and decoding it forward from there must land exactly on the end,
    // which is how a forward walk would have read it too. Whole files pass
    // through here, so walking them from the front is too slow.
    std::size_t end = text.size();
    while (end > 0) {
        std::size_t start = end - 1;
        while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        std::size_t pos = start;
        auto c = next_scalar(text.substr(0, end), pos);
        if (!c || pos != end || !is_white_space(*c))
            break;
        end = start;
    }
    return text.substr(0, end);
}

std::string_view trim(std::string_view text) {
    return trim_end(trim_start(text));
}

namespace {

// Length of the maximal invalid sequence at `pos`, by the rules that make one
// replacement character per maximal subpart of an ill-formed sequence.
std::size_t invalid_length(std::string_view bytes, std::size_t pos) {
    auto lead = static_cast<unsigned char>(bytes[pos]);
    std::size_t need;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 1;
    }
    std::size_t length = 1;
    for (std::size_t i = 0; i < need && pos + length < bytes.size(); ++i) {
        auto next = static_cast<unsigned char>(bytes[pos + length]);
        if (next < low || next > high)
            break;
        low = 0x80;
        high = 0xBF;
        ++length;
    }
    return length;
}

template <typename OnScalar, typename OnInvalid>
void walk_lossy(std::string_view bytes, OnScalar on_scalar, OnInvalid on_invalid) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t start = pos;
        if (next_scalar(bytes, pos)) {
            on_scalar(bytes.substr(start, pos - start));
            continue;
        }
        pos = start + invalid_length(bytes, start);
        on_invalid();
    }
}

}  // namespace

std::size_t count_scalars(std::string_view text) {
    std::size_t count = 0;
    walk_lossy(text, [&](std::string_view) { ++count; }, [&] { ++count; });
    return count;
}

std::string decode_lossy(std::string_view bytes) {
    std::string decoded;
    decoded.reserve(bytes.size());
    walk_lossy(
        bytes, [&](std::string_view scalar) { decoded.append(scalar); },
        [&] { decoded.append("\xEF\xBF\xBD"); });
    return decoded;
}

}  // namespace text
