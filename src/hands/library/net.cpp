/*
 * Replays the hand's actions into one running stake per player, then takes uncalled bets back off
 * the totals. Both public functions build on that replay: one lists the totals, the other sets a
 * player's total against what he collected. Amounts are unsigned until the last step, where the
 * result is clamped into the signed range.
 */
#include "hands/library/net.hpp"

#include <algorithm>
#include <limits>
#include <optional>

namespace hands::library {

namespace {

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
    // Compares against the room left above a, so the test itself cannot overflow.
    return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

struct Stake {
    std::string_view player;
    std::uint64_t street = 0;  // committed on the current street
    std::uint64_t total = 0;
};

// Finds the player's stake or appends a zero one, which keeps stakes in order of first action. The
// reference holds until the next append, which may move the elements.
Stake& stake_of(std::vector<Stake>& stakes, std::string_view player) {
    for (Stake& stake : stakes)
        if (stake.player == player)
            return stake;
    return stakes.emplace_back(Stake{player});
}

std::vector<Stake> stakes_of(const Hand& hand) {
    std::vector<Stake> stakes;
    std::optional<Street> street;
    for (const Action& action : hand.actions) {
        // The empty optional differs from every street, so the first action also enters here, with
        // no stakes to reset yet.
        if (street != action.street) {
            for (Stake& stake : stakes)
                stake.street = 0;
            street = action.street;
        }
        Stake& stake = stake_of(stakes, action.player);
        using Tag = ActionKind::Tag;
        switch (action.kind.tag) {
        case Tag::postAnte:
            // An ante stays out of the street amount: after ante 1 and blind 2, a raise to 6 adds
            // 4, for a total of 7.
            stake.total = saturating_add(stake.total, action.kind.amount);
            break;
        case Tag::postSmallBlind:
        case Tag::postBigBlind:
        case Tag::call:
        case Tag::bet:
            stake.street = saturating_add(stake.street, action.kind.amount);
            stake.total = saturating_add(stake.total, action.kind.amount);
            break;
        case Tag::raise: {
            // A raise gives the new street total, so what is already in is taken off; a target at
            // or below it adds nothing.
            std::uint64_t added = action.kind.to > stake.street ? action.kind.to - stake.street : 0;
            stake.street = action.kind.to;
            stake.total = saturating_add(stake.total, added);
            break;
        }
        case Tag::fold:
        case Tag::check:
            break;
        }
    }
    for (const Payout& back : hand.uncalled)
        for (Stake& stake : stakes)
            if (stake.player == back.player) {
                stake.total = stake.total > back.amount ? stake.total - back.amount : 0;
                break;
            }
    return stakes;
}

}  // namespace

std::vector<std::pair<std::string_view, std::uint64_t>> invested(const Hand& hand) {
    std::vector<std::pair<std::string_view, std::uint64_t>> out;
    for (const Stake& stake : stakes_of(hand))
        out.emplace_back(stake.player, stake.total);
    return out;
}

std::int64_t net(const Hand& hand, std::string_view player) {
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    std::uint64_t collected = 0;
    for (const Payout& payout : hand.collected)
        if (payout.player == player)
            collected = saturating_add(collected, payout.amount);
    std::int64_t won = collected > static_cast<std::uint64_t>(most) ? most : static_cast<std::int64_t>(collected);

    std::uint64_t put_in = 0;
    for (const Stake& stake : stakes_of(hand))
        if (stake.player == player)
            put_in = stake.total;
    // Larger stakes would not survive the cast to signed and take the unsigned path below.
    if (put_in <= static_cast<std::uint64_t>(most))
        return won - static_cast<std::int64_t>(put_in);  // both in 0..max: cannot overflow
    // Cannot wrap, since put_in is above the signed maximum here and won is at most that maximum.
    std::uint64_t loss = put_in - static_cast<std::uint64_t>(won);
    constexpr std::uint64_t least_magnitude = static_cast<std::uint64_t>(most) + 1;
    // The signed minimum has no positive counterpart, so a loss of that size or more returns it
    // directly instead of being negated.
    return loss >= least_magnitude ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(loss);
}

}  // namespace hands::library
