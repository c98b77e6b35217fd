// The rules after the flop: continuation bets on flop and turn and the
// answers to them, aggression, showdowns and check-raises.
#include <algorithm>
#include <cstdint>
#include <map>

#include "hands/library/invested.hpp"
#include "stats/hand_tally.hpp"

namespace stats::detail {

namespace {

using hands::Action;
using hands::Street;
using Tag = hands::ActionKind::Tag;

// The enum value serves as the index, so `which` must be one of the four streets the view stores.
const std::vector<const Action*>& street(const HandView& view, Street which) {
    return view.streets[static_cast<std::size_t>(which)];
}

// The player of the last preflop raise.
std::optional<std::string_view> preflop_aggressor(const HandView& view) {
    // Each raise overwrites the one before. Without a preflop raise this stays empty, and the hand
    // has no continuation bets to count.
    std::optional<std::string_view> aggressor;
    for (const Action* action : street(view, Street::preflop))
        if (is_raise(*action))
            aggressor = action->player;
    return aggressor;
}

// One street's continuation bet by `aggressor` and the first answers to it.
// Gives the first bettor of the street.
struct Continuation {
    // Member pointers let the same walk fill the flop's counters or the turn's.
    Counter PlayerCounters::*bet;
    Counter PlayerCounters::*fold;
};

// Walks the street in two phases: up to the first bet it looks for the aggressor's chance to make
// it, and afterwards it collects the answers to that bet. The callbacks receive the same events,
// so that the caller can split them further.
std::optional<std::string_view> count_continuation(const HandView& view, Tally& tally, Street which,
                                                   std::string_view aggressor, Continuation counters,
                                                   const std::function<void(const Action&, bool)>& on_bet_chance,
                                                   const std::function<void(const Action&, bool)>& on_answer) {
    std::optional<std::string_view> first_bettor;
    bool raised = false;
    bool aggressor_decided = false;
    std::vector<std::string_view> answered;
    for (const Action* action : street(view, which)) {
        if (!first_bettor) {
            // Only his first decision with no bet yet made is a chance. If another player bets
            // before him he has none; if he checks and another player then bets, he has 0/1.
            if (action->player == aggressor && !aggressor_decided) {
                aggressor_decided = true;
                const bool bet = action->kind.tag == Tag::bet;
                chance(tally.of(aggressor).*counters.bet, bet);
                on_bet_chance(*action, bet);
            }
            if (action->kind.tag == Tag::bet)
                first_bettor = action->player;
            // The bet itself must not reach the code for answers below.
            continue;
        }
        // An answer counts once per player, only to the aggressor's own bet and only until someone
        // raises it.
        if (*first_bettor == aggressor && !raised && action->player != aggressor &&
            !contains(answered, action->player)) {
            answered.push_back(action->player);
            const bool folded = action->kind.tag == Tag::fold;
            chance(tally.of(action->player).*counters.fold, folded);
            on_answer(*action, folded);
        }
        // Set after the answer is counted, so the raiser's own answer still counts. When the
        // aggressor bets, B raises and C folds, B gets 0/1 and C gets nothing, since he folded to
        // a raise.
        if (is_raise(*action))
            raised = true;
    }
    return first_bettor;
}

void count_continuation_bets(const HandView& view, Tally& tally) {
    auto aggressor = preflop_aggressor(view);
    if (!aggressor)
        return;
    auto in_position = in_position_on_flop(view.hand, *aggressor, view.positions);
    auto aggressor_key = view.order_key(*aggressor);

    auto flop_bet = [&](const Action& action, bool bet) {
        PlayerCounters& counters = tally.of(action.player);
        // An empty in_position does not equal true, so an unanswerable position counts as out of
        // position.
        chance(in_position == true ? counters.cbetIp : counters.cbetOop, bet);
    };
    auto flop_answer = [&](const Action& action, bool folded) {
        auto key = view.order_key(action.player);
        // The answer is placed relative to the bettor alone, not to the whole table: key 4 against
        // the aggressor's 2 acts after him and is in position. A player without a key counts as
        // out of position.
        bool after_bettor = key && (!aggressor_key || *key > *aggressor_key);
        PlayerCounters& counters = tally.of(action.player);
        chance(after_bettor ? counters.foldToCbetIp : counters.foldToCbetOop, folded);
    };
    auto nothing = [](const Action&, bool) {};

    auto flop_bettor = count_continuation(view, tally, Street::flop, *aggressor,
                                          {&PlayerCounters::cbet, &PlayerCounters::foldToCbet}, flop_bet, flop_answer);
    // The turn counts only when the aggressor made the flop's first bet. With no flop bet the
    // result is empty, which also differs from the aggressor.
    if (flop_bettor != aggressor)
        return;
    count_continuation(view, tally, Street::turn, *aggressor,
                       {&PlayerCounters::turnCbet, &PlayerCounters::foldToTurnCbet}, nothing, nothing);
}

// Notes for each player whether he was ever aggressive or passive, then adds at most one per hand
// to each half. Betting the flop, calling the turn and betting the river gives af 1/1, afFlop 1/0,
// afTurn 0/1 and afRiver 1/0.
void count_aggression(const HandView& view, Tally& tally) {
    struct Flags {
        std::string_view player;
        bool aggressive[4] = {};  // overall, flop, turn, river
        bool passive[4] = {};
    };
    std::vector<Flags> players;
    for (Street which : {Street::flop, Street::turn, Street::river}) {
        // The street's value doubles as the slot. Slot 0 is free for the overall flags because
        // preflop is not visited.
        const std::size_t slot = static_cast<std::size_t>(which);
        for (const Action* action : street(view, which)) {
            const bool aggressive = is_bet_or_raise(*action);
            const bool passive = action->kind.tag == Tag::call;
            // Checks and folds are neither, and a player with nothing else gets no entry.
            if (!aggressive && !passive)
                continue;
            auto found = std::ranges::find(players, action->player, &Flags::player);
            Flags& flags = found != players.end() ? *found : players.emplace_back(Flags{action->player});
            (aggressive ? flags.aggressive : flags.passive)[0] = true;
            (aggressive ? flags.aggressive : flags.passive)[slot] = true;
        }
    }
    constexpr Counter PlayerCounters::*counters[4] = {&PlayerCounters::af, &PlayerCounters::afFlop,
                                                      &PlayerCounters::afTurn, &PlayerCounters::afRiver};
    for (const Flags& flags : players) {
        PlayerCounters& tallied = tally.of(flags.player);
        for (std::size_t i = 0; i < 4; ++i) {
            if (flags.aggressive[i])
                ++(tallied.*counters[i]).count;
            if (flags.passive[i])
                ++(tallied.*counters[i]).total;
        }
    }
}

// A player won when he collected more than he put in, which is exactly when
// his net result is above zero.
// Collected more than put in.
bool won_money(const hands::Hand& hand, std::string_view player) {
    // A split pot need not be a win: two players who put in 50 each and take back 50 each have a
    // net of zero.
    return hands::library::net(hand, player) > 0;
}

void count_showdowns(const HandView& view, Tally& tally) {
    // Fewer than three board cards means there was no flop, so nobody had a chance at these
    // statistics.
    if (view.hand.board.size() < 3)
        return;
    struct Folds {
        bool any = false;
        bool preflop = false;
    };
    // Runs parallel to dealt_in: the same index means the same player.
    std::vector<Folds> folds(view.dealt_in.size());
    for (const Action& action : view.hand.actions)
        if (action.kind.tag == Tag::fold)
            for (std::size_t i = 0; i < view.dealt_in.size(); ++i)
                if (view.dealt_in[i] == action.player) {
                    folds[i].any = true;
                    folds[i].preflop |= action.street == Street::preflop;
                }
    // Counted over everyone dealt in, because a showdown needs at least two players who never
    // folded.
    const auto survivors = std::ranges::count_if(folds, [](const Folds& f) { return !f.any; });
    for (std::size_t i = 0; i < view.dealt_in.size(); ++i) {
        // Those who folded preflop did not see the flop. A player all-in before it has not folded
        // and stays in.
        if (folds[i].preflop)
            continue;
        const bool showdown = survivors >= 2 && !folds[i].any;
        const bool won = won_money(view.hand, view.dealt_in[i]);
        PlayerCounters& counters = tally.of(view.dealt_in[i]);
        chance(counters.wtsd, showdown);
        chance(counters.wwsf, won);
        // wsd gains a chance exactly when wtsd gains a count. If three see the flop and two fold
        // later, the last one gets wtsd 0/1, wwsf by his net result, and no wsd.
        if (showdown)
            chance(counters.wsd, won);
    }
}

// Gives each player at most one chance per hand, however many streets offered it: a check-call on
// the flop and a check-raise on the turn make 1/1.
void count_check_raises(const HandView& view, Tally& tally) {
    std::vector<std::pair<std::string_view, bool>> noted;  // player, raised on any street
    for (Street which : {Street::flop, Street::turn, Street::river}) {
        std::vector<std::string_view> checked;
        std::vector<std::string_view> answered;
        std::optional<std::string_view> bettor;
        for (const Action* action : street(view, which)) {
            // A chance is the first action after a check that faces another player's bet. It is
            // tested before the action is recorded below; otherwise a check-raiser would already
            // be the bettor and be skipped.
            if (bettor && action->player != *bettor && contains(checked, action->player) &&
                !contains(answered, action->player)) {
                answered.push_back(action->player);
                auto found = std::ranges::find(noted, action->player, &std::pair<std::string_view, bool>::first);
                auto& note = found != noted.end() ? *found : noted.emplace_back(action->player, false);
                // The |= keeps a raise from an earlier street when a later one brings only a call
                // or fold.
                note.second |= is_raise(*action);
            }
            if (is_bet_or_raise(*action))
                bettor = action->player;
            else if (action->kind.tag == Tag::check)
                checked.push_back(action->player);
        }
    }
    for (const auto& [player, raised] : noted)
        chance(tally.of(player).checkRaise, raised);
}

}  // namespace

// Each part reads the view and adds to the tally without reading what another part put there, so
// their order does not affect the numbers.
void count_postflop(const HandView& view, Tally& tally) {
    count_continuation_bets(view, tally);
    count_aggression(view, tally);
    count_showdowns(view, tally);
    count_check_raises(view, tally);
}

}  // namespace stats::detail
