/*
 * Turns a printed date and time into one fixed layout, with the clock's label beside it. The text
 * is cut at its first space, each half must give three numbers, and these are written back padded
 * with zeros.
 */
#include "hands/ggpoker/times.hpp"

#include <array>
#include <charconv>
#include <cstdint>

#include "hands/cut.hpp"
#include "text/text.hpp"

namespace hands::ggpoker {

namespace {

// Exactly three numbers separated by `separator`.
std::optional<std::array<std::uint32_t, 3>> three_numbers(std::string_view text, char separator) {
    std::array<std::uint32_t, 3> numbers;
    for (std::size_t i = 0; i < 3; ++i) {
        std::size_t end = text.find(separator);
        // The first two rounds must find a separator and the third must not, so both "2022/07" and
        // "2022/07/16/1" fail.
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

void append_padded(std::string& out, std::uint32_t value, std::size_t width) {
    // Ten digits hold the largest 32-bit value, 4294967295, so the conversion cannot run out of
    // room.
    char digits[10];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    (void)error;
    auto length = static_cast<std::size_t>(end - digits);
    // The width is a minimum: 7 at width 2 becomes "07", while 123 stays whole.
    if (length < width)
        out.append(width - length, '0');
    out.append(digits, length);
}

}  // namespace

std::optional<SiteTime> parse_time(std::string_view text) {
    auto cut = cut_first(text::trim(text), " ");
    if (!cut)
        return std::nullopt;
    auto date = three_numbers(cut->before, '/');
    auto time = three_numbers(cut->after, ':');
    if (!date || !time)
        return std::nullopt;
    SiteTime written;
    // The length of "2022-07-16T20:07:25"; longer numbers just make the string grow.
    written.local.reserve(19);
    append_padded(written.local, (*date)[0], 4);
    written.local += '-';
    append_padded(written.local, (*date)[1], 2);
    written.local += '-';
    append_padded(written.local, (*date)[2], 2);
    written.local += 'T';
    append_padded(written.local, (*time)[0], 2);
    written.local += ':';
    append_padded(written.local, (*time)[1], 2);
    written.local += ':';
    append_padded(written.local, (*time)[2], 2);
    written.zone = std::string(local_zone);
    return written;
}

}  // namespace hands::ggpoker
