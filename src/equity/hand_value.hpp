// The value of a poker hand of five to seven cards, for comparing hands: a
// higher value is a better hand and equal values tie exactly. The value is
// category x 15^5 + r1 x 15^4 + ... + r5, r1 to r5 being the rank values
// (1 for a two up to 13 for an ace) that decide within the category, most
// significant first, 0 where fewer decide; suits never decide. Categories:
// 0 high card, 1 pair, 2 two pair, 3 three of a kind, 4 straight, 5 flush,
// 6 full house, 7 four of a kind, 8 straight flush.
//
// The ranking never sorts or allocates. The card mask holds one 13-bit rank
// mask per suit; the number of cards in each suit settles flushes. Every
// other hand is decided by how many cards of each rank it holds, so its value
// is looked up by that count table (a base-5 number) in a table built on
// first use from the ranks held at least once, twice, three and four times.
// Inline so that the board enumeration folds it into its loops. Pure; any
// thread.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <atomic>
#include <cstdint>

#include "equity/cards.hpp"

namespace equity {

using HandValue = std::uint32_t;

namespace ranking {

inline constexpr HandValue p1 = 15, p2 = 225, p3 = 3375, p4 = 50625, p5 = 759375;

// The index (0 for a two, 12 for an ace) of the highest rank of a non-empty mask.
constexpr int top_index(std::uint32_t mask) {
    return std::bit_width(mask) - 1;
}

// The rank value of the top card of the best straight in the mask, or 0. Bit i
// of `runs` says that ranks i-4 to i are all held; the five-high straight
// counts the ace low.
constexpr HandValue straight_top(std::uint32_t mask) {
    const std::uint32_t runs = mask & (mask << 1) & (mask << 2) & (mask << 3) & (mask << 4);
    if (runs != 0)
        return static_cast<HandValue>(top_index(runs) + 1);
    return (mask & 0x100F) == 0x100F ? 4 : 0;
}

// The five highest ranks of each 13-bit rank mask as rank values weighted
// 15^4 down to 1: a high card's or a flush's value within its category.
// Fewer kickers are its leading digits (value / 15^k).
inline constexpr auto top_five = [] {
    std::array<HandValue, 8192> table{};
    constexpr HandValue weights[5] = {p4, p3, p2, p1, 1};
    for (std::uint32_t mask = 0; mask < 8192; ++mask) {
        std::uint32_t rest = mask;
        for (int i = 0; i < 5 && rest != 0; ++i) {
            const int top = top_index(rest);
            table[mask] += static_cast<HandValue>(top + 1) * weights[i];
            rest &= ~(1u << top);
        }
    }
    return table;
}();

}  // namespace ranking

// The value of a flush or straight flush made in one suit, from that suit's
// rank mask (five ranks or more).
constexpr HandValue flush_value(std::uint32_t suited) {
    using namespace ranking;
    if (const HandValue top = straight_top(suited))
        return 8 * p5 + top * p4;
    return 5 * p5 + top_five[suited];
}

// The value of a hand without a flush, from the ranks held at least once,
// twice, three and four times (each mask inside the one before). This is
// what fills the table of rank patterns below; the ranking proper looks
// values up there.
constexpr HandValue counted_value(std::uint32_t any, std::uint32_t twice, std::uint32_t thrice, std::uint32_t four) {
    using namespace ranking;
    if (four != 0) {
        const int quads = top_index(four);
        return 7 * p5 + static_cast<HandValue>(quads + 1) * p4 + top_five[any & ~(1u << quads)] / p4 * p3;
    }
    if (thrice != 0) {
        const int trips = top_index(thrice);
        const std::uint32_t rest = twice & ~(1u << trips);  // another three, or a pair
        if (rest != 0)
            return 6 * p5 + static_cast<HandValue>(trips + 1) * p4 + static_cast<HandValue>(top_index(rest) + 1) * p3;
        if (const HandValue top = straight_top(any))
            return 4 * p5 + top * p4;
        return 3 * p5 + static_cast<HandValue>(trips + 1) * p4 + top_five[any & ~(1u << trips)] / p3 * p2;
    }
    if (const HandValue top = straight_top(any))
        return 4 * p5 + top * p4;
    if (twice == 0)
        return top_five[any];
    const int high = top_index(twice);
    const std::uint32_t others = twice & ~(1u << high);
    if (others == 0)
        return p5 + static_cast<HandValue>(high + 1) * p4 + top_five[any & ~(1u << high)] / p2 * p1;
    const int low = top_index(others);
    return 2 * p5 + static_cast<HandValue>(high + 1) * p4 + static_cast<HandValue>(low + 1) * p3 +
           top_five[any & ~(1u << high) & ~(1u << low)] / p4 * p2;
}

namespace ranking {

// A rank pattern: how many cards of each rank are held, as a base-5 number
// with one digit per rank (the two lowest). The cards of a hand are distinct,
// so no digit passes 4 and the pattern of a set of cards is the plain sum of
// its cards' patterns: a board's pattern and a player's add up.
using Pattern = std::uint32_t;

inline constexpr auto rank_patterns = [] {
    std::array<Pattern, 13> digits{};
    Pattern digit = 1;
    for (Pattern& d : digits) {
        d = digit;
        digit *= 5;
    }
    return digits;
}();

// For one suit's lane of a card mask, its part of the rank pattern, with bit
// 31 set when the lane holds five ranks or more. Patterns stay below 2^31
// (four aces and three kings are the largest of seven cards), and seven
// cards have at most one suit of five, so the four suits' parts add up to
// the hand's pattern with bit 31 telling a flush. The three bits above the
// ranks hold no cards and count for nothing.
inline constexpr std::uint32_t flush_bit = 0x80000000u;
constexpr std::uint32_t suit_part(std::uint32_t lane) {
    const std::uint32_t ranks = lane & 0x1FFF;
    Pattern part = 0;
    for (int rank = 0; rank < 13; ++rank)
        if ((ranks >> rank & 1) != 0)
            part += rank_patterns[rank];
    return part | (std::popcount(ranks) >= 5 ? flush_bit : 0);
}

// The ranking's tables, together so that one address reaches them all.
//
// `suits` holds suit_part() of every 16-bit lane, so that a lane is an index
// as it stands; random hands mostly read the few lines of the first 32 KB
// where lanes of three ranks or fewer lie.
//
// `values` holds the value of every pattern of seven cards without a flush,
// under a perfect hash: the pattern's hash picks a bucket and a place; the
// bucket's displacement, chosen when the table is built so that no two
// patterns meet, moves the place. A ranking thus reads the small
// displacement table (mostly from the first-level cache) and then one place
// of the value table (from the second-level cache): two dependent reads.
// The hash is a 32-bit product with a fixed multiplier, one instruction:
// its top bits pick the bucket and its low bits the place. The tests show
// that this multiplier places every pattern.
struct PatternTable {
    static constexpr int bucket_bits = 13;
    static constexpr int place_bits = 16;
    static constexpr std::uint32_t multiplier = 0x9E37'79B1u;
    std::array<std::uint32_t, 1 << 16> suits{};
    std::array<std::uint16_t, 1 << bucket_bits> displacement{};
    std::array<HandValue, 1 << place_bits> values{};

    std::uint32_t place(Pattern pattern) const {
        const std::uint32_t hash = pattern * multiplier;
        return (hash & ((1u << place_bits) - 1)) ^ displacement[hash >> (32 - bucket_bits)];
    }

    HandValue value(Pattern pattern) const {
        return values[place(pattern)];
    }
};

// The tables, built on first use (some milliseconds) and shared after.
const PatternTable& pattern_table();

// The tables hand_value() reads: until pattern_table() has built them, a
// stand-in of zeros, whose sums send every hand to rare_hand_value(), which
// builds them. A ranking thus reaches its tables with one load and no test
// of its own for a first use.
extern std::atomic<const PatternTable*> published_table;

// The flush lanes of four 8-bit suit counts packed in one number: bit 3 of a
// lane is set when that suit holds five cards or more.
constexpr std::uint32_t flush_lanes(std::uint32_t suit_counts) {
    return (suit_counts + 0x03030303u) & 0x08080808u;
}

}  // namespace ranking

// The value of seven cards without a flush, from their rank pattern.
inline HandValue pattern_value(const ranking::PatternTable& table, ranking::Pattern pattern) {
    return table.value(pattern);
}

// The value of a flush, or of five or six cards: the rare hands that
// hand_value() leaves to a slower way (and every hand before the tables are
// built).
HandValue rare_hand_value(CardMask cards);

// The value of the best five-card hand among the cards of the mask (five to
// seven cards). The suits' entries add up to the rank pattern and tell a
// flush; as every digit weight of the pattern is 1 more than a multiple of
// four, the pattern modulo 4 is the number of cards modulo 4, which among
// five to seven cards is 3 for seven only. Seven cards without a flush,
// nearly all random hands, pass one test that about one hand in thirty
// fails (one more makes the pattern a multiple of four, and the flush bit
// must be clear) and are the value of their pattern; the others are ranked
// from their suits' rank masks.
inline HandValue hand_value(CardMask cards) {
    using namespace ranking;
    const PatternTable& table = *published_table.load(std::memory_order_acquire);
    const auto low = static_cast<std::uint32_t>(cards);
    const auto high = static_cast<std::uint32_t>(cards >> 32);
    const std::uint32_t sum =
        table.suits[low & 0xFFFF] + table.suits[low >> 16] + table.suits[high & 0xFFFF] + table.suits[high >> 16];
    if (((sum + 1) & (flush_bit | 3)) != 0) [[unlikely]]
        return rare_hand_value(cards);
    return table.value(sum);
}

// The category (0 to 8) of a hand value.
constexpr int category(HandValue value) {
    return static_cast<int>(value / ranking::p5);
}

}  // namespace equity
