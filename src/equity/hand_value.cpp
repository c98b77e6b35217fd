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

// Places every pattern, the largest buckets first, each bucket at the first
// displacement where all its patterns find free places.
bool place_all(PatternTable& table, const std::vector<Entry>& entries) {
    std::vector<std::vector<const Entry*>> buckets(table.displacement.size());
    for (const Entry& entry : entries)
        buckets[(entry.pattern * PatternTable::multiplier) >> (32 - PatternTable::bucket_bits)].push_back(&entry);
    std::vector<std::uint32_t> order(buckets.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return buckets[a].size() > buckets[b].size(); });

    std::vector<bool> taken(table.values.size(), false);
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
            table.values[places[i]] = buckets[bucket][i]->value;
        }
    }
    return true;
}

const PatternTable* build_patterns() {
    auto* table = new PatternTable;  // lives as long as the program
    for (std::uint32_t lane = 0; lane < table->suits.size(); ++lane)
        table->suits[lane] = suit_part(lane);
    if (!place_all(*table, every_pattern()))
        std::abort();  // unreachable: the multiplier places every pattern, as the tests show
    return table;
}

// Not const, so that it takes zero pages of memory rather than half a
// megabyte of the program file; nothing writes it.
constinit PatternTable zeros{};

}  // namespace

std::atomic<const PatternTable*> published_table{&zeros};

const PatternTable& pattern_table() {
    static const PatternTable* const table = [] {
        const PatternTable* built = build_patterns();
        published_table.store(built, std::memory_order_release);
        return built;
    }();
    return *table;
}

}  // namespace equity::ranking

namespace equity {

HandValue rare_hand_value(CardMask cards) {
    const auto s = static_cast<std::uint32_t>(cards) & 0x1FFF;
    const auto h = static_cast<std::uint32_t>(cards >> 16) & 0x1FFF;
    const auto d = static_cast<std::uint32_t>(cards >> 32) & 0x1FFF;
    const auto c = static_cast<std::uint32_t>(cards >> 48) & 0x1FFF;
    // The first suit of s, h, d, c with five cards; seven cards hold at most
    // one. The suit table tells five cards without counting them.
    const ranking::PatternTable& table = ranking::pattern_table();
    for (const std::uint32_t suited : {s, h, d, c})
        if ((table.suits[suited] & ranking::flush_bit) != 0)
            return flush_value(suited);
    const std::uint32_t twice = (s & h) | (d & c) | ((s | h) & (d | c));
    const std::uint32_t thrice = ((s & h) & (d | c)) | ((d & c) & (s | h));
    return counted_value(s | h | d | c, twice, thrice, s & h & d & c);
}

}  // namespace equity
