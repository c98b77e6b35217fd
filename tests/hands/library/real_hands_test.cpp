// The hand library over real PokerStars cash hands, read in place: money is
// conserved, positions are whole, and every summary reads back as written.
#include <algorithm>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "hands/fixture_text.hpp"
#include "hands/library/invested.hpp"
#include "hands/library/positions.hpp"
#include "hands/library/summarize.hpp"
#include "hands/pokerstars/hand_text.hpp"

namespace {

namespace fs = std::filesystem;
using namespace hands;
using namespace hands::library;

std::vector<Hand> real_cash_hands() {
    std::vector<Hand> hands;
    const fs::path folder = fs::path(TARSK_FIXTURES_DIR) / "pokerstars-nl2-cash";
    if (!fs::is_directory(folder))
        return hands;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".txt")
            for (auto& result : pokerstars::parse_file(hands_test::read_text(entry.path())))
                if (result)
                    hands.push_back(std::move(*result));
    return hands;
}

TEST(RealHands, MoneyPositionsAndSummariesHoldTogether) {
    const std::vector<Hand> hands = real_cash_hands();
    if (hands.empty())
        GTEST_SKIP() << "no real PokerStars cash files under " << TARSK_FIXTURES_DIR;
    std::size_t with_hero = 0;
    for (const Hand& hand : hands) {
        // What everybody won and lost adds up to the rake taken from the pot
        // (a pot cashed out by a player has no collected line, and is left out).
        std::uint64_t collected = 0;
        for (const Payout& payout : hand.collected)
            collected += payout.amount;
        std::set<std::string_view> acted;
        for (const Action& action : hand.actions)
            acted.insert(action.player);
        std::int64_t sum = 0;
        for (std::string_view player : acted)
            sum += net(hand, player);
        if (collected + hand.rake == hand.totalPot) {
            EXPECT_EQ(sum, -static_cast<std::int64_t>(hand.rake)) << hand.id;
        }

        const auto table = positions(hand);
        EXPECT_EQ(table.size(), hand.dealt_in().size()) << hand.id;
        std::set<Position> taken;
        for (const PlayerPosition& entry : table)
            EXPECT_TRUE(taken.insert(entry.position).second) << hand.id << " " << position_key(entry.position);
        if (table.size() >= 2) {
            EXPECT_TRUE(taken.contains(Position::bb)) << hand.id;
        }

        const HandSummary summary = summarize(hand);
        const auto read = HandSummary::deserialize(summary.serialize());
        ASSERT_TRUE(read) << hand.id << ": " << read.error().text();
        EXPECT_EQ(*read, summary) << hand.id;
        with_hero += summary.hero ? 1 : 0;
    }
    EXPECT_GT(with_hero, hands.size() / 2);
}

}  // namespace
