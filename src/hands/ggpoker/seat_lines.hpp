// GGPoker seat lines: "Seat 3: anna ($5 in chips)", optionally followed by
// " is sitting out". Pure function, safe from any thread.
#pragma once

#include <expected>
#include <string_view>

#include "hands/hand.hpp"

namespace hands::ggpoker {

// The seat a seat line describes, its stack read as chips when `in_chips`
// (tournaments) and as dollars otherwise; the refusal phrase when it does not read.
std::expected<Seat, std::string_view> parse_seat(std::string_view line, bool in_chips);

}  // namespace hands::ggpoker
