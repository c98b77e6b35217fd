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

// The chips of one player in the preflop betting.
struct Chips {
    std::string_view player;
    std::uint64_t behind = 0;  // a seated player dealt in starts with his stack
    std::uint64_t put_in = 0;
    bool folded = false;
    bool seated = false;
};

// A handful of players, looked up by name: first those dealt in, in their
// order, then anyone else who acts.
class ChipTable {
public:
    ChipTable(const Hand& hand, const std::vector<std::string>& dealt_in) : hand_(hand) {
        for (const std::string& player : dealt_in)
            if (const Seat* seat = hand.seat_of(player); seat != nullptr && find(player) == nullptr)
                chips_.push_back({player, seat->stack, 0, false, true});
        dealt_in_ = chips_.size();
    }

    Chips* find(std::string_view player) {
        for (Chips& chips : chips_)
            if (chips.player == player)
                return &chips;
        return nullptr;
    }

    Chips& of(std::string_view player) {
        if (Chips* chips = find(player))
            return *chips;
        return chips_.emplace_back(Chips{player, 0, 0, false, hand_.seat_of(player) != nullptr});
    }

    // Whether a player dealt in other than `actor` has not folded and still
    // has chips behind.
    bool someone_else_can_call(std::string_view actor) const {
        return std::any_of(chips_.begin(), chips_.begin() + static_cast<std::ptrdiff_t>(dealt_in_),
                           [&](const Chips& chips) { return chips.player != actor && !chips.folded && chips.behind > 0; });
    }

private:
    const Hand& hand_;
    std::vector<Chips> chips_;
    std::size_t dealt_in_ = 0;
};

// One entry per preflop decision, in hand order.
std::vector<RaiseRoom> raise_room(const Hand& hand, const std::vector<std::string>& dealt_in) {
    ChipTable table(hand, dealt_in);
    std::uint64_t level = 0;
    std::vector<RaiseRoom> rooms;

    for (const Action& action : hand.actions) {
        if (action.street != Street::preflop)
            continue;
        Chips& actor = table.of(action.player);
        std::uint64_t added = 0;
        switch (action.kind.tag) {
        case Tag::postAnte: actor.behind = less(actor.behind, action.kind.amount); continue;
        case Tag::postSmallBlind:
        case Tag::postBigBlind: added = action.kind.amount; break;
        default: {
            const std::uint64_t to_call = less(level, actor.put_in);
            RaiseRoom room;
            room.can_raise = actor.seated && actor.behind > to_call;
            room.can_be_called = room.can_raise && table.someone_else_can_call(action.player);
            rooms.push_back(room);
            if (action.kind.tag == Tag::call || action.kind.tag == Tag::bet)
                added = action.kind.amount;
            else if (action.kind.tag == Tag::raise)
                added = less(action.kind.to, actor.put_in);
            else if (action.kind.tag == Tag::fold)
                actor.folded = true;
        }
        }
        actor.behind = less(actor.behind, added);
        actor.put_in += added;
        level = std::max(level, actor.put_in);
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
