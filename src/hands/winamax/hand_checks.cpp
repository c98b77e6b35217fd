/*
 * Works out uncalled bets street by street and settles the hand's money at the end. The block
 * reader calls return_uncalled as streets close, which fills the hand's uncalled bets from the
 * street's amounts. After the last line check_hand compares collections, pot, rake and winnings
 * while the uncalled bets are still counted in them, and only then takes those bets out. Sums are
 * overflow-checked, so a wrapped total can't pass as a match.
 */
#include "hands/winamax/hand_checks.hpp"

#include <algorithm>
#include <vector>

#include "hands/winamax/refusals.hpp"
#include "text/text.hpp"

namespace hands::winamax {

namespace {

std::unexpected<std::string> refuse_with_text(std::string_view reason) {
    return std::unexpected(std::string(reason));
}

// The sum of the amounts, or nothing when it passes the 64-bit range.
template <typename Range, typename Amount>
std::optional<std::uint64_t> sum_of(const Range& range, Amount amount_of) {
    std::uint64_t sum = 0;
    for (const auto& entry : range) {
        auto added = text::checked_add(sum, amount_of(entry));
        if (!added)
            return std::nullopt;
        sum = *added;
    }
    return sum;
}

// Every collection, added up per player.
std::optional<AmountsByPlayer> collected_by_player(const std::vector<Payout>& collected) {
    AmountsByPlayer sums;
    for (const Payout& payout : collected)
        if (!sums.add(payout.player, payout.amount))
            return std::nullopt;
    return sums;
}

// Takes an uncalled bet back out of its bettor's collections, the latest
// first; false when they hold less than the bet.
bool take_back(std::vector<Payout>& collected, const Payout& uncalled) {
    std::uint64_t owed = uncalled.amount;
    // With collections of 300 and then 500 and an uncalled bet of 600, the later entry drops to 0
    // and the earlier one to 200.
    for (auto entry = collected.rbegin(); entry != collected.rend() && owed > 0; ++entry) {
        if (entry->player != uncalled.player)
            continue;
        std::uint64_t taken = std::min(owed, entry->amount);
        entry->amount -= taken;
        owed -= taken;
    }
    return owed == 0;
}

}  // namespace

void return_uncalled(Hand& hand, Reading& reading) {
    // The largest amount, the first by name among equals (the map is in
    // name order), and the second largest.
    const AmountsByPlayer::Entry* largest = nullptr;
    std::uint64_t second = 0;
    for (const auto& entry : reading.this_street) {
        if (!largest || entry.second > largest->second) {
            // The old largest is at least as big as all amounts before it, so it becomes the
            // second largest.
            if (largest)
                second = largest->second;
            largest = &entry;
        } else if (entry.second > second) {
            second = entry.second;
        }
    }
    // With 500 against 200, 300 goes back. With a lone bettor the second stays 0 and the whole
    // amount goes back. A tie at the top returns nothing.
    if (largest && largest->second > second)
        hand.uncalled.push_back(Payout{largest->first, largest->second - second});
    // Without this the next street would count these amounts again.
    reading.this_street.clear();
}

std::expected<void, std::string> check_hand(Hand& hand, const Reading& reading) {
    if (!reading.total_pot)
        return refuse_with_text(refusals::no_total_pot);
    if (reading.summary_board) {
        if (*reading.summary_board != hand.board)
            return refuse_with_text(refusals::summary_board_differs);
    } else if (!hand.board.empty()) {
        // A dealt board must be repeated in the summary; a hand that ended before the flop passes
        // without one.
        return refuse_with_text(refusals::summary_without_board);
    }
    if (hand.seats.empty())
        return refuse_with_text(refusals::no_seats);

    const std::uint64_t total_pot = *reading.total_pot;
    auto collected = sum_of(hand.collected, [](const Payout& payout) { return payout.amount; });
    if (!collected)
        return refuse_with_text(refusals::amounts_too_large);
    if (*collected != total_pot)
        return std::unexpected(std::string(refusals::pot_does_not_add_up) + std::to_string(*collected) +
                               " collected is not " + std::to_string(total_pot));

    // What was put in still holds the uncalled bets, as the stated pot does, so it must equal pot
    // plus rake: 1000 put in fits a pot of 950 and a rake of 50.
    auto put_in = sum_of(reading.put_in, [](const auto& entry) { return entry.second; });
    auto pot_and_rake = text::checked_add(total_pot, hand.rake);
    if (!put_in || !pot_and_rake)
        return refuse_with_text(refusals::amounts_too_large);
    if (*put_in != *pot_and_rake)
        return std::unexpected(std::to_string(*put_in) + " put in is not the pot of " + std::to_string(total_pot) +
                               " and " + std::to_string(hand.rake) + " rake");
    // The hand's total includes the rake; the loop below lowers it by each uncalled bet.
    hand.totalPot = *put_in;

    auto by_player = collected_by_player(hand.collected);
    if (!by_player)
        return refuse_with_text(refusals::amounts_too_large);
    // This must come before take_back changes the collections, because the summary's winnings
    // still include uncalled bets.
    if (*by_player != reading.won)
        return refuse_with_text(refusals::won_differs);

    for (const Payout& uncalled : hand.uncalled) {
        if (!take_back(hand.collected, uncalled))
            return refuse_with_text(refusals::uncalled_not_collected);
        hand.totalPot -= uncalled.amount;
    }
    // Entries that held nothing but a returned bet are now 0 and are no longer real winnings.
    std::erase_if(hand.collected, [](const Payout& payout) { return payout.amount == 0; });
    return {};
}

}  // namespace hands::winamax
