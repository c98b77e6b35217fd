/*
 * Replays a hand's recorded actions to work out what the counting rules need to know about each
 * decision. ChipTable follows the chips of each player, and raise_room_preflop reads it just
 * before an action is applied. HandView runs these helpers once when it is built and sorts the
 * actions other than postings by street. Its `room` and `short_all_in_call` hold one entry per
 * preflop decision, so postings must be skipped alike in all of these lists for one index to fit
 * them.
 */
#include <algorithm>
#include <deque>

#include "stats/counting.hpp"
#include "stats/hand_tally.hpp"

namespace stats {

namespace {

using hands::Action;
using hands::ActionKind;
using hands::Street;
using Tag = ActionKind::Tag;

// The amounts are unsigned, so a plain 3 - 5 would wrap to a huge number; here it gives 0.
std::uint64_t less_floor(std::uint64_t a, std::uint64_t b) {
    return a > b ? a - b : 0;
}

// `put_in` holds only what counts towards matching a bet. An ante lowers `behind` and leaves
// `put_in` alone.
struct Chips {
    std::string_view player;
    std::uint64_t behind = 0;
    std::uint64_t put_in = 0;
    bool has_seat = false;
    bool folded = false;
};

class ChipTable {
public:
    explicit ChipTable(const hands::Hand& hand) : hand_(hand) {}

    // Adds an entry the first time a name is asked for. A name without a seat starts with no chips
    // and `has_seat` false, so it never has room to raise.
    Chips& of(std::string_view player) {
        for (Chips& chips : chips_)
            if (chips.player == player)
                return chips;
        const hands::Seat* seat = hand_.seat_of(player);
        return chips_.emplace_back(Chips{player, seat ? seat->stack : 0, 0, seat != nullptr});
    }

    // A call for less leaves `level` as it was, since only a larger total raises it.
    void put(Chips& chips, std::uint64_t amount) {
        chips.behind = less_floor(chips.behind, amount);
        chips.put_in += amount;
        level = std::max(level, chips.put_in);
    }

    // Whether a player dealt in, other than `actor`, who has not folded, still
    // has chips behind.
    bool someone_else_can_call(std::string_view actor) const {
        return std::any_of(chips_.begin(), chips_.begin() + static_cast<std::ptrdiff_t>(dealt_in_),
                           [&](const Chips& chips) { return chips.player != actor && !chips.folded && chips.behind > 0; });
    }

    // The players dealt in come first, in their order, so that the question
    // above reads them without a search for each.
    void set_dealt_in(const std::vector<std::string_view>& dealt_in) {
        // Called only to create the entries. The table must still be empty, so that the count
        // taken below covers exactly the players dealt in; names added later go behind them.
        for (std::string_view player : dealt_in)
            of(player);
        dealt_in_ = chips_.size();
    }

    // The largest `put_in` of any player, which the others have to match.
    std::uint64_t level = 0;

private:
    // Only referred to, so the hand must outlive the table.
    const hands::Hand& hand_;
    std::deque<Chips> chips_;  // references stay valid as it grows
    std::size_t dealt_in_ = 0;  // the first entries, those of the players dealt in
};

// Calls and bets record the chips added, a raise the total it reaches. With 2 already in, a raise
// to 6 adds 4.
std::uint64_t added_by(const Action& action, std::uint64_t put_in) {
    switch (action.kind.tag) {
    case Tag::call:
    case Tag::bet: return action.kind.amount;
    case Tag::raise: return less_floor(action.kind.to, put_in);
    default: return 0;
    }
}

}  // namespace

// With 2 to call, a player with 2 behind can only call, while one with 3 can raise, as the
// comparison is strict.
std::vector<RaiseRoom> raise_room_preflop(const hands::Hand& hand) {
    ChipTable table(hand);
    table.set_dealt_in(detail::dealt_in_views(hand));
    std::vector<RaiseRoom> out;
    for (const Action& action : hand.actions) {
        if (action.street != Street::preflop)
            continue;
        Chips& chips = table.of(action.player);
        switch (action.kind.tag) {
        // An ante does not move `level`, so nobody has to call it. Postings `continue` the outer
        // loop and get no entry in `out`.
        case Tag::postAnte: chips.behind = less_floor(chips.behind, action.kind.amount); continue;
        case Tag::postSmallBlind:
        case Tag::postBigBlind: table.put(chips, action.kind.amount); continue;
        default: break;
        }
        // Everything up to the push is read before the action is applied, so it describes what the
        // player faced.
        std::uint64_t to_call = less_floor(table.level, chips.put_in);
        RaiseRoom room;
        room.can_raise = chips.has_seat && chips.behind > to_call;
        room.can_be_called = room.can_raise && table.someone_else_can_call(action.player);
        out.push_back(room);
        if (action.kind.tag == Tag::fold)
            chips.folded = true;
        table.put(chips, added_by(action, chips.put_in));
    }
    return out;
}

// Has no answer when the flop was not dealt, the player folded preflop or has no position, or
// fewer than two of the listed players remain.
std::optional<bool> in_position_on_flop(const hands::Hand& hand, std::string_view player,
                                        const std::vector<hands::library::PlayerPosition>& positions) {
    if (hand.board.size() < 3)
        return std::nullopt;
    auto folded_preflop = [&](std::string_view name) {
        return std::ranges::any_of(hand.actions, [&](const Action& action) {
            return action.street == Street::preflop && action.kind.tag == Tag::fold && action.player == name;
        });
    };
    if (folded_preflop(player))
        return std::nullopt;
    // The first entry acts last after the flop, so it gets the highest key: four entries have the
    // keys 4, 1, 2, 3.
    auto key_of = [&](std::string_view name) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < positions.size(); ++i)
            if (positions[i].player == name)
                return i == 0 ? positions.size() : i;
        return std::nullopt;
    };
    auto own = key_of(player);
    if (!own)
        return std::nullopt;
    std::size_t saw_flop = 0;
    bool last = true;
    for (const auto& entry : positions) {
        if (folded_preflop(entry.player))
            continue;
        ++saw_flop;
        // The name comes from `positions` itself, so key_of finds it.
        if (*key_of(entry.player) > *own)
            last = false;
    }
    if (saw_flop < 2)
        return std::nullopt;
    return last;
}

namespace detail {

// A seat counts as dealt in when its player has at least one action in the hand, a posting
// included. The views do not own the names, so the hand must outlive them.
std::vector<std::string_view> dealt_in_views(const hands::Hand& hand) {
    std::vector<std::string_view> out;
    for (const hands::Seat& seat : hand.seats)
        if (std::ranges::any_of(hand.actions, [&](const Action& action) { return action.player == seat.player; }))
            out.push_back(seat.player);
    return out;
}

// Marks an all-in call that ends below the highest total before it: a call that brings a player to
// 60 against a raise to 100 is short.
std::vector<bool> short_all_in_calls(const hands::Hand& hand) {
    std::vector<std::pair<std::string_view, std::uint64_t>> put_in;
    auto amount_of = [&](std::string_view player) -> std::uint64_t& {
        for (auto& [name, amount] : put_in)
            if (name == player)
                return amount;
        return put_in.emplace_back(player, 0).second;
    };
    std::uint64_t highest = 0;
    std::vector<bool> out;
    for (const Action& action : hand.actions) {
        if (action.street != Street::preflop || action.kind.tag == Tag::postAnte)
            continue;
        // Growing the vector can invalidate this reference, so it must not be kept past this round
        // of the loop.
        std::uint64_t& amount = amount_of(action.player);
        const std::uint64_t highest_before = highest;
        switch (action.kind.tag) {
        case Tag::postSmallBlind:
        case Tag::postBigBlind:
        case Tag::call:
        case Tag::bet: amount += action.kind.amount; break;
        // A raise records its total and replaces the amount, where the cases above add to it.
        case Tag::raise: amount = action.kind.to; break;
        default: break;
        }
        highest = std::max(highest, amount);
        if (!action.kind.is_posting())
            out.push_back(action.kind.tag == Tag::call && action.allIn && amount < highest_before);
    }
    return out;
}

HandView::HandView(const hands::Hand& hand) : HandView(hand, hands::library::positions(hand)) {}

// `streets` keeps pointers to the hand's own actions, so the hand must outlive the view and its
// action list must not change meanwhile.
HandView::HandView(const hands::Hand& hand, Positions worked_out)
    : hand(hand), dealt_in(dealt_in_views(hand)), positions(std::move(worked_out)), room(raise_room_preflop(hand)),
      short_all_in_call(short_all_in_calls(hand)) {
    for (const Action& action : hand.actions)
        if (!action.kind.is_posting())
            streets[static_cast<std::size_t>(action.street)].push_back(&action);
}

std::optional<hands::library::Position> HandView::position_of(std::string_view player) const {
    return hands::library::position_of(positions, player);
}

// Uses the same keys as in_position_on_flop: a higher key acts later after the flop, and the first
// entry acts last.
std::optional<std::size_t> HandView::order_key(std::string_view player) const {
    for (std::size_t i = 0; i < positions.size(); ++i)
        if (positions[i].player == player)
            return i == 0 ? positions.size() : i;
    return std::nullopt;
}

}  // namespace detail

}  // namespace stats
