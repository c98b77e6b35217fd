/*
 * Splits a time at its blanks into date, clock time and zone, has three_numbers read the first
 * two, and builds a SiteTime from them. Both public readers go through time_parts, so they accept
 * the same form.
 */
#include "hands/pokerstars/times.hpp"

#include <array>

#include "hands/cut.hpp"
#include "hands/time_numbers.hpp"

namespace hands::pokerstars {

namespace {

// The zone is a view into the text being read, so the parts must not outlive it; site_time copies
// the zone into a string.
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
    // A further blank would end up inside the zone, so it refuses the text.
    if (!time_cut || time_cut->after.find(' ') != std::string_view::npos)
        return std::nullopt;
    auto date = three_numbers(date_cut->before, '/');
    auto time = three_numbers(time_cut->before, ':');
    if (!date || !time)
        return std::nullopt;
    return TimeParts{*date, *time, time_cut->after};
}

SiteTime site_time(const TimeParts& parts) {
    return SiteTime{local_time_text(parts.date, parts.time), std::string(parts.zone)};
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
    // The time before the bracket is read only to check its form, and its value is dropped.
    if (!time_parts(bracket->before) || !bracket->after.ends_with(']'))
        return std::nullopt;
    std::string_view inner = bracket->after;
    inner.remove_suffix(1);
    return parse_time(inner);
}

}  // namespace hands::pokerstars
