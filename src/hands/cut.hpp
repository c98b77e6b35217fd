// Small cutting helpers over string views, shared by the hand-history readers
// of every site: split a text at the first or last occurrence of a separator,
// take a prefix or suffix off. No allocation; pure and thread-safe.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "text/text.hpp"

namespace hands {

// Whether `text` begins with `prefix`. Hand-history lines are tested against
// dozens of phrases each, many of which share their first bytes (": calls ",
// ": checks"); comparing the first and the last byte before calling memcmp
// turns away nearly all of them at once.
inline bool begins(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    if (prefix.empty())
        return true;
    return text[0] == prefix[0] && text[prefix.size() - 1] == prefix.back() &&
           std::memcmp(text.data(), prefix.data(), prefix.size()) == 0;
}

// Whether `text` ends with `suffix`, testing its last and first bytes first.
inline bool ends(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size())
        return false;
    if (suffix.empty())
        return true;
    const char* tail = text.data() + text.size() - suffix.size();
    return text.back() == suffix.back() && tail[0] == suffix[0] &&
           std::memcmp(tail, suffix.data(), suffix.size()) == 0;
}

// The position of the first occurrence of `needle`, or npos. Candidates are
// found by the needle's last byte, through memchr, when that byte is no
// blank (blanks are everywhere in a line), else by a plain scan; either way
// the first and last bytes must match before the whole needle is compared.
inline std::size_t find_text(std::string_view text, std::string_view needle) {
    if (needle.empty())
        return 0;
    if (needle.size() > text.size())
        return std::string_view::npos;
    const char* data = text.data();
    const std::size_t last_start = text.size() - needle.size();
    const std::size_t tail = needle.size() - 1;
    const char first = needle[0];
    const char last = needle[tail];
    if (last != ' ') {
        std::size_t at = 0;
        while (at <= last_start) {
            const void* hit = std::memchr(data + at + tail, last, last_start - at + 1);
            if (!hit)
                return std::string_view::npos;
            at = static_cast<std::size_t>(static_cast<const char*>(hit) - data) - tail;
            if (data[at] == first && std::memcmp(data + at, needle.data(), tail) == 0)
                return at;
            ++at;
        }
        return std::string_view::npos;
    }
    for (std::size_t at = 0; at <= last_start; ++at)
        if (data[at] == first && data[at + tail] == last && std::memcmp(data + at, needle.data(), tail) == 0)
            return at;
    return std::string_view::npos;
}

// The position of the last occurrence of `needle`, or npos; candidates found
// backwards by the needle's last byte as in find_text.
inline std::size_t rfind_text(std::string_view text, std::string_view needle) {
    if (needle.size() > text.size())
        return std::string_view::npos;
    if (needle.empty())
        return text.size();
    const char* data = text.data();
    const std::size_t tail = needle.size() - 1;
    const char first = needle[0];
    const char last = needle[tail];
    std::size_t starts = text.size() - needle.size() + 1;  // candidates left to try, from the end
    if (last != ' ') {
        while (starts > 0) {
            const void* hit = ::memrchr(data + tail, last, starts);
            if (!hit)
                return std::string_view::npos;
            std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - data) - tail;
            if (data[at] == first && std::memcmp(data + at, needle.data(), tail) == 0)
                return at;
            starts = at;
        }
        return std::string_view::npos;
    }
    for (std::size_t at = starts; at-- > 0;)
        if (data[at + tail] == last && data[at] == first && std::memcmp(data + at, needle.data(), tail) == 0)
            return at;
    return std::string_view::npos;
}

// A set of byte values. Readers fill one with the first (or last) bytes of a
// group of phrases, so that a line can be turned away from the whole group
// by one lookup before any phrase is compared.
class ByteSet {
public:
    constexpr void add(char byte) {
        auto value = static_cast<unsigned char>(byte);
        bits_[value >> 6] |= std::uint64_t{1} << (value & 63);
    }

    // Adds the phrase's first byte; an empty phrase fits every line, so it adds every byte.
    constexpr void add_first_of(std::string_view phrase) {
        if (phrase.empty())
            add_all();
        else
            add(phrase.front());
    }

    // Adds the phrase's last byte, or every byte for an empty phrase.
    constexpr void add_last_of(std::string_view phrase) {
        if (phrase.empty())
            add_all();
        else
            add(phrase.back());
    }

    constexpr bool has(char byte) const {
        auto value = static_cast<unsigned char>(byte);
        return (bits_[value >> 6] >> (value & 63)) & 1;
    }

private:
    constexpr void add_all() {
        for (std::uint64_t& word : bits_)
            word = ~std::uint64_t{0};
    }

    std::uint64_t bits_[4] = {};
};

struct Cut {
    std::string_view before;
    std::string_view after;
};

// The text around the first occurrence of `separator`; nothing when absent.
inline std::optional<Cut> cut_first(std::string_view text, std::string_view separator) {
    std::size_t at = find_text(text, separator);
    if (at == std::string_view::npos)
        return std::nullopt;
    return Cut{text.substr(0, at), text.substr(at + separator.size())};
}

// The text around the last occurrence of `separator`; nothing when absent.
inline std::optional<Cut> cut_last(std::string_view text, std::string_view separator) {
    std::size_t at = rfind_text(text, separator);
    if (at == std::string_view::npos)
        return std::nullopt;
    return Cut{text.substr(0, at), text.substr(at + separator.size())};
}

// Takes `prefix` off the front of `text`; whether it was there.
inline bool take_prefix(std::string_view& text, std::string_view prefix) {
    if (!begins(text, prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Takes `suffix` off the end of `text`; whether it was there.
inline bool take_suffix(std::string_view& text, std::string_view suffix) {
    if (!ends(text, suffix))
        return false;
    text.remove_suffix(suffix.size());
    return true;
}

// Whether a multi-byte character ending in this byte may be white space.
// The White_Space characters beyond ASCII (U+0085, U+00A0, U+1680,
// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000) end in 0x80..0x8A,
// 0x9F, 0xA0, 0xA8, 0xA9 or 0xAF; any other last byte (the euro sign's 0xAC,
// for one) ends a character that is not.
inline bool may_end_white_space(unsigned char last) {
    return (last >= 0x80 && last <= 0x8A) || last == 0x9F || last == 0xA0 || last == 0xA8 || last == 0xA9 ||
           last == 0xAF;
}

// The text without trailing white space (the Unicode White_Space property).
// Lines of hand histories nearly always end in an ASCII byte or in a
// character that cannot be white space (Winamax amounts end in "€"), which
// is decided here without walking the line.
inline std::string_view trim_line_end(std::string_view line) {
    while (!line.empty()) {
        auto last = static_cast<unsigned char>(line.back());
        if (last >= 0x80)
            return may_end_white_space(last) ? text::trim_end(line) : line;
        if (last != ' ' && (last < '\t' || last > '\r'))
            return line;
        line.remove_suffix(1);
    }
    return line;
}

// The text after every U+FEFF at its start.
inline std::string_view skip_byte_order_marks(std::string_view text) {
    while (text.starts_with(text::utf8_bom))
        text.remove_prefix(text::utf8_bom.size());
    return text;
}

}  // namespace hands
