#include "hands/pokerstars/times.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include "hands/cut.hpp"
#include "text/text.hpp"

namespace hands::pokerstars {

namespace {

// Three numbers separated by `separator`, no more, no fewer.
std::optional<std::array<std::uint32_t, 3>> three_numbers(std::string_view text, char separator) {
    std::array<std::uint32_t, 3> numbers;
    for (std::size_t i = 0; i < 3; ++i) {
        std::size_t end = text.find(separator);
        if ((i < 2) == (end == std::string_view::npos))
            return std::nullopt;
        auto number = text::parse_uint<std::uint32_t>(text.substr(0, end));
        if (!number)
            return std::nullopt;
        numbers[i] = *number;
        if (i < 2)
            text.remove_prefix(end + 1);
    }
    return numbers;
}

// Writes `value` with at least `width` digits (zeros in front) at `out`;
// returns the end of what was written.
char* write_padded(char* out, std::uint32_t value, std::size_t width) {
    char digits[10];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    (void)error;  // ten characters hold every 32-bit number
    std::size_t length = static_cast<std::size_t>(end - digits);
    for (; length < width; --width)
        *out++ = '0';
    return std::copy(digits, end, out);
}

struct TimeParts {
    std::array<std::uint32_t, 3> date;
    std::array<std::uint32_t, 3> time;
    std::string_view zone;
};

std::optional<TimeParts> time_parts(std::string_view text) {
    auto date_cut = cut_first(text, " ");
    if (!date_cut)
        return std::nullopt;
    auto time_cut = cut_first(date_cut->after, " ");
    if (!time_cut || time_cut->after.find(' ') != std::string_view::npos)
        return std::nullopt;
    auto date = three_numbers(date_cut->before, '/');
    auto time = three_numbers(time_cut->before, ':');
    if (!date || !time)
        return std::nullopt;
    return TimeParts{*date, *time, time_cut->after};
}

SiteTime site_time(const TimeParts& parts) {
    // Six numbers of at most ten digits and five separators.
    char buffer[6 * 10 + 5];
    char* out = write_padded(buffer, parts.date[0], 4);
    *out++ = '-';
    out = write_padded(out, parts.date[1], 2);
    *out++ = '-';
    out = write_padded(out, parts.date[2], 2);
    *out++ = 'T';
    out = write_padded(out, parts.time[0], 2);
    *out++ = ':';
    out = write_padded(out, parts.time[1], 2);
    *out++ = ':';
    out = write_padded(out, parts.time[2], 2);
    return SiteTime{std::string(buffer, out), std::string(parts.zone)};
}

}  // namespace

std::optional<SiteTime> parse_time(std::string_view text) {
    auto parts = time_parts(text);
    if (!parts)
        return std::nullopt;
    return site_time(*parts);
}

std::optional<SiteTime> parse_played_at(std::string_view text) {
    auto bracket = cut_first(text, " [");
    if (!bracket)
        return parse_time(text);
    if (!time_parts(bracket->before) || !bracket->after.ends_with(']'))
        return std::nullopt;
    std::string_view inner = bracket->after;
    inner.remove_suffix(1);
    return parse_time(inner);
}

}  // namespace hands::pokerstars
