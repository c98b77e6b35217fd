// Reader of GGPoker times such as "2022/07/16 20:07:25", as a hands::SiteTime
// on the site's clock with the zone "local"; no calendar check and no
// conversion. Pure function, safe from any thread.
#pragma once

#include <optional>
#include <string_view>

#include "hands/hand.hpp"

namespace hands::ggpoker {

// The label of GGPoker's clock: the times carry no zone of their own.
inline constexpr std::string_view local_zone = "local";

// DATE " " TIME with DATE as y/m/d and TIME as h:m:s, each part a decimal
// number (2022/7/6 9:05:00 is 2022-07-06T09:05:00); nothing otherwise.
std::optional<SiteTime> parse_time(std::string_view text);

}  // namespace hands::ggpoker
