/*
 * Condenses a parsed hand into the summary record: the hand's own fields are copied across, and
 * the hero's part is worked out by scanning actions, shown cards, payouts and finishes. Both
 * public overloads lead to summarize_with, which gets the dealt-in list once and hands it to
 * hero_summary. The only difference is whether the seat positions arrive ready or are computed on
 * demand.
 */
#include "hands/library/summarize.hpp"

#include <algorithm>
#include <limits>

#include "hands/library/hero_moves.hpp"
#include "hands/library/invested.hpp"
#include "hands/library/positions.hpp"
#include "hands/library/preflop_chances.hpp"

namespace hands::library {
namespace {

using Tag = ActionKind::Tag;

// A player without a matching fold action, even one with no actions, counts as not folded.
bool folded(const Hand& hand, std::string_view player, bool preflop_only) {
    return std::any_of(hand.actions.begin(), hand.actions.end(), [&](const Action& action) {
        return action.player == player && action.kind.tag == Tag::fold &&
               (!preflop_only || action.street == Street::preflop);
    });
}

// The hero and at least one other player dealt in never folded.
bool went_to_showdown(const Hand& hand, const std::vector<std::string>& dealt_in, std::string_view hero) {
    std::size_t survivors = 0;
    bool hero_survived = false;
    for (const std::string& player : dealt_in) {
        if (folded(hand, player, false))
            continue;
        ++survivors;
        hero_survived = hero_survived || player == hero;
    }
    // Judged by folds alone, not by cards shown: with three dealt in and one fold, two survive and
    // a surviving hero gets true; if both others fold, one survivor gives false.
    return hero_survived && survivors >= 2;
}

// The all-in may be anyone's, on any street; the hero need not be the one who made it.
bool all_in_shown(const Hand& hand, std::string_view hero) {
    const bool someone_all_in =
        std::any_of(hand.actions.begin(), hand.actions.end(), [](const Action& action) { return action.allIn; });
    const bool hero_shown = std::any_of(hand.shown.begin(), hand.shown.end(),
                                        [&](const HoleCards& shown) { return shown.player == hero; });
    const bool other_shown = std::any_of(hand.shown.begin(), hand.shown.end(),
                                         [&](const HoleCards& shown) { return shown.player != hero; });
    return someone_all_in && hero_shown && other_shown;
}

std::uint64_t bounties_won(const Hand& hand, std::string_view hero) {
    std::uint64_t sum = 0;
    for (const Payout& bounty : hand.bounties) {
        if (bounty.player != hero)
            continue;
        // Comparing with the room left avoids wrapping: with 5 left below the maximum, a bounty of
        // 10 pins the sum at the maximum.
        sum = bounty.amount > std::numeric_limits<std::uint64_t>::max() - sum ? std::numeric_limits<std::uint64_t>::max()
                                                                              : sum + bounty.amount;
    }
    return sum;
}

// The first entry under the hero's name wins; without one the result is empty.
std::optional<HeroFinish> finish_of(const Hand& hand, std::string_view hero) {
    for (const Finish& finish : hand.finishes)
        if (finish.player == hero)
            return HeroFinish{finish.place, finish.prize};
    return std::nullopt;
}

// `positions` is null when the caller has not worked them out.
HeroSummary hero_summary(const Hand& hand, const HoleCards& hole, const std::vector<std::string>& dealt_in,
                         const std::vector<PlayerPosition>* positions) {
    const std::string& name = hole.player;
    HeroSummary hero;
    hero.player = name;
    hero.cards = hole.cards;
    // A hero absent from the positions list is given the button.
    hero.position =
        position_of(positions != nullptr ? *positions : library::positions(hand), name).value_or(Position::btn);
    hero.net = net(hand, name);
    // The board check is needed because a hand that ends preflop has no flop even for a hero who
    // never folded.
    hero.sawFlop = hand.board.size() >= 3 && !folded(hand, name, true);
    hero.showdown = went_to_showdown(hand, dealt_in, name);
    hero.finish = finish_of(hand, name);
    hero.bounties = bounties_won(hand, name);
    hero.allInShown = all_in_shown(hand, name);
    hero.preflop = preflop_spot(hand, name);
    hero.postflop = postflop_moves(hand, name);
    // Empty means he had no chance, which must stay distinct from false, a chance not taken.
    const PreflopChances chances = preflop_chances(hand, name);
    hero.threeBet = chances.threeBet;
    hero.foldToThreeBet = chances.foldToThreeBet;
    hero.pfr = chances.pfr;
    // A payout entry of zero does not count as collecting.
    hero.collected = std::any_of(hand.collected.begin(), hand.collected.end(), [&](const Payout& payout) {
        return payout.player == name && payout.amount != 0;
    });
    return hero;
}

HandSummary summarize_with(const Hand& hand, const std::vector<PlayerPosition>* positions) {
    const std::vector<std::string> dealt_in = hand.dealt_in();
    HandSummary summary;
    summary.id = hand.id;
    summary.site = hand.site;
    summary.playedAt = hand.playedAt;
    summary.table = hand.table;
    summary.format = hand.format;
    summary.maxSeats = hand.maxSeats;
    summary.smallBlind = hand.smallBlind;
    summary.bigBlind = hand.bigBlind;
    summary.currency = hand.currency;
    // Capped before narrowing, since 256 would otherwise become 0.
    summary.players = static_cast<std::uint8_t>(std::min<std::size_t>(dealt_in.size(), 255));
    // Without a hero the field stays empty and the positions go unused.
    if (hand.hero)
        summary.hero = hero_summary(hand, *hand.hero, dealt_in, positions);
    summary.source = HandSource::folder;
    summary.tournament = hand.tournament;
    summary.board = hand.board;
    return summary;
}

}  // namespace

HandSummary summarize(const Hand& hand) {
    return summarize_with(hand, nullptr);
}

HandSummary summarize(const Hand& hand, const std::vector<PlayerPosition>& positions) {
    return summarize_with(hand, &positions);
}

}  // namespace hands::library
