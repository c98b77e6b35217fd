// The seat lines of a Winamax hand, before its first section: "Seat 3: anna
// (12.50€)", with an optional bounty in tournaments ("Seat 3: anna (15000,
// 2.50€ bounty)"). Pure function, safe from any thread.
#pragma once

#include <expected>
#include <string_view>

#include "hands/hand.hpp"
#include "hands/winamax/amounts.hpp"

namespace hands::winamax {

// The seat the line describes (never sitting out; a bounty is checked but
// not kept), or the refusal phrase.
std::expected<Seat, std::string_view> parse_seat(std::string_view line, AmountKind kind);

}  // namespace hands::winamax
