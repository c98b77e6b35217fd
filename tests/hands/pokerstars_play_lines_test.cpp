// Play lines of PokerStars hands, the card readers and table events.
#include <gtest/gtest.h>

#include "hands/pokerstars/cards.hpp"
#include "hands/pokerstars/phrases.hpp"
#include "hands/pokerstars/play_lines.hpp"
#include "hands/pokerstars/refusals.hpp"

namespace {

using namespace hands;
using namespace hands::pokerstars;
namespace refusals = hands::pokerstars::refusals;

// Each parse result is dereferenced without a check, so pass only card texts that Card::parse
// accepts; a typo in a literal shows up here and not as a failed expectation.
std::vector<Card> stars_cards(std::initializer_list<std::string_view> texts) {
    std::vector<Card> list;
    for (std::string_view text : texts)
        list.push_back(*Card::parse(text));
    return list;
}

// A cash hand at $0.01/$0.02 with anna, anna2, bob and carol seated.
Hand stars_cash_hand() {
    // Blinds are in cents, so 1 and 2 stand for $0.01 and $0.02. Two seats matter to the name
    // matching: "anna" is the beginning of "anna2". "dave" is deliberately not seated, because
    // several tests need a name the hand does not know.
    Hand hand;
    hand.currency = Currency::usd;
    hand.smallBlind = 1;
    hand.bigBlind = 2;
    hand.seats = {{1, "anna", 200, false}, {2, "anna2", 200, false}, {3, "bob", 200, false}, {4, "carol", 200, false}};
    return hand;
}

// Each call builds a new reader, so whatever one line must tell the next has to live in the hand:
// the small blind already posted, or who the hero is. Tests that depend on earlier lines therefore
// pass the same hand again.
std::expected<void, std::string_view> read(Hand& hand, std::string_view line, Street street = Street::preflop) {
    return PlayLineReader(english_phrases).read(hand, street, line);
}

// The defaults match those of read: preflop and not all-in. An expectation only spells out what
// differs, and a test that reads on another street has to name that street here too.
Action act(std::string player, ActionKind kind, bool all_in = false, Street street = Street::preflop) {
    return Action{street, std::move(player), kind, all_in};
}

// "anna" also fits the start of "anna2: folds", and taking it would leave "2: folds", which is no
// action. The second line shows that the shorter name still matches where it is the whole name,
// and that the street given to the reader ends up in the action.
TEST(PlayLines, TriesTheLongestNameFirst) {
    Hand hand = stars_cash_hand();
    ASSERT_TRUE(read(hand, "anna2: folds"));
    ASSERT_TRUE(read(hand, "anna: checks", Street::flop));
    EXPECT_EQ(hand.actions, (std::vector<Action>{act("anna2", ActionKind::fold()),
                                                 act("anna", ActionKind::check(), false, Street::flop)}));
}

// Money becomes cents, thousands separators included: "$1,000.50" gives 100050. A raise keeps both
// of its numbers, the step and the total, so "raises $0.10 to $0.20" is raise(10, 20). The all-in
// ending is taken off before the amount is read and sets the action's flag.
TEST(PlayLines, ReadsEveryActionKind) {
    struct Case {
        std::string_view line;
        Action expected;
    };
    const Case cases[] = {
        {"bob: posts the ante $0.01", act("bob", ActionKind::post_ante(1))},
        {"bob: posts small blind $0.01", act("bob", ActionKind::post_small_blind(1))},
        {"bob: posts big blind $0.02", act("bob", ActionKind::post_big_blind(2))},
        {"bob: calls $1,000.50", act("bob", ActionKind::call(100050))},
        {"bob: bets $0.40 and is all-in", act("bob", ActionKind::bet(40), true)},
        {"bob: raises $0.10 to $0.20 and is all-in", act("bob", ActionKind::raise(10, 20), true)},
        {"bob: raises $0.04 to $0.06", act("bob", ActionKind::raise(4, 6))},
    };
    for (const auto& c : cases) {
        // A new hand for each case, because read appends: with a shared one the list would hold
        // the earlier actions too and never equal a single expected action.
        Hand hand = stars_cash_hand();
        ASSERT_TRUE(read(hand, c.line)) << c.line;
        EXPECT_EQ(hand.actions, std::vector<Action>{c.expected}) << c.line;
    }
}

// The reason depends on how the line begins. "Uncalled bet" and "Dealt to" are recognised without
// a name, so their refusals say what is missing: the amount, the cards or the seat. Other lines
// that fit no pattern for a seated player end as unknown_line, even when only the amount or a card
// is wrong. Folding or checking cannot be all-in, so that ending spoils the line.
TEST(PlayLines, RefusesWhatNoNameFits) {
    struct Case {
        std::string_view line;
        std::string_view reason;
    };
    const Case cases[] = {
        {"bob: folds and is all-in", refusals::unknown_line},
        {"bob: checks and is all-in", refusals::unknown_line},
        {"bob: calls 5", refusals::unknown_line},  // chips in a money hand
        {"bob: raises $0.10 $0.20", refusals::unknown_line},
        {"bob: shows [Ah Kx]", refusals::unknown_line},
        {"bob collected $5 from the pot", refusals::unknown_line},
        {"bob finished the tournament in 3d place", refusals::unknown_line},
        {"bob wins the $2.50 bounty for eliminating dave", refusals::unknown_line},
        {"bob joins the table at seat #x", refusals::unknown_line},
        {"dave joins the table at seat #x", refusals::unknown_line},
        {"bob said, \"no closing quote", refusals::unknown_line},
        {"dave: folds", refusals::unknown_line},
        {"Uncalled bet ($0.50) returned to dave", refusals::not_at_table},
        {"Uncalled bet (x) returned to bob", refusals::no_returned_amount},
        {"Uncalled bet ($0.50) to bob", refusals::no_returned_amount},
        {"Dealt to bob", refusals::no_hole_cards},
        {"Dealt to dave [Ah Kd]", refusals::not_at_table},
        {"Dealt to bob [Ah Kx]", refusals::unreadable_cards},
    };
    for (const auto& c : cases) {
        Hand hand = stars_cash_hand();
        auto read_line = read(hand, c.line);
        // This has to stop the test on an unexpected success, because calling error() on an
        // expected that holds a value is undefined.
        ASSERT_FALSE(read_line) << c.line;
        EXPECT_EQ(read_line.error(), c.reason) << c.line;
    }
    // Without seats no name can match, so even a well-formed fold is an unknown line and not a
    // player missing from the table.
    Hand no_seats;
    EXPECT_EQ(read(no_seats, "bob: folds").error(), refusals::unknown_line);
}

// These lines must succeed, since a refusal would lose the whole hand over chatter. The table
// events work for dave although he has no seat, while "dave: folds" is refused elsewhere in these
// tests. Carol's cash-out passes because she is not the hero; the same line for the hero is
// refused.
TEST(PlayLines, LinesThatAddNothing) {
    for (std::string_view line : {
             "bob: mucks hand",
             "bob: doesn't show hand",
             "dave joins the table at seat #7",
             "dave will be allowed to play after the button",
             "dave leaves the table",
             "dave has timed out while disconnected",
             "dave: sits out",
             "dave was removed from the table for failing to post",
             "bob said, \"nice hand\"",
             "bob wins a 'Sunday Million' ticket",
             "bob wins an entry to tournament #123",
             "carol cashed out the hand for $10 | Cash Out Fee $0.10",
         }) {
        Hand hand = stars_cash_hand();
        ASSERT_TRUE(read(hand, line)) << line;
        // Comparing with a newly built hand covers the actions, payouts, shown cards and seats in
        // one go, so a line that quietly adds something is noticed.
        EXPECT_EQ(hand, stars_cash_hand()) << line;
    }
}

// The total fills the small blind first and the rest is the big blind: 3 cents at 1/2 give an ante
// of 1 and a big blind of 2. The small part is dead money, hence an ante. With only 1 cent nothing
// is left for the big blind, so no such action is added. The all-in flag sits on the last action
// that was added.
TEST(PlayLines, BothBlindsAreADeadSmallBlindAndABigBlind) {
    Hand hand = stars_cash_hand();
    ASSERT_TRUE(read(hand, "bob: posts small & big blinds $0.03 and is all-in"));
    EXPECT_EQ(hand.actions, (std::vector<Action>{act("bob", ActionKind::post_ante(1)),
                                                 act("bob", ActionKind::post_big_blind(2), true)}));
    Hand small_only = stars_cash_hand();
    ASSERT_TRUE(read(small_only, "bob: posts small & big blinds $0.01 and is all-in"));
    EXPECT_EQ(small_only.actions, (std::vector<Action>{act("bob", ActionKind::post_ante(1), true)}));
}

// The order of the lines decides: the first small blind in the hand is the live one, and a later
// one is recorded as an ante of the same amount. Swapping the two lines would swap the roles of
// anna and bob.
TEST(PlayLines, ASecondSmallBlindIsAnAnte) {
    Hand hand = stars_cash_hand();
    ASSERT_TRUE(read(hand, "anna: posts small blind $0.01"));
    ASSERT_TRUE(read(hand, "bob: posts small blind $0.01"));
    EXPECT_EQ(hand.actions, (std::vector<Action>{act("anna", ActionKind::post_small_blind(1)),
                                                 act("bob", ActionKind::post_ante(1))}));
}

// A later "Dealt to" line replaces the hero, so bob remains and anna's cards are gone. Showing the
// same cards twice leaves one entry for carol. A fold with cards in brackets does two things: it
// adds the fold action and lists the cards as shown.
TEST(PlayLines, CardsDealtShownAndFolded) {
    Hand hand = stars_cash_hand();
    ASSERT_TRUE(read(hand, "Dealt to anna [2c 3d]"));
    ASSERT_TRUE(read(hand, "Dealt to bob [Ah Kd]"));
    EXPECT_EQ(hand.hero, (HoleCards{"bob", stars_cards({"Ah", "Kd"})}));
    ASSERT_TRUE(read(hand, "carol: shows [Qs Qd] (a pair of Queens)", Street::river));
    ASSERT_TRUE(read(hand, "carol: shows [Qs Qd] (a pair of Queens)", Street::river));
    ASSERT_TRUE(read(hand, "anna: folds [7c 2h]"));
    EXPECT_EQ(hand.shown, (std::vector<HoleCards>{{"carol", stars_cards({"Qs", "Qd"})}, {"anna", stars_cards({"7c", "2h"})}}));
    EXPECT_EQ(hand.actions, std::vector<Action>{act("anna", ActionKind::fold())});
}

// Main and side pots go to the same list in the order they are read, so the pot's name leaves no
// trace. Returned bets are kept apart from it, because that money was never won.
TEST(PlayLines, PotsAndUncalledBets) {
    Hand hand = stars_cash_hand();
    ASSERT_TRUE(read(hand, "Uncalled bet ($0.50) returned to bob"));
    ASSERT_TRUE(read(hand, "bob collected $1.20 from side pot-2"));
    ASSERT_TRUE(read(hand, "carol collected $0.30 from main pot"));
    EXPECT_EQ(hand.uncalled, (std::vector<Payout>{{"bob", 50}}));
    EXPECT_EQ(hand.collected, (std::vector<Payout>{{"bob", 120}, {"carol", 30}}));
    Hand chips = stars_cash_hand();
    // Without a currency the amounts are plain chips: 1500 stays 1500 and is not multiplied by
    // 100.
    chips.currency.reset();
    ASSERT_TRUE(read(chips, "bob collected 1500 from pot"));
    EXPECT_EQ(chips.collected, (std::vector<Payout>{{"bob", 1500}}));
}

// The "Dealt to" line has to come first, since it is what makes bob the hero; only then is his
// cash-out refused, with or without the fee part. Carol's cash-out on the same hand still passes.
TEST(PlayLines, TheUsersCashOutRefusesTheHand) {
    Hand hand = stars_cash_hand();
    ASSERT_TRUE(read(hand, "Dealt to bob [Ah Kd]"));
    EXPECT_EQ(read(hand, "bob cashed out the hand for $10 | Cash Out Fee $0.10").error(), refusals::hero_cash_out);
    EXPECT_EQ(read(hand, "bob cashed out the hand for $10").error(), refusals::hero_cash_out);
    EXPECT_TRUE(read(hand, "carol cashed out the hand for $10"));
}

// Parts that the line leaves out stay empty and are not set to 0, while winning the tournament
// implies place 1. The ending of the place is read loosely: "3th" passes, though "3d" is refused
// elsewhere in these tests. Where a bounty line holds several amounts, the first is the payout: $5
// won, not the increase or the new $15.
TEST(PlayLines, TournamentFinishesAndBounties) {
    struct Case {
        std::string_view line;
        std::vector<Finish> finishes;
        std::vector<Payout> bounties;
    };
    const Case cases[] = {
        {"bob finished the tournament in 3rd place and received $12.50.", {{"bob", 3, 1250}}, {}},
        {"bob finished the tournament", {{"bob", std::nullopt, std::nullopt}}, {}},
        {"bob finished the tournament in 3th place", {{"bob", 3, std::nullopt}}, {}},
        {"bob finished the tournament and received €5.", {{"bob", std::nullopt, 500}}, {}},
        {"bob wins the tournament - congratulations!", {{"bob", 1, std::nullopt}}, {}},
        {"bob wins the tournament and receives $1,000 - congratulations!", {{"bob", 1, 100000}}, {}},
        {"bob wins the $2.50 bounty for eliminating carol", {}, {{"bob", 250}}},
        {"bob wins $5 for eliminating carol and their own bounty increases by $5 to $15", {}, {{"bob", 500}}},
    };
    for (const auto& c : cases) {
        Hand hand = stars_cash_hand();
        // The hand itself is played in chips here, yet prizes and bounties are still money in
        // cents: "€5" gives 500. Their sign is therefore read without the hand's currency.
        hand.currency.reset();
        ASSERT_TRUE(read(hand, c.line, Street::river)) << c.line;
        EXPECT_EQ(hand.finishes, c.finishes) << c.line;
        EXPECT_EQ(hand.bounties, c.bounties) << c.line;
    }
}

// No hand is passed in, so the name comes from the text alone. The seat number is still checked:
// "#x" and "#256" give no name at all, although the rest of the line fits. A play action such as a
// fold is not a table event.
TEST(TableEvents, NameThePlayerWhetherSeatedOrNot) {
    const PlayLineReader reader(english_phrases);
    EXPECT_EQ(reader.table_event_player("dave joins the table at seat #7"), "dave");
    EXPECT_EQ(reader.table_event_player("dave joins the table at seat #256"), std::nullopt);
    EXPECT_EQ(reader.table_event_player("dave joins the table at seat #x"), std::nullopt);
    EXPECT_EQ(reader.table_event_player("dave has timed out while disconnected"), "dave");
    EXPECT_EQ(reader.table_event_player("dave: is sitting out"), "dave");
    EXPECT_EQ(reader.table_event_player("dave: folds"), std::nullopt);
}

// One blank separates two cards and none may touch the brackets, so a doubled blank refuses the
// whole text. The lone "[" matters because the opening bracket must not also pass for the closing
// one.
TEST(ParseCards, NeedsBracketsAndSingleBlanks) {
    EXPECT_EQ(parse_cards("[Ah Kd]"), stars_cards({"Ah", "Kd"}));
    EXPECT_EQ(parse_cards("[Ah]"), stars_cards({"Ah"}));
    for (std::string_view text : {"[]", "[Ah  Kd]", "[ Ah]", "[Ah ]", "Ah Kd", "[Ah Kd", "Ah Kd]", "[", "", "[Ah,Kd]"})
        EXPECT_EQ(parse_cards(text), std::unexpected(refusals::unreadable_cards)) << text;
}

// The last pair holds the cards this street adds and anything ahead of it is the board so far:
// four cards before and one added on the river. The flop has a single pair, so its earlier board
// is empty. One bad card in either pair refuses both, and no half-read board is returned.
TEST(StreetCards, SplitsAtTheLastPairOfBrackets) {
    auto flop = street_cards("[Ah Kd 7c]");
    ASSERT_TRUE(flop);
    EXPECT_TRUE(flop->before.empty());
    EXPECT_EQ(flop->added, stars_cards({"Ah", "Kd", "7c"}));
    auto river = street_cards("[Ah Kd 7c 2s] [9h]");
    ASSERT_TRUE(river);
    EXPECT_EQ(river->before, stars_cards({"Ah", "Kd", "7c", "2s"}));
    EXPECT_EQ(river->added, stars_cards({"9h"}));
    EXPECT_FALSE(street_cards("[Ah Kd 7c] [2x]"));
    EXPECT_FALSE(street_cards("[Ah Kd 7x] [2s]"));
}

}  // namespace
