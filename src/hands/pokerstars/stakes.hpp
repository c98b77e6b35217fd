// The currency of a PokerStars cash game's stakes ("$0.01/$0.02 USD"): from
// the code at the end when it agrees with the sign in front, else from the
// sign alone. Pure function, safe from any thread.
#pragma once

#include <optional>
#include <string_view>

#include "hands/hand.hpp"

namespace hands::pokerstars {

struct StakesCurrency {
    std::string_view stakes;            // the stakes without a currency code
    std::optional<Currency> currency;   // absent for play money
};

// The stakes text split into the blinds' text and the hand's currency.
StakesCurrency stakes_currency(std::string_view stakes);

}  // namespace hands::pokerstars
