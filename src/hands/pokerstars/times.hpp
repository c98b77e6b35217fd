// Readers of PokerStars times such as "2024/01/01 21:04:05 ET", as a
// hands::SiteTime on the site's clock; no calendar check and no conversion.
// Pure functions, safe from any thread.
#pragma once

#include <optional>
#include <string_view>

#include "hands/hand.hpp"

namespace hands::pokerstars {

// DATE TIME ZONE, with DATE as y/m/d, TIME as h:m:s and a zone without blanks.
std::optional<SiteTime> parse_time(std::string_view text);

// The header's time: when a second time follows in brackets
// ("... CET [2024/01/01 21:04:05 ET]"), both must read and the bracketed one
// is the answer; otherwise the one time.
std::optional<SiteTime> parse_played_at(std::string_view text);

}  // namespace hands::pokerstars
