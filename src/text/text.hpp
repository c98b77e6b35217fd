// Text helpers shared by the readers of hand histories and stored files:
// byte-order marks, lines, Unicode-aware trimming and character classes
// (through ICU, never the C locale), scalar counting, lossy UTF-8 decoding,
// strict unsigned integer parsing and checked arithmetic. Pure functions,
// safe from any thread.
#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace text {

inline constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

// The text in double quotes with a quote, a backslash and control characters
// escaped as a debug print writes them ("a \"b\"\n", a bell as \u{7}): the one
// form every message and log line quotes outside text in.
std::string debug_quoted(std::string_view text);

// The text without one leading UTF-8 byte-order mark.
std::string_view skip_bom(std::string_view text);

// Splits at line feeds; a carriage return just before a line feed is dropped;
// a line feed at the very end gives no empty last line; "" gives no lines.
std::vector<std::string_view> split_lines(std::string_view text);

// Walks the lines of a text one at a time with the same rules as split_lines,
// without allocating. `number()` is the 1-based number of the line last given.
class LineReader {
public:
    explicit LineReader(std::string_view text) : rest_(text) {}
    std::optional<std::string_view> next();
    std::size_t number() const { return number_; }

private:
    std::string_view rest_;
    std::size_t number_ = 0;
};

// Decodes the scalar starting at byte `pos` and advances `pos` past it;
// nothing (and `pos` unchanged) at the end or on an invalid sequence.
std::optional<char32_t> next_scalar(std::string_view text, std::size_t& pos);

bool is_valid_utf8(std::string_view bytes);

// Appends the UTF-8 of `c`, which must be a Unicode scalar value (no
// surrogate, at most U+10FFFF).
void append_utf8(std::string& out, char32_t c);

// "%XX" escapes (two hexadecimal digits of either case) replaced by the bytes
// they stand for. Leniently, a "%" not followed by two such digits stays as it
// is; strictly, it gives nothing. Neither checks that the bytes are UTF-8.
std::string percent_decoded_leniently(std::string_view encoded);
std::optional<std::string> percent_decoded(std::string_view encoded);
// Every byte but ASCII letters, digits and "-", ".", "_", "~" (RFC 3986's
// unreserved characters) as "%" and two upper-case hexadecimal digits: a
// space gives "%20", "/" gives "%2F", "é" gives "%C3%A9".
std::string percent_encoded(std::string_view text);

// Unicode properties, through ICU.
bool is_white_space(char32_t c);  // White_Space
bool is_alphabetic(char32_t c);   // Alphabetic
bool is_numeric(char32_t c);      // general categories Nd, Nl and No
bool is_alphanumeric(char32_t c);

// Trimming by the White_Space property; invalid UTF-8 is never trimmed.
std::string_view trim(std::string_view text);
std::string_view trim_start(std::string_view text);
std::string_view trim_end(std::string_view text);

// The runs of text between runs of White_Space characters, in order; no
// empty runs. Invalid bytes belong to the runs they stand in.
std::vector<std::string_view> split_white_space(std::string_view text);

// The number of Unicode scalar values; invalid sequences count one each
// replacement character that decode_lossy would write.
std::size_t count_scalars(std::string_view text);

// UTF-8 from bytes, each maximal invalid sequence written as U+FFFD.
std::string decode_lossy(std::string_view bytes);

// The text lower-cased by Unicode's full case mapping, whatever the locale
// ("ÉTÉ" gives "été", a final capital sigma "ς"); invalid UTF-8 is first
// decoded lossily.
std::string lower(std::string_view text);

// Whether the byte is one of the ASCII digits 0 to 9, whatever the locale.
constexpr bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}

// Whether every byte of the text is an ASCII digit (true for an empty text).
constexpr bool all_ascii_digits(std::string_view text) {
    for (char c : text)
        if (!is_ascii_digit(c))
            return false;
    return true;
}

// An unsigned integer of type T: an optional '+', then one or more ASCII
// digits and nothing else; nothing on any other text or on overflow.
template <std::unsigned_integral T>
std::optional<T> parse_uint(std::string_view digits) {
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    if (digits.empty())
        return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    T value{};
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// Sums and products that report overflow instead of wrapping.
template <std::integral T>
std::optional<T> checked_add(T a, T b) {
    T sum;
    if (__builtin_add_overflow(a, b, &sum))
        return std::nullopt;
    return sum;
}

template <std::integral T>
std::optional<T> checked_mul(T a, T b) {
    T product;
    if (__builtin_mul_overflow(a, b, &product))
        return std::nullopt;
    return product;
}

}  // namespace text
