// Readers of GGPoker amounts: tournament chips with optional thousands
// separators (1,500), dollars with at most two decimals ($1,234.56), and
// finishing places (1st, 22nd). Each answers an absent value for a text it
// cannot read and leaves the refusal phrase to its caller. Pure functions,
// safe from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hands::ggpoker {

// Chips: ASCII digits, optionally grouped by commas (at most three digits
// before the first, exactly three after each); nothing for any other text or
// a value beyond 64 bits. White space around the text is ignored.
std::optional<std::uint64_t> chips(std::string_view text);

// Cents of "$" DOLLARS ["." CENTS], DOLLARS read as chips and CENTS one or two
// digits ($0.5 is 50); nothing for any other text or a value beyond 64 bits.
std::optional<std::uint64_t> dollars(std::string_view text);

// An amount of a hand: chips when `in_chips` (tournaments), else dollars.
std::optional<std::uint64_t> amount(std::string_view text, bool in_chips);

// The place of "1st", "22nd", "3rd", "11th" (the ending is not compared with
// the number); nothing for any other text.
std::optional<std::uint32_t> ordinal(std::string_view text);

}  // namespace hands::ggpoker
