// The counting rules, case by case: each hand is a short script and the
// expected counters are listed as (player, statistic, count, total).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stats/counting.hpp"
#include "stats/hand_script.hpp"

namespace {

using stats_test::hand_script;

// Plays short scripted hands through the counting code and compares the resulting counters with
// hand-written values. For the table rows, hand_script turns three strings into a hand, count_hand
// adds it to an empty map of players, and check looks up just the counters that the row lists. The
// later tests call the helper rules directly: room to raise, position on the flop and sitting out.
// The last one shows that counting adds to what the map already holds.
struct Expect {
    std::string player;
    std::string stat;  // a counter's field name, or "hands"
    // How often the player did the thing, while total is how often there was a chance. So 0 of 1
    // is a chance declined and 0 of 0 is no chance at all. The af counters differ: count marks a
    // hand with a bet or raise, total a hand with a call.
    std::uint32_t count;
    std::uint32_t total;
};

// The list of expectations is partial: a counter that a row does not name is not checked. Payouts
// may stay empty when the row's counters do not depend on who won.
struct Case {
    std::string name;
    std::string seats;
    std::string actions;
    std::string payouts;
    std::vector<Expect> expected;
};

// A failed ASSERT returns from this function only, so it ends the checks of this row but not the
// test that called it.
void check(const stats::CountsByPlayer& counts, const Case& c) {
    for (const Expect& e : c.expected) {
        SCOPED_TRACE(c.name + ": " + e.player + " " + e.stat);
        auto found = counts.find(e.player);
        ASSERT_NE(found, counts.end()) << "no counters for " << e.player;
        // The number of hands is a plain number and not a counter with a total, so it is handled
        // before the name lookup, and the total written in the row is ignored.
        if (e.stat == "hands") {
            EXPECT_EQ(found->second.hands, e.count);
            continue;
        }
        const auto index = stats::counter_index(e.stat);
        // Catches a misspelled statistic in a row, which would otherwise dereference an empty
        // index.
        ASSERT_TRUE(index) << "no statistic " << e.stat;
        const stats::Counter& counter = stats::counter_at(found->second, *index);
        EXPECT_EQ(counter.count, e.count);
        EXPECT_EQ(counter.total, e.total);
    }
}

// Six players: A on the button, B small blind, C big blind, D utg, E hj, F co.
const std::string six = "A B C D E F";
// Ends in a space so that a row can append its actions. After r stands the total the player raises
// to, after c the chips added: against a raise to 6, the small blind calls with c5 and the big
// blind with c4. In payouts, "A+5 A<4" fits a button raise to 6 that is folded to: 4 unmatched
// chips go back, and 1 + 2 + 2 make the pot.
const std::string blinds = "B:sb1 C:bb2 ";

// Positional counters follow the seats: D counts as Ep, E as Mp, F as Co, A as Btn, B as Sb and C
// as Bb. Only A and B can steal. A first raise from F goes to stealCo and leaves steal at 0 of 0.
// Just the big blind's answer counts as foldToSteal, and a caller in between removes that chance.
std::vector<Case> preflop_cases() {
    // A squeeze needs a caller who matched the whole raise. Against a raise to 6, an all-in call
    // for 3 gives F no squeeze chance, while one for 6 does. A 3-bet chance needs chips beyond the
    // call, so E with 5 chips facing 6 has none. When the only opponent left is all-in, a re-raise
    // counts as pfr 1 of 1 but threeBet 0 of 1.
    return {
        {"everyone folds to the big blind", six, blinds + "D:f E:f F:f A:f B:f", "C+3",
         {{"A", "hands", 1, 0}, {"C", "hands", 1, 0}, {"C", "vpip", 0, 1}, {"C", "pfr", 0, 1},
          {"C", "vpipBb", 0, 1}, {"D", "vpipEp", 0, 1}, {"E", "pfrMp", 0, 1},
          {"D", "limp", 0, 1}, {"B", "limp", 0, 1}, {"C", "limp", 0, 0},
          {"F", "stealCo", 0, 1}, {"F", "steal", 0, 0}, {"A", "steal", 0, 1}, {"A", "stealBtn", 0, 1},
          {"B", "steal", 0, 1}, {"B", "stealSb", 0, 1}, {"C", "foldToSteal", 0, 0},
          {"D", "threeBet", 0, 0}, {"A", "wtsd", 0, 0}}},
        {"a button steal folded to", six, blinds + "D:f E:f F:f A:r6 B:f C:f", "A+5 A<4",
         {{"A", "vpip", 1, 1}, {"A", "pfr", 1, 1}, {"A", "pfrBtn", 1, 1}, {"A", "steal", 1, 1},
          {"A", "stealBtn", 1, 1}, {"C", "foldToSteal", 1, 1}, {"C", "foldToStealBtn", 1, 1},
          {"C", "foldToStealSb", 0, 0}, {"B", "threeBet", 0, 1}, {"C", "threeBet", 0, 1},
          {"B", "foldToSteal", 0, 0}}},
        {"a small-blind steal defended", six, blinds + "D:f E:f F:f A:f B:r6 C:c4", "",
         {{"B", "steal", 1, 1}, {"B", "stealSb", 1, 1}, {"A", "steal", 0, 1},
          {"C", "foldToSteal", 0, 1}, {"C", "foldToStealSb", 0, 1}, {"C", "vpipBb", 1, 1}}},
        {"a call between the stealer and the big blind", six, blinds + "D:f E:f F:f A:r6 B:c5 C:f", "",
         {{"A", "steal", 1, 1}, {"C", "foldToSteal", 0, 0}, {"B", "vpipSb", 1, 1}}},
        {"a cut-off raise is no steal", six, blinds + "D:f E:f F:r6 A:f B:f C:f", "",
         {{"F", "stealCo", 1, 1}, {"F", "steal", 0, 0}, {"A", "steal", 0, 0}, {"C", "foldToSteal", 0, 0}}},
        {"limpers and an iso raise", six, blinds + "D:c2 E:c2 F:r10 A:f B:f C:f D:f E:c8", "",
         {{"D", "limp", 1, 1}, {"E", "limp", 1, 1}, {"F", "limp", 0, 0}, {"A", "limp", 0, 0},
          {"D", "threeBet", 0, 1}, {"E", "threeBet", 0, 1}, {"F", "stealCo", 0, 0},
          {"E", "squeeze", 0, 0}}},
        {"3-bet, fold to 3-bet", six, blinds + "D:r6 E:r18 F:f A:f B:f C:f D:f", "E+15 E<12",
         {{"E", "threeBet", 1, 1}, {"F", "threeBet", 0, 0}, {"C", "threeBet", 0, 0},
          {"D", "foldToThreeBet", 1, 1}, {"D", "threeBet", 0, 0}, {"D", "fourBet", 0, 1},
          {"E", "fourBet", 0, 0}, {"E", "foldToFourBet", 0, 0}}},
        {"4-bet, fold to 4-bet", six, blinds + "D:r6 E:r18 F:f A:f B:f C:f D:r50 E:f", "",
         {{"D", "foldToThreeBet", 0, 1}, {"D", "fourBet", 1, 1}, {"E", "foldToFourBet", 1, 1},
          {"E", "fourBet", 0, 1}, {"D", "pfrEp", 1, 1}, {"E", "pfrMp", 1, 1}}},
        {"the first raiser raising again gives no fold-to-3-bet chance", six,
         blinds + "D:r6 E:c6 D:r20 E:f F:f A:f B:f C:f", "",
         {{"D", "foldToThreeBet", 0, 0}, {"E", "threeBet", 0, 1}}},
        {"squeeze after a full caller", six, blinds + "D:r6 E:c6 F:r24 A:f B:f C:f D:f E:f", "",
         {{"F", "squeeze", 1, 1}, {"F", "threeBet", 1, 1}, {"E", "squeeze", 0, 0},
          {"A", "squeeze", 0, 0}, {"D", "squeeze", 0, 0}}},
        {"a squeeze chance declined by the later players", six, blinds + "D:r6 E:c6 F:f A:f B:c5 C:f", "",
         {{"F", "squeeze", 0, 1}, {"A", "squeeze", 0, 1}, {"B", "squeeze", 0, 1}, {"C", "squeeze", 0, 1},
          {"F", "threeBet", 0, 1}}},
        {"a short all-in call makes no squeeze", "A B C D E=3 F", blinds + "D:r6 E:c3! F:r24 A:f B:f C:f D:f", "",
         {{"F", "squeeze", 0, 0}, {"F", "threeBet", 1, 1}}},
        {"a full all-in call still makes a squeeze", "A B C D E=6 F", blinds + "D:r6 E:c6! F:r24 A:f B:f C:f D:f", "",
         {{"F", "squeeze", 1, 1}}},
        {"a covered stack has no 3-bet chance", "A B C D E=5 F", blinds + "D:r6 E:c5! F:f A:f B:f C:f", "",
         {{"E", "threeBet", 0, 0}, {"F", "threeBet", 0, 1}}},
        {"a re-raise against all-in players counts the chance, never the 3-bet", "A B C D=6 E F",
         blinds + "D:r6! E:f F:f A:f B:f C:r20", "",
         {{"C", "threeBet", 0, 1}, {"C", "pfr", 1, 1}}},
        {"a preflop bet is VPIP but no PFR", six, blinds + "D:b4 E:f F:f A:f B:f C:f", "",
         {{"D", "vpip", 1, 1}, {"D", "pfr", 0, 1}, {"D", "limp", 0, 0}}},
    };
}

// A vertical bar starts the next street. A hand adds at most 1 to each side of an af counter,
// however many actions it has: C bets and re-raises on one flop and still gets 1 of 0, while D,
// who raises and then calls, gets 1 of 1. Showdown counters need a flop, so two players all-in
// preflop with no board count 0 of 0, and the same with three empty streets counts fully.
std::vector<Case> postflop_cases() {
    // The continuation chance belongs to the last preflop raiser and disappears if someone bets
    // first. The answer counts only for a player who faces the bet itself: when A raises D's bet
    // of 8 to 24, A has foldToCbet 0 of 1, but C, who then faces the raise, has 0 of 0. D has bet
    // the flop, so checking the turn gives turnCbet 0 of 1.
    return {
        {"a flop continuation bet folded to, out of position caller", six,
         blinds + "D:r6 E:f F:f A:f B:f C:c4 | C:x D:b8 C:f", "D+20 D<8",
         {{"D", "cbet", 1, 1}, {"D", "cbetIp", 1, 1}, {"D", "cbetOop", 0, 0},
          {"C", "foldToCbet", 1, 1}, {"C", "foldToCbetOop", 1, 1}, {"C", "foldToCbetIp", 0, 0},
          {"D", "af", 1, 0}, {"D", "afFlop", 1, 0}, {"C", "wwsf", 0, 1}, {"D", "wwsf", 1, 1},
          {"D", "wtsd", 0, 1}, {"C", "checkRaise", 0, 1}}},
        {"a continuation bet from out of position, answered in position", six,
         blinds + "D:f E:f F:f A:c2 B:f C:r8 A:c6 | C:b10 A:f", "",
         {{"C", "cbet", 1, 1}, {"C", "cbetOop", 1, 1}, {"A", "foldToCbet", 1, 1}, {"A", "foldToCbetIp", 1, 1}}},
        {"a raised continuation bet", six,
         blinds + "D:r6 E:f F:f A:c6 B:f C:c4 | C:x D:b8 A:r24 C:f D:c16 | D:x A:b30 D:f", "",
         {{"D", "cbet", 1, 1}, {"A", "foldToCbet", 0, 1}, {"C", "foldToCbet", 0, 0},
          {"D", "turnCbet", 0, 1}, {"A", "foldToTurnCbet", 0, 0}, {"A", "afFlop", 1, 0},
          {"D", "afFlop", 1, 1}, {"D", "af", 1, 1}, {"A", "afTurn", 1, 0}}},
        {"a turn continuation bet", six,
         blinds + "D:r6 E:f F:f A:f B:f C:c4 | C:x D:b8 C:c8 | C:x D:b20 C:f", "",
         {{"D", "turnCbet", 1, 1}, {"C", "foldToTurnCbet", 1, 1}, {"C", "foldToCbet", 0, 1},
          {"C", "afFlop", 0, 1}, {"C", "af", 0, 1}}},
        {"a donk bet takes the continuation chance away", six,
         blinds + "D:r6 E:f F:f A:f B:f C:c4 | C:b8 D:f", "",
         {{"D", "cbet", 0, 0}, {"D", "foldToCbet", 0, 0}}},
        {"a limped pot has no continuation bets", six,
         blinds + "D:c2 E:f F:f A:f B:c1 C:x | B:x C:b2 D:f B:f", "",
         {{"C", "cbet", 0, 0}, {"D", "foldToCbet", 0, 0}, {"B", "checkRaise", 0, 1}}},
        {"a check-raise", six, blinds + "D:r6 E:f F:f A:f B:f C:c4 | C:x D:b8 C:r24 D:f", "",
         {{"C", "checkRaise", 1, 1}, {"D", "foldToCbet", 0, 0}, {"C", "foldToCbet", 0, 1},
          {"D", "checkRaise", 0, 0}}},
        {"aggression counts hands, not actions", six,
         blinds + "D:r6 E:f F:f A:f B:f C:c4 | C:b8 D:r24 C:r60 D:c36 | C:b50 D:c50", "",
         {{"C", "afFlop", 1, 0}, {"D", "afFlop", 1, 1}, {"D", "afTurn", 0, 1}, {"C", "afTurn", 1, 0},
          {"D", "af", 1, 1}, {"C", "af", 1, 0}}},
        {"an all-in preflop run out to showdown", "A B C=50 D E F",
         blinds + "D:r200! E:f F:f A:f B:f C:c48! | | |", "D+101 D<150",
         {{"C", "wtsd", 1, 1}, {"D", "wtsd", 1, 1}, {"C", "wsd", 0, 1}, {"D", "wsd", 1, 1},
          {"D", "wwsf", 1, 1}, {"C", "wwsf", 0, 1}, {"A", "wtsd", 0, 0}}},
        {"no showdown counters without a flop", six, blinds + "D:r6 E:f F:f A:f B:f C:r200! D:c194!", "",
         {{"C", "wtsd", 0, 0}, {"D", "wsd", 0, 0}, {"D", "wwsf", 0, 0}}},
    };
}

class Rules : public testing::TestWithParam<Case> {};

TEST_P(Rules, GiveTheListedCounters) {
    const Case& c = GetParam();
    // Starts empty for each row, so the exact counts cannot include an earlier hand.
    stats::CountsByPlayer counts;
    stats::count_hand(counts, hand_script(c.seats, c.actions, c.payouts));
    check(counts, c);
}

// Shared by both suites below. Names need to be unique only within one suite prefix, so a preflop
// and a postflop row may share a name.
std::string case_name(const testing::TestParamInfo<Case>& info) {
    std::string name;
    // The cast is needed because isalnum is undefined for a negative char.
    for (char ch : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

// ValuesIn copies the rows, so the temporary vector may go away afterwards.
INSTANTIATE_TEST_SUITE_P(Preflop, Rules, testing::ValuesIn(preflop_cases()), case_name);
INSTANTIATE_TEST_SUITE_P(Postflop, Rules, testing::ValuesIn(postflop_cases()), case_name);

TEST(RaiseRoom, FollowsChipsBehindAndWhoCanStillCall) {
    struct RoomCase {
        std::string seats;
        std::string actions;
        // One entry for each decision in the script, in order; posted blinds and antes get none.
        // In the first case the entries belong to D, E, A, B and C. The first flag says the player
        // has chips beyond the call, the second that somebody could also call the raise.
        std::vector<stats::RaiseRoom> expected;
    };
    const std::vector<RoomCase> cases = {
        // E's 5 chips do not cover the 6 to call; C could raise but nobody could call it.
        {"A B C D=6 E=5", "B:sb1 C:bb2 D:r6! E:c5! A:f B:f C:x",
         {{true, true}, {false, false}, {true, true}, {true, true}, {true, false}}},
        // Antes take chips before the decisions: C has 1 behind after ante and blind, 2 to call.
        {"A B C=4", "A:ante1 B:ante1 C:ante1 B:sb1 C:bb2 A:r4 B:f C:c2!", {{true, true}, {true, true}, {false, false}}},
        // A player without a seat can never raise.
        {"A B C", "B:sb1 C:bb2 X:c2 A:f", {{false, false}, {true, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.actions);
        // Comparing the whole vector also catches a missing or additional decision.
        EXPECT_EQ(stats::raise_room_preflop(hand_script(c.seats, c.actions)), c.expected);
    }
}

TEST(InPositionOnFlop, AnswersOnlyWhenTheQuestionHasOne) {
    // Three players see the flop and act in the order C, D, A, so only A is in position.
    auto hand = hand_script(six, blinds + "D:r6 E:f F:f A:c6 B:f C:c4 | C:x D:x A:x");
    auto positions = hands::library::positions(hand);
    EXPECT_EQ(stats::in_position_on_flop(hand, "A", positions), true);
    EXPECT_EQ(stats::in_position_on_flop(hand, "D", positions), false);
    EXPECT_EQ(stats::in_position_on_flop(hand, "C", positions), false);
    EXPECT_EQ(stats::in_position_on_flop(hand, "E", positions), std::nullopt);   // folded preflop
    EXPECT_EQ(stats::in_position_on_flop(hand, "Zed", positions), std::nullopt); // not at the table
    // The script has no bar, so there is no flop and even the button gets no answer.
    auto no_flop = hand_script(six, blinds + "D:r6 E:f F:f A:c6 B:f C:c4");
    EXPECT_EQ(stats::in_position_on_flop(no_flop, "A", hands::library::positions(no_flop)), std::nullopt);
    // With A gone before the flop, D acts last. Position is judged among the players who reach the
    // flop, not among all the seats.
    auto heads_up_flop = hand_script(six, blinds + "D:r6 E:f F:f A:f B:f C:c4 | C:x D:x");
    auto alone = hands::library::positions(heads_up_flop);
    EXPECT_EQ(stats::in_position_on_flop(heads_up_flop, "D", alone), true);
}

TEST(SittingOut, KeepsHandsAndFacingCountersButNoPlay) {
    // C sits out, posts the big blind and folds to the steal; the same hand
    // with C seated as usual is counted for everyone alike.
    const std::string actions = blinds + "D:f E:f F:f A:r6 B:f C:f | ";
    // The star after a seat marks a player who is sitting out.
    auto hand = hand_script("A B C* D E F", actions, "A+5 A<4");
    EXPECT_EQ(stats::sat_out(hand), std::vector<std::string>{"C"});
    // The same folds without the star are not sitting out, so folding alone is not enough.
    EXPECT_TRUE(stats::sat_out(hand_script("A B C D E F", actions, "A+5 A<4")).empty());

    stats::CountsByPlayer away;
    stats::count_hand(away, hand);
    stats::CountsByPlayer everyone;
    stats::count_hand(everyone, hand_script("A B C D E F", actions, "A+5 A<4"));

    const auto& c = away.at("C");
    EXPECT_EQ(c.hands, 1u);
    // An empty counter is 0 of 0: the hand takes away the chance itself, not just the success.
    // Seated as usual, C gets vpip 0 of 1 from the same actions, as checked below.
    EXPECT_EQ(c.vpip, stats::Counter{});
    EXPECT_EQ(c.pfr, stats::Counter{});
    EXPECT_EQ(c.vpipBb, stats::Counter{});
    EXPECT_EQ(c.wwsf, stats::Counter{});
    // The counters for facing a raise stay. C folded the big blind to A's steal, which is 1 of 1,
    // and passed up a 3-bet, which is 0 of 1.
    EXPECT_EQ(c.foldToSteal, (stats::Counter{1, 1}));
    EXPECT_EQ(c.foldToStealBtn, (stats::Counter{1, 1}));
    EXPECT_EQ(c.threeBet, (stats::Counter{0, 1}));
    EXPECT_EQ(everyone.at("C").vpip, (stats::Counter{0, 1}));
    // The others are counted alike either way.
    EXPECT_EQ(away.at("A"), everyone.at("A"));
}

TEST(SittingOut, APlayerWhoPutMoneyInIsNotSittingOut) {
    // C calls the raise with 2 more chips, and that voluntary money overrides the star.
    EXPECT_TRUE(stats::sat_out(hand_script("A B C* D", "B:sb1 C:bb2 D:r4 A:f B:f C:c2")).empty());
    // The posted blind is not voluntary and a check adds nothing, so C still counts as sitting
    // out.
    EXPECT_EQ(stats::sat_out(hand_script("A B C* D", "B:sb1 C:bb2 D:f A:f B:c1 C:x")), std::vector<std::string>{"C"});
    EXPECT_TRUE(stats::sat_out(hand_script("A* B C D", "B:sb1 C:bb2 D:f")).empty());  // A never acted
    // C does no more than post the blind and is still listed, unlike A in the line above, who has
    // no action of any kind. The names come in seat order.
    EXPECT_EQ(stats::sat_out(hand_script("A* B C* D", "B:sb1 C:bb2 D:f A:f B:f")),
              (std::vector<std::string>{"A", "C"}));
}

TEST(CountHand, CountingTwiceDoublesEveryIncrement) {
    auto hand = hand_script(six, blinds + "D:r6 E:f F:f A:c6 B:f C:c4 | C:x D:b8 A:r24 C:f D:c16 | D:x A:b30 D:f");
    stats::CountsByPlayer once;
    stats::count_hand(once, hand);
    stats::CountsByPlayer twice;
    stats::count_hand(twice, hand);
    stats::count_hand(twice, hand);
    // Everyone dealt in gets an entry, including the players who fold before the flop.
    ASSERT_EQ(once.size(), 6u);
    // Taken by value, so the doubling below changes a copy and leaves the map as it was.
    for (auto [player, counters] : once) {
        // Adding the counters to themselves doubles both sides: D's cbet of 1 of 1 becomes 2 of 2,
        // which is what two calls for the same hand must give. A rule that set a counter instead
        // of adding to it would fail here.
        counters.add(counters);
        EXPECT_EQ(twice.at(player), counters) << player;
    }
}

}  // namespace
