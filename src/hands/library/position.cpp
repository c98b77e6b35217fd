/*
 * Seats the players who acted in a circle starting at the button, then names each place. When at
 * least two players remain and one of them posted the big blind, names are anchored on that player
 * and worked out backwards and forwards from him. Otherwise they follow the circle's order alone.
 * Both routes share one rule for the seats beyond the blinds and button.
 */
#include "hands/library/position.hpp"

#include <algorithm>
#include <array>

namespace hands::library {

namespace {

// Indexed by the numeric value of Position, so the order must match the enum; both key lookups
// depend on it.
constexpr std::array<std::string_view, 10> keys = {"btn", "sb", "bb", "utg", "utg1", "utg2", "mp", "lj", "hj", "co"};

// The position stays empty until a placing step names it, and emptiness is how later steps tell
// who is left.
struct Sitter {
    std::string_view player;
    std::uint8_t seat = 0;
    std::optional<Position> position;
};

bool posted_preflop(const Hand& hand, std::string_view player, ActionKind::Tag tag) {
    return std::ranges::any_of(hand.actions, [&](const Action& action) {
        return action.street == Street::preflop && action.kind.tag == tag && action.player == player;
    });
}

// The players dealt in, sorted by seat and turned so the list begins with the
// last seat at or before the button (the table wraps round).
std::vector<Sitter> round_from_button(const Hand& hand) {
    std::vector<Sitter> sitters;
    for (const Seat& seat : hand.seats) {
        bool acted = std::ranges::any_of(hand.actions, [&](const Action& action) { return action.player == seat.player; });
        if (acted)
            sitters.push_back({seat.player, seat.number});
    }
    std::ranges::stable_sort(sitters, {}, &Sitter::seat);
    if (sitters.empty())
        return sitters;
    // If no seat is at or below the button, the highest seat starts the circle. Seats 2, 5, 8 with
    // button 6 give 5, 8, 2; with button 1 they give 8, 2, 5.
    std::size_t start = sitters.size() - 1;
    for (std::size_t i = sitters.size(); i-- > 0;)
        if (sitters[i].seat <= hand.buttonSeat) {
            start = i;
            break;
        }
    std::ranges::rotate(sitters, sitters.begin() + static_cast<std::ptrdiff_t>(start));
    return sitters;
}

// The positions of the players between the blinds and the button: early
// seats first (utg, utg1, utg2, then mp), the last up to three named from
// the button's side (lj, hj, co).
std::vector<Position> early_and_late(std::size_t n) {
    // At least one early seat is kept once there are two players: one gives co, two give utg, co,
    // three give utg, hj, co, and five give utg, utg1, lj, hj, co.
    std::size_t late = n == 0 ? 0 : n == 1 ? 1 : std::min<std::size_t>(n - 1, 3);
    constexpr std::array<Position, 4> early = {Position::utg, Position::utg1, Position::utg2, Position::mp};
    constexpr std::array<Position, 3> last = {Position::lj, Position::hj, Position::co};
    std::vector<Position> out;
    for (std::size_t i = 0; i < n - late; ++i)
        out.push_back(early[std::min<std::size_t>(i, 3)]);
    for (std::size_t i = 3 - late; i < 3; ++i)
        out.push_back(last[i]);
    return out;
}

// Takes the first preflop big blind whose poster is in the circle; a poster without a place there
// is passed over.
std::optional<std::size_t> big_blind_index(const Hand& hand, const std::vector<Sitter>& round) {
    for (const Action& action : hand.actions) {
        if (action.street != Street::preflop || action.kind.tag != ActionKind::Tag::postBigBlind)
            continue;
        for (std::size_t i = 0; i < round.size(); ++i)
            if (round[i].player == action.player)
                return i;
    }
    return std::nullopt;
}

// Needs at least two players, with j an index into round. Six players in seats 1 to 6 with button
// 3 and blinds from 4 and 5 give btn, sb, bb to seats 3, 4, 5, then utg, hj, co to seats 6, 1, 2.
void place_from_big_blind(const Hand& hand, std::vector<Sitter>& round, std::size_t j) {
    const std::size_t c = round.size();
    round[j].position = Position::bb;
    // Adding c before subtracting keeps the unsigned index from wrapping below zero when j is 0.
    std::size_t p = (j + c - 1) % c;
    // A small blind posted from the button seat, as in heads-up play, leaves that player to be
    // named btn below.
    if (posted_preflop(hand, round[p].player, ActionKind::Tag::postSmallBlind) && round[p].seat != hand.buttonSeat) {
        round[p].position = Position::sb;
        p = (p + c - 1) % c;
    }
    bool someone_on_button = std::ranges::any_of(round, [&](const Sitter& s) { return s.seat == hand.buttonSeat; });
    // With the button seat empty, the player before the blinds inherits btn. The position test
    // matters with two players, where stepping back past the small blind arrives at the big blind
    // again.
    if (!round[p].position && (!someone_on_button || round[p].seat == hand.buttonSeat))
        round[p].position = Position::btn;

    std::vector<std::size_t> rest;
    // Walks clockwise from the seat after the big blind, so the unnamed players are collected in
    // the order the sequence expects.
    for (std::size_t step = 1; step < c; ++step) {
        std::size_t i = (j + step) % c;
        if (!round[i].position)
            rest.push_back(i);
    }
    std::vector<Position> sequence = early_and_late(rest.size());
    for (std::size_t k = 0; k < rest.size(); ++k)
        round[rest[k]].position = sequence[k];
}

void place_in_order(std::vector<Sitter>& round) {
    constexpr std::array<Position, 3> first = {Position::btn, Position::sb, Position::bb};
    // Two players have no separate small blind, so the second one is bb rather than sb.
    if (round.size() == 2) {
        round[0].position = Position::btn;
        round[1].position = Position::bb;
        return;
    }
    std::size_t named = std::min<std::size_t>(round.size(), 3);
    for (std::size_t i = 0; i < named; ++i)
        round[i].position = first[i];
    std::vector<Position> sequence = early_and_late(round.size() - named);
    for (std::size_t k = 0; k < sequence.size(); ++k)
        round[named + k].position = sequence[k];
}

}  // namespace

std::string_view position_key(Position position) {
    return keys[static_cast<std::size_t>(position)];
}

std::optional<Position> position_from_key(std::string_view key) {
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key)
            return static_cast<Position>(i);
    return std::nullopt;
}

std::vector<std::pair<std::string_view, Position>> positions(const Hand& hand) {
    std::vector<Sitter> round = round_from_button(hand);
    // A lone player never anchors on a big blind; he falls to the plain order and becomes btn.
    auto big_blind = round.size() >= 2 ? big_blind_index(hand, round) : std::nullopt;
    if (big_blind)
        place_from_big_blind(hand, round, *big_blind);
    else
        place_in_order(round);

    std::vector<std::pair<std::string_view, Position>> out;
    out.reserve(round.size());
    for (const Sitter& sitter : round)
        out.emplace_back(sitter.player, sitter.position.value_or(Position::co));
    return out;
}

}  // namespace hands::library
