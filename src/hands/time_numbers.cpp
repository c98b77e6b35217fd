#include "hands/time_numbers.hpp"

#include <algorithm>
#include <charconv>

#include "text/text.hpp"

namespace hands {

namespace {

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

}  // namespace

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

std::string local_time_text(const std::array<std::uint32_t, 3>& date, const std::array<std::uint32_t, 3>& time) {
    // Six numbers of at most ten digits and five separators.
    char buffer[6 * 10 + 5];
    char* out = write_padded(buffer, date[0], 4);
    *out++ = '-';
    out = write_padded(out, date[1], 2);
    *out++ = '-';
    out = write_padded(out, date[2], 2);
    *out++ = 'T';
    out = write_padded(out, time[0], 2);
    *out++ = ':';
    out = write_padded(out, time[1], 2);
    *out++ = ':';
    out = write_padded(out, time[2], 2);
    return std::string(buffer, out);
}

}  // namespace hands
