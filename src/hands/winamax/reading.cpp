/*
 * Finds and adds players' amounts by binary search; both go through one comparison, which must
 * match the order of the entries.
 */
#include "hands/winamax/reading.hpp"

#include <algorithm>

#include "text/text.hpp"

namespace hands::winamax {

namespace {

bool name_before(const AmountsByPlayer::Entry& entry, std::string_view player) {
    return std::string_view(entry.first) < player;
}

}  // namespace

AmountsByPlayer::const_iterator AmountsByPlayer::find(std::string_view player) const {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), player, name_before);
    // The search stops at the first name not before the player's: with only "bob" held, "anna"
    // lands on "bob", hence the equality test.
    return at != entries_.end() && at->first == player ? at : entries_.end();
}

bool AmountsByPlayer::add(std::string_view player, std::uint64_t amount) {
    if (entries_.capacity() == 0)
        entries_.reserve(10);  // room for a full table at once
    auto at = std::lower_bound(entries_.begin(), entries_.end(), player, name_before);
    if (at == entries_.end() || at->first != player) {
        // Inserting at the search position keeps the names sorted, but invalidates iterators from
        // earlier finds.
        entries_.emplace(at, std::string(player), amount);
        return true;
    }
    auto sum = text::checked_add(at->second, amount);
    if (!sum)
        return false;
    at->second = *sum;
    return true;
}

}  // namespace hands::winamax
