// The players list's order worked out in memory, for the orders that read
// nothing but each player's hand count, name, last-seen time and the sorted
// statistic's two sums. It places players exactly as the list's SQL ORDER BY does; summing
// and sorting every player in SQL was most of the list's time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace db::queries {

// What the list is sorted by when no note or label orders it.
struct CountsOrder {
    enum class Key { hands, name, statistic, last_seen };
    Key key = Key::hands;
    bool descending = true;
};

// A listed player with what his place depends on: his hands, the count and
// total of the statistic the list is sorted by (0 otherwise), and when he
// was last seen (when the list is sorted by it and he was). The texts are
// held by the list read.
struct CountedPlayer {
    std::string_view site;
    std::string_view name;
    std::int64_t hands = 0;
    std::int64_t count = 0;
    std::int64_t total = 0;
    std::optional<std::string_view> seen_at;
};

// The order of a sort key that reads no note: "name", "hands", "lastSeen",
// a statistic's field or stem, and any other key as "hands" downwards.
// None for "noted".
std::optional<CountsOrder> counts_order(std::string_view sort, bool descending);

// SQLite's NOCASE comparison: ASCII letters compared as lower case, every
// other byte as it is, a shorter text first when one begins the other.
int compare_nocase(std::string_view a, std::string_view b);

// Whether `a` is listed before `b`.
bool listed_before(const CountedPlayer& a, const CountedPlayer& b, CountsOrder order);

}  // namespace db::queries
