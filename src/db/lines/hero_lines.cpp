/*
 * Turns the action list of one hand into the hero's summary columns. hero_lines finds the hero's
 * position first and gives up with empty lines without it. walk_preflop then records what the hero
 * faced at his first decision, and spot_of names that spot together with his answer. Postflop,
 * street_cbet reads one street at a time, and add_cbets chains the streets when the hero made the
 * last preflop raise. All of it relies on the actions being in the order they were played.
 */
#include "db/lines/hero_lines.hpp"

#include <algorithm>

#include "db/lines/flop_position.hpp"
#include "hands/library/positions.hpp"

namespace db::lines {
namespace {

using ::hands::Action;
using ::hands::Street;
using ::hands::library::Position;
using Tag = ::hands::ActionKind::Tag;

bool is_raise(const Action& action) {  // a bet or a raise
    return action.kind.tag == Tag::bet || action.kind.tag == Tag::raise;
}

// Posted blinds and the like are not choices, so they must not count as the hero's first decision
// or as his chance to bet.
bool is_decision(const Action& action) {
    return !action.kind.is_posting();
}

// What the preflop decisions before the hero's first one showed, and the
// hero's decisions.
struct PreflopWalk {
    std::size_t raises = 0;
    std::size_t callers = 0;
    std::optional<std::string_view> opener;  // the first raiser, when nobody had entered before him
    std::vector<const Action*> hero_decisions;
};

PreflopWalk walk_preflop(const std::vector<Action>& actions, std::string_view hero) {
    PreflopWalk walk;
    std::size_t raises = 0;
    std::vector<std::string_view> callers;
    bool entered = false;
    std::optional<std::string_view> opener;
    for (const Action& action : actions) {
        if (action.street != Street::preflop || !is_decision(action))
            continue;
        if (action.player == hero) {
            // The counters are copied once, at the hero's first decision; later raises and calls
            // no longer change what he is said to have faced.
            if (walk.hero_decisions.empty()) {
                walk.raises = raises;
                walk.callers = callers.size();
                walk.opener = opener;
            }
            walk.hero_decisions.push_back(&action);
        }
        if (is_raise(action)) {
            // A call before the first raise sets entered, so a raise over limpers leaves opener
            // empty and cannot be taken for a steal in spot_of.
            if (!entered && raises == 0)
                opener = action.player;
            raises = std::min<std::size_t>(raises + 1, 255);
            // callers holds just those who called since the latest raise. After a call by A, a
            // raise by B and a call by C, the hero faces one raise and one caller, and his own
            // raise is a "squeeze".
            callers.clear();
            entered = true;
        } else if (action.kind.tag == Tag::call) {
            if (std::find(callers.begin(), callers.end(), action.player) == callers.end())
                callers.push_back(action.player);
            entered = true;
        }
    }
    return walk;
}

std::optional<std::string> spot_of(const PreflopWalk& walk, const std::vector<::hands::library::PlayerPosition>& positions,
                                   Position hero_position) {
    if (walk.hero_decisions.empty())
        return std::nullopt;
    const Action& first = *walk.hero_decisions.front();
    const Action* second = walk.hero_decisions.size() > 1 ? walk.hero_decisions[1] : nullptr;
    const Tag kind = first.kind.tag;
    const bool raises = is_raise(first);

    // Nobody had raised before the hero. Without limpers, an opening raise is split further by his
    // second decision, which exists only if the action came back to him.
    if (walk.raises == 0) {
        if (walk.callers == 0) {
            if (raises) {
                if (second == nullptr)
                    return "open";
                if (second->kind.tag == Tag::fold)
                    return "openFold";
                if (second->kind.tag == Tag::call)
                    return "openCall";
                return is_raise(*second) ? "openFourBet" : "open";
            }
            if (kind == Tag::call)
                return "limp";
            return kind == Tag::check ? "checkOption" : "foldFirst";
        }
        if (kind == Tag::call)
            return "overLimp";
        if (raises)
            return "isoRaise";
        return kind == Tag::check ? "checkOption" : "foldLimped";
    }
    if (walk.raises == 1) {
        const auto opener_position =
            walk.opener ? ::hands::library::position_of(positions, *walk.opener) : std::nullopt;
        // A steal is a lone raise from the button or small blind, with no limper and no caller,
        // faced by the big blind; the same raise faced from elsewhere falls through to the names
        // below.
        const bool steal = opener_position && (*opener_position == Position::btn || *opener_position == Position::sb) &&
                           walk.callers == 0 && hero_position == Position::bb;
        if (steal)
            return raises ? "stealThreeBet" : kind == Tag::call ? "stealCall" : "stealFold";
        if (raises)
            return walk.callers == 0 ? "threeBet" : "squeeze";
        return kind == Tag::call ? "callOpen" : "foldOpen";
    }
    // Two or more raises came before the hero's first decision, however many callers there were.
    return raises ? "coldFourBet" : kind == Tag::call ? "coldCall" : "coldFold";
}

std::optional<std::string_view> preflop_aggressor(const std::vector<Action>& actions) {
    std::optional<std::string_view> last;
    for (const Action& action : actions)
        if (action.street == Street::preflop && is_raise(action))
            last = action.player;
    return last;
}

// Continuation bets follow the preflop raise street by street: the river
// counts only after unraised continuation bets on the flop and the turn.
void add_cbets(HeroLines& lines, const std::vector<Action>& actions, std::string_view hero) {
    // An empty cbet means the hero had no chance to bet the flop, so the columns stay empty
    // instead of recording a missed bet.
    const StreetCbet flop = street_cbet(actions, Street::flop, hero);
    if (!flop.cbet)
        return;
    lines.cbet = flop.cbet;
    lines.fold_to_xr = flop.fold_to_check_raise;
    if (!*flop.cbet || flop.raised)
        return;
    const StreetCbet turn = street_cbet(actions, Street::turn, hero);
    // Comparing the optional with true stops both when the hero checked the turn and when he had
    // no chance to bet it.
    if (turn.cbet != true || turn.raised)
        return;
    lines.river_cbet = street_cbet(actions, Street::river, hero).cbet;
}

}  // namespace

// Works in two phases split by result.cbet: until it is set, the loop looks for the hero's first
// decision and notes who checked; afterwards it watches for raises and his answer. A check by the
// small blind, a bet by the hero, a raise by the small blind and a fold by the hero give cbet
// true, raised true and fold_to_check_raise true.
StreetCbet street_cbet(const std::vector<Action>& actions, Street street, std::string_view hero) {
    StreetCbet result;
    std::vector<std::string_view> checkers;
    bool hero_bet = false;
    bool check_raised = false;
    for (const Action& action : actions) {
        if (action.street != street || !is_decision(action))
            continue;
        const bool by_hero = action.player == hero;
        if (!result.cbet) {  // before the hero's first decision on the street
            if (by_hero) {
                result.cbet = action.kind.tag == Tag::bet;
                hero_bet = *result.cbet;
                if (!hero_bet)
                    return result;
            } else if (is_raise(action)) {
                // Somebody bet before the hero, so cbet stays empty: he had no chance, which
                // differs from false, a chance he passed up.
                return result;
            } else if (action.kind.tag == Tag::check) {
                checkers.push_back(action.player);
            }
            continue;
        }
        if (by_hero) {
            if (result.raised) {
                if (check_raised)
                    result.fold_to_check_raise = action.kind.tag == Tag::fold;
                return result;
            }
            continue;
        }
        if (is_raise(action)) {
            result.raised = true;
            // Each raise overwrites the flag, so the latest raiser decides: if a player who had
            // not checked raises again, the hero's fold is not counted as one to a check-raise.
            check_raised = std::find(checkers.begin(), checkers.end(), action.player) != checkers.end();
        }
    }
    return result;
}

HeroLines hero_lines(const ::hands::Hand& hand) {
    if (!hand.hero)
        return {};
    return hero_lines(hand, ::hands::library::positions(hand));
}

HeroLines hero_lines(const ::hands::Hand& hand, const std::vector<::hands::library::PlayerPosition>& positions) {
    if (!hand.hero)
        return {};
    const std::string& hero = hand.hero->player;
    const auto hero_position = ::hands::library::position_of(positions, hero);
    if (!hero_position)
        return {};

    HeroLines lines;
    lines.flop_ip = in_position_on_flop(hand, hero, positions);
    // Continuation bets belong to the last preflop raiser; for other heroes, and in hands without
    // a preflop raise, those columns stay empty.
    if (preflop_aggressor(hand.actions) == std::optional<std::string_view>(hero))
        add_cbets(lines, hand.actions, hero);
    for (const Action& action : hand.actions) {
        if (action.player != hero || action.street == Street::preflop)
            continue;
        // Checks count on neither side, so the two totals can be fewer than the hero's postflop
        // actions.
        if (is_raise(action))
            ++lines.aggressive;
        else if (action.kind.tag == Tag::call || action.kind.tag == Tag::fold)
            ++lines.passive;
    }
    lines.spot = spot_of(walk_preflop(hand.actions, hero), positions, *hero_position);
    const ::hands::Seat* seat = hand.seat_of(hero);
    // A stack of 15000 at a big blind of 100 gives 150.0; without a seat or a big blind the column
    // stays empty, which also avoids dividing by zero.
    if (seat != nullptr && hand.bigBlind != 0)
        lines.stack_bb = static_cast<double>(seat->stack) / static_cast<double>(hand.bigBlind);
    return lines;
}

}  // namespace db::lines
