// GGPoker hand numbers such as RC1234567890: two capital letters and up to
// thirteen digits, turned into one 64-bit id that keeps hands of different
// letter pairs apart. Pure function, safe from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hands::ggpoker {

// (26 × L1 + L2 + 1) × 10^13 + N for the letters' places L1, L2 (A is 0) and
// the digits N: RC1234567890 is 4450001234567890. Nothing for fewer than one
// or more than thirteen digits, lower-case letters or any other character.
std::optional<std::uint64_t> hand_id(std::string_view text);

}  // namespace hands::ggpoker
