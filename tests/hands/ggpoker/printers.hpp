// Readable failure messages for the hand model's parts in these tests.
// Internal linkage, so that other suites of the same binary may print the
// same types their own way.
#pragma once

#include <ostream>

#include "hands/hand.hpp"
#include "hands/parse_error.hpp"

namespace hands {

[[maybe_unused]] static void PrintTo(const ParseError& error, std::ostream* out) {
    *out << "{\"" << error.reason << "\" at line " << error.line << ": \"" << error.text << "\"}";
}

[[maybe_unused]] static void PrintTo(const Card& card, std::ostream* out) {
    *out << card.text();
}

[[maybe_unused]] static void PrintTo(const Seat& seat, std::ostream* out) {
    *out << "{" << int(seat.number) << " " << seat.player << " " << seat.stack << (seat.sittingOut ? " out" : "")
         << "}";
}

[[maybe_unused]] static void PrintTo(const Action& action, std::ostream* out) {
    *out << "{" << street_key(action.street) << " " << action.player << " " << action_key(action.kind.tag) << " "
         << action.kind.amount << "/" << action.kind.by << "/" << action.kind.to << (action.allIn ? " all-in" : "")
         << "}";
}

[[maybe_unused]] static void PrintTo(const Payout& payout, std::ostream* out) {
    *out << "{" << payout.player << " " << payout.amount << "}";
}

[[maybe_unused]] static void PrintTo(const HoleCards& cards, std::ostream* out) {
    *out << "{" << cards.player;
    for (const Card& card : cards.cards)
        *out << " " << card.text();
    *out << "}";
}

}  // namespace hands
