#include <algorithm>
#include <array>
#include <bit>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "equity/cards.hpp"
#include "equity/hand_value.hpp"

namespace {

equity::CardMask mask_of(const std::vector<std::string>& texts) {
    equity::CardMask mask = 0;
    for (const std::string& text : texts)
        mask |= equity::card_bit(*equity::parse_card(text));
    return mask;
}

// A plain reference: the value of exactly five cards by sorting and counting.
equity::HandValue five_card_value(const std::array<equity::Card, 5>& cards) {
    std::array<int, 5> ranks{};
    bool flush = true;
    for (int i = 0; i < 5; ++i) {
        ranks[i] = cards[i] / 4 + 1;
        flush = flush && (cards[i] % 4) == (cards[0] % 4);
    }
    // Rank values ordered by how often they appear, then by rank. Fixed arrays:
    // this runs millions of times, and allocating would make it the slow part.
    std::array<std::pair<int, int>, 5> groups{};
    int group_count = 0;
    for (int rank = 13; rank >= 1; --rank) {
        const int count = static_cast<int>(std::count(ranks.begin(), ranks.end(), rank));
        if (count > 0)
            groups[group_count++] = {count, rank};
    }
    std::stable_sort(groups.begin(), groups.begin() + group_count, [](auto a, auto b) { return a.first > b.first; });
    std::array<int, 5> order{};
    int order_count = 0;
    for (int i = 0; i < group_count; ++i)
        order[order_count++] = groups[i].second;
    std::sort(ranks.begin(), ranks.end());
    int straight = 0;
    if (group_count == 5) {
        if (ranks[4] - ranks[0] == 4)
            straight = ranks[4];
        else if (ranks == std::array<int, 5>{1, 2, 3, 4, 13})
            straight = 4;
    }
    int category = 0;
    if (straight && flush)
        category = 8;
    else if (groups[0].first == 4)
        category = 7;
    else if (groups[0].first == 3 && groups[1].first == 2)
        category = 6;
    else if (flush)
        category = 5;
    else if (straight)
        category = 4;
    else if (groups[0].first == 3)
        category = 3;
    else if (groups[0].first == 2 && groups[1].first == 2)
        category = 2;
    else if (groups[0].first == 2)
        category = 1;
    if (straight) {
        order = {straight};
        order_count = 1;
    }
    equity::HandValue value = category;
    for (int i = 0; i < 5; ++i)
        value = value * 15 + (i < order_count ? order[i] : 0);
    return value;
}

equity::HandValue best_of_seven(const std::array<equity::Card, 7>& cards) {
    equity::HandValue best = 0;
    for (int skip_a = 0; skip_a < 7; ++skip_a)
        for (int skip_b = skip_a + 1; skip_b < 7; ++skip_b) {
            std::array<equity::Card, 5> five{};
            int n = 0;
            for (int i = 0; i < 7; ++i)
                if (i != skip_a && i != skip_b)
                    five[n++] = cards[i];
            best = std::max(best, five_card_value(five));
        }
    return best;
}

// The value of five to seven cards worked out from their masks, the slow
// way the tables are filled from: a flush from the suit with five cards or
// more (`suit_counts` holds one byte per suit), else the ranks held once,
// twice, three and four times.
equity::HandValue direct_value(equity::CardMask cards, std::uint32_t suit_counts) {
    const auto s = static_cast<std::uint32_t>(cards) & 0x1FFF;
    const auto h = static_cast<std::uint32_t>(cards >> 16) & 0x1FFF;
    const auto d = static_cast<std::uint32_t>(cards >> 32) & 0x1FFF;
    const auto c = static_cast<std::uint32_t>(cards >> 48) & 0x1FFF;
    if (const std::uint32_t flushes = equity::ranking::flush_lanes(suit_counts))
        return equity::flush_value(static_cast<std::uint32_t>(cards >> (16 * (std::countr_zero(flushes) / 8))) & 0x1FFF);
    const std::uint32_t twice = (s & h) | (d & c) | ((s | h) & (d | c));
    const std::uint32_t thrice = ((s & h) & (d | c)) | ((d & c) & (s | h));
    return equity::counted_value(s | h | d | c, twice, thrice, s & h & d & c);
}

// Every hand of `size` cards out of the deck, each ranked by hand_value()
// and compared with direct_value(); returns how many hands fell in each
// category.
std::array<std::uint64_t, 9> rank_every_hand(int size) {
    std::array<std::uint64_t, 9> counts{};
    std::uint64_t wrong = 0;
    auto deal = [&](auto&& self, int from, int left, equity::CardMask cards, std::uint32_t suit_counts) -> void {
        if (left == 0) {
            const equity::HandValue value = equity::hand_value(cards);
            wrong += value != direct_value(cards, suit_counts);
            ++counts[equity::category(value)];
            return;
        }
        for (int card = from; card <= 52 - left; ++card)
            self(self, card + 1, left - 1, cards | equity::card_bit(static_cast<equity::Card>(card)),
                 suit_counts + (1u << (8 * (card & 3))));
    };
    deal(deal, 0, size, 0, 0);
    EXPECT_EQ(wrong, 0u) << size << " cards";
    return counts;
}

// Every hand of five, six and seven cards: the same value as the slow way,
// and the known number of hands in each category.
TEST(HandValue, EveryHandHasItsValueAndTheKnownCategoryCounts) {
    EXPECT_EQ(rank_every_hand(5), (std::array<std::uint64_t, 9>{1'302'540, 1'098'240, 123'552, 54'912, 10'200, 5'108,
                                                                3'744, 624, 40}));
    EXPECT_EQ(rank_every_hand(6), (std::array<std::uint64_t, 9>{6'612'900, 9'730'740, 2'532'816, 732'160, 361'620,
                                                                205'792, 165'984, 14'664, 1'844}));
    EXPECT_EQ(rank_every_hand(7), (std::array<std::uint64_t, 9>{23'294'460, 58'627'800, 31'433'400, 6'461'620,
                                                                6'180'020, 4'047'644, 3'473'184, 224'848, 41'584}));
}

TEST(ParseCard, TakesRankThenSuitInTheirOwnCase) {
    EXPECT_EQ(equity::parse_card("2s"), 0);
    EXPECT_EQ(equity::parse_card("Ac"), 51);
    EXPECT_EQ(equity::parse_card("Th"), 4 * 8 + 1);
    for (const char* text : {"th", "10h", "Ah ", "", "A", "AH", "1s", "Ax"})
        EXPECT_FALSE(equity::parse_card(text)) << text;
}

TEST(HandValue, NamedHandsHaveTheirValues) {
    struct Case {
        std::vector<std::string> cards;
        equity::HandValue value;
    };
    const std::vector<Case> cases = {
        {{"As", "Ks", "Qs", "Js", "Ts", "2d", "3c"}, 6'733'125},   // royal flush
        {{"As", "2s", "3s", "4s", "5s", "Ad", "Ac"}, 6'277'500},   // five-high straight flush over quads
        {{"Ah", "Ks", "Qs", "Jd", "Tc", "2d", "3c"}, 3'695'625},   // ace-high straight
        {{"Ah", "2s", "3d", "4c", "5s", "9d", "Jc"}, 3'240'000},   // the wheel
        {{"Ah", "2s", "3d", "4c", "5s", "6d", "Jc"}, 3'290'625},   // six-high straight beats it
        // Three pairs: the third pair's rank is the kicker when it is the highest left.
        {{"Kh", "Ks", "9d", "9c", "7s", "7d", "2c"}, 2 * 759'375 + 12 * 50'625 + 8 * 3'375 + 6 * 225},
        {{"Kh", "Ks", "9d", "9c", "7s", "7d", "Qc"}, 2 * 759'375 + 12 * 50'625 + 8 * 3'375 + 11 * 225},
        // Two trips make a full house with the lower one as the pair.
        {{"Kh", "Ks", "Kd", "9c", "9s", "9d", "Ac"}, 6 * 759'375 + 12 * 50'625 + 8 * 3'375},
        {{"7h", "7s", "7d", "7c", "Ks", "Kd", "Kc"}, 7 * 759'375 + 6 * 50'625 + 12 * 3'375},
    };
    for (const Case& c : cases)
        EXPECT_EQ(equity::hand_value(mask_of(c.cards)), c.value) << ::testing::PrintToString(c.cards);
}

TEST(HandValue, AgreesWithBestOfTwentyOneFives) {
    // The whole deck, then decks that make flushes and straight flushes (two
    // suits) or quads, full houses and straights (six ranks) common.
    std::vector<std::vector<equity::Card>> decks(3);
    for (int card = 0; card < 52; ++card) {
        decks[0].push_back(static_cast<equity::Card>(card));
        if (card % 4 < 2)
            decks[1].push_back(static_cast<equity::Card>(card));
        if (card / 4 >= 7 || card / 4 == 0)
            decks[2].push_back(static_cast<equity::Card>(card));
    }
    std::mt19937 random(20261216);
    for (std::vector<equity::Card>& deck : decks) {
        const int n = static_cast<int>(deck.size());
        for (int round = 0; round < 60'000; ++round) {
            for (int i = 0; i < 7; ++i)
                std::swap(deck[i], deck[i + random() % (n - i)]);
            std::array<equity::Card, 7> seven{};
            equity::CardMask mask = 0;
            for (int i = 0; i < 7; ++i) {
                seven[i] = deck[i];
                mask |= equity::card_bit(deck[i]);
            }
            ASSERT_EQ(equity::hand_value(mask), best_of_seven(seven)) << "deck of " << n << ", round " << round;
        }
    }
}

TEST(HandValue, FiveAndSixCardsAreRankedAsWell) {
    std::vector<equity::Card> deck;
    for (int card = 0; card < 52; ++card)
        deck.push_back(static_cast<equity::Card>(card));
    std::mt19937 random(515);
    for (int round = 0; round < 20'000; ++round) {
        for (int i = 0; i < 6; ++i)
            std::swap(deck[i], deck[i + random() % (52 - i)]);
        std::array<equity::Card, 5> five{};
        equity::CardMask mask = 0;
        for (int i = 0; i < 5; ++i) {
            five[i] = deck[i];
            mask |= equity::card_bit(deck[i]);
        }
        ASSERT_EQ(equity::hand_value(mask), five_card_value(five)) << "round " << round;
        equity::HandValue best = five_card_value(five);
        for (int skip = 0; skip < 5; ++skip) {
            std::array<equity::Card, 5> other = five;
            other[skip] = deck[5];
            best = std::max(best, five_card_value(other));
        }
        ASSERT_EQ(equity::hand_value(mask | equity::card_bit(deck[5])), best) << "round " << round;
    }
}

}  // namespace
