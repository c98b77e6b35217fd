#include "equity/hand_value.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace equity::ranking {

namespace {

struct Entry {
    Pattern pattern;
    HandValue value;
};

// Every way to hold seven cards without regard to suit: up to four of each
// rank, with the value those counts give.
std::vector<Entry> every_pattern() {
    std::vector<Entry> entries;
    std::array<int, 13> counts{};
    auto walk = [&](auto&& self, int rank, int cards) -> void {
        if (rank == 13) {
            if (cards < 7)
                return;
            std::uint32_t held[5] = {};
            Pattern pattern = 0;
            for (int r = 0; r < 13; ++r) {
                for (int k = 1; k <= counts[r]; ++k)
                    held[k] |= 1u << r;
                pattern += static_cast<Pattern>(counts[r]) * rank_patterns[r];
            }
            entries.push_back({pattern, counted_value(held[1], held[2], held[3], held[4])});
            return;
        }
        for (int k = 0; k <= 4 && cards + k <= 7; ++k) {
            counts[rank] = k;
            self(self, rank + 1, cards + k);
        }
        counts[rank] = 0;
    };
    walk(walk, 0, 0);
    return entries;
}

// Places every pattern with the multiplier, the largest buckets first, each
// bucket at the first displacement where all its patterns find free places.
bool place_all(PatternTable& table, const std::vector<Entry>& entries, const std::vector<HandValue>& values,
               std::uint64_t multiplier) {
    table.multiplier = multiplier;
    table.displacement.fill(0);
    std::vector<std::vector<const Entry*>> buckets(table.displacement.size());
    for (const Entry& entry : entries)
        buckets[(entry.pattern * multiplier) >> (64 - PatternTable::bucket_bits)].push_back(&entry);
    std::vector<std::uint32_t> order(buckets.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return buckets[a].size() > buckets[b].size(); });

    std::vector<bool> taken(table.classes.size(), false);
    std::vector<std::uint32_t> places;
    for (std::uint32_t bucket : order) {
        if (buckets[bucket].empty())
            break;
        bool placed = false;
        for (std::uint32_t d = 0; d < 65536 && !placed; ++d) {
            table.displacement[bucket] = static_cast<std::uint16_t>(d);
            places.clear();
            placed = true;
            for (const Entry* entry : buckets[bucket]) {
                const std::uint32_t place = table.place(entry->pattern);
                if (taken[place] || std::find(places.begin(), places.end(), place) != places.end()) {
                    placed = false;
                    break;
                }
                places.push_back(place);
            }
        }
        if (!placed)
            return false;
        for (std::size_t i = 0; i < places.size(); ++i) {
            taken[places[i]] = true;
            const HandValue value = buckets[bucket][i]->value;
            table.classes[places[i]] =
                static_cast<std::uint16_t>(std::lower_bound(values.begin(), values.end(), value) - values.begin());
        }
    }
    return true;
}

}  // namespace

const PatternTable* build_pattern_table() {
    auto* table = new PatternTable;  // lives as long as the program
    const std::vector<Entry> entries = every_pattern();
    std::vector<HandValue> values;
    for (const Entry& entry : entries)
        values.push_back(entry.value);
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    if (values.size() > table->values.size())
        std::abort();  // unreachable: fewer than 7,462 hand values exist
    std::copy(values.begin(), values.end(), table->values.begin());
    for (std::uint64_t multiplier : {0x9E3779B97F4A7C15ull, 0xD6E8FEB86659FD93ull, 0xC2B2AE3D27D4EB4Full,
                                     0x165667B19E3779F9ull, 0xFF51AFD7ED558CCDull})
        if (place_all(*table, entries, values, multiplier))
            return table;
    std::abort();  // unreachable: the first multiplier places every pattern, as the tests show
}



}  // namespace equity::ranking
