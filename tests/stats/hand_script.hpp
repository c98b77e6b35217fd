// Hands for tests, written as a short script instead of a hand history.
//
//   hand_script("A B=50 C* D", "B:sb1 C:bb2 D:r6 A:f B:f C:c4 | C:x D:b5! C:f", "D+15")
//
// Seats: names in seat order from seat 1, the button on seat 1 unless a name
// is marked "^"; "=N" gives the stack (default 200), "*" marks sitting out.
// Actions: "name:verb[amount][!]" with verbs ante, sb, bb, f (fold),
// x (check), c (call; the amount is what the call puts in), b (bet),
// r (raise to the amount); "!" marks all-in; "|" deals the next street
// (flop, turn, river) with made-up board cards. Winnings: "name+amount"
// entries of the collected payouts, and "name<amount" uncalled bets.
#pragma once

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "hands/hand.hpp"

namespace stats_test {

inline hands::Hand hand_script(std::string_view seats, std::string_view actions, std::string_view payouts = "") {
    using hands::ActionKind;
    hands::Hand hand;
    hand.id = 1;
    hand.smallBlind = 1;
    hand.bigBlind = 2;
    hand.table = "Test";
    hand.playedAt = {"2024-03-07 20:00:00", "UTC"};
    hand.buttonSeat = 1;
    std::istringstream seat_words{std::string(seats)};
    std::string word;
    std::uint8_t number = 0;
    while (seat_words >> word) {
        hands::Seat seat;
        seat.number = ++number;
        seat.stack = 200;
        if (auto star = word.find('*'); star != std::string::npos) {
            seat.sittingOut = true;
            word.erase(star, 1);
        }
        if (auto caret = word.find('^'); caret != std::string::npos) {
            hand.buttonSeat = number;
            word.erase(caret, 1);
        }
        if (auto equals = word.find('='); equals != std::string::npos) {
            seat.stack = std::stoull(word.substr(equals + 1));
            word.erase(equals);
        }
        seat.player = word;
        hand.seats.push_back(seat);
    }
    hand.maxSeats = number <= 6 ? 6 : 9;

    const char* boards[] = {"2c 7d Th", "Js", "3h"};
    std::istringstream action_words{std::string(actions)};
    hands::Street street = hands::Street::preflop;
    std::uint64_t level = 0;  // the street's highest bet, for a raise's "by"
    while (action_words >> word) {
        if (word == "|") {
            if (street == hands::Street::river)
                throw std::invalid_argument("no street after the river");
            std::istringstream cards{boards[static_cast<int>(street)]};
            std::string card;
            while (cards >> card)
                hand.board.push_back(*hands::Card::parse(card));
            street = static_cast<hands::Street>(static_cast<int>(street) + 1);
            level = 0;
            continue;
        }
        hands::Action action;
        action.street = street;
        auto colon = word.find(':');
        action.player = word.substr(0, colon);
        std::string verb = word.substr(colon + 1);
        if (!verb.empty() && verb.back() == '!') {
            action.allIn = true;
            verb.pop_back();
        }
        auto digits = verb.find_first_of("0123456789");
        std::uint64_t amount = digits == std::string::npos ? 0 : std::stoull(verb.substr(digits));
        verb = verb.substr(0, digits);
        if (verb == "ante") action.kind = ActionKind::post_ante(amount);
        else if (verb == "sb") action.kind = ActionKind::post_small_blind(amount), level = std::max(level, amount);
        else if (verb == "bb") action.kind = ActionKind::post_big_blind(amount), level = std::max(level, amount);
        else if (verb == "f") action.kind = ActionKind::fold();
        else if (verb == "x") action.kind = ActionKind::check();
        else if (verb == "c") action.kind = ActionKind::call(amount);
        else if (verb == "b") action.kind = ActionKind::bet(amount), level = amount;
        else if (verb == "r") action.kind = ActionKind::raise(amount > level ? amount - level : 0, amount), level = amount;
        else throw std::invalid_argument("unknown verb in " + word);
        hand.actions.push_back(action);
    }

    std::istringstream payout_words{std::string(payouts)};
    while (payout_words >> word) {
        auto sign = word.find_first_of("+<");
        hands::Payout payout{word.substr(0, sign), std::stoull(word.substr(sign + 1))};
        (word[sign] == '+' ? hand.collected : hand.uncalled).push_back(payout);
    }
    return hand;
}

}  // namespace stats_test
