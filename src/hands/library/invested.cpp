#include "hands/library/invested.hpp"

#include <algorithm>
#include <limits>
#include <optional>

namespace hands::library {
namespace {

std::uint64_t add(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t sum = a + b;
    return sum < a ? std::numeric_limits<std::uint64_t>::max() : sum;
}

std::uint64_t subtract(std::uint64_t a, std::uint64_t b) {
    return a > b ? a - b : 0;
}

// What one player has put in, kept action by action.
struct Stake {
    std::uint64_t total = 0;
    std::uint64_t on_street = 0;
};

// A raise states the player's whole bet on the street ("to"), so what it adds
// is measured against what he had already put in on that street.
void put_in(Stake& stake, const ActionKind& kind) {
    using Tag = ActionKind::Tag;
    switch (kind.tag) {
    case Tag::postAnte: stake.total = add(stake.total, kind.amount); break;
    case Tag::postSmallBlind:
    case Tag::postBigBlind:
    case Tag::call:
    case Tag::bet:
        stake.on_street = add(stake.on_street, kind.amount);
        stake.total = add(stake.total, kind.amount);
        break;
    case Tag::raise:
        stake.total = add(stake.total, subtract(kind.to, stake.on_street));
        stake.on_street = kind.to;
        break;
    case Tag::fold:
    case Tag::check: break;
    }
}

// What the player put in (less his uncalled bets); nothing when he has no
// action. Bets on a street count from zero after any change of street.
std::optional<std::uint64_t> invested_by(const Hand& hand, std::string_view player) {
    std::optional<Stake> stake;
    std::optional<Street> street;
    for (const Action& action : hand.actions) {
        if (action.street != street) {
            if (stake)
                stake->on_street = 0;
            street = action.street;
        }
        if (action.player != player)
            continue;
        if (!stake)
            stake.emplace();
        put_in(*stake, action.kind);
    }
    if (!stake)
        return std::nullopt;
    for (const Payout& returned : hand.uncalled)
        if (returned.player == player)
            stake->total = subtract(stake->total, returned.amount);
    return stake->total;
}

}  // namespace

std::int64_t net(const Hand& hand, std::string_view player) {
    std::uint64_t collected = 0;
    for (const Payout& payout : hand.collected)
        if (payout.player == player)
            collected = add(collected, payout.amount);
    const std::uint64_t put_in = invested_by(hand, player).value_or(0);
    constexpr auto most = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (collected >= put_in)
        return static_cast<std::int64_t>(std::min(collected - put_in, most));
    const std::uint64_t loss = put_in - collected;
    return loss > most ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(loss);
}

}  // namespace hands::library
