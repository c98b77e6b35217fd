// Whole hands written from the grammar for what the real files lack:
// tournaments with bounties and finishes, a fast-fold hand, play money, a
// hand run twice, side pots, a shoot-out's match round and a file of two hands.
#include <gtest/gtest.h>

#include "fixture_text.hpp"
#include "hands/pokerstars/hand_text.hpp"
#include "hands/pokerstars/refusals.hpp"

namespace {

using namespace hands;

// The parsed card is taken without a check, so the texts passed in must be readable cards.
std::vector<Card> fixture_cards(std::initializer_list<std::string_view> texts) {
    std::vector<Card> list;
    for (std::string_view text : texts)
        list.push_back(*Card::parse(text));
    return list;
}

Hand hand_of(const std::string& name) {
    auto hand = pokerstars::parse_hand(hands_test::fixture("pokerstars/" + name));
    // A failure is recorded with the line and reason, and an empty Hand is returned so that the
    // caller's own checks still run.
    EXPECT_TRUE(hand) << name << ": line " << hand.error().line << ": " << hand.error().reason;
    return hand ? *hand : Hand{};
}

TEST(TournamentHands, KeepFinishesWinnersAndBounties) {
    Hand final_hand = hand_of("tournament_final.txt");
    // The three parts of the buy-in make one amount: 440 + 40 + 20 = 500 cents.
    EXPECT_EQ(final_hand.tournament, (Tournament{3100000001, "$4.40+$0.40+$0.20 USD", 14, 500, Currency::usd}));
    EXPECT_EQ(final_hand.currency, std::nullopt);
    // A finish holds the player, the place and the prize in cents, in the order the hand gives
    // them, so second place comes before the winner.
    EXPECT_EQ(final_hand.finishes, (std::vector<Finish>{{"carol", 2, 1188}, {"bob", 1, 1980}}));
    EXPECT_EQ(final_hand.bounties, (std::vector<Payout>{{"bob", 500}}));
    // This amount is in chips, while prizes and bounties in the same hand are in cents.
    EXPECT_EQ(final_hand.uncalled, (std::vector<Payout>{{"bob", 4500}}));
    EXPECT_EQ(final_hand.dealt_in(), (std::vector<std::string>{"bob", "carol"}));

    Hand progressive = hand_of("tournament_bounties.txt");
    EXPECT_EQ(progressive.bounties, (std::vector<Payout>{{"bob", 125}}));
    EXPECT_EQ(progressive.finishes, (std::vector<Finish>{{"anna", 3, 600}}));
    EXPECT_TRUE(progressive.seats[2].sittingOut);
}

TEST(TournamentHands, ShootOutReadsTheLevelAfterTheMatchRound) {
    Hand hand = hand_of("shootout.txt");
    ASSERT_TRUE(hand.tournament);
    EXPECT_EQ(hand.tournament->level, 3u);
    EXPECT_EQ(hand.tournament->id, 3100000009u);

    // A round without its level still reads as no level.
    std::string text = hands_test::fixture("pokerstars/shootout.txt");
    // 11 is the length of the text searched for, comma and space included, so the match round
    // stays and its level goes.
    text.replace(text.find(", Level III"), 11, "");
    auto refused = pokerstars::parse_hand(text);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().reason, pokerstars::refusals::no_level);
}

TEST(RunTwice, KeepsTheFirstRunAsTheBoard) {
    Hand hand = hand_of("run_twice.txt");
    EXPECT_EQ(hand.board, fixture_cards({"Kh", "7d", "2c", "Qs", "3h"}));
    // One player won both runs, and the two payouts stay separate. They add up to 16000, which
    // leaves 50 of the total pot for the rake.
    EXPECT_EQ(hand.collected, (std::vector<Payout>{{"carol", 8000}, {"carol", 8000}}));
    EXPECT_EQ(hand.shown.size(), 2u);  // each player's cards once, though shown at both showdowns
    EXPECT_EQ(hand.totalPot, 16050u);
}

TEST(RunTwice, EveryPartOfTheSecondRunMustAgree) {
    const std::string text = hands_test::fixture("pokerstars/run_twice.txt");
    struct Case {
        std::string_view from;
        std::string_view to;
        std::string_view reason;
    };
    // The second run has to be complete: the line saying so, both markers and its own board in the
    // summary. Its turn must repeat the shared flop, and its river must repeat its own turn, 7s,
    // not the first run's Qs. The word FIRST may be left out of the showdown marker and the board
    // line, but the board named first must still be the first run's.
    const Case cases[] = {
        {"Hand was run twice\n", "", pokerstars::refusals::run_twice_does_not_add_up},
        {"SECOND Board [Kh 7d 2c 7s 7h]", "SECOND Board [Kh 7d 2c 7s 7c]", pokerstars::refusals::run_twice_does_not_add_up},
        {"SECOND Board [Kh 7d 2c 7s 7h]\n", "", pokerstars::refusals::run_twice_does_not_add_up},
        {"*** SECOND RIVER *** [Kh 7d 2c 7s] [7h]\n", "", pokerstars::refusals::run_twice_does_not_add_up},
        {"*** SECOND TURN *** [Kh 7d 2c] [7s]", "*** SECOND TURN *** [Kh 7d 2s] [7s]",
         pokerstars::refusals::second_run_does_not_follow},
        {"*** SECOND RIVER *** [Kh 7d 2c 7s] [7h]", "*** SECOND RIVER *** [Kh 7d 2c Qs] [7h]",
         pokerstars::refusals::second_run_does_not_follow},
        {"*** FIRST SHOW DOWN ***", "*** SHOW DOWN ***", ""},
        {"FIRST Board [Kh 7d 2c Qs 3h]", "Board [Kh 7d 2c Qs 3h]", ""},
        {"FIRST Board [Kh 7d 2c Qs 3h]", "FIRST Board [Kh 7d 2c 7s 7h]", pokerstars::refusals::summary_board_differs},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so changes do not add up.
        std::string changed = text;
        std::size_t at = changed.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        changed.replace(at, c.from.size(), c.to);
        auto hand = pokerstars::parse_hand(changed);
        if (c.reason.empty()) {
            EXPECT_TRUE(hand) << c.from << ": " << hand.error().reason;
        } else {
            ASSERT_FALSE(hand) << c.from;
            EXPECT_EQ(hand.error().reason, c.reason) << c.from;
        }
    }

    // A second showdown before any second-run marker.
    std::string early = text;
    // The two markers must stand on neighbouring lines of the fixture, because they are searched
    // for and removed as one piece.
    std::string_view second_turn = "*** SECOND TURN *** [Kh 7d 2c] [7s]\n*** SECOND RIVER *** [Kh 7d 2c 7s] [7h]\n";
    early.erase(early.find(second_turn), second_turn.size());
    auto refused = pokerstars::parse_hand(early);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().reason, pokerstars::refusals::second_showdown_out_of_place);
    // The hand is refused at the showdown marker itself, not at its last line as by the closing
    // checks.
    EXPECT_EQ(refused.error().text, "*** SECOND SHOW DOWN ***");
}

TEST(SidePots, CollectEachPotAndAddUp) {
    Hand hand = hand_of("side_pots.txt");
    // Payouts keep the order of the hand and balance with the rake: 97 + 147 + 6 = 250.
    EXPECT_EQ(hand.collected, (std::vector<Payout>{{"carol", 97}, {"anna", 147}}));
    EXPECT_EQ(hand.totalPot, 250u);
    EXPECT_EQ(hand.rake, 6u);
    EXPECT_TRUE(hand.actions[2].allIn);
    // A raise holds first the amount added to the bet and then the new bet, so 50 more makes 100.
    EXPECT_EQ(hand.actions[3].kind, ActionKind::raise(50, 100));
}

TEST(PlayMoney, HasChipsAndNoCurrency) {
    Hand hand = hand_of("play_money.txt");
    EXPECT_EQ(hand.currency, std::nullopt);
    EXPECT_EQ(hand.table, "Alpha II");
    EXPECT_EQ(hand.shown, (std::vector<HoleCards>{{"anna", fixture_cards({"Ad", "5d"})}, {"bob", fixture_cards({"Kc", "Qh"})}}));
    EXPECT_EQ(hand.dealt_in(), (std::vector<std::string>{"anna", "bob"}));
}

TEST(FastFold, TakesTheBracketedTime) {
    Hand hand = hand_of("fast_fold.txt");
    EXPECT_EQ(hand.format, TableFormat::fastFold);
    EXPECT_EQ(hand.playedAt, (SiteTime{"2024-03-07T09:05:00", "ET"}));
    EXPECT_EQ(hand.currency, Currency::eur);
    // Stacks are in cents like the blinds, so this is 1000.50 euros.
    EXPECT_EQ(hand.seats[2].stack, 100050u);
}

TEST(TwoHands, TheSecondIsRefusedAtItsLineInTheFile) {
    auto results = pokerstars::parse_file(hands_test::fixture("pokerstars/two_hands.txt"));
    ASSERT_EQ(results.size(), 2u);
    ASSERT_TRUE(results[0]);
    EXPECT_EQ(results[0]->id, 280000000006u);
    ASSERT_FALSE(results[1]);
    // The line is counted from the start of the file, not from the start of the second hand.
    EXPECT_EQ(results[1].error(), (ParseError{"bob: straddles $0.04", "a line the parser does not know", 25}));

    auto with_text = pokerstars::parse_file_with_text(hands_test::fixture("pokerstars/two_hands.txt"));
    ASSERT_EQ(with_text.size(), 2u);
    EXPECT_TRUE(with_text[0].first.starts_with("PokerStars Hand #280000000006:"));
    // Carriage returns are gone from the stored text.
    EXPECT_EQ(with_text[0].first.find('\r'), std::string::npos);
    // Read again on its own, the stored text numbers its lines from 1.
    auto stored = pokerstars::parse_hand(with_text[1].first);
    ASSERT_FALSE(stored);
    EXPECT_EQ(stored.error().line, 8u);
}

}  // namespace
