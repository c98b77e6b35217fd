// The working state of the Winamax reader while it reads one hand block:
// the summary's stated pot and board, and what every player put in on the
// current street, during the whole hand and (by the summary) won. Owned by
// one read and dropped after it; never shared between threads.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include "hands/hand.hpp"
#include "hands/winamax/amounts.hpp"

namespace hands::winamax {

// Amounts by player name, kept in byte order of the names. A hand has a
// handful of players, so a sorted vector serves better than a tree: one
// allocation per hand instead of one per player, and a street's amounts can
// be emptied without giving back their room.
class AmountsByPlayer {
public:
    using Entry = std::pair<std::string, std::uint64_t>;
    using const_iterator = std::vector<Entry>::const_iterator;

    // The player's entry, or end().
    const_iterator find(std::string_view player) const;

    // Adds `amount` to the player's entry, creating it at 0; false when the
    // sum passes the 64-bit range (the entry is then unchanged).
    bool add(std::string_view player, std::uint64_t amount);

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

    friend bool operator==(const AmountsByPlayer&, const AmountsByPlayer&) = default;

private:
    std::vector<Entry> entries_;
};

struct Reading {
    AmountKind kind = AmountKind::chips;              // how this hand writes its amounts
    std::optional<std::uint64_t> total_pot;           // the summary's "Total pot"
    std::optional<std::vector<Card>> summary_board;   // the summary's "Board:"
    AmountsByPlayer this_street;  // put in on the current street, blinds included, antes not
    AmountsByPlayer put_in;       // put in during the whole hand, antes and blinds included
    AmountsByPlayer won;          // what the summary's seat lines say each player won
};

}  // namespace hands::winamax
