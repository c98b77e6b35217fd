/*
 * Decides in memory which of two counted players is listed first, matching the order that the SQL
 * queries produce. A requested sort name is first resolved to a key and a direction, and the
 * comparison then applies that key followed by fixed tie-breaks. The direction affects the chosen
 * key only: players missing the value sorted by stay last, and the tie-breaks keep their own
 * direction.
 */
#include "db/queries/player_list_order.hpp"

#include <algorithm>
#include <compare>

#include "db/hero/stats_table.hpp"

namespace db::queries {

namespace {

// Folds the 26 ASCII letters only, as SQLite's NOCASE does; the bytes of accented letters pass
// unchanged. Working on unsigned bytes places those after ASCII even where char is signed.
unsigned char lower_ascii(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// `ordering` turned round when the order goes downwards.
std::strong_ordering directed(std::strong_ordering ordering, bool descending) {
    return descending ? 0 <=> ordering : ordering;
}

// Also takes the true and false of a condition as 1 and 0, so going upwards false comes first.
std::strong_ordering by_value(std::int64_t a, std::int64_t b, bool descending) {
    return directed(a <=> b, descending);
}

// A statistic's place: players with neither chances nor count last, those
// with no chance apart (first downwards), then by the ratio, as the SQL
// order's three terms say.
std::strong_ordering by_statistic(const CountedPlayer& a, const CountedPlayer& b, bool descending) {
    const bool a_empty = a.total == 0 && a.count == 0;
    const bool b_empty = b.total == 0 && b.count == 0;
    if (a_empty != b_empty)
        return a_empty ? std::strong_ordering::greater : std::strong_ordering::less;
    if (const auto without = by_value(a.total == 0, b.total == 0, descending); without != 0)
        return without;
    // The zero check avoids dividing by zero; a player with counts but no chances was already
    // separated above unless both are alike. Ratios aren't rounded: 3 of 10 comes before 2 of 5
    // going upwards, while 1 of 2 and 50 of 100 are equal and leave the decision to the hands.
    const double a_ratio = a.total == 0 ? 0.0 : static_cast<double>(a.count) * 1.0 / static_cast<double>(a.total);
    const double b_ratio = b.total == 0 ? 0.0 : static_cast<double>(b.count) * 1.0 / static_cast<double>(b.total);
    if (a_ratio == b_ratio)
        return std::strong_ordering::equal;
    return directed(a_ratio < b_ratio ? std::strong_ordering::less : std::strong_ordering::greater, descending);
}

// A time's place: those without one last, whichever way.
std::strong_ordering by_time(std::optional<std::string_view> a, std::optional<std::string_view> b, bool descending) {
    if (a.has_value() != b.has_value())
        return a ? std::strong_ordering::less : std::strong_ordering::greater;
    if (!a)
        return std::strong_ordering::equal;
    return directed(a->compare(*b) <=> 0, descending);
}

}  // namespace

// The fixed names are tested before the statistics, so they would win over a column of the same
// name. An unknown name falls back to most hands first and ignores the requested direction.
CountsOrder counts_order(std::string_view sort, bool descending) {
    if (sort == "noted")
        return CountsOrder{CountsOrder::Key::noted, descending};
    if (sort == "lastSeen")
        return CountsOrder{CountsOrder::Key::last_seen, descending};
    if (sort == "name")
        return CountsOrder{CountsOrder::Key::name, descending};
    if (sort == "hands")
        return CountsOrder{CountsOrder::Key::hands, descending};
    if (sorted_stem(sort))
        return CountsOrder{CountsOrder::Key::statistic, descending};
    return CountsOrder{CountsOrder::Key::hands, true};
}

// Accepts either spelling of a column, its field or its stem, and returns the stem in both cases.
// The view points into the column table, not into `sort`.
std::optional<std::string_view> sorted_stem(std::string_view sort) {
    for (const hero::StatColumn& column : hero::STATS)
        if (column.field == sort || column.stem == sort)
            return column.stem;
    return std::nullopt;
}

// When one name is the beginning of the other, the shorter comes first: "Ann" before "anna".
// "Anna" and "anna" compare as equal.
int compare_nocase(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t at = 0; at < common; ++at) {
        const unsigned char x = lower_ascii(a[at]);
        const unsigned char y = lower_ascii(b[at]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// A strict order as sorting needs it: a player is never before itself, and swapped arguments can't
// both give true.
bool listed_before(const CountedPlayer& a, const CountedPlayer& b, CountsOrder order) {
    std::strong_ordering first = std::strong_ordering::equal;
    switch (order.key) {
        case CountsOrder::Key::name:
            first = directed(compare_nocase(a.name, b.name) <=> 0, order.descending);
            break;
        case CountsOrder::Key::hands:
            first = by_value(a.hands, b.hands, order.descending);
            break;
        case CountsOrder::Key::statistic:
            first = by_statistic(a, b, order.descending);
            // Equal statistics list the player with more hands first, even when the statistic
            // itself goes upwards; the two time keys do the same.
            if (first == 0)
                first = by_value(a.hands, b.hands, true);
            break;
        case CountsOrder::Key::last_seen:
            first = by_time(a.seen_at, b.seen_at, order.descending);
            if (first == 0)
                first = by_value(a.hands, b.hands, true);
            break;
        case CountsOrder::Key::noted:
            first = by_time(a.noted_at, b.noted_at, order.descending);
            if (first == 0)
                first = by_value(a.hands, b.hands, true);
            break;
    }
    if (first != 0)
        return first < 0;
    // Skipped for the name key, where the names have already compared as equal. For the other keys
    // names go upwards, whatever the direction.
    if (order.key != CountsOrder::Key::name)
        if (const int names = compare_nocase(a.name, b.name); names != 0)
            return names < 0;
    // The last tie-break, which the SQL order ends with too.
    if (const int sites = a.site.compare(b.site); sites != 0)
        return sites < 0;
    // Compares exact bytes, which separates names differing only in case: "Anna" comes before
    // "anna".
    return a.name < b.name;
}

}  // namespace db::queries
