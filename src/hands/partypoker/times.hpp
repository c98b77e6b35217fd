// The start time of an iPoker game or tournament ("2024-03-07 21:05:09"),
// always on the site's clock labelled "CET". Pure function, safe from any
// thread.
#pragma once

#include <optional>
#include <string_view>

#include "hands/hand.hpp"

namespace hands::partypoker {

// The site time of a date of 10 and a time of 8 characters, made of digits,
// "-" and ":", separated by one blank; nothing for any other text.
std::optional<SiteTime> site_time(std::string_view text);

}  // namespace hands::partypoker
