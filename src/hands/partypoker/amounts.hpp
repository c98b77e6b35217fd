// Amounts of money or chips as iPoker files write them ("€1,234.50", "1,500",
// "$0.05"), and a tournament's buy-in text as a hand or summary shows it.
// Each answers a value or nothing; the caller chooses the refusal. Pure
// functions, safe from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hands/hand.hpp"

namespace hands::partypoker {

// The amount written in `text`: cents when `in_cents` (at most two decimals),
// else a whole number (chips or play money). Blanks and the signs "$", "€"
// and "£" are ignored wherever they stand; commas must group thousands.
std::optional<std::uint64_t> amount(std::string_view text, bool in_cents);

// The buy-in as shown: its "+"-separated pieces joined without blanks, a
// blank and the currency's code ("€10+€1 EUR"); "Freeroll" when every piece
// is zero or when there is no currency.
std::string buy_in(std::string_view text, std::optional<Currency> currency);

// The currency of an upper-case code "EUR", "USD", "GBP" or "CAD"; nothing
// for any other text.
std::optional<Currency> currency_of_code(std::string_view code);

}  // namespace hands::partypoker
