/*
 * Both entry points walk the hand's actions once, in order, and translate the hero's own into
 * moves through a tag switch; posts yield no move and are dropped. The preflop walk must also
 * watch the other players, because raises and callers are running counts that describe what the
 * hero faces. The later streets need no such context, so they keep just the hero's actions.
 */
#include "hands/library/hero_moves.hpp"

#include <algorithm>
#include <vector>

namespace hands::library {
namespace {

using Tag = ActionKind::Tag;

// Counts above 255 stay at 255, where a bare cast would wrap 256 to 0.
std::uint8_t capped(std::size_t count) {
    return static_cast<std::uint8_t>(std::min<std::size_t>(count, 255));
}

// The preflop move an action is; nothing for a post. An opening bet and every
// raise are raises, at the level of the bets and raises made before it plus 2.
std::optional<PreflopMove> preflop_move(const Action& action, std::size_t raises_before) {
    switch (action.kind.tag) {
    case Tag::fold: return PreflopMove{PreflopMove::Kind::fold};
    case Tag::check: return PreflopMove{PreflopMove::Kind::check};
    case Tag::call: return PreflopMove{PreflopMove::Kind::call, 0, action.allIn};
    case Tag::bet:
    // With no raise before it the first raise gets level 2, and a reraise over it gets 3.
    case Tag::raise: return PreflopMove{PreflopMove::Kind::raise, capped(raises_before + 2), action.allIn};
    default: return std::nullopt;
    }
}

std::optional<StreetMove> street_move(const Action& action) {
    switch (action.kind.tag) {
    case Tag::fold: return StreetMove{StreetMove::Kind::fold};
    case Tag::check: return StreetMove{StreetMove::Kind::check};
    case Tag::call: return StreetMove{StreetMove::Kind::call, action.allIn};
    case Tag::bet: return StreetMove{StreetMove::Kind::bet, action.allIn};
    case Tag::raise: return StreetMove{StreetMove::Kind::raise, action.allIn};
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<PreflopSpot> preflop_spot(const Hand& hand, std::string_view hero) {
    std::optional<PreflopSpot> spot;
    std::size_t raises = 0;
    std::vector<std::string_view> callers;  // since the last raise, each once
    for (const Action& action : hand.actions) {
        if (action.street != Street::preflop)
            continue;
        if (action.player == hero) {
            // The hero's action is handled before the counters below move, so his own raise or
            // call is not part of what he faced.
            if (auto move = preflop_move(action, raises)) {
                // Raises and callers are frozen at the first decision; later decisions just append
                // their move.
                if (!spot)
                    spot = PreflopSpot{capped(raises), capped(callers.size()), {}};
                spot->moves.push_back(*move);
            }
        }
        if (action.kind.tag == Tag::call) {
            if (std::find(callers.begin(), callers.end(), action.player) == callers.end())
                callers.push_back(action.player);
        } else if (action.kind.tag == Tag::bet || action.kind.tag == Tag::raise) {
            // A raise starts a new round of callers: after raise, call, reraise, the next player
            // faces two raises and no callers.
            callers.clear();
            ++raises;
        }
    }
    return spot;
}

PostflopMoves postflop_moves(const Hand& hand, std::string_view hero) {
    PostflopMoves moves;
    for (const Action& action : hand.actions) {
        if (action.player != hero || action.street == Street::preflop)
            continue;
        auto move = street_move(action);
        if (!move)
            continue;
        // Preflop was skipped above, so whatever is neither flop nor turn lands in the river list.
        auto& street = action.street == Street::flop ? moves.flop : action.street == Street::turn ? moves.turn
                                                                                                  : moves.river;
        street.push_back(*move);
    }
    return moves;
}

}  // namespace hands::library
