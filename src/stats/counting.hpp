// The counting rules: one parsed hand turned into a counters increment for
// every player dealt into it (who had the chance to do each thing, and who
// did). The same rules serve the counter writer, the HUD's tournament
// recount, the hand library and the simulator. Pure functions of the hand:
// no database, no files, no shared state; safe from any thread.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hands/hand.hpp"
#include "hands/library/positions.hpp"
#include "stats/player_counters.hpp"

namespace stats {

// Hashes a name as a string_view, so a map keyed by std::string can be
// searched with a borrowed name.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

using CountsByPlayer = std::unordered_map<std::string, PlayerCounters, NameHash, std::equal_to<>>;

// Adds `counters` to the entry of `player`, creating it when missing.
void add_to(CountsByPlayer& counts, std::string_view player, const PlayerCounters& counters);

// What a player could do at one preflop decision: raise (more chips behind
// than the amount to call), and have that raise called (someone else still
// in the hand has chips behind).
struct RaiseRoom {
    bool can_raise = false;
    bool can_be_called = false;

    friend bool operator==(const RaiseRoom&, const RaiseRoom&) = default;
};

// Adds this hand's increments for every player dealt in to `counts`, with
// the players who sat out kept out of the statistics of play.
void count_hand(CountsByPlayer& counts, const hands::Hand& hand);

// The same, with the hand's positions (hands::library::positions) worked out
// once by a caller that needs them too.
void count_hand(CountsByPlayer& counts, const hands::Hand& hand,
                const std::vector<hands::library::PlayerPosition>& positions);

// Gives `each` this hand's increments of every player dealt in, once per
// player, as count_hand adds them, without gathering them in a map first;
// the name and counters are valid during the call only.
void each_count(const hands::Hand& hand, const std::vector<hands::library::PlayerPosition>& positions,
                const std::function<void(std::string_view player, const PlayerCounters& counters)>& each);

// One RaiseRoom per preflop decision, in hand order.
std::vector<RaiseRoom> raise_room_preflop(const hands::Hand& hand);

// Whether `player` acts last after the flop among those who saw it; nothing
// when the question has no answer (no flop, the player folded preflop or is
// not in `positions`, fewer than two saw the flop).
std::optional<bool> in_position_on_flop(const hands::Hand& hand, std::string_view player,
                                        const std::vector<hands::library::PlayerPosition>& positions);

// The players marked sitting out who took part only by posting, checking or
// folding, in seat order.
std::vector<std::string> sat_out(const hands::Hand& hand);

}  // namespace stats
