/*
 * Answers questions about a parsed hand's players and gives enum values their fixed texts. The
 * lookups scan the hand's own lists on each call and keep no index, so they follow later changes
 * to the hand.
 */
#include "hands/hand.hpp"

namespace hands {

std::vector<std::string> Hand::dealt_in() const {
    std::vector<std::string> players;
    players.reserve(seats.size());
    // Going through seats on the outside gives seat order, and the break lists a player once
    // however many actions they have. A seat without actions is left out.
    for (const Seat& seat : seats)
        for (const Action& action : actions)
            if (action.player == seat.player) {
                players.push_back(seat.player);
                break;
            }
    return players;
}

// The pointer leads into `seats`, so it is valid only until that vector changes or the hand is
// gone.
const Seat* Hand::seat_of(std::string_view player) const {
    for (const Seat& seat : seats)
        if (seat.player == player)
            return &seat;
    return nullptr;
}

std::string_view currency_key(Currency currency) {
    switch (currency) {
    case Currency::eur: return "eur";
    case Currency::usd: return "usd";
    case Currency::gbp: return "gbp";
    case Currency::cad: return "cad";
    }
    // Reached only by a value outside the enum; the other switches end in a fallback in the same
    // way.
    return "eur";
}

std::optional<Currency> currency_from_key(std::string_view key) {
    // Comparing through currency_key keeps both directions in step, but a new currency must also
    // be added to this list to be found.
    for (Currency currency : {Currency::eur, Currency::usd, Currency::gbp, Currency::cad})
        if (currency_key(currency) == key)
            return currency;
    return std::nullopt;
}

std::string_view currency_code(Currency currency) {
    switch (currency) {
    case Currency::eur: return "EUR";
    case Currency::usd: return "USD";
    case Currency::gbp: return "GBP";
    case Currency::cad: return "CAD";
    }
    return "EUR";
}

std::string_view format_key(TableFormat format) {
    return format == TableFormat::fastFold ? "fastFold" : "regular";
}

std::string_view street_key(Street street) {
    switch (street) {
    case Street::preflop: return "preflop";
    case Street::flop: return "flop";
    case Street::turn: return "turn";
    case Street::river: return "river";
    }
    return "preflop";
}

std::string_view action_key(ActionKind::Tag tag) {
    using Tag = ActionKind::Tag;
    switch (tag) {
    case Tag::postAnte: return "postAnte";
    case Tag::postSmallBlind: return "postSmallBlind";
    case Tag::postBigBlind: return "postBigBlind";
    case Tag::fold: return "fold";
    case Tag::check: return "check";
    case Tag::call: return "call";
    case Tag::bet: return "bet";
    case Tag::raise: return "raise";
    }
    return "fold";
}

}  // namespace hands
