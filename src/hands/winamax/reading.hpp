// The working state of the Winamax reader while it reads one hand block:
// the summary's stated pot and board, and what every player put in on the
// current street, during the whole hand and (by the summary) won. Owned by
// one read and dropped after it; never shared between threads.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hands/hand.hpp"
#include "hands/winamax/amounts.hpp"

namespace hands::winamax {

// Amounts by player name, in byte order of the names.
using AmountsByPlayer = std::map<std::string, std::uint64_t, std::less<>>;

struct Reading {
    AmountKind kind = AmountKind::chips;              // how this hand writes its amounts
    std::optional<std::uint64_t> total_pot;           // the summary's "Total pot"
    std::optional<std::vector<Card>> summary_board;   // the summary's "Board:"
    AmountsByPlayer this_street;  // put in on the current street, blinds included, antes not
    AmountsByPlayer put_in;       // put in during the whole hand, antes and blinds included
    AmountsByPlayer won;          // what the summary's seat lines say each player won
};

// Adds `amount` to the player's entry, creating it at 0; false when the sum
// passes the 64-bit range (the entry is then unchanged).
bool add_to(AmountsByPlayer& amounts, std::string_view player, std::uint64_t amount);

}  // namespace hands::winamax
