// Readers of PokerStars tournament buy-ins as printed in hand headers and
// summaries: "+"-separated money parts with a currency code ($4.40+$0.60 USD),
// the freeroll word, or plain chip parts for play money (100+10). Pure
// functions, safe from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "hands/hand.hpp"

namespace hands::pokerstars {

// The currency whose code ends the text after a blank; nothing otherwise.
std::optional<Currency> buy_in_currency(std::string_view text);

// Cents of each part of a money buy-in ($4.40+$0.60 USD gives 440 and 60).
std::optional<std::vector<std::uint64_t>> buy_in_parts(std::string_view text);

// The whole buy-in in cents: 0 for the freeroll word, the sum of a money
// buy-in's parts, nothing for anything else (play money included).
std::optional<std::uint64_t> buy_in_cents(std::string_view text, std::string_view freeroll);

}  // namespace hands::pokerstars
