// The players list's order, worked out in memory from each player's hand
// count, name, last-seen or note time and the sorted statistic's two sums:
// summing and sorting every player in SQL was most of the list's time. It
// places players as an SQL ORDER BY of the same terms does, with SQLite's
// NOCASE names and its way with NULLs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace db::queries {

// What the list is sorted by.
struct CountsOrder {
    enum class Key { hands, name, statistic, last_seen, noted };
    Key key = Key::hands;
    bool descending = true;
};

// A listed player with what his place and the list's filters depend on:
// his hands, the count and total of the statistic the list is sorted by (0
// otherwise), when he was last seen, when his note was written and his
// label (each when the list reads it and he has one). The texts are held by
// the list read.
struct CountedPlayer {
    std::string_view site;
    std::string_view name;
    std::int64_t hands = 0;
    std::int64_t count = 0;
    std::int64_t total = 0;
    std::optional<std::string_view> seen_at;
    std::optional<std::string_view> noted_at;
    std::optional<std::int64_t> label;
};

// The order of a sort key: "name", "hands", "lastSeen", "noted", a
// statistic's field or stem, and any other key as "hands" downwards.
CountsOrder counts_order(std::string_view sort, bool descending);

// The column stem of the statistic a sort key names, if it names one.
std::optional<std::string_view> sorted_stem(std::string_view sort);

// SQLite's NOCASE comparison: ASCII letters compared as lower case, every
// other byte as it is, a shorter text first when one begins the other.
int compare_nocase(std::string_view a, std::string_view b);

// Whether `a` is listed before `b`.
bool listed_before(const CountedPlayer& a, const CountedPlayer& b, CountsOrder order);

}  // namespace db::queries
