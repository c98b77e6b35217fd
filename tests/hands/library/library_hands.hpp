// Hands for the hand library's tests: the hand-written PokerStars fixtures
// read with the PokerStars reader, and hands built directly from seats and
// actions where a test needs a table no text shows.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "hands/fixture_text.hpp"
#include "hands/hand.hpp"
#include "hands/pokerstars/hand_text.hpp"

namespace library_test {

// The hand of the fixture "<folder>/<name>.txt", with the user's cards dealt
// to `hero` instead when one is named.
inline hands::Hand fixture_hand(const std::string& path, const std::string& hero = "") {
    std::string text = hands_test::fixture(path);
    if (!hero.empty()) {
        const std::size_t dealt = text.find("Dealt to ");
        const std::size_t name_end = text.find(" [", dealt);
        if (dealt != std::string::npos && name_end != std::string::npos)
            text.replace(dealt + 9, name_end - dealt - 9, hero);
    }
    auto hand = hands::pokerstars::parse_hand(text);
    EXPECT_TRUE(hand) << path << ": line " << hand.error().line << ": " << hand.error().reason;
    return hand ? *hand : hands::Hand{};
}

// A hand of the library folder's fixtures.
inline hands::Hand library_hand(const std::string& name, const std::string& hero = "") {
    return fixture_hand("library/" + name + ".txt", hero);
}

inline hands::Action act(hands::Street street, std::string player, hands::ActionKind kind, bool all_in = false) {
    return hands::Action{street, std::move(player), kind, all_in};
}

inline hands::Action pre(std::string player, hands::ActionKind kind, bool all_in = false) {
    return act(hands::Street::preflop, std::move(player), kind, all_in);
}

// A hand of the given seats (number, player; 1,000 chips each), button seat
// and actions, at blinds 50/100.
inline hands::Hand table(std::uint8_t button, const std::vector<std::pair<std::uint8_t, std::string>>& seats,
                         std::vector<hands::Action> actions) {
    hands::Hand hand;
    hand.smallBlind = 50;
    hand.bigBlind = 100;
    hand.maxSeats = 10;
    hand.buttonSeat = button;
    for (const auto& [number, player] : seats)
        hand.seats.push_back(hands::Seat{number, player, 1000, false});
    hand.actions = std::move(actions);
    return hand;
}

}  // namespace library_test
