#include "hands/library/preflop_chances.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace hands::library {
namespace {

using Tag = ActionKind::Tag;

bool is_decision(const Action& action) {
    return action.street == Street::preflop && !action.kind.is_posting();
}

// Whether a decision could raise (the actor has more chips behind than the
// amount to call) and whether such a raise could be called (someone else
// still in the hand has chips behind).
struct RaiseRoom {
    bool can_raise = false;
    bool can_be_called = false;
};

std::uint64_t less(std::uint64_t a, std::uint64_t b) {
    return a > b ? a - b : 0;
}

// One entry per preflop decision, in hand order.
std::vector<RaiseRoom> raise_room(const Hand& hand, const std::vector<std::string>& dealt_in) {
    std::map<std::string_view, std::uint64_t> behind;
    for (const std::string& player : dealt_in)
        if (const Seat* seat = hand.seat_of(player))
            behind[player] = seat->stack;
    std::map<std::string_view, std::uint64_t> put_in;
    std::vector<std::string_view> folded;
    std::uint64_t level = 0;
    std::vector<RaiseRoom> rooms;

    for (const Action& action : hand.actions) {
        if (action.street != Street::preflop)
            continue;
        std::uint64_t added = 0;
        switch (action.kind.tag) {
        case Tag::postAnte: behind[action.player] = less(behind[action.player], action.kind.amount); continue;
        case Tag::postSmallBlind:
        case Tag::postBigBlind: added = action.kind.amount; break;
        default: {
            const std::uint64_t to_call = less(level, put_in[action.player]);
            RaiseRoom room;
            room.can_raise = hand.seat_of(action.player) != nullptr && behind[action.player] > to_call;
            room.can_be_called =
                room.can_raise && std::any_of(dealt_in.begin(), dealt_in.end(), [&](const std::string& other) {
                    return other != action.player &&
                           std::find(folded.begin(), folded.end(), other) == folded.end() && behind[other] > 0;
                });
            rooms.push_back(room);
            if (action.kind.tag == Tag::call || action.kind.tag == Tag::bet)
                added = action.kind.amount;
            else if (action.kind.tag == Tag::raise)
                added = less(action.kind.to, put_in[action.player]);
            else if (action.kind.tag == Tag::fold)
                folded.push_back(action.player);
        }
        }
        behind[action.player] = less(behind[action.player], added);
        put_in[action.player] += added;
        level = std::max(level, put_in[action.player]);
    }
    return rooms;
}

// A seat marked sitting out whose player acted but never called, bet or raised.
bool sat_out(const Hand& hand, std::string_view player) {
    bool acted = false;
    for (const Action& action : hand.actions) {
        if (action.player != player)
            continue;
        acted = true;
        if (action.kind.tag == Tag::call || action.kind.tag == Tag::bet || action.kind.tag == Tag::raise)
            return false;
    }
    return acted && std::any_of(hand.seats.begin(), hand.seats.end(), [&](const Seat& seat) {
        return seat.sittingOut && seat.player == player;
    });
}

// The first decision facing exactly one raise, once per player; a chance
// only when the player could raise, taken when he raised and could be called.
std::optional<bool> three_bet(const std::vector<const Action*>& decisions, const std::vector<RaiseRoom>& rooms,
                              std::string_view player) {
    std::size_t raises = 0;
    std::string_view last_raiser;
    std::vector<std::string_view> seen;
    for (std::size_t i = 0; i < decisions.size(); ++i) {
        const Action& decision = *decisions[i];
        if (raises == 1 && decision.player != last_raiser &&
            std::find(seen.begin(), seen.end(), decision.player) == seen.end()) {
            seen.push_back(decision.player);
            if (decision.player == player)
                return rooms[i].can_raise ? std::optional<bool>(decision.kind.tag == Tag::raise && rooms[i].can_be_called)
                                          : std::nullopt;
        }
        if (decision.kind.tag == Tag::raise) {
            ++raises;
            last_raiser = decision.player;
        }
    }
    return std::nullopt;
}

// The first raiser's decision once somebody else has raised him.
std::optional<bool> fold_to_three_bet(const std::vector<const Action*>& decisions, std::string_view player) {
    std::vector<std::string_view> raisers;
    for (const Action* decision : decisions) {
        if (raisers.size() == 2 && decision->player == raisers[0] && raisers[1] != raisers[0]) {
            if (decision->player == player)
                return decision->kind.tag == Tag::fold;
            return std::nullopt;
        }
        if (decision->kind.tag == Tag::raise)
            raisers.push_back(decision->player);
    }
    return std::nullopt;
}

}  // namespace

PreflopChances preflop_chances(const Hand& hand, std::string_view player) {
    const std::vector<std::string> dealt_in = hand.dealt_in();
    std::vector<const Action*> decisions;
    for (const Action& action : hand.actions)
        if (is_decision(action))
            decisions.push_back(&action);

    PreflopChances chances;
    const bool is_dealt_in = std::find(dealt_in.begin(), dealt_in.end(), player) != dealt_in.end();
    if (is_dealt_in && !sat_out(hand, player))
        chances.pfr = std::any_of(decisions.begin(), decisions.end(), [&](const Action* decision) {
            return decision->player == player && decision->kind.tag == Tag::raise;
        });
    chances.threeBet = three_bet(decisions, raise_room(hand, dealt_in), player);
    chances.foldToThreeBet = fold_to_three_bet(decisions, player);
    return chances;
}

}  // namespace hands::library
