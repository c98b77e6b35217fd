/*
 * Reduces one hand summary to two masks by asking, spot by spot, whether the hero could act that
 * way and whether he did. The preflop, flop and result facts are worked out first as optionals,
 * where an empty one means the move never happened. They then go through a small collector that
 * looks up each bit by name and drops an action whose spot did not arise.
 */
#include "db/habits/habit_bits.hpp"

#include <algorithm>
#include <vector>

namespace db::habits {
namespace {

using ::hands::library::HeroSummary;
using ::hands::library::Position;
using ::hands::library::PreflopMove;
using ::hands::library::StreetMove;
using Preflop = PreflopMove::Kind;
using Street = StreetMove::Kind;

// Records each spot's two answers; a spot taken is always a spot that arose.
class Bits {
public:
    // The name must be one of habit_names, as the lookup result is read without a check. For
    // example "callRaise" is at index 2, so its bit is 4.
    void set(std::string_view name, bool could, bool did) {
        const std::uint32_t bit = 1u << *bit_of(name);
        if (could)
            bits_.could |= bit;
        if (could && did)
            bits_.did |= bit;
    }
    HabitBits result() const { return bits_; }

private:
    HabitBits bits_;
};

// An index past the end gives an empty optional, which equals no move kind, so callers can compare
// the result without checking the length.
std::optional<Preflop> kind_at(const std::vector<PreflopMove>& moves, std::size_t index) {
    return index < moves.size() ? std::optional<Preflop>(moves[index].kind) : std::nullopt;
}

std::optional<Street> kind_at(const std::vector<StreetMove>& moves, std::size_t index) {
    return index < moves.size() ? std::optional<Street>(moves[index].kind) : std::nullopt;
}

bool answers(std::optional<Street> kind) {
    return kind == Street::fold || kind == Street::call || kind == Street::raise;
}

// The hero's first fold, call or raise on the flop, directly or after a check.
std::optional<Street> flop_answer(const std::vector<StreetMove>& flop) {
    const auto first = kind_at(flop, 0);
    if (answers(first))
        return first;
    if (first == Street::check && answers(kind_at(flop, 1)))
        return kind_at(flop, 1);
    return std::nullopt;
}

bool any_fold(const HeroSummary& hero) {
    const auto folds = [](const auto& moves) {
        // Taking the enum from the move itself lets one lambda serve both preflop and street
        // moves.
        return std::any_of(moves.begin(), moves.end(), [](const auto& move) { return move.kind == decltype(move.kind)::fold; });
    };
    const auto& postflop = hero.postflop;
    return (hero.preflop && folds(hero.preflop->moves)) || folds(postflop.flop) || folds(postflop.turn) ||
           folds(postflop.river);
}

bool any_all_in(const HeroSummary& hero) {
    const auto all_in = [](const auto& moves) {
        return std::any_of(moves.begin(), moves.end(), [](const auto& move) { return move.allIn; });
    };
    const auto& postflop = hero.postflop;
    return (hero.preflop && all_in(hero.preflop->moves)) || all_in(postflop.flop) || all_in(postflop.turn) ||
           all_in(postflop.river);
}

}  // namespace

HabitBits habit_bits(const HeroSummary& hero) {
    // Gives the reference below something that outlives this line when there is no preflop record.
    static const std::vector<PreflopMove> no_moves;
    const std::vector<PreflopMove>& moves = hero.preflop ? hero.preflop->moves : no_moves;
    const auto first = kind_at(moves, 0);
    const auto second = kind_at(moves, 1);
    const auto last = moves.empty() ? std::nullopt : kind_at(moves, moves.size() - 1);
    const unsigned raises = hero.preflop ? hero.preflop->raises : 0;
    const unsigned callers = hero.preflop ? hero.preflop->callers : 0;
    const bool moved = !moves.empty();
    const bool in_big_blind = hero.position == Position::bb;
    const auto first_flop = kind_at(hero.postflop.flop, 0);
    const auto answer = flop_answer(hero.postflop.flop);

    Bits bits;
    bits.set("open", moved && raises == 0 && callers == 0, first == Preflop::raise);
    // Unlike "open", callers do not rule this out: with raises 0 and callers 1, only the limp spot
    // arises. The big blind is left out here and in the one-raise spots; it has its own pair
    // below.
    bits.set("limp", moved && !in_big_blind && raises == 0, first == Preflop::call);
    const bool facing_one_raise = moved && !in_big_blind && raises == 1;
    bits.set("callRaise", facing_one_raise, first == Preflop::call);
    bits.set("threeBet", hero.threeBet.has_value(), hero.threeBet == true);
    bits.set("foldRaise", facing_one_raise, first == Preflop::fold);
    // The second move is the answer to the re-raise, so without one none of the three spots
    // arises.
    const bool re_raised = moves.size() >= 2 && hero.foldToThreeBet.has_value();
    bits.set("reRaisedCall", re_raised, second == Preflop::call);
    bits.set("reRaisedFold", re_raised, second == Preflop::fold);
    bits.set("reRaisedRaise", re_raised, second == Preflop::raise);
    const bool big_blind_raised = moved && in_big_blind && raises >= 1;
    bits.set("bbDefend", big_blind_raised, first == Preflop::call || first == Preflop::raise);
    bits.set("bbFold", big_blind_raised, first == Preflop::fold);
    // The last preflop move must be a raise: raising and then calling a re-raise ends on a call,
    // so no spot arises. A first flop move of fold, call or raise also rules it out.
    const bool cbet_spot = last == Preflop::raise && (first_flop == Street::bet || first_flop == Street::check);
    bits.set("cbet", cbet_spot, first_flop == Street::bet);
    bits.set("cbetCheck", cbet_spot, first_flop == Street::check);
    bits.set("flopFold", answer.has_value(), answer == Street::fold);
    bits.set("flopCall", answer.has_value(), answer == Street::call);
    bits.set("flopRaise", answer.has_value(), answer == Street::raise);
    bits.set("showdown", hero.sawFlop, hero.showdown);
    // This does not depend on sawFlop, so a showdown without a flop seen counts here but not under
    // "showdown". A net of exactly 0 is not a win.
    bits.set("wonShowdown", hero.showdown, hero.net > 0);
    // An empty first move also differs from fold, so a hand in which the hero made no preflop move
    // counts as a spot, and as taken if he neither folded later nor reached showdown.
    bits.set("wonNoShowdown", first != Preflop::fold, !hero.showdown && !any_fold(hero));
    bits.set("allIn", true, any_all_in(hero));
    return bits.result();
}

// The index in habit_names is the bit number, so reordering or inserting names changes what masks
// already stored mean.
std::optional<std::uint8_t> bit_of(std::string_view name) {
    for (std::size_t bit = 0; bit < habit_names.size(); ++bit)
        if (habit_names[bit] == name)
            return static_cast<std::uint8_t>(bit);
    return std::nullopt;
}

}  // namespace db::habits
