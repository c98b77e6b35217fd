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

}  // namespace

// A raise states the player's whole bet on the street ("to"), so what it adds
// is measured against what he had already put in on that street.
std::map<std::string, std::uint64_t, std::less<>> invested(const Hand& hand) {
    using Tag = ActionKind::Tag;
    std::map<std::string, std::uint64_t, std::less<>> totals;
    std::map<std::string_view, std::uint64_t> street_bets;
    std::optional<Street> street;
    for (const Action& action : hand.actions) {
        if (action.street != street) {
            street_bets.clear();
            street = action.street;
        }
        std::uint64_t& total = totals[action.player];
        std::uint64_t& on_street = street_bets[action.player];
        switch (action.kind.tag) {
        case Tag::postAnte: total = add(total, action.kind.amount); break;
        case Tag::postSmallBlind:
        case Tag::postBigBlind:
        case Tag::call:
        case Tag::bet:
            on_street = add(on_street, action.kind.amount);
            total = add(total, action.kind.amount);
            break;
        case Tag::raise:
            total = add(total, subtract(action.kind.to, on_street));
            on_street = action.kind.to;
            break;
        case Tag::fold:
        case Tag::check: break;
        }
    }
    for (const Payout& returned : hand.uncalled)
        if (auto found = totals.find(returned.player); found != totals.end())
            found->second = subtract(found->second, returned.amount);
    return totals;
}

std::int64_t net(const Hand& hand, std::string_view player) {
    std::uint64_t collected = 0;
    for (const Payout& payout : hand.collected)
        if (payout.player == player)
            collected = add(collected, payout.amount);
    std::uint64_t put_in = 0;
    const auto totals = invested(hand);
    if (auto found = totals.find(player); found != totals.end())
        put_in = found->second;
    constexpr auto most = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (collected >= put_in)
        return static_cast<std::int64_t>(std::min(collected - put_in, most));
    const std::uint64_t loss = put_in - collected;
    return loss > most ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(loss);
}

}  // namespace hands::library
