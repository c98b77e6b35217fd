// Readers of PokerStars money and chip amounts: a currency sign, optional
// thousands separators and at most two decimals ($1,234.56, €0.02, C$5), or
// plain digits for chips and play money. Each answers an absent value for a
// text it cannot read and leaves the refusal phrase to its caller. Pure
// functions, safe from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "hands/hand.hpp"

namespace hands::pokerstars {

// The currency's signs, in the order they are tried ("C$" before "$" for cad).
std::span<const std::string_view> currency_signs(Currency currency);

// The currencies in the order their codes are tested: eur, usd, gbp, cad.
inline constexpr Currency currencies_in_order[] = {Currency::eur, Currency::usd, Currency::gbp, Currency::cad};

// Cents of a money text without sign ("1,234.56" is 123456, "5" is 500, "1.5"
// is 150); nothing for malformed separators, more than two decimals, or a
// value beyond 64 bits.
std::optional<std::uint64_t> cents(std::string_view digits);

// An amount of a hand: with a currency, one of its signs and then cents;
// without one (chips, play money), plain ASCII digits. Trailing white space
// is ignored.
std::optional<std::uint64_t> amount(std::string_view text, std::optional<Currency> currency);

// Cents of money in any of the four currencies, whatever the hand's own
// currency (bounties and tournament prizes).
std::optional<std::uint64_t> euros(std::string_view text);

}  // namespace hands::pokerstars
