// The working state of counting one hand, shared by the preflop and the
// postflop rules: the hand's decisions by street, the positions, the raise
// room of every preflop decision, and a small tally of each player's
// increments keyed by borrowed names. Lives for one count; one thread.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "hands/hand.hpp"
#include "hands/library/positions.hpp"
#include "stats/counting.hpp"

namespace stats::detail {

// A chance at a statistic: total + 1, and count + 1 when it was taken.
inline void chance(Counter& counter, bool done) {
    ++counter.total;
    if (done)
        ++counter.count;
}

inline bool is_raise(const hands::Action& action) {
    return action.kind.tag == hands::ActionKind::Tag::raise;
}

inline bool is_bet_or_raise(const hands::Action& action) {
    return action.kind.tag == hands::ActionKind::Tag::bet || action.kind.tag == hands::ActionKind::Tag::raise;
}

inline bool contains(const std::vector<std::string_view>& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

// A few players' increments, found by a linear search: a hand has a handful.
class Tally {
public:
    PlayerCounters& of(std::string_view player) {
        for (auto& [name, counters] : entries_)
            if (name == player)
                return counters;
        return entries_.emplace_back(player, PlayerCounters{}).second;
    }

    std::vector<std::pair<std::string_view, PlayerCounters>>& entries() { return entries_; }

    // Room for this many players' counters, which are large to move as the
    // list grows.
    void reserve(std::size_t players) { entries_.reserve(players); }

private:
    std::vector<std::pair<std::string_view, PlayerCounters>> entries_;
};

using Positions = std::vector<hands::library::PlayerPosition>;

struct HandView {
    explicit HandView(const hands::Hand& hand);
    // With the hand's positions worked out by the caller.
    HandView(const hands::Hand& hand, Positions worked_out);

    // The player's position, or nothing when he is not in the list.
    std::optional<hands::library::Position> position_of(std::string_view player) const;

    // The index of the player's first entry, the button counting as the
    // list's length: the order of acting after the flop.
    std::optional<std::size_t> order_key(std::string_view player) const;

    const hands::Hand& hand;
    std::vector<std::string_view> dealt_in;  // seated players with an action, in seat order
    Positions positions;
    std::array<std::vector<const hands::Action*>, 4> streets;  // decisions by street
    std::vector<RaiseRoom> room;                                // one per preflop decision
    std::vector<bool> short_all_in_call;                        // one per preflop decision
};

void count_preflop(const HandView& view, Tally& tally);
void count_postflop(const HandView& view, Tally& tally);

// The seated players with at least one action, in seat order.
std::vector<std::string_view> dealt_in_views(const hands::Hand& hand);

// Whether each preflop decision is an all-in call that still leaves the
// caller below the most anyone had put in before it.
std::vector<bool> short_all_in_calls(const hands::Hand& hand);

}  // namespace stats::detail
