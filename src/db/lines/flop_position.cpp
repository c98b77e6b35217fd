/*
 * Gives each listed player a key for when he acts after the flop, then compares the asked player's
 * key with the highest among those who did not fold preflop.
 */
#include "db/lines/flop_position.hpp"

#include <algorithm>

namespace db::lines {
namespace {

bool folded_preflop(const ::hands::Hand& hand, std::string_view player) {
    return std::any_of(hand.actions.begin(), hand.actions.end(), [&](const ::hands::Action& action) {
        return action.street == ::hands::Street::preflop && action.kind.tag == ::hands::ActionKind::Tag::fold &&
               action.player == player;
    });
}

}  // namespace

// The list starts with the button, who acts last after the flop: his order
// key is the list's length, everyone else's his index.
std::optional<bool> in_position_on_flop(const ::hands::Hand& hand, std::string_view player,
                                        const std::vector<::hands::library::PlayerPosition>& positions) {
    if (hand.board.size() < 3 || folded_preflop(hand, player))
        return std::nullopt;
    // With six positions the button gets 6 and the others keep 1 to 5, so a higher key acts later.
    auto order_key = [&](std::size_t index) { return index == 0 ? positions.size() : index; };
    std::optional<std::size_t> own;
    std::size_t latest = 0;
    std::size_t in_hand = 0;
    for (std::size_t index = 0; index < positions.size(); ++index) {
        const std::string& name = positions[index].player;
        if (!own && name == player)
            own = order_key(index);
        // A name listed twice counts at its first entry; otherwise one player could pass for two
        // in in_hand.
        const bool first_entry = std::none_of(positions.begin(), positions.begin() + static_cast<std::ptrdiff_t>(index),
                                              [&](const auto& entry) { return entry.player == name; });
        if (first_entry && !folded_preflop(hand, name)) {
            ++in_hand;
            latest = std::max(latest, order_key(index));
        }
    }
    if (!own || in_hand < 2)
        return std::nullopt;
    // latest includes the player's own key, so equality means nobody left acts after him.
    return *own >= latest;
}

}  // namespace db::lines
