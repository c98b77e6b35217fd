// The preflop rules: hands, VPIP and PFR with their per-position parts,
// 3-bet, fold to 3-bet, 4-bet, fold to 4-bet, squeeze, limp and steals.
#include <algorithm>

#include "stats/hand_tally.hpp"

namespace stats::detail {

namespace {

using hands::Action;
using hands::Street;
using hands::library::Position;
using Tag = hands::ActionKind::Tag;

// Yields pointers to members, the VPIP counter first and the PFR counter second, which the caller
// applies to one player's counters with `.*`.
std::pair<Counter PlayerCounters::*, Counter PlayerCounters::*> position_counters(Position position) {
    switch (position) {
    case Position::utg:
    case Position::utg1:
    case Position::utg2: return {&PlayerCounters::vpipEp, &PlayerCounters::pfrEp};
    case Position::mp:
    case Position::lj:
    case Position::hj: return {&PlayerCounters::vpipMp, &PlayerCounters::pfrMp};
    case Position::co: return {&PlayerCounters::vpipCo, &PlayerCounters::pfrCo};
    case Position::btn: return {&PlayerCounters::vpipBtn, &PlayerCounters::pfrBtn};
    case Position::sb: return {&PlayerCounters::vpipSb, &PlayerCounters::pfrSb};
    case Position::bb: return {&PlayerCounters::vpipBb, &PlayerCounters::pfrBb};
    }
    // Reached only by a value outside the cases above, so that the function returns a usable pair
    // whatever it is given.
    return {&PlayerCounters::vpipCo, &PlayerCounters::pfrCo};
}

// Works in two passes: the first gathers what each player did over the whole street, the second
// counts it once. A player who calls and later raises therefore adds one hand, one VPIP and one
// PFR, and a player without a preflop decision still has his hand counted.
void count_vpip_and_pfr(const HandView& view, Tally& tally) {
    struct Entry {
        bool put_in = false;
        bool raised = false;
    };
    std::vector<Entry> entries(view.dealt_in.size());
    for (const Action* action : view.streets[static_cast<std::size_t>(Street::preflop)])
        for (std::size_t i = 0; i < view.dealt_in.size(); ++i)
            if (view.dealt_in[i] == action->player) {
                // The flags only ever turn on, so a raise followed by a fold stays a raise. Posted
                // blinds never get here, because HandView leaves postings out of its streets.
                entries[i].put_in |= action->kind.tag == Tag::call || is_bet_or_raise(*action);
                entries[i].raised |= is_raise(*action);
                break;
            }
    for (std::size_t i = 0; i < view.dealt_in.size(); ++i) {
        const auto [put_in, raised] = entries[i];
        PlayerCounters& counters = tally.of(view.dealt_in[i]);
        ++counters.hands;
        chance(counters.vpip, put_in);
        chance(counters.pfr, raised);
        // Without a known position only the totals above are counted.
        if (auto position = view.position_of(view.dealt_in[i])) {
            auto [vpip, pfr] = position_counters(*position);
            chance(counters.*vpip, put_in);
            chance(counters.*pfr, raised);
        }
    }
}

// A chance is a player's first decision while exactly one raise, made by someone else, stands. If
// A raises, B calls and C raises, B and C each had the chance and only C took it; a player acting
// after C gets none, as the count is then 2.
void count_three_bet(const HandView& view, Tally& tally) {
    const auto& preflop = view.streets[static_cast<std::size_t>(Street::preflop)];
    std::size_t raises = 0;
    std::string_view last_raiser;
    std::vector<std::string_view> seen;
    for (std::size_t i = 0; i < preflop.size(); ++i) {
        const Action& action = *preflop[i];
        if (raises == 1 && action.player != last_raiser && !contains(seen, action.player)) {
            seen.push_back(action.player);
            // `room` has one entry per preflop decision in the order of `preflop`, so `i` fits
            // both. With too few chips to raise there is no chance at all; with enough, a raise
            // counts as made only if another player could still call it.
            if (view.room[i].can_raise)
                chance(tally.of(action.player).threeBet, is_raise(action) && view.room[i].can_be_called);
        }
        // Counted after the check above, so a raiser is judged by the raises he faced and not by
        // his own.
        if (is_raise(action)) {
            ++raises;
            last_raiser = action.player;
        }
    }
}

// Fold to the n-th raise: the maker of raise n - 1 facing raise n by
// someone else, at his first decision after it.
void count_fold_to_raise(const HandView& view, Tally& tally, std::size_t n, Counter PlayerCounters::*counter) {
    // Raise k is at index k - 1. For n = 2, raisers[0] made the first raise and raisers[1] the
    // second. `n` must be at least 2, or the index n - 2 below would wrap.
    std::vector<std::string_view> raisers;
    for (const Action* action : view.streets[static_cast<std::size_t>(Street::preflop)]) {
        // The size must be exactly `n`: if A and B raise and C raises again before A acts, the
        // size is 3 and A's answer is not counted for n = 2.
        if (raisers.size() == n && action->player == raisers[n - 2] && raisers[n - 1] != raisers[n - 2]) {
            chance(tally.of(action->player).*counter, action->kind.tag == Tag::fold);
            return;
        }
        if (is_raise(*action))
            raisers.push_back(action->player);
    }
}

// The chance belongs to a player who has raised already and now faces a later raise by someone
// else, once per hand. One who has only called or not yet acted gets none, however many raises he
// faces.
void count_four_bet(const HandView& view, Tally& tally) {
    const auto& preflop = view.streets[static_cast<std::size_t>(Street::preflop)];
    std::vector<std::string_view> raisers;
    std::vector<std::string_view> answered;
    for (std::size_t i = 0; i < preflop.size(); ++i) {
        const Action& action = *preflop[i];
        // The order matters: finding the player among the raisers proves the list is not empty,
        // which back() requires.
        if (contains(raisers, action.player) && raisers.back() != action.player && !contains(answered, action.player)) {
            answered.push_back(action.player);
            if (view.room[i].can_raise)
                chance(tally.of(action.player).fourBet, is_raise(action) && view.room[i].can_be_called);
        }
        if (is_raise(action))
            raisers.push_back(action.player);
    }
}

// Like the 3-bet count, but a full call of the single raise must come first. If A raises, B calls
// and C acts, C has the chance, while B had none.
void count_squeeze(const HandView& view, Tally& tally) {
    const auto& preflop = view.streets[static_cast<std::size_t>(Street::preflop)];
    std::size_t raises = 0;
    std::string_view last_raiser;
    bool full_caller = false;
    std::vector<std::string_view> answered;
    for (std::size_t i = 0; i < preflop.size(); ++i) {
        const Action& action = *preflop[i];
        if (raises == 1 && full_caller && action.player != last_raiser && !contains(answered, action.player)) {
            answered.push_back(action.player);
            if (view.room[i].can_raise)
                chance(tally.of(action.player).squeeze, is_raise(action) && view.room[i].can_be_called);
        }
        // Set after the check above, so a caller does not open the chance for himself. An all-in
        // call for less than the raise does not count as a caller.
        if (action.kind.tag == Tag::call && raises == 1 && !view.short_all_in_call[i])
            full_caller = true;
        if (is_raise(action)) {
            ++raises;
            last_raiser = action.player;
        }
    }
}

// Looks at first decisions up to the first bet or raise, which ends the count. If A folds, B calls
// and C raises, A and B had the chance, B took it, and C and those after him are not counted.
void count_limp(const HandView& view, Tally& tally) {
    std::vector<std::string_view> acted;
    for (const Action* action : view.streets[static_cast<std::size_t>(Street::preflop)]) {
        if (is_bet_or_raise(*action))
            return;
        if (contains(acted, action->player))
            continue;
        acted.push_back(action->player);
        chance(tally.of(action->player).limp, action->kind.tag == Tag::call);
    }
}

// Two loops share `i`. The first runs through the opening folds up to and including the first
// other action; the second goes on from there to find the big blind's answer.
void count_steals(const HandView& view, Tally& tally) {
    const auto& preflop = view.streets[static_cast<std::size_t>(Street::preflop)];
    std::optional<std::pair<std::string_view, Position>> stealer;
    std::size_t i = 0;
    for (; i < preflop.size(); ++i) {
        const Action& action = *preflop[i];
        const bool raised = is_raise(action);
        auto position = view.position_of(action.player);
        // An unknown position equals none of these, so `*position` below is only read when there
        // is one.
        if (position == Position::btn || position == Position::sb) {
            PlayerCounters& counters = tally.of(action.player);
            chance(counters.steal, raised);
            chance(*position == Position::btn ? counters.stealBtn : counters.stealSb, raised);
            if (raised)
                stealer = {action.player, *position};
        } else if (position == Position::co) {
            chance(tally.of(action.player).stealCo, raised);
        }
        // Whoever does not fold ends the unopened pot. After a call `stealer` stays empty, as it
        // does after a raise from `co`, and no answer is counted.
        if (action.kind.tag != Tag::fold)
            break;
    }
    if (!stealer)
        return;
    bool answered = false;
    // Starts one past the steal itself.
    for (++i; i < preflop.size(); ++i) {
        const Action& action = *preflop[i];
        if (!answered && action.player != stealer->first && view.position_of(action.player) == Position::bb) {
            answered = true;
            const bool folded = action.kind.tag == Tag::fold;
            PlayerCounters& counters = tally.of(action.player);
            chance(counters.foldToSteal, folded);
            chance(stealer->second == Position::btn ? counters.foldToStealBtn : counters.foldToStealSb, folded);
        }
        // Checked after the big blind's own answer is counted. If the small blind calls or raises
        // a `btn` steal, the walk ends here and the big blind gets no chance.
        if (action.kind.tag != Tag::fold)
            return;
    }
}

}  // namespace

// Each rule walks the street from its start with its own local state, and only the tally is
// shared. The 2 and 3 passed to count_fold_to_raise are the number of the raise being faced.
void count_preflop(const HandView& view, Tally& tally) {
    count_vpip_and_pfr(view, tally);
    count_three_bet(view, tally);
    count_fold_to_raise(view, tally, 2, &PlayerCounters::foldToThreeBet);
    count_four_bet(view, tally);
    count_fold_to_raise(view, tally, 3, &PlayerCounters::foldToFourBet);
    count_squeeze(view, tally);
    count_limp(view, tally);
    count_steals(view, tally);
}

}  // namespace stats::detail
