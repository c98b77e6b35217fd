/*
 * Turns one hand into counter increments and either adds them to a caller's map or passes them to
 * a callback. Both ways build a HandView and go through tally_in_play, which runs the preflop and
 * postflop rules into one Tally and then clears the counters of play for those who sat out. The
 * tally borrows its names, so it must not outlive the hand; add_to makes an owned copy for the
 * map.
 */
#include "stats/counting.hpp"

#include <algorithm>

#include "stats/hand_tally.hpp"

namespace stats {

namespace {

using detail::Tally;
using Tag = hands::ActionKind::Tag;

Tally tally_of(const detail::HandView& view) {
    Tally tally;
    // Growing the list would move its entries and end the references Tally::of gives out; one
    // place per player dealt in avoids that while only they are tallied.
    tally.reserve(view.dealt_in.size());
    detail::count_preflop(view, tally);
    detail::count_postflop(view, tally);
    return tally;
}

// A player who sat out keeps his hand and the preflop counters of facing
// raises and steals, but nothing that says how he played.
void keep_out_of_play(PlayerCounters& counters) {
    // Whatever is missing here survives, such as hands, threeBet, squeeze, limp and the steal
    // counters. A new statistic of play must be added, or it will count for players who sat out.
    constexpr Counter PlayerCounters::*played[] = {
        &PlayerCounters::vpip,       &PlayerCounters::pfr,          &PlayerCounters::cbet,
        &PlayerCounters::foldToCbet, &PlayerCounters::af,           &PlayerCounters::wtsd,
        &PlayerCounters::wsd,        &PlayerCounters::checkRaise,   &PlayerCounters::wwsf,
        &PlayerCounters::afFlop,     &PlayerCounters::afTurn,       &PlayerCounters::afRiver,
        &PlayerCounters::turnCbet,   &PlayerCounters::foldToTurnCbet, &PlayerCounters::vpipEp,
        &PlayerCounters::vpipMp,     &PlayerCounters::vpipCo,       &PlayerCounters::vpipBtn,
        &PlayerCounters::vpipSb,     &PlayerCounters::vpipBb,       &PlayerCounters::pfrEp,
        &PlayerCounters::pfrMp,      &PlayerCounters::pfrCo,        &PlayerCounters::pfrBtn,
        &PlayerCounters::pfrSb,      &PlayerCounters::pfrBb,        &PlayerCounters::cbetIp,
        &PlayerCounters::cbetOop,    &PlayerCounters::foldToCbetIp, &PlayerCounters::foldToCbetOop,
    };
    // Both halves are cleared, so the hand is no chance at all instead of a missed one: a vpip of
    // 0/1 becomes 0/0.
    for (auto member : played)
        counters.*member = Counter{};
}

void merge(CountsByPlayer& counts, Tally& tally) {
    for (const auto& [player, counters] : tally.entries())
        add_to(counts, player, counters);
}

}  // namespace

void add_to(CountsByPlayer& counts, std::string_view player, const PlayerCounters& counters) {
    // The map's transparent hash lets this search use the borrowed name; a std::string is built
    // only for a new player.
    auto found = counts.find(player);
    if (found == counts.end())
        counts.emplace(std::string(player), counters);
    else
        found->second.add(counters);
}

namespace {

// The hand's tally, with the players who sat out kept out of play.
Tally tally_in_play(const detail::HandView& view) {
    std::vector<std::string> away = sat_out(view.hand);
    Tally tally = tally_of(view);
    // Clearing after the count leaves the absent players' checks and folds in view of the rules
    // for everyone else.
    if (!away.empty())
        for (auto& [player, counters] : tally.entries())
            if (std::ranges::find(away, player) != away.end())
                keep_out_of_play(counters);
    return tally;
}

void count_in(CountsByPlayer& counts, const detail::HandView& view) {
    Tally tally = tally_in_play(view);
    merge(counts, tally);
}

}  // namespace

void count_hand(CountsByPlayer& counts, const hands::Hand& hand) {
    count_in(counts, detail::HandView(hand));
}

void count_hand(CountsByPlayer& counts, const hands::Hand& hand,
                const std::vector<hands::library::PlayerPosition>& positions) {
    count_in(counts, detail::HandView(hand, positions));
}

void each_count(const hands::Hand& hand, const std::vector<hands::library::PlayerPosition>& positions,
                const std::function<void(std::string_view player, const PlayerCounters& counters)>& each) {
    const detail::HandView view(hand, positions);
    Tally tally = tally_in_play(view);
    // The callback runs once the whole hand is counted, in the order in which players first
    // entered the tally.
    for (const auto& [player, counters] : tally.entries())
        each(player, counters);
}

std::vector<std::string> sat_out(const hands::Hand& hand) {
    std::vector<std::string> out;
    for (const hands::Seat& seat : hand.seats) {
        if (!seat.sittingOut)
            continue;
        bool acted = false;
        bool played = false;
        for (const hands::Action& action : hand.actions)
            if (action.player == seat.player) {
                acted = true;
                Tag tag = action.kind.tag;
                played |= tag == Tag::call || tag == Tag::bet || tag == Tag::raise;
            }
        // A marked player without any action is left out, and one call, bet or raise on any street
        // keeps him in play. Posting a blind and folding lists him; posting and then calling does
        // not.
        if (acted && !played)
            out.push_back(seat.player);
    }
    return out;
}

}  // namespace stats
