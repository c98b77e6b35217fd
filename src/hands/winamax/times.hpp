// The time of a Winamax hand's header ("2013/11/07 10:38:07 UTC") as a
// hands::SiteTime on the site's clock, without calendar checks or
// conversion. Pure function, safe from any thread.
#pragma once

#include <optional>
#include <string_view>

#include "hands/hand.hpp"

namespace hands::winamax {

// DATE TIME ZONE separated by single blanks, DATE as y/m/d and TIME as h:m:s
// (each number ASCII digits with an optional "+"), ZONE without blanks;
// `local` zero-padded as 2013-11-07T10:38:07, `zone` as printed.
std::optional<SiteTime> parse_time(std::string_view text);

}  // namespace hands::winamax
