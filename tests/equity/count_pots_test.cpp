#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "equity/count_pots.hpp"

namespace {

using Holdings = std::vector<std::vector<std::string>>;
using Board = std::vector<std::string>;
using Pots = std::vector<std::vector<std::uint64_t>>;

struct Worked {
    const char* what;
    Holdings holdings;
    Board board;
    Pots pots;
    equity::Shares shares;
};

TEST(CountPots, WorkedCases) {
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
        auto shares = equity::count_pots({{"As", "Ah"}, {"Kd", "Kc"}}, board, {{0, 1}});
        ASSERT_TRUE(shares) << shares.error();
        EXPECT_NEAR((*shares)[0][0] + (*shares)[0][1], 1.0, 1e-12);
        EXPECT_GT((*shares)[0][0], 0.78);
        EXPECT_LT((*shares)[0][0], 0.9);
    }
}

TEST(CountPots, RefusalsInTheOrderTheyAreTested) {
    struct Refused {
        Holdings holdings;
        Board board;
        Pots pots;
        std::string error;
    };
    const Holdings two = {{"As", "Ah"}, {"Kd", "Kc"}};
    Holdings eleven;
    for (int i = 0; i < 11; ++i)
        eleven.push_back({std::string(1, "23456789TJQ"[i]) + "s", std::string(1, "23456789TJQ"[i]) + "h"});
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
