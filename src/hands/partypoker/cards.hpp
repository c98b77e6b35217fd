// The card codes of an iPoker "cards" element: suit letter then rank ("HA",
// "S10"), or "X" for a card not shown. Pure function, safe from any thread.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "hands/hand.hpp"

namespace hands::partypoker {

// What a "cards" element holds: cards not shown (every code "X"), or cards.
struct DealtCards {
    bool hidden = false;
    std::vector<Card> cards;  // empty when hidden

    friend bool operator==(const DealtCards&, const DealtCards&) = default;
};

// The codes of `text`, split at white space; nothing when a code makes no
// card, when "X" is mixed with cards, or when there is no code at all.
std::optional<DealtCards> read_cards(std::string_view text);

}  // namespace hands::partypoker
