// Readers of the pieces of a PokerStars tournament summary: the buy-in, the
// first amount with a currency symbol, a finishing-list name without its
// entry number, and whether a text speaks of bounties. Pure functions, safe
// from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hands/hand.hpp"

namespace hands::pokerstars::summary {

struct BuyIn {
    std::string text;                   // in the standard form: parts joined by "+", then the code
    std::optional<std::uint64_t> cents;  // absent for play money
    std::optional<Currency> currency;

    friend bool operator==(const BuyIn&, const BuyIn&) = default;
};

// "Freeroll" (any letter case), play money ("1,000/100" gives 1000+100), or
// one to three money parts with a code ("$0.98/$0.12 USD" gives
// "$0.98+$0.12 USD", 110 cents); nothing for anything else.
std::optional<BuyIn> read_buy_in(std::string_view text);

// Cents of the first amount after a "$", "£" or "€" in the text.
std::optional<std::uint64_t> first_amount(std::string_view text);

// A finishing-list name without a trailing " [N]" entry number and without
// surrounding double quotes.
std::string_view without_entry(std::string_view name);

// Whether the text speaks of bounties ("bount", "eliminat" or "knock", any case).
bool is_about_bounties(std::string_view text);

}  // namespace hands::pokerstars::summary
