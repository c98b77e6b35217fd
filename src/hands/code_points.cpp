/*
 * Checks each character itself before std::from_chars converts the number, which leaves that call
 * only overflow to report.
 */
#include "hands/code_points.hpp"

#include <charconv>

namespace hands {

namespace {

bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

std::optional<std::uint32_t> parse_hex(std::string_view digits) {
    // Only one plus is dropped, so "++41" fails the digit check below.
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    if (digits.empty())
        return std::nullopt;
    for (char c : digits)
        if (!is_hex_digit(c))
            return std::nullopt;
    std::uint32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // Leading zeros do not overflow: "000000041" gives 65, while "100000000" is refused.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}
}  // namespace hands
