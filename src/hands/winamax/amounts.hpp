// Readers of Winamax amounts: euros with the sign behind the number
// ("12.50€"), tournament chips as plain digits, play money as a number with up
// to two decimals and no sign. Each answers an absent value for a text it
// cannot read and leaves the refusal phrase to its caller. Pure functions,
// safe from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hands::winamax {

// How the amounts of one hand are written, chosen once per hand from its header.
enum class AmountKind : std::uint8_t {
    chips,  // tournaments: ASCII digits, the number
    euros,  // cash games with euro stakes: hundredths then "€", in cents
    play,   // play-money cash games: hundredths without a sign
};

inline constexpr std::string_view euro_sign = "€";

// Hundredths of a decimal number with at most two decimals and no sign,
// blank or separator ("12" is 1200, "12.5" is 1250, "0.05" is 5); nothing for
// any other text or a value beyond 64 bits.
std::optional<std::uint64_t> hundredths(std::string_view text);

// The amount as the hand's kind writes it.
std::optional<std::uint64_t> amount(std::string_view text, AmountKind kind);

// Cents of a euro amount: hundredths followed by "€".
std::optional<std::uint64_t> money(std::string_view text);

}  // namespace hands::winamax
