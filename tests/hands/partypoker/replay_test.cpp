// Playing a game's actions through: the kinds worked out from the sums, the
// stacks, the checks of the money, the uncalled bet, the button, the cards
// shown and the user's finish.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures.hpp"
#include "hands/partypoker/session_reader.hpp"

namespace {

using namespace partypoker_fixtures;
using hands::Action;
using hands::ActionKind;
using hands::Street;

// Any number of results other than one becomes an error whose reason gives the count, such as
// "games: 0". A test that streams error().reason then shows what went wrong, and front() is
// reached with exactly one result in the vector.
hands::partypoker::HandResult replay_read_one(const std::string& text) {
    auto results = hands::partypoker::parse_file(text);
    if (results.size() != 1)
        return std::unexpected(hands::ParseError{"", "games: " + std::to_string(results.size()), 0});
    return results.front();
}

// The bet attribute is written as 0 whatever the actions put in, so a game built from these
// players reads where the reader does not hold players to their bets. The win still has to fit:
// the tests below set it to the pot left after the uncalled bet has gone back.
std::string player(std::string_view name, int seat, std::string_view chips, std::string_view win,
                   bool dealer = false) {
    return "<player seat=\"" + std::to_string(seat) + "\" name=\"" + std::string(name) + "\" chips=\"" +
           std::string(chips) + "\" dealer=\"" + (dealer ? "1" : "0") + "\" win=\"" + std::string(win) +
           "\" bet=\"0\" />\n";
}

std::string action(int number, std::string_view name, std::string_view type, std::string_view sum) {
    return "<action no=\"" + std::to_string(number) + "\" player=\"" + std::string(name) + "\" type=\"" +
           std::string(type) + "\" sum=\"" + std::string(sum) + "\" />\n";
}

// The tests put blinds and antes in round 0, preflop play in round 1 and the flop in round 2. The
// street of an expected Action follows from that number.
std::string round(int number, std::string_view body) {
    return "<round no=\"" + std::to_string(number) + "\">\n" + std::string(body) + "</round>\n";
}

// Seat 1 posts 1 and seat 2 posts 2. They take action numbers 1 and 2, so what follows must be
// numbered from 3 to be played after them.
const std::string blinds = action(1, "a", "1", "1") + action(2, "b", "2", "2");

// Type 7 says that a player is all-in but not whether that was a bet, a call or a raise. The kind
// has to come from the sum, from what the player already has in on the street and from the highest
// bet there.
TEST(Replay, WorksOutWhatAnAllInDid) {
    struct Case {
        std::string name;
        std::string players;
        std::string rounds;
        std::size_t index;  // of the all-in among the hand's actions
        Action expected;
    };
    // The third player is left to each case, because c's stack must equal what c puts in: an
    // all-in that leaves chips behind is refused.
    const std::string three = player("a", 1, "100", "0", true) + player("b", 2, "100", "0");
    // In the first case c's 10 tops the big blind of 2, a raise by 8 to 10, and 8 goes back,
    // leaving 1 + 2 + 2 = 5 to win. In the second, c's small blind counts: 1 + 10 = 11, a raise by
    // 9. In the third, 1 chip stays below the bet of 2 and is a call. In the last, a has 52 - 1 -
    // 1 = 50 left on a flop without a bet, so it is a bet of 50.
    const std::vector<Case> cases = {
        {"a raise from nothing", three + player("c", 3, "10", "5"),
         round(0, blinds) + round(1, action(3, "c", "7", "10") + action(4, "a", "0", "0") + action(5, "b", "0", "0")),
         2, {Street::preflop, "Seat 3", ActionKind::raise(8, 10), true}},
        {"a raise over the small blind", player("a", 1, "100", "0", true) + player("b", 2, "100", "0") +
                                             player("c", 3, "11", "4"),
         round(0, action(1, "c", "1", "1") + action(2, "b", "2", "2")) +
             round(1, action(3, "c", "7", "10") + action(4, "a", "0", "0") + action(5, "b", "0", "0")),
         2, {Street::preflop, "Seat 3", ActionKind::raise(9, 11), true}},
        {"a call for less", three + player("c", 3, "1", "3"),
         round(0, blinds) + round(1, action(3, "c", "7", "1") + action(4, "a", "0", "0") + action(5, "b", "4", "0")),
         2, {Street::preflop, "Seat 3", ActionKind::call(1), true}},
        {"a bet on an open street", player("a", 1, "52", "4", true) + player("b", 2, "100", "0"),
         round(0, blinds) + round(1, action(3, "a", "3", "1") + action(4, "b", "4", "0")) +
             round(2, action(5, "a", "7", "50") + action(6, "b", "0", "0")),
         4, {Street::flop, "Seat 1", ActionKind::bet(50), true}},
    };
    for (const Case& c : cases) {
        auto hand = replay_read_one(chips_game(c.players, c.rounds));
        ASSERT_TRUE(hand.has_value()) << c.name << ": " << hand.error().reason;
        // Asserted before the indexing below, which would read past the end if actions were
        // dropped.
        ASSERT_GT(hand->actions.size(), c.index) << c.name;
        EXPECT_EQ(hand->actions[c.index], c.expected) << c.name;
    }
}

// The sum of a type 23 action is the street total the player reaches, not the chips added. The
// first number of ActionKind::raise is how far that total goes beyond the bet before it.
TEST(Replay, RaisesToCountTheBetsOfTheStreetButNotAntes) {
    // On the flop a bets 2, b raises to 4, a raises to 6 putting in 4 more.
    const std::string players = player("a", 1, "100", "12", true) + player("b", 2, "100", "0");
    // Both players have 2 in when the flop comes. Those 4 chips belong to the pot but not to the
    // flop's bets, which start again from nothing.
    const std::string preflop = round(0, blinds) + round(1, action(3, "a", "3", "1") + action(4, "b", "4", "0"));
    auto hand = replay_read_one(chips_game(
        players, preflop + round(2, action(5, "a", "5", "2") + action(6, "b", "23", "4") +
                                        action(7, "a", "23", "6") + action(8, "b", "0", "0"))));
    ASSERT_TRUE(hand.has_value()) << hand.error().reason;
    // Index 5 is the sixth action: two blinds, call, check and bet come before it. The bet of 2
    // raised to 4 is by 2; counting the preflop chips too would give other numbers.
    EXPECT_EQ(hand->actions[5], (Action{Street::flop, "Seat 2", ActionKind::raise(2, 4), false}));
    EXPECT_EQ(hand->actions[6], (Action{Street::flop, "Seat 1", ActionKind::raise(2, 6), false}));
    // Seat 1 has 6 in on the flop against seat 2's 4, so 2 goes back. The pot is then 4 from
    // preflop plus 4 from each on the flop, 12, which is the win given to a.
    EXPECT_EQ(hand->uncalled, (std::vector<hands::Payout>{{"Seat 1", 2}}));
    EXPECT_EQ(hand->totalPot, 12u);

    // The same hand, but a's second raise stops at 4, where b's bet already stands.
    auto to_the_bet = replay_read_one(chips_game(
        players, preflop + round(2, action(5, "a", "5", "2") + action(6, "b", "23", "4") + action(7, "a", "23", "4"))));
    ASSERT_FALSE(to_the_bet.has_value());
    EXPECT_EQ(to_the_bet.error().reason, "a raise to no more than the bet");

    // Antes of 1 from everybody are no bet to face: a raise to 6 is by 4.
    auto antes = replay_read_one(chips_game(
        player("a", 1, "100", "0", true) + player("b", 2, "100", "0") + player("c", 3, "100", "8"),
        round(0, action(1, "a", "15", "1") + action(2, "b", "15", "1") + action(3, "c", "15", "1") +
                     action(4, "a", "1", "1") + action(5, "b", "2", "2")) +
            round(1, action(6, "c", "23", "6") + action(7, "a", "0", "0") + action(8, "b", "0", "0"))));
    ASSERT_TRUE(antes.has_value()) << antes.error().reason;
    EXPECT_EQ(antes->actions[0].kind, ActionKind::post_ante(1));
    EXPECT_EQ(antes->actions[5], (Action{Street::preflop, "Seat 3", ActionKind::raise(4, 6), false}));
    // The raise to 6 stands against a big blind of 2, so 4 goes back. The antes stay in the pot: 3
    // + 1 + 2 + 2 = 8, c's win.
    EXPECT_EQ(antes->uncalled, (std::vector<hands::Payout>{{"Seat 3", 4}}));
}

// Order decides more than the list: played as written in the file, a's call would come before
// there was a blind to call. Equal numbers need a stable order, or the two checks could change
// places.
TEST(Replay, PlaysActionsInTheirNumberedOrder) {
    // Numbered 3, 1, 2 in the file; two actions numbered 4 keep their file order.
    const std::string players = player("a", 1, "100", "4", true) + player("b", 2, "100", "0");
    auto hand = replay_read_one(chips_game(
        players, round(1, action(3, "a", "3", "1") + action(1, "a", "1", "1") + action(2, "b", "2", "2") +
                              action(4, "b", "4", "0") + action(4, "a", "4", "0"))));
    ASSERT_TRUE(hand.has_value()) << hand.error().reason;
    // Player and kind are joined in one string, so a failure prints the whole order at once.
    std::vector<std::string> order;
    for (const Action& played : hand->actions)
        order.push_back(played.player + " " + std::string(hands::action_key(played.kind.tag)));
    EXPECT_EQ(order, (std::vector<std::string>{"Seat 1 postSmallBlind", "Seat 2 postBigBlind", "Seat 1 call",
                                               "Seat 2 check", "Seat 1 check"}));
}

// Each case spoils a cash session that otherwise reads, so the reason names the check that stopped
// it. Reasons about a single action point to that action's element, reasons about the hand as a
// whole to the <players> element.
TEST(Replay, RefusesActionsThatDoNotPlay) {
    const std::string cash = cash_session();
    struct Case {
        std::string name;
        std::string text;
        std::string reason;
        // Left empty where a case does not check which line the error quotes.
        std::string line;
    };
    // The pot case in numbers: €0.11 won and €0.01 raked make the pot of €0.12, so a win of €0.12
    // comes to €0.13 and is refused. The last case has to take away two things, the dealer mark
    // and the small blind, since either is enough to find the button.
    const std::vector<Case> cases = {
        {"a fold with money", replaced(cash, "type=\"0\" sum=\"€0\"", "type=\"0\" sum=\"€0.01\""),
         "a fold or check with money in it", "<action no=\"7\" player=\"villain\" type=\"0\" sum=\"€0.01\" />"},
        {"a check with money", replaced(cash, "type=\"4\" sum=\"€0\"", "type=\"4\" sum=\"€0.01\""),
         "a fold or check with money in it", ""},
        {"a raise to the bet", replaced(cash, "type=\"23\" sum=\"€0.06\"", "type=\"23\" sum=\"€0.02\""),
         "a raise to no more than the bet", ""},
        {"a code not read", replaced(cash, "type=\"5\"", "type=\"6\""), "an action of a type not read yet",
         "<action no=\"6\" player=\"hero\" type=\"6\" sum=\"€0.10\" />"},
        {"a call beyond the stack", replaced(cash, "type=\"3\" sum=\"€0.04\"", "type=\"3\" sum=\"€4\""),
         "more than the player had", ""},
        {"an all-in that is not", replaced(cash, "type=\"5\"", "type=\"7\""), "an all-in that leaves the player chips",
         ""},
        {"bets that do not add up", replaced(cash, "bet=\"€0.06\"", "bet=\"€0.05\""),
         "the actions do not add up to what a player bet", "<players>"},
        {"a pot that does not add up", replaced(cash, "win=\"€0.11\"", "win=\"€0.12\""),
         "what was won and the rake do not add up to the pot", "<players>"},
        {"no button", replaced(replaced(cash, "dealer=\"1\"", "dealer=\"0\""), "type=\"1\"", "type=\"3\""),
         "no player on the button", "<players>"},
    };
    for (const Case& c : cases) {
        auto hand = replay_read_one(c.text);
        ASSERT_FALSE(hand.has_value()) << c.name;
        EXPECT_EQ(hand.error().reason, c.reason) << c.name;
        if (!c.line.empty()) {
            EXPECT_EQ(hand.error().text, c.line) << c.name;
        }
    }
}

// A bet that differs from what the actions add up to makes a cash hand fail, as in the test above.
// In a tournament the same mismatch is let through.
TEST(Replay, TournamentsAreNotHeldToTheirPlayersBets) {
    std::string short_bet = replaced(tournament_session(), "bet=\"60\"", "bet=\"20\"");
    EXPECT_TRUE(replay_read_one(short_bet).has_value());
}

TEST(Replay, FindsTheButtonFromTheSmallBlind) {
    // With no dealer marked, the button is counted back one seat from the small blind. From seat 1
    // the count wraps to the table's highest seat, 6, although neither player of this hand sits
    // there.
    auto hand = replay_read_one(replaced(cash_session(), "dealer=\"1\"", "dealer=\"0\""));
    ASSERT_TRUE(hand.has_value());
    EXPECT_EQ(hand->buttonSeat, 6);  // the seat before the small blind's seat 1
    auto tournament = replay_read_one(replaced(tournament_session(), "dealer=\"1\"", "dealer=\"0\""));
    ASSERT_TRUE(tournament.has_value());
    EXPECT_EQ(tournament->buttonSeat, 1);
}

// Cards known for the user are no proof that they were shown. After hero's fold the list holds the
// opponent alone, while hero's own cards stay under hand->hero.
TEST(Replay, ShowsTheUsersCardsOnlyBesideAnotherShowingWhoDidNotFold) {
    // hero folds to anna's raise: anna's 440 more is called by nobody.
    std::string folded = replaced(tournament_session(), "type=\"7\" sum=\"480\"", "type=\"0\" sum=\"0\"");
    // The win has to follow the fold or the sums no longer meet: hero's 480 is not put in and
    // anna's 440 goes back, so 1,060 - 480 - 440 = 140.
    folded = replaced(folded, "win=\"1,060\"", "win=\"140\"");
    auto hand = replay_read_one(folded);
    ASSERT_TRUE(hand.has_value()) << hand.error().reason;
    ASSERT_EQ(hand->shown.size(), 1u);
    EXPECT_EQ(hand->shown[0].player, "Seat 1");
    EXPECT_EQ(hand->hero->player, "hero");
    EXPECT_EQ(hand->uncalled, (std::vector<hands::Payout>{{"Seat 1", 440}}));
    // The session still names a place for the user, but a place alone gives no finish to a hand
    // that leaves the user with chips.
    EXPECT_TRUE(hand->finishes.empty());  // hero keeps 480 chips

    // Nobody else's cards known: the user's appear only as the hero's.
    auto alone = replay_read_one(cash_session());
    ASSERT_TRUE(alone.has_value());
    EXPECT_TRUE(alone->shown.empty());
}

// The place is what makes a finish; the prize is an extra that may be missing. Without <win> the
// finish is still given, with place 7 and no prize.
TEST(Replay, GivesTheUserAFinishOnlyWithAPlace) {
    auto without_place = replay_read_one(replaced(tournament_session(), "<place>7</place>", ""));
    ASSERT_TRUE(without_place.has_value());
    EXPECT_TRUE(without_place->finishes.empty());
    auto without_prize = replay_read_one(replaced(tournament_session(), "<win>$1.50</win>", ""));
    ASSERT_TRUE(without_prize.has_value());
    EXPECT_EQ(without_prize->finishes, (std::vector<hands::Finish>{{"hero", 7, std::nullopt}}));
}

// Both sums fit in 64 bits one by one, so the overflow appears on adding. It must be reported,
// because unsigned arithmetic would wrap quietly: the two stacks here would come to the maximum
// less one.
TEST(Replay, RefusesSumsTooLargeToCount) {
    const std::string max = std::to_string(std::numeric_limits<std::uint64_t>::max());
    // Both all-in for every chip there can be: the pot no longer fits.
    auto hand = replay_read_one(chips_game(player("a", 1, max, "0", true) + player("b", 2, max, "0"),
                                    round(1, action(1, "a", "7", max) + action(2, "b", "7", max))));
    ASSERT_FALSE(hand.has_value());
    EXPECT_EQ(hand.error().reason, "amounts too large to add up");

    // What was won and raked overflows before it could be compared with the pot.
    std::string cash = replaced(cash_session(), "rakeamount=\"€0.01\"", "rakeamount=\"€184467440737095516.15\"");
    auto raked = replay_read_one(cash);
    ASSERT_FALSE(raked.has_value());
    EXPECT_EQ(raked.error().reason, "amounts too large to add up");
}

}  // namespace
