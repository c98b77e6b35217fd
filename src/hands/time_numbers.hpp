// The numbers of a site's printed date and time ("2024/01/01", "21:04:05")
// and the zero-padded local time the hands store keeps
// ("2024-01-01T21:04:05"). Shared by the readers of the sites that print
// their times this way; no calendar check. Pure functions, safe from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hands {

// Three decimal numbers separated by `separator`, no more, no fewer.
std::optional<std::array<std::uint32_t, 3>> three_numbers(std::string_view text, char separator);

// Year, month, day and hour, minute, second as "YYYY-MM-DDTHH:MM:SS", each
// number zero-padded to that width and never cut.
std::string local_time_text(const std::array<std::uint32_t, 3>& date, const std::array<std::uint32_t, 3>& time);

}  // namespace hands
