/*
 * Splits the text at its first blank, checks both halves and joins them with a "T", so "2024-03-07
 * 21:05:09" becomes "2024-03-07T21:05:09" with the fixed zone label beside it.
 */
#include "hands/partypoker/times.hpp"

#include <string>
#include <utility>

namespace hands::partypoker {

namespace {

constexpr std::string_view site_zone = "CET";

bool is_date_or_time_byte(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == ':';
}

bool only_date_or_time_bytes(std::string_view text) {
    for (char c : text)
        if (!is_date_or_time_byte(c))
            return false;
    return true;
}

}  // namespace

std::optional<SiteTime> site_time(std::string_view text) {
    std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    std::string_view date = text.substr(0, blank);
    std::string_view time = text.substr(blank + 1);
    // Lengths and bytes are checked, not calendar ranges. A second blank would fall into the time
    // half and fail the byte check.
    if (date.size() != 10 || time.size() != 8 || !only_date_or_time_bytes(date) || !only_date_or_time_bytes(time))
        return std::nullopt;
    std::string local;
    local.reserve(19);
    local.append(date).append("T").append(time);
    return SiteTime{std::move(local), std::string(site_zone)};
}

}  // namespace hands::partypoker
