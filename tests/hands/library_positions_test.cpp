// Table positions and net results of a hand.
#include <gtest/gtest.h>

#include "../stats/hand_script.hpp"
#include "hands/library/invested.hpp"
#include "hands/library/positions.hpp"

namespace {

using hands::library::Position;
using stats_test::hand_script;

std::string keys(const hands::Hand& hand) {
    std::string out;
    for (const auto& entry : hands::library::positions(hand))
        out += (out.empty() ? "" : " ") + entry.player + "=" + std::string(hands::library::position_key(entry.position));
    return out;
}

TEST(Positions, FromTheBlindsRoundTheTable) {
    struct Case {
        std::string seats;
        std::string actions;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"A B C D E F", "B:sb1 C:bb2 D:f E:f F:f A:f B:f", "A=btn B=sb C=bb D=utg E=hj F=co"},
        {"A B C D E F G H I", "B:sb1 C:bb2 D:f E:f F:f G:f H:f I:f A:f B:f", "A=btn B=sb C=bb D=utg E=utg1 F=utg2 G=lj H=hj I=co"},
        {"A B C D E F G H I J", "B:sb1 C:bb2 D:f E:f F:f G:f H:f I:f J:f A:f B:f", "A=btn B=sb C=bb D=utg E=utg1 F=utg2 G=mp H=lj I=hj J=co"},
        {"A B C D E", "B:sb1 C:bb2 D:f E:f A:f B:f", "A=btn B=sb C=bb D=utg E=co"},
        // Heads-up the button posts the small blind and stays the button.
        {"A B", "A:sb1 B:bb2 A:f", "A=btn B=bb"},
        // The button on seat 3 of four: the list begins there and wraps.
        {"A B C^ D", "D:sb1 A:bb2 B:f C:f D:f", "C=btn D=sb A=bb B=co"},
        // The button's seat (2) is empty: the player before the small blind is the button.
        {"A B^ C D", "C:sb1 D:bb2 A:f", "A=btn C=sb D=bb"},
        // No big blind posted: handed out along the table from the button.
        {"A B C D", "A:f B:f C:f D:f", "A=btn B=sb C=bb D=co"},
        {"A", "A:f", "A=btn"},
        // A player who only posted is dealt in; one who never acted is not.
        {"A B C D", "B:sb1 C:bb2 A:f", "A=btn B=sb C=bb"},
    };
    for (const auto& c : cases) {
        auto hand = hand_script(c.seats, c.actions);
        if (c.seats == "A B^ C D")
            hand.seats.erase(hand.seats.begin() + 1), hand.buttonSeat = 2;
        EXPECT_EQ(keys(hand), c.expected) << c.seats << " / " << c.actions;
    }
    EXPECT_EQ(hands::library::position_from_key("utg1"), Position::utg1);
    EXPECT_EQ(hands::library::position_from_key("BTN"), std::nullopt);
}

TEST(Net, CollectedMinusPutIn) {
    // B posts 1, raises to 6 (5 more); C posts 2, calls 4; flop: B bets 10, C folds, 10 back.
    auto hand = hand_script("A B C", "B:sb1 C:bb2 A:f B:r6 C:c4 | B:b10 C:f", "B+12 B<10");
    EXPECT_EQ(hands::library::net(hand, "B"), 6);
    EXPECT_EQ(hands::library::net(hand, "C"), -6);
    EXPECT_EQ(hands::library::net(hand, "A"), 0);
    EXPECT_EQ(hands::library::net(hand, "Nobody"), 0);
    // Antes add to what was put in without raising the street's bet.
    auto antes = hand_script("A B C", "A:ante1 B:ante1 C:ante1 B:sb1 C:bb2 A:r6 B:f C:f", "A+13 A<4");
    EXPECT_EQ(hands::library::net(antes, "A"), 10);
    EXPECT_EQ(hands::library::net(antes, "C"), -3);
    // An uncalled bet larger than what was put in leaves nothing put in.
    auto odd = hand_script("A B", "A:sb1 B:bb2 A:f", "B<50");
    EXPECT_EQ(hands::library::net(odd, "B"), 0);
}

}  // namespace
