/*
 * Feeds single lines of play to parse_play_line and checks what lands in the hand and in the
 * reading kept beside it. A Table holds both, so lines read one after another build on each other:
 * a blind posted first decides whether a later preflop bet is accepted, and the bets so far decide
 * whether a raise adds up. Actions, shown cards and payouts are looked up in the hand, while the
 * sums per player sit in the reading. Refused lines go through expect_refused, which wants one
 * exact reason. Euro amounts are compared in cents, so 1€ is 100.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hands/winamax/play_lines.hpp"

namespace hands::winamax {
namespace {

// A hand with seats only, read as a euro cash game.
struct Table {
    Hand hand;
    Reading reading;

    // The names are taken by value and moved into the seats, which are numbered from 1 in the
    // order given: {"anna", "bob"} puts bob in seat 2.
    explicit Table(std::vector<std::string> names, AmountKind kind = AmountKind::euros) {
        std::uint8_t number = 1;
        for (std::string& name : names)
            hand.seats.push_back(Seat{number++, std::move(name), 10000, false});
        reading.kind = kind;
    }

    // A Table keeps no street of its own, so the caller names it with the line. Naming a later
    // street does not clear the street's sums: in the test of all actions anna's 600 from before
    // the flop still stand after carl checks on the flop.
    std::expected<void, std::string_view> read(std::string_view line, Street street = Street::preflop) {
        return parse_play_line(hand, reading, street, line);
    }

    // A player without an entry counts as 0, and find is used because operator[] would add an
    // entry and cannot be called on a const map.
    std::uint64_t on_street(const std::string& player) const {
        auto entry = reading.this_street.find(player);
        return entry == reading.this_street.end() ? 0 : entry->second;
    }
    std::uint64_t in_hand(const std::string& player) const {
        auto entry = reading.put_in.find(player);
        return entry == reading.put_in.end() ? 0 : entry->second;
    }
};

void expect_refused(Table& table, std::string_view line, std::string_view reason, Street street = Street::preflop) {
    auto read = table.read(line, street);
    // The assertion leaves only this helper, not the calling test, and keeps error() from being
    // read when the line was accepted.
    ASSERT_FALSE(read) << line;
    EXPECT_EQ(read.error(), reason) << line;
}

TEST(WinamaxSeated, LongestNameWins) {
    // The longer name sits first, so that seat order alone would pick the shorter.
    std::vector<Seat> seats = {{1, "anna belle", 1, false}, {2, "anna", 1, false}, {3, "bob", 1, false}};
    EXPECT_EQ(seated_name(seats, "anna belle calls 2€"), "anna belle");
    EXPECT_EQ(seated_name(seats, "anna calls 2€"), "anna");
    // The name has to end where the line goes on with a space: "anna" alone has nothing after it,
    // and "annabel" only begins with a seated name.
    EXPECT_EQ(seated_name(seats, "anna"), std::nullopt);
    EXPECT_EQ(seated_name(seats, "annabel calls 2€"), std::nullopt);

    // Here the shorter name is seated first, the reverse of the list above, so taking the first
    // seat that fits would fail as well.
    Table table({"anna", "anna belle"});
    expect_refused(table, "carl posts small blind 1€", "a player who is not seated");
    ASSERT_TRUE(table.read("anna belle posts small blind 1€"));
    ASSERT_TRUE(table.read("anna posts big blind 2€"));
    // The refused line of carl left no action behind, so the first one belongs to anna belle.
    EXPECT_EQ(table.hand.actions[0].player, "anna belle");
    EXPECT_EQ(table.hand.actions[1].player, "anna");
}

TEST(WinamaxPlayLines, ActionsAndWhatTheyPutIn) {
    Table table({"anna", "bob", "carl"});
    for (std::string_view line : {"anna posts ante 0.10€", "anna posts small blind 1€", "bob posts big blind 2€",
                                  "carl calls 2€ and is all-in", "anna raises 4€ to 6€", "bob folds"})
        ASSERT_TRUE(table.read(line)) << line;
    ASSERT_TRUE(table.read("carl checks", Street::flop));

    // A raise keeps both its step and its total, 400 and 600, while a call keeps the amount
    // called. The last member is set by "and is all-in".
    const std::vector<Action> expected = {
        {Street::preflop, "anna", ActionKind::post_ante(10), false},
        {Street::preflop, "anna", ActionKind::post_small_blind(100), false},
        {Street::preflop, "bob", ActionKind::post_big_blind(200), false},
        {Street::preflop, "carl", ActionKind::call(200), true},
        {Street::preflop, "anna", ActionKind::raise(400, 600), false},
        {Street::preflop, "bob", ActionKind::fold(), false},
        {Street::flop, "carl", ActionKind::check(), false},
    };
    EXPECT_EQ(table.hand.actions, expected);
    // The ante counts for the hand only; the raise to 6 adds 5 over the small blind.
    EXPECT_EQ(table.on_street("anna"), 600u);
    // 10 for the ante, 100 for the small blind and 500 for the raise.
    EXPECT_EQ(table.in_hand("anna"), 610u);
    EXPECT_EQ(table.on_street("bob"), 200u);
    EXPECT_EQ(table.on_street("carl"), 200u);
}

TEST(WinamaxPlayLines, RaisesMustAddUp) {
    Table table({"anna", "bob"});
    ASSERT_TRUE(table.read("anna posts small blind 1€"));
    ASSERT_TRUE(table.read("bob posts big blind 2€"));
    // The highest bet is the blind of 200, and 200 + 400 = 600, so the raise adds up. bob's own
    // blind is part of the 600, which is why his street sum becomes 600 and not 800.
    ASSERT_TRUE(table.read("bob raises 4€ to 6€"));
    EXPECT_EQ(table.on_street("bob"), 6u * 100);
    EXPECT_EQ(table.hand.actions.back().kind, ActionKind::raise(400, 600));

    // A fresh table, so that the raises below are measured against the blind of 200 and not
    // against the 600 reached above.
    Table other({"anna", "bob"});
    ASSERT_TRUE(other.read("anna posts small blind 1€"));
    ASSERT_TRUE(other.read("bob posts big blind 2€"));
    expect_refused(other, "bob raises 5€ to 6€", "a raise that does not add up");
    expect_refused(other, "bob raises 1€ to 1.50€", "a raise that does not add up");
    // Without " to " the raise as a whole is unreadable, while a missing euro sign is blamed on
    // the amount.
    expect_refused(other, "bob raises 4€ 6€", "unreadable raise");
    expect_refused(other, "bob raises 4€ to 6", "unreadable amount");
}

TEST(WinamaxPlayLines, OutOfPositionBlinds) {
    Table table({"anna", "bob"});
    ASSERT_TRUE(table.read("anna posts small blind 1€ out of position"));
    ASSERT_TRUE(table.read("bob posts big blind 2€ out of position"));
    // A small blind posted out of position is stored as an ante, whereas the big blind keeps its
    // kind and still counts as a bet.
    EXPECT_EQ(table.hand.actions[0].kind, ActionKind::post_ante(100));
    EXPECT_EQ(table.hand.actions[1].kind, ActionKind::post_big_blind(200));
    // The dead small blind is in the pot but not in the street's bets.
    EXPECT_EQ(table.on_street("anna"), 0u);
    EXPECT_EQ(table.in_hand("anna"), 100u);
    EXPECT_EQ(table.on_street("bob"), 200u);
}

TEST(WinamaxPlayLines, ShownCardsAndCollectedPots) {
    Table table({"anna", "bob"});
    ASSERT_TRUE(table.read("anna shows [Ah Kd] (High card : Ace)", Street::river));
    ASSERT_TRUE(table.read("anna shows [2c 2d] (One pair : 2)", Street::river));
    // The second show by anna is accepted but adds nothing: the cards shown first stay.
    ASSERT_EQ(table.hand.shown.size(), 1u);
    EXPECT_EQ(table.hand.shown[0].cards, (std::vector<Card>{*Card::parse("Ah"), *Card::parse("Kd")}));

    for (std::string_view line : {"anna collected 3€ from pot", "anna collected 2€ from main pot",
                                  "bob collected 1.50€ from side pot 2"})
        ASSERT_TRUE(table.read(line, Street::river)) << line;
    // Payouts are kept one per line in the order read, so anna has 300 and 200 rather than a
    // single 500.
    EXPECT_EQ(table.hand.collected,
              (std::vector<Payout>{{"anna", 300}, {"anna", 200}, {"bob", 150}}));
    EXPECT_TRUE(table.reading.this_street.empty());
}

TEST(WinamaxPlayLines, Refusals) {
    Table table({"anna", "bob"});
    // Before any posting, a bet on the preflop street is refused; the flop needs no posting.
    expect_refused(table, "anna calls 2€", "a bet before any blind");
    expect_refused(table, "anna bets 2€", "a bet before any blind");
    EXPECT_TRUE(table.read("anna bets 2€", Street::flop));

    struct Case {
        std::string_view line;
        std::string_view reason;
    };
    // "and is all-in" is not accepted after a fold, a check or shown cards, and after a pot it
    // makes the pot unknown. A line such as "anna bets " has a known verb and an empty amount, so
    // the amount is blamed and not the line.
    const Case cases[] = {
        {"anna folds and is all-in", "an unknown line"},
        {"anna checks and is all-in", "an unknown line"},
        {"anna sits", "an unknown line"},
        {"anna waits for the big blind", "an unknown line"},
        {"anna bets ", "unreadable amount"},
        {"anna calls ", "unreadable amount"},
        {"anna calls 2", "unreadable amount"},
        {"anna posts ante ", "unreadable amount"},
        {"anna posts small blind 1", "unreadable amount"},
        {"anna shows [Ah Kd] (High card : Ace) and is all-in", "an unknown line"},
        {"anna shows [Ah Kd]", "unreadable cards"},
        {"anna shows [Ah Kx] (High card : Ace)", "unreadable cards"},
        {"anna collected 3€ from side pot", "an unknown pot"},
        {"anna collected 3€ from side pot 2a", "an unknown pot"},
        {"anna collected 3€ from the pot", "an unknown pot"},
        {"anna collected 3€ from pot and is all-in", "an unknown pot"},
        {"anna collected 3€", "unreadable pot"},
        {"anna collected 3 from pot", "unreadable amount"},
    };
    // Read on the flop, where no blind is needed, so that bets and calls fail for their own
    // reason.
    for (const Case& c : cases)
        expect_refused(table, c.line, c.reason, Street::flop);
}

TEST(WinamaxPlayLines, SumsBeyond64BitsAreRefused) {
    Table table({"anna", "bob"}, AmountKind::chips);
    // This is the largest value of 64 bits, and one more would wrap round to 0. As an ante counts
    // for the hand only, the street sum would be just 1 after the next line: it is the larger sum
    // that overflows.
    ASSERT_TRUE(table.read("anna posts ante 18446744073709551615"));
    expect_refused(table, "anna posts small blind 1", "amounts too large to add up");
}

TEST(WinamaxPhrases, FiftyTwoFixedWords) {
    auto phrases = phrase_strings();
    // Checked with ASSERT because the index 23 and back() below rely on it. The fixed positions
    // pin the order too: a phrase put in before "SUMMARY" would move it.
    ASSERT_EQ(phrases.size(), 52u);
    EXPECT_EQ(phrases.front(), "Winamax Poker");
    EXPECT_EQ(phrases[23], "SUMMARY");
    EXPECT_EQ(phrases.back(), "with");
}

}  // namespace
}  // namespace hands::winamax
