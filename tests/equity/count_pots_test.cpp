/*
 * Checks how pots are shared out among the players when the missing board cards are dealt in every
 * possible way. Fixed cases with shares worked out by hand come first, then bounds for short
 * boards and the error texts for bad input. The last test compares the counts with a slow
 * reference that ranks each hand from all its seven cards. In all of them a pot is a list of
 * player positions, and a result is read as shares[pot][player], with 0 for players outside the
 * pot.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "equity/cards.hpp"
#include "equity/count_pots.hpp"
#include "equity/hand_value.hpp"

namespace {

using Holdings = std::vector<std::vector<std::string>>;
using Board = std::vector<std::string>;
using Pots = std::vector<std::vector<std::uint64_t>>;

// One case with its expected result; the text in what is printed when the case fails.
struct Worked {
    const char* what;
    Holdings holdings;
    Board board;
    Pots pots;
    equity::Shares shares;
};

TEST(CountPots, WorkedCases) {
    // The last case can be counted by hand: eight cards are known, 44 are left, and only the king
    // of clubs beats the aces, which gives 43/44 and 1/44. In the case before it players 0 and 1
    // tie over three entries, two of them player 0's, hence 2/3 and 1/3.
    const std::vector<Worked> cases = {
        {"a complete board gives the best hand the pot",
         {{"As", "Ah"}, {"Kd", "Kc"}}, {"2c", "7d", "9h", "Js", "3s"}, {{0, 1}}, {{1.0, 0.0}}},
        {"equal hands split",
         {{"Ah", "Kh"}, {"Ad", "Kd"}}, {"2c", "7d", "9s", "Js", "3c"}, {{0, 1}}, {{0.5, 0.5}}},
        {"a pot of one player and an empty pot",
         {{"Ah", "Kh"}, {"Ad", "Kd"}}, {"2c", "7d", "9s", "Js", "3c"}, {{0}, {}}, {{1.0, 0.0}, {0.0, 0.0}}},
        {"no pots", {{"Ah", "Kh"}, {"Ad", "Kd"}}, {"2c", "7d", "9s", "Js", "3c"}, {}, {}},
        {"a side pot without the best hand goes to the best of its own players",
         {{"As", "Ah"}, {"Kd", "Kc"}, {"Qs", "Qh"}}, {"2c", "7d", "9h", "Js", "3s"}, {{0, 1, 2}, {1, 2}},
         {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}}},
        {"a single player's pot is his whatever the cards",
         {{"2s", "7h"}, {"As", "Ad"}}, {"Ac", "Ah", "Kd", "Kc", "Qs"}, {{0}}, {{1.0, 0.0}}},
        {"the wheel loses to the six-high straight",
         {{"Ac", "Qc"}, {"6h", "Jc"}}, {"2s", "3d", "4c", "5h", "Kd"}, {{0, 1}}, {{0.0, 1.0}}},
        {"a five-high straight flush beats four aces",
         {{"5s", "9c"}, {"Ah", "Ac"}}, {"As", "2s", "3s", "4s", "Ad"}, {{0, 1}}, {{1.0, 0.0}}},
        {"three pairs: a higher kicker beats the third pair",
         {{"7d", "2c"}, {"Qc", "3h"}}, {"Kh", "Ks", "9d", "9c", "7s"}, {{0, 1}}, {{0.0, 1.0}}},
        {"three pairs: the third pair's seven ties the board's seven",
         {{"7d", "2c"}, {"5c", "3h"}}, {"Kh", "Ks", "9d", "9c", "7s"}, {{0, 1}}, {{0.5, 0.5}}},
        {"a position listed twice counts twice",
         {{"Ah", "Kh"}, {"Ad", "Kd"}, {"4h", "5h"}}, {"2c", "7d", "9s", "Js", "3c"}, {{0, 0, 1}},
         {{2.0 / 3.0, 1.0 / 3.0, 0.0}}},
        {"on the turn only the case king saves the kings",
         {{"Ah", "Ad"}, {"Kh", "Kd"}}, {"As", "Ks", "2c", "7c"}, {{0, 1}}, {{43.0 / 44.0, 1.0 / 44.0}}},
    };
    for (const Worked& c : cases) {
        auto shares = equity::count_pots(c.holdings, c.board, c.pots);
        ASSERT_TRUE(shares) << c.what << ": " << shares.error();
        // The sizes are asserted before any indexing, since a result with too few pots or players
        // would otherwise be read past its end.
        ASSERT_EQ(shares->size(), c.shares.size()) << c.what;
        for (std::size_t pot = 0; pot < c.shares.size(); ++pot) {
            ASSERT_EQ((*shares)[pot].size(), c.shares[pot].size()) << c.what;
            for (std::size_t player = 0; player < c.shares[pot].size(); ++player)
                EXPECT_NEAR((*shares)[pot][player], c.shares[pot][player], 1e-12) << c.what;
        }
    }
}

TEST(CountPots, ShortBoardsAreCompletedInEveryWay) {
    // One and two known cards leave four and three to come; the shares of a
    // pot always sum to one.
    for (const Board& board : {Board{"2c"}, Board{"2c", "9h"}, Board{}}) {
        // Aces against kings with one, two and no board cards means 178,365, 15,180 and 1,712,304
        // completions. The exact shares aren't listed; one pair of bounds holds for all three
        // boards.
        auto shares = equity::count_pots({{"As", "Ah"}, {"Kd", "Kc"}}, board, {{0, 1}});
        ASSERT_TRUE(shares) << shares.error();
        EXPECT_NEAR((*shares)[0][0] + (*shares)[0][1], 1.0, 1e-12);
        EXPECT_GT((*shares)[0][0], 0.78);
        EXPECT_LT((*shares)[0][0], 0.9);
    }
}

// Some inputs break two rules at once, and the error expected then shows which test comes first. A
// bad card is reported before a wrong number of players, and a wrong number of players before a
// pot that names a missing one.
TEST(CountPots, RefusalsInTheOrderTheyAreTested) {
    struct Refused {
        Holdings holdings;
        Board board;
        Pots pots;
        std::string error;
    };
    const Holdings two = {{"As", "Ah"}, {"Kd", "Kc"}};
    // Eleven hands of different cards, the ranks from two to queen in spades and hearts, so the
    // number of players is the only thing wrong with them.
    Holdings eleven;
    for (int i = 0; i < 11; ++i)
        eleven.push_back({std::string(1, "23456789TJQ"[i]) + "s", std::string(1, "23456789TJQ"[i]) + "h"});
    // "More pots than players" is also the answer to a single pot with more entries than there are
    // players, such as {0, 1, 0} for two.
    const std::vector<Refused> cases = {
        {{{"As", "Ah"}}, {}, {}, "Two to ten players, and at most five cards on the board"},
        {eleven, {}, {}, "Two to ten players, and at most five cards on the board"},
        {two, {"2c", "3c", "4c", "5c", "6c", "7c"}, {}, "Two to ten players, and at most five cards on the board"},
        {{{"As"}, {"Kd", "Kc"}}, {}, {}, "Each player holds two cards"},
        {{{"As", "Ah", "Ad"}, {"Kd", "Kc"}}, {}, {}, "Each player holds two cards"},
        {{{"As", "th"}, {"Kd", "Kc"}}, {}, {}, "Not a card: th"},
        {{{"As", "10h"}, {"Kd", "Kc"}}, {}, {}, "Not a card: 10h"},
        {two, {"2c", "Ah "}, {}, "Not a card: Ah "},
        {{{"As", "th"}}, {"2c", "3c", "4c", "5c", "6c", "7c"}, {}, "Not a card: th"},
        {two, {}, {{0}, {1}, {0, 1}}, "More pots than players"},
        {two, {}, {{0, 1, 0}}, "More pots than players"},
        {two, {}, {{0, 2}}, "A pot names a player who is not there"},
        {{{"As", "Ah"}, {"As", "Kc"}}, {}, {{0, 1}}, "A card is there twice"},
        {two, {"Kc", "2d", "3d"}, {{0, 1}}, "A card is there twice"},
        {{{"As", "Ah"}}, {}, {{0, 5}}, "Two to ten players, and at most five cards on the board"},
    };
    for (const Refused& c : cases) {
        auto shares = equity::count_pots(c.holdings, c.board, c.pots);
        ASSERT_FALSE(shares) << c.error;
        EXPECT_EQ(shares.error(), c.error);
    }
}

}  // namespace

namespace {

// The shares by the plain rule: every completion of the board, each hand
// ranked whole from its seven cards, each pot split by its best hands.
equity::Shares reference_shares(const Holdings& holdings, const Board& board, const Pots& pots) {
    std::vector<equity::CardMask> holes;
    // The cards out of the deck are kept apart from the board cards. The first mask decides what
    // can still be dealt; the board alone is where each deal starts.
    equity::CardMask used = 0;
    for (const auto& hand : holdings) {
        holes.push_back(equity::card_bit(*equity::parse_card(hand[0])) | equity::card_bit(*equity::parse_card(hand[1])));
        used |= holes.back();
    }
    equity::CardMask known = 0;
    for (const std::string& card : board)
        known |= equity::card_bit(*equity::parse_card(card));
    used |= known;
    std::vector<equity::CardMask> deck;
    for (int card = 0; card < 52; ++card)
        if ((used & equity::card_bit(static_cast<equity::Card>(card))) == 0)
            deck.push_back(equity::card_bit(static_cast<equity::Card>(card)));
    equity::Shares shares(pots.size(), std::vector<double>(holdings.size(), 0.0));
    double boards = 0;
    // The lambda takes itself as its first argument, because a lambda held in an auto variable
    // can't name itself in its own body. Going on from i + 1 picks the cards in rising order, so
    // each set of cards is dealt once and not once for every order.
    auto deal = [&](auto&& self, std::size_t from, int left, equity::CardMask full) -> void {
        if (left == 0) {
            boards += 1;
            for (std::size_t pot = 0; pot < pots.size(); ++pot) {
                equity::HandValue best = 0;
                for (std::uint64_t player : pots[pot])
                    best = std::max(best, equity::hand_value(full | holes[player]));
                // This counts entries of the pot, not players. In the pot {0, 0, 2}, if player 0
                // wins alone, there are 2 winners and he receives 1/2 twice, the whole pot. An
                // empty pot never gets to the division.
                double winners = 0;
                for (std::uint64_t player : pots[pot])
                    winners += equity::hand_value(full | holes[player]) == best;
                for (std::uint64_t player : pots[pot])
                    if (equity::hand_value(full | holes[player]) == best)
                        shares[pot][player] += 1.0 / winners;
            }
            return;
        }
        for (std::size_t i = from; i < deck.size(); ++i)
            self(self, i + 1, left - 1, full | deck[i]);
    };
    // A board of three cards leaves two to deal. With a full board the first call ranks the hands
    // at once and counts a single board.
    deal(deal, 0, 5 - static_cast<int>(board.size()), known);
    // Until here the shares are sums over all the boards; dividing by their number gives the
    // average share.
    for (auto& pot : shares)
        for (double& share : pot)
            share /= boards;
    return shares;
}

}  // namespace

TEST(CountPots, AgreesWithRankingEveryBoardWhole) {
    // Suited holdings on suited boards, so that flushes come on the turn, on
    // the river, or are made before the last card; a pot listing a player twice.
    struct Spot {
        Holdings holdings;
        Board board;
        Pots pots;
    };
    // With three players and three board cards there are 43 cards left and 903 ways to deal two.
    // The last spot has one board card and 178,365 completions, so it takes most of the
    // reference's time.
    const std::vector<Spot> spots = {
        {{{"7d", "6d"}, {"Ah", "Kh"}, {"2d", "Jc"}}, {"8d", "Qd", "3h"}, {{0, 1, 2}, {1, 2}}},
        {{{"7d", "6d"}, {"As", "4d"}}, {"8d", "Qd", "2d"}, {{0, 1}}},
        {{{"Ts", "9s"}, {"Ah", "Ad"}, {"Kc", "Qc"}, {"2s", "3s"}}, {"Js", "8s", "4c"}, {{0, 1, 2, 3}, {0, 0, 2}}},
        {{{"5h", "4h"}, {"Ac", "2c"}}, {"3h", "Kh", "7h", "9c"}, {{0, 1}}},
        {{{"Ah", "Kh"}, {"Qh", "Jh"}}, {"2h"}, {{0, 1}, {1}}},
    };
    for (const Spot& spot : spots) {
        auto shares = equity::count_pots(spot.holdings, spot.board, spot.pots);
        ASSERT_TRUE(shares) << shares.error();
        // The reference is worked out only after count_pots has accepted the spot, so a refused
        // input fails with its error text.
        const equity::Shares wanted = reference_shares(spot.holdings, spot.board, spot.pots);
        for (std::size_t pot = 0; pot < wanted.size(); ++pot)
            for (std::size_t player = 0; player < wanted[pot].size(); ++player)
                EXPECT_NEAR((*shares)[pot][player], wanted[pot][player], 1e-12)
                    << ::testing::PrintToString(spot.board) << " pot " << pot << " player " << player;
    }
}
