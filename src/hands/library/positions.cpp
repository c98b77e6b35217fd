// Positions are anchored on the big blind rather than on the button seat,
// because sites print a button seat that may be empty (the player left) and
// blinds that were posted out of turn. From the big blind going backwards
// come the small blind and the button; the players after the big blind take
// the early seats, and the last few before the button the late ones.
#include "hands/library/positions.hpp"

#include <algorithm>
#include <optional>

namespace hands::library {
namespace {

struct Seated {
    std::string_view player;  // the seat's own name
    std::uint8_t seat = 0;
};

// The positions of `count` players after the blinds, in acting order: the
// first ones are early ("utg", "utg1", "utg2", then "mp"), the last one to
// three are "lj", "hj", "co".
std::vector<Position> early_and_late(std::size_t count) {
    static constexpr Position early[] = {Position::utg, Position::utg1, Position::utg2};
    static constexpr Position late[] = {Position::lj, Position::hj, Position::co};
    const std::size_t late_count = count <= 1 ? count : std::min<std::size_t>(count - 1, 3);
    std::vector<Position> sequence;
    for (std::size_t i = 0; i < count - late_count; ++i)
        sequence.push_back(i < 3 ? early[i] : Position::mp);
    for (std::size_t i = 3 - late_count; i < 3; ++i)
        sequence.push_back(late[i]);
    return sequence;
}

// The players dealt in, by rising seat number, starting from the one with the
// highest seat not above the button seat (the table wraps round).
std::vector<Seated> round_the_table(const Hand& hand) {
    std::vector<Seated> seated;
    for (const Seat& dealt : hand.seats) {
        const bool acted = std::any_of(hand.actions.begin(), hand.actions.end(),
                                       [&](const Action& action) { return action.player == dealt.player; });
        // The first seat of that name stands for the player, as seat_of finds it.
        if (acted)
            if (const Seat* seat = hand.seat_of(dealt.player))
                seated.push_back({seat->player, seat->number});
    }
    std::stable_sort(seated.begin(), seated.end(), [](const Seated& a, const Seated& b) { return a.seat < b.seat; });
    std::size_t start = seated.empty() ? 0 : seated.size() - 1;
    for (std::size_t i = 0; i < seated.size(); ++i)
        if (seated[i].seat <= hand.buttonSeat)
            start = i;
    std::rotate(seated.begin(), seated.begin() + static_cast<std::ptrdiff_t>(start), seated.end());
    return seated;
}

bool posted(const Hand& hand, std::string_view player, ActionKind::Tag tag) {
    return std::any_of(hand.actions.begin(), hand.actions.end(), [&](const Action& action) {
        return action.street == Street::preflop && action.kind.tag == tag && action.player == player;
    });
}

// The index in `round` of the first player to post the big blind.
std::optional<std::size_t> big_blind_index(const Hand& hand, const std::vector<Seated>& round) {
    for (const Action& action : hand.actions) {
        if (action.street != Street::preflop || action.kind.tag != ActionKind::Tag::postBigBlind)
            continue;
        for (std::size_t i = 0; i < round.size(); ++i)
            if (round[i].player == action.player)
                return i;
    }
    return std::nullopt;
}

std::vector<std::optional<Position>> from_big_blind(const Hand& hand, const std::vector<Seated>& round,
                                                    std::size_t big_blind) {
    const std::size_t count = round.size();
    std::vector<std::optional<Position>> assigned(count);
    assigned[big_blind] = Position::bb;

    std::size_t before = (big_blind + count - 1) % count;
    // Heads-up the button posts the small blind and stays the button.
    if (posted(hand, round[before].player, ActionKind::Tag::postSmallBlind) &&
        round[before].seat != hand.buttonSeat) {
        assigned[before] = Position::sb;
        before = (before + count - 1) % count;
    }
    const bool button_seated = std::any_of(round.begin(), round.end(),
                                           [&](const Seated& s) { return s.seat == hand.buttonSeat; });
    if (!assigned[before] && (!button_seated || round[before].seat == hand.buttonSeat))
        assigned[before] = Position::btn;

    std::vector<std::size_t> rest;
    for (std::size_t step = 1; step < count; ++step) {
        const std::size_t index = (big_blind + step) % count;
        if (!assigned[index])
            rest.push_back(index);
    }
    const std::vector<Position> sequence = early_and_late(rest.size());
    for (std::size_t i = 0; i < rest.size(); ++i)
        assigned[rest[i]] = sequence[i];
    return assigned;
}

std::vector<std::optional<Position>> along_the_table(std::size_t count) {
    std::vector<std::optional<Position>> assigned;
    if (count == 1)
        return {Position::btn};
    if (count == 2)
        return {Position::btn, Position::bb};
    if (count >= 3) {
        assigned = {Position::btn, Position::sb, Position::bb};
        for (Position position : early_and_late(count - 3))
            assigned.push_back(position);
    }
    return assigned;
}

}  // namespace

std::vector<PlayerPosition> positions(const Hand& hand) {
    std::vector<Seated> round = round_the_table(hand);
    const auto big_blind = big_blind_index(hand, round);
    const auto assigned = round.size() >= 2 && big_blind ? from_big_blind(hand, round, *big_blind)
                                                         : along_the_table(round.size());
    std::vector<PlayerPosition> result;
    result.reserve(round.size());
    for (std::size_t i = 0; i < round.size(); ++i)
        result.push_back({std::string(round[i].player), assigned[i].value_or(Position::co)});
    return result;
}

std::optional<Position> position_of(const std::vector<PlayerPosition>& positions, std::string_view player) {
    for (const PlayerPosition& entry : positions)
        if (entry.player == player)
            return entry.position;
    return std::nullopt;
}

}  // namespace hands::library
