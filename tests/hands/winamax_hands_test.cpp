/*
 * Whole Winamax hand texts go through the parser, and the resulting Hand, or the ParseError with
 * its reason, line text and line number, is compared with the expected one. Most texts are shared
 * fixtures with one passage replaced, so a refusal can be traced to that single change. The
 * accepted hands also check the bookkeeping: an uncalled bet is taken out of what the player
 * collected, and the rest plus rake must equal the pot. The refusals follow a hand from its header
 * and table line through sections and summary to the sums tested at its end. The last tests
 * compare the entry points for files and single hands with one another.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hands/block_file.hpp"
#include "hands/hand_json.hpp"
#include "hands/winamax/blocks.hpp"
#include "hands/winamax/hand_text.hpp"
#include "hands/winamax/refusals.hpp"
#include "winamax_fixtures.hpp"

namespace hands::winamax {
namespace {

using winamax_fixtures::lines;
using winamax_fixtures::replaced;

// Every block of the text, in order.
std::vector<Block> hand_blocks(std::string_view text) {
    // The callback returns a copy of the block, so the list holds the blocks themselves and their
    // line numbers can be looked at after the reading.
    return block_file::read_each<BlockSplitter>(text, [](const Block& block) { return block; });
}

// Takes card texts that are known to parse: the result of Card::parse is dereferenced without a
// test, so a mistyped card here is an error in the test itself.
std::vector<Card> winamax_cards(std::initializer_list<std::string_view> texts) {
    std::vector<Card> list;
    for (std::string_view text : texts)
        list.push_back(*Card::parse(text));
    return list;
}

// Reads a text that must hold one good hand. A refusal is recorded as a failure with its reason
// and line, and the empty Hand returned then lets the rest of the test run on. Because the test
// does not stop, indexing into the result's lists after a refusal would reach past their end.
Hand read(const std::string& text) {
    auto hand = parse_hand(text);
    EXPECT_TRUE(hand) << hand.error().reason << " at line " << hand.error().line << ": " << hand.error().text;
    return hand ? *hand : Hand{};
}

// The refusal of a one-hand text; fails the test when the hand reads.
ParseError refusal(const std::string& text) {
    auto hand = parse_hand(text);
    EXPECT_FALSE(hand) << "the hand read";
    // The empty error keeps the caller's comparisons going after the failure is recorded, without
    // asking a hand that was read for its error.
    return hand ? ParseError{} : hand.error();
}

// Put in are 0.25€ by anna, 1.50€ by bob smith and 1.50€ plus the 2€ bet by carl, 5.25€ together.
// The file says carl collected 5.15€ after 0.10€ rake. Taking back his 2€ leaves 315 collected,
// and 315 plus 10 rake is the total pot of 325.
TEST(WinamaxHands, CashGameWithRakeAndAnUncalledFlopBet) {
    Hand hand = read(winamax_fixtures::cash_game);
    EXPECT_EQ(hand.site, sites::SiteId::winamax);
    EXPECT_EQ(hand.id, 7748418673956035u);  // FNV-1a of "5335178-3965", low 53 bits
    EXPECT_EQ(hand.siteNumber, "5335178-3965-1383796201");
    EXPECT_EQ(hand.format, TableFormat::regular);
    EXPECT_EQ(hand.smallBlind, 25u);
    EXPECT_EQ(hand.bigBlind, 50u);
    EXPECT_EQ(hand.currency, Currency::eur);
    EXPECT_EQ(hand.playedAt, (SiteTime{"2013-11-07T03:50:01", "UTC"}));
    EXPECT_EQ(hand.table, "Milwaukee 02");
    EXPECT_EQ(hand.maxSeats, 5);
    EXPECT_EQ(hand.buttonSeat, 3);
    // The blank in "bob smith" matters: his name has to be matched whole in the action lines,
    // where a cut at the first blank would find no such player.
    EXPECT_EQ(hand.seats, (std::vector<Seat>{{1, "anna", 5000, false}, {2, "bob smith", 4000, false},
                                             {3, "carl", 3025, false}}));
    ASSERT_TRUE(hand.hero);
    EXPECT_EQ(*hand.hero, (HoleCards{"carl", winamax_cards({"Ah", "Kd"})}));
    // Two blinds, a raise, two folds, a call, a check and a bet. The line saying what carl
    // collected is not an action.
    EXPECT_EQ(hand.actions.size(), 8u);
    EXPECT_EQ(hand.board, winamax_cards({"8d", "7d", "Ac"}));
    EXPECT_TRUE(hand.shown.empty());
    // The flop bet nobody called comes back: not collected, not in the pot.
    EXPECT_EQ(hand.uncalled, (std::vector<Payout>{{"carl", 200}}));
    EXPECT_EQ(hand.collected, (std::vector<Payout>{{"carl", 315}}));
    EXPECT_EQ(hand.totalPot, 325u);
    EXPECT_EQ(hand.rake, 10u);
    EXPECT_FALSE(hand.tournament);
    EXPECT_TRUE(hand.finishes.empty());
    EXPECT_TRUE(hand.bounties.empty());
    EXPECT_FALSE(hand.cashDrop);
}

// The quoted pool name in the header marks the fast-fold format. This header also writes its date
// without leading zeros, which the time must gain.
TEST(WinamaxHands, EscapeRaiseFoldedTo) {
    Hand hand = read(winamax_fixtures::escape);
    EXPECT_EQ(hand.format, TableFormat::fastFold);
    EXPECT_EQ(hand.id, 6429780172703133u);
    EXPECT_EQ(hand.smallBlind, 1u);
    EXPECT_EQ(hand.bigBlind, 2u);
    EXPECT_EQ(hand.playedAt.local, "2017-01-02T03:04:05");
    // The text has no "Dealt to" line, so nobody's cards are known and the hand has no hero.
    EXPECT_FALSE(hand.hero);
    // Raised to 6 over blinds of 1 and 2: 4 comes back, 5 is won.
    EXPECT_EQ(hand.uncalled, (std::vector<Payout>{{"anna", 4}}));
    EXPECT_EQ(hand.collected, (std::vector<Payout>{{"anna", 5}}));
    EXPECT_EQ(hand.totalPot, 5u);
    EXPECT_EQ(hand.rake, 0u);
}

// The antes make 30 and both players have 230 in beyond them, 490 together. Carl's raise is
// matched in full, so nothing comes back and the pot stays as printed.
TEST(WinamaxHands, TournamentWithAntesAndShowdown) {
    Hand hand = read(winamax_fixtures::tournament);
    ASSERT_TRUE(hand.tournament);
    // The tournament's number comes from the table's name, not from the HandId. The buy-in is kept
    // as printed and also as a sum, 450 + 50 = 500 in hundredths of a euro.
    EXPECT_EQ(*hand.tournament, (Tournament{123456789, "4.50€ + 0.50€", 3, 500, Currency::eur}));
    EXPECT_EQ(hand.table, "Sunday (Deep)(123456789)#004");
    // The hand's own amounts are chips and have no currency; the euros belong to the buy-in inside
    // the tournament.
    EXPECT_FALSE(hand.currency);
    EXPECT_EQ(hand.smallBlind, 50u);  // the ante of 10 is not kept
    EXPECT_EQ(hand.bigBlind, 100u);
    EXPECT_EQ(hand.seats[0], (Seat{1, "anna", 5000, false}));
    EXPECT_EQ(hand.actions[0].kind, ActionKind::post_ante(10));
    // Actions 0 to 2 are the antes, 3 and 4 the blinds and 5 is bob's fold. That makes 6 carl's
    // all-in raise and 7 anna's call, which leaves her chips behind.
    EXPECT_TRUE(hand.actions[6].allIn);
    EXPECT_FALSE(hand.actions[7].allIn);
    EXPECT_EQ(hand.board, winamax_cards({"2c", "3d", "4h", "5s", "9c"}));
    EXPECT_EQ(hand.shown, (std::vector<HoleCards>{{"anna", winamax_cards({"Qs", "Qh"})}, {"carl", winamax_cards({"Ah", "Kh"})}}));
    EXPECT_TRUE(hand.uncalled.empty());
    EXPECT_EQ(hand.collected, (std::vector<Payout>{{"anna", 490}}));
    EXPECT_EQ(hand.totalPot, 490u);
}

TEST(WinamaxHands, OlderFilesWriteTheLaterStreetsWithoutABlankBetweenTheLists) {
    Hand hand = read(winamax_fixtures::older_cash_game);
    EXPECT_EQ(hand.board, winamax_cards({"9d", "6h", "8h", "3h", "2c"}));
    // The river bet folded to comes back; the rest is the pot.
    EXPECT_EQ(hand.uncalled, (std::vector<Payout>{{"bob", 20}}));
    EXPECT_EQ(hand.collected, (std::vector<Payout>{{"bob", 20}}));

    // Either form must still repeat the board dealt before.
    for (std::string_view changed : {"*** TURN *** [9d 6h 7h][3h]", "*** TURN *** [9d 6h 7h] [3h]"})
        EXPECT_EQ(refusal(replaced(winamax_fixtures::older_cash_game, "*** TURN *** [9d 6h 8h][3h]", changed)).reason,
                  refusals::board_does_not_follow)
            << changed;
}

TEST(WinamaxHands, PlayMoneyInHundredths) {
    Hand hand = read(winamax_fixtures::play_money);
    EXPECT_FALSE(hand.currency);
    EXPECT_FALSE(hand.tournament);
    EXPECT_EQ(hand.smallBlind, 100u);
    EXPECT_EQ(hand.bigBlind, 200u);
    EXPECT_EQ(hand.seats[1].stack, 15050u);
    EXPECT_EQ(hand.uncalled, (std::vector<Payout>{{"bob", 250}}));
    EXPECT_EQ(hand.collected, (std::vector<Payout>{{"bob", 400}}));
    EXPECT_EQ(hand.totalPot, 400u);
}

TEST(WinamaxHands, JsonKeepsThePrintedNumber) {
    std::string json = hand_json(read(winamax_fixtures::play_money));
    // The id is written as a bare number. Having at most 53 bits, it stays exact even for a JSON
    // reader that holds numbers as doubles. The printed number goes beside it as a string.
    EXPECT_TRUE(json.starts_with("{\"site\":\"winamax\",\"id\":274325083154765,\"siteNumber\":\"111-2-333\","
                                 "\"format\":\"regular\",\"smallBlind\":100,\"bigBlind\":200,\"currency\":null,"))
        << json;
    EXPECT_NE(json.find("\"tournament\":null,\"finishes\":[],\"bounties\":[]}"), std::string::npos) << json;
}

// The third group may change without changing the id, so two hands that differ there alone share
// one id and are told apart by siteNumber.
TEST(WinamaxHands, OnlyTheFirstTwoGroupsOfTheNumberMakeTheId) {
    Hand first = read(winamax_fixtures::cash_game);
    Hand second = read(replaced(winamax_fixtures::cash_game, "-1383796201 ", "-1383799999 "));
    EXPECT_EQ(first.id, second.id);
    EXPECT_NE(first.siteNumber, second.siteNumber);
}

// Each text spoils one part of the first line. A hand number needs exactly three groups of digits,
// so a missing, empty, lettered or fourth group is refused. Stakes have two parts in a cash game,
// while a tournament may put the ante before them: "10/50/100" reads there, but a fourth part does
// not.
TEST(WinamaxHands, HeaderRefusals) {
    const std::string& cash = winamax_fixtures::cash_game;
    const std::string& tournament = winamax_fixtures::tournament;
    struct Case {
        // Held as a string because replaced() returns a new text that the table has to keep; the
        // reasons are literals and can be views.
        std::string text;
        std::string_view reason;
    };
    const Case cases[] = {
        {replaced(cash, "Winamax Poker - ", "Winamax Poker: "), "not the start of a Winamax hand"},
        {replaced(cash, "CashGame - ", "CashGame_"), "not a kind of game read yet"},
        {replaced(cash, "CashGame", "SitAndGo"), "not a kind of game read yet"},
        {replaced(cash, "HandId: #", "Hand: #"), "no hand number"},
        {replaced(cash, "#5335178-3965-1383796201", "#5335178-1383796201"), "unreadable hand number"},
        {replaced(cash, "#5335178-3965-1383796201", "#5335178--1383796201"), "unreadable hand number"},
        {replaced(cash, "#5335178-3965-1383796201", "#5335178-39a5-1383796201"), "unreadable hand number"},
        {replaced(cash, "#5335178-3965-1383796201", "#1-2-3-4"), "unreadable hand number"},
        {replaced(cash, "Holdem no limit", "Omaha pot limit"), "not no-limit hold'em"},
        {replaced(cash, "0.50€) - 2013", "0.50€) 2013"), "no stakes"},
        {replaced(cash, "2013/11/07 03:50:01 UTC", "2013/11/07 03:50 UTC"), "unreadable time"},
        {replaced(cash, "0.25€/0.50€", "0.25€/0.50€/1€"), "unreadable stakes"},
        {replaced(cash, "0.25€/0.50€", "0.25/0.50€"), "unreadable stakes"},
        {replaced(cash, "0.25€/0.50€", "0.50€"), "unreadable stakes"},
        {replaced(tournament, "\" buyIn: ", "\" buy-in: "), "no buy-in"},
        {replaced(tournament, " level: 3", " lvl: 3"), "no level"},
        {replaced(tournament, "level: 3 ", "level: III "), "unreadable level"},
        {replaced(tournament, "4.50€ + 0.50€", "4.50€ + Ticket"), "unreadable buy-in"},
        {replaced(tournament, "(10/50/100)", "(5/10/50/100)"), "unreadable stakes"},
        {replaced(winamax_fixtures::escape, "\"Colorado\" - ", "\"Colorado\" / "), "no hand number"},
    };
    for (const Case& c : cases) {
        ParseError error = refusal(c.text);
        EXPECT_EQ(error.reason, c.reason) << c.text;
        EXPECT_EQ(error.line, 1u) << c.text;
        EXPECT_EQ(error.text, c.text.substr(0, c.text.find('\n'))) << c.text;
    }
    // "CashGame" not followed by " - " is a Winamax text still, just not a game it reads.
    EXPECT_TRUE(is_hand_history(replaced(cash, "CashGame - ", "CashGame_")));
}

// The second line is read against the first: real money needs stakes in euros and play money needs
// stakes without a sign, so a change to either word alone is refused. For a tournament the table's
// name must also end in a number in parentheses, then "#" and digits.
TEST(WinamaxHands, TableLineRefusals) {
    const std::string& cash = winamax_fixtures::cash_game;
    const std::string& tournament = winamax_fixtures::tournament;
    struct Case {
        std::string text;
        std::string_view reason;
    };
    const Case cases[] = {
        {replaced(cash, "Table: '", "Table '"), "expected the table"},
        {replaced(cash, "Milwaukee 02' ", "Milwaukee 02 "), "no table name"},
        {replaced(cash, "5-max", "5 max"), "no table size"},
        {replaced(cash, "5-max", "five-max"), "no table size"},
        {replaced(cash, "(real money) ", "(real money)"), "no button seat"},
        {replaced(cash, "(real money)", "(play money)"), "the table's money differs from the stakes'"},
        {replaced(winamax_fixtures::play_money, "(play money)", "(real money)"),
         "the table's money differs from the stakes'"},
        {replaced(cash, "Seat #3 is the button", "Seat #3 has the button"), "no button seat"},
        {replaced(cash, "Seat #3 is the button", "Seat #x is the button"), "no button seat"},
        {replaced(tournament, "(123456789)#004", "#004"), "no tournament number in the table's name"},
        {replaced(tournament, "(123456789)#004", "(12345678x)#004"), "no tournament number in the table's name"},
        {replaced(tournament, "(123456789)#004", "(123456789)#4a"), "no tournament number in the table's name"},
    };
    for (const Case& c : cases) {
        ParseError error = refusal(c.text);
        EXPECT_EQ(error.reason, c.reason) << c.text;
        EXPECT_EQ(error.line, 2u) << c.text;
    }
}

// The name becomes "Sunday (Deep)(42)#". Taking the first parenthesis would find "Deep", so the
// number has to be looked for from the end. The part after "#" may be empty, though letters in it
// are refused.
TEST(WinamaxHands, TournamentNumberFromTheLastParenthesis) {
    Hand hand = read(replaced(winamax_fixtures::tournament, "(123456789)#004", "(42)#"));
    ASSERT_TRUE(hand.tournament);
    EXPECT_EQ(hand.tournament->id, 42u);
}

TEST(WinamaxHands, ShortBlocks) {
    // The number of a refused line counts every line of the file after the mark.
    auto results = parse_file("\xEF\xBB\xBF\n\nWinamax Poker - CashGame - HandId: #1-2-3\n\n\n" +
                              winamax_fixtures::escape + "\n\n\nTable: 'x' 2-max (real money) Seat #1 is the button\nSeat 1: a (1€)\n");
    // A refused block does not stop the file: the good hand between two bad ones still reads, and
    // results keep the order of the blocks.
    ASSERT_EQ(results.size(), 3u);
    ASSERT_FALSE(results[0]);
    EXPECT_EQ(results[0].error(), (ParseError{"Winamax Poker - CashGame - HandId: #1-2-3",
                                              "the hand ends after its first line", 3}));
    EXPECT_TRUE(results[1]);
    ASSERT_FALSE(results[2]);
    EXPECT_EQ(results[2].error().reason, "not the start of a Winamax hand");
    EXPECT_EQ(results[2].error().line, 24u);

    std::string two_lines = lines({"Winamax Poker - CashGame - HandId: #1-2-3 - Holdem no limit (1€/2€) - 2020/01/01 10:00:00 UTC",
                                   "Table: 'x' 2-max (real money) Seat #1 is the button"});
    ParseError error = refusal(two_lines);
    EXPECT_EQ(error.reason, "the hand has no summary with a total pot");
    // Nothing in the two lines is wrong by itself. The lack of a summary shows once the text has
    // run out, so the error points at the last line.
    EXPECT_EQ(error.line, 2u);
}

// These faults lie in the body of the hand, and the error must carry the very line that caused it,
// which the third field of the table holds.
TEST(WinamaxHands, SectionRefusals) {
    const std::string& cash = winamax_fixtures::cash_game;
    struct Case {
        std::string text;
        std::string_view reason;
        std::string_view line;
    };
    // The replaced PRE-FLOP passage includes the blank that ends the fixture's line. Leaving it
    // out of the search text would keep a blank at the end of the changed line.
    const Case cases[] = {
        {replaced(cash, "*** PRE-FLOP *** ", "*** PRE-FLOP"), "unreadable section", "*** PRE-FLOP"},
        {replaced(cash, "*** PRE-FLOP *** ", "*** PREFLOP ***"), "an unknown section", "*** PREFLOP ***"},
        {replaced(cash, "*** PRE-FLOP *** ", "*** PRE-FLOP *** [Ah]"), "cards where none are dealt",
         "*** PRE-FLOP *** [Ah]"},
        {replaced(cash, "*** FLOP *** [8d 7d Ac]", "*** FLOP *** [8d 7d]"),
         "the board does not follow from the cards dealt before", "*** FLOP *** [8d 7d]"},
        {replaced(cash, "*** FLOP *** [8d 7d Ac]", "*** FLOP *** [8d 7d Xc]"), "unreadable cards",
         "*** FLOP *** [8d 7d Xc]"},
        {replaced(cash, "bob smith checks", "*** ANTE/BLINDS ***"), "the hand's sections are out of order",
         "*** ANTE/BLINDS ***"},
        {replaced(cash, "Board: [8d 7d Ac]", "*** SUMMARY ***"), "the hand's sections are out of order",
         "*** SUMMARY ***"},
        // The cards are tested before the order.
        {replaced(cash, "bob smith checks", "*** FLOP *** [8d 7d Ac]"),
         "the board does not follow from the cards dealt before", "*** FLOP *** [8d 7d Ac]"},
        {replaced(cash, "Seat 3: carl (30.25€)", "carl (30.25€)"), "expected a seat", "carl (30.25€)"},
        {replaced(cash, "Dealt to carl [Ah Kd]", "Dealt to dave [Ah Kd]"), "a player who is not seated",
         "Dealt to dave [Ah Kd]"},
        {replaced(cash, "Dealt to carl [Ah Kd]", "Dealt to carl Ah Kd"), "unreadable cards",
         "Dealt to carl Ah Kd"},
        {replaced(cash, "carl bets 2€", "carl bets 2"), "unreadable amount", "carl bets 2"},
    };
    for (const Case& c : cases) {
        ParseError error = refusal(c.text);
        EXPECT_EQ(error.reason, c.reason) << c.text;
        EXPECT_EQ(error.text, c.line) << c.text;
    }
}

// A turn must repeat the three flop cards and add exactly one. Refused are a turn with no earlier
// cards, one with two new cards and one whose flop has 4d where 4h was dealt.
TEST(WinamaxHands, TurnWithoutTheEarlierCards) {
    const std::string turn = replaced(winamax_fixtures::tournament, "*** TURN *** [2c 3d 4h] [5s]", "*** TURN *** [5s]");
    EXPECT_EQ(refusal(turn).reason, "the board does not follow from the cards dealt before");
    // The first match is in the TURN line, because the FLOP line has no second list after the same
    // three cards. The river line stays unchanged, but reading stops at the turn before it.
    const std::string two_new = replaced(winamax_fixtures::tournament, "[2c 3d 4h] [5s]", "[2c 3d 4h] [5s 6s]");
    EXPECT_EQ(refusal(two_new).reason, "the board does not follow from the cards dealt before");
    const std::string other_flop = replaced(winamax_fixtures::tournament, "[2c 3d 4h] [5s]", "[2c 3d 4d] [5s]");
    EXPECT_EQ(refusal(other_flop).reason, "the board does not follow from the cards dealt before");
}

// The summary is read strictly: a line of a shape not known here refuses the hand instead of being
// skipped. A seat line must name a seated player with that player's own seat number, then give a
// result in a known wording.
TEST(WinamaxHands, SummaryLines) {
    const std::string& cash = winamax_fixtures::cash_game;
    const std::string& tournament = winamax_fixtures::tournament;
    struct Case {
        std::string text;
        std::string_view reason;
    };
    // The rake is either an amount in the table's money or the exact words "No rake"; "no rake" in
    // small letters is refused. For seat lines the wording is told apart from the amount: "won 490
    // holding" is an unknown line, "won lots with" is an unreadable amount.
    const Case cases[] = {
        {replaced(cash, "Total pot 5.15€ | Rake 0.10€", "Total pot 5.15€ Rake 0.10€"), "unreadable total pot"},
        {replaced(cash, "Total pot 5.15€ | Rake 0.10€", "Total pot 5.15 | Rake 0.10€"), "unreadable total pot"},
        {replaced(cash, "Total pot 5.15€ | Rake 0.10€", "Total pot 5.15€ | Rake 0.10"), "unreadable rake"},
        {replaced(cash, "Total pot 5.15€ | Rake 0.10€", "Total pot 5.15€ | no rake"), "unreadable rake"},
        {replaced(cash, "Board: [8d 7d Ac]", "Board: 8d 7d Ac"), "unreadable cards"},
        {replaced(cash, "Seat 3: carl (button) won 5.15€", "Seat 3 carl won 5.15€"), "an unknown line"},
        {replaced(cash, "Seat 3: carl (button) won 5.15€", "Seat 3: dave won 5.15€"), "a player who is not seated"},
        {replaced(cash, "Seat 3: carl (button) won 5.15€", "Seat 2: carl won 5.15€"),
         "a summary seat that is not the player's"},
        {replaced(cash, "Seat 3: carl (button) won 5.15€", "Seat 3: carl (button)"), "an unknown line"},
        {replaced(cash, "Seat 3: carl (button) won 5.15€", "Seat 3: carl (button) mucked now"), "an unknown line"},
        {replaced(cash, "Seat 3: carl (button) won 5.15€", "Seat 3: carl (button) won 5.15"), "unreadable amount won"},
        {replaced(cash, "Board: [8d 7d Ac]", "Board: [8d 7d Ac]\nHand over"), "an unknown line"},
        {replaced(tournament, "and won 490 with", "and won 490 holding"), "an unknown line"},
        {replaced(tournament, "and won 490 with", "and won lots with"), "unreadable amount won"},
        {replaced(tournament, "showed [Ah Kh] and lost with", "showed [Ah Kh] and folded with"), "an unknown line"},
        {replaced(tournament, "showed [Ah Kh] and lost with", "showed [Ah Kh]"), "an unknown line"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusal(c.text).reason, c.reason) << c.text;

    // Position marks come in any order and number.
    Hand marks = read(replaced(tournament, "Seat 1: anna (big blind) showed",
                               "Seat 1: anna (big blind) (button) (small blind) showed"));
    EXPECT_EQ(marks.collected.size(), 1u);

    // A loser who mucks at the showdown: nothing won, no cards shown.
    Hand mucked = read(replaced(replaced(tournament, "carl shows [Ah Kh] (High card : Ace)\n", ""),
                                "Seat 3: carl (small blind) showed [Ah Kh] and lost with High card : Ace",
                                "Seat 3: carl (small blind) mucked"));
    // Carl's cards are gone from both the showdown and the summary, so anna's alone remain, and
    // his mucking does not disturb the sums.
    EXPECT_EQ(mucked.shown, (std::vector<HoleCards>{{"anna", winamax_cards({"Qs", "Qh"})}}));
    EXPECT_EQ(mucked.collected, (std::vector<Payout>{{"anna", 490}}));
}

TEST(WinamaxHands, ShownCardsStayFirstPerPlayer) {
    // Shown in the summary only, carl's cards are still read.
    Hand hand = read(replaced(winamax_fixtures::tournament, "carl shows [Ah Kh] (High card : Ace)\n", ""));
    // The removed text takes its line feed along. An empty line left in its place would end the
    // block and split the hand in two.
    EXPECT_EQ(hand.shown, (std::vector<HoleCards>{{"anna", winamax_cards({"Qs", "Qh"})}, {"carl", winamax_cards({"Ah", "Kh"})}}));
    // Shown twice, the first cards stand.
    Hand twice = read(replaced(winamax_fixtures::tournament, "showed [Qs Qh] and won", "showed [Qh Qs] and won"));
    // The summary gives anna's cards in the other order, and this is neither refused nor taken
    // over: what she showed at the showdown stays.
    EXPECT_EQ(twice.shown[0].cards, winamax_cards({"Qs", "Qh"}));
}

// These checks compare parts of the hand with one another after the lines have been read one by
// one, so each text here is well formed line by line.
TEST(WinamaxHands, EndChecks) {
    const std::string& cash = winamax_fixtures::cash_game;
    struct Case {
        std::string text;
        std::string_view reason;
    };
    // With 5.05€ collected, the printed pot of 515 does not match. Lowering the printed pot to 505
    // as well passes that test but meets the next one: 525 was put in, and 505 plus 10 rake is
    // 515. The summary's own winnings are compared separately, here 500 against 515.
    const Case cases[] = {
        {replaced(cash, "Total pot 5.15€ | Rake 0.10€\n", ""), "the hand has no summary with a total pot"},
        {replaced(cash, "Board: [8d 7d Ac]", "Board: [8d 7d As]"), "the summary's board differs from the cards dealt"},
        {replaced(cash, "Board: [8d 7d Ac]\n", ""), "the summary has no board, but cards were dealt"},
        {replaced(cash, "carl collected 5.15€", "carl collected 5.05€"), "the pot does not add up: 505 collected is not 515"},
        {replaced(replaced(cash, "carl collected 5.15€", "carl collected 5.05€"), "Total pot 5.15€", "Total pot 5.05€"),
         "525 put in is not the pot of 505 and 10 rake"},
        {replaced(cash, "carl (button) won 5.15€", "carl (button) won 5€"),
         "what the summary says was won differs from what was collected"},
    };
    for (const Case& c : cases) {
        ParseError error = refusal(c.text);
        EXPECT_EQ(error.reason, c.reason) << c.text;
        // Faults found at the end belong to no single line, so the error gives the last line of
        // the hand. The texts have no line feed at their end, which is why the part after the last
        // one is that line.
        EXPECT_EQ(error.text, c.text.substr(c.text.rfind('\n') + 1)) << c.text;
    }

    // A hand with no seats reaches the checks only when its seats are left out.
    std::string no_seats = lines({
        "Winamax Poker - CashGame - HandId: #1-2-3 - Holdem no limit (1€/2€) - 2020/01/01 10:00:00 UTC",
        "Table: 'x' 2-max (real money) Seat #1 is the button", "*** SUMMARY ***", "Total pot 0€ | No rake"});
    // The pot of 0€ agrees with nothing put in and nothing collected, so the sums give no cause
    // for refusal and the missing seats must be noticed by themselves.
    EXPECT_EQ(refusal(no_seats).reason, "the hand has no seats");

    // The summary credits bob, but the bet came back to carl, who collected nothing.
    std::string uncollected = lines({
        "Winamax Poker - CashGame - HandId: #1-2-3 - Holdem no limit (1€/2€) - 2020/01/01 10:00:00 UTC",
        "Table: 'x' 2-max (real money) Seat #1 is the button",
        "Seat 1: bob (100€)",
        "Seat 2: carl (100€)",
        "*** ANTE/BLINDS ***",
        "bob posts small blind 1€",
        "carl posts big blind 2€",
        "*** PRE-FLOP ***",
        "bob folds",
        "bob collected 3€ from pot",
        "*** SUMMARY ***",
        "Total pot 3€ | No rake",
        "Seat 1: bob won 3€",
    });
    // Put in are 3€, bob collected 3€ and the summary says the same, so the sums agree. But 1€ of
    // carl's big blind was never matched by bob's 1€, and there is no collection of carl's to take
    // it from.
    EXPECT_EQ(refusal(uncollected).reason, "an uncalled bet its bettor did not collect");
}

TEST(WinamaxHands, RakeCountsInWhatWasPutIn) {
    // 1.25€ put in: 1.20€ collected, 0.05€ rake; bob's 0.50€ on the turn comes back.
    std::string hand_text = lines({
        "Winamax Poker - CashGame - HandId: #1-2-3 - Holdem no limit (0.05€/0.10€) - 2020/01/01 10:00:00 UTC",
        "Table: 'x' 3-max (real money) Seat #3 is the button",
        "Seat 1: anna (10€)",
        "Seat 2: bob (10€)",
        "Seat 3: carl (10€)",
        "*** ANTE/BLINDS ***",
        "anna posts small blind 0.05€",
        "bob posts big blind 0.10€",
        "*** PRE-FLOP ***",
        "carl calls 0.10€",
        "anna folds",
        "bob checks",
        "*** FLOP *** [2c 3d 4h]",
        "bob bets 0.25€",
        "carl calls 0.25€",
        "*** TURN *** [2c 3d 4h] [5s]",
        "bob bets 0.50€",
        "carl folds",
        "bob collected 1.20€ from pot",
        "*** SUMMARY ***",
        "Total pot 1.20€ | Rake 0.05€",
        "Board: [2c 3d 4h 5s]",
        "Seat 2: bob (big blind) won 1.20€",
    });
    // Before the turn the pot holds 0.25€ from the first round and 0.50€ from the flop, 75 in
    // hundredths. Of bob's 120 collected, 50 is his own turn bet, which leaves 70, and 70 plus 5
    // rake is that 75.
    Hand hand = read(hand_text);
    EXPECT_EQ(hand.rake, 5u);
    EXPECT_EQ(hand.uncalled, (std::vector<Payout>{{"bob", 50}}));
    EXPECT_EQ(hand.totalPot, 75u);
    EXPECT_EQ(hand.collected, (std::vector<Payout>{{"bob", 70}}));
}

TEST(WinamaxHands, UncalledBetComesOutOfTheLatestCollectionsFirst) {
    // carl wins the main pot and a side pot; his unmatched 20 comes out of
    // the collection stated last, which is then empty and dropped.
    std::string hand_text = lines({
        "Winamax Poker - Tournament \"T\" buyIn: 1€ level: 1 - HandId: #1-2-3 - Holdem no limit (10/20) - 2020/01/01 10:00:00 UTC",
        "Table: 'T(7)#1' 3-max (real money) Seat #1 is the button",
        "Seat 1: anna (50)",
        "Seat 2: bob (100)",
        "Seat 3: carl (200)",
        "*** ANTE/BLINDS ***",
        "bob posts small blind 10",
        "carl posts big blind 20",
        "*** PRE-FLOP ***",
        "anna raises 30 to 50 and is all-in",
        "bob raises 50 to 100 and is all-in",
        "carl raises 20 to 120",
        "*** FLOP *** [2c 3d 4h]",
        "*** TURN *** [2c 3d 4h] [5s]",
        "*** RIVER *** [2c 3d 4h 5s] [9c]",
        "*** SHOW DOWN ***",
        "carl collected 250 from main pot",
        "carl collected 20 from side pot 1",
        "*** SUMMARY ***",
        "Total pot 270 | No rake",
        "Board: [2c 3d 4h 5s 9c]",
        "Seat 3: carl (big blind) won 270",
    });
    Hand hand = read(hand_text);
    // Carl has 120 in and the next highest is bob with 100, so 20 is unmatched. It uses up the
    // side pot's 20 exactly, and the main pot's collection stays untouched.
    EXPECT_EQ(hand.uncalled, (std::vector<Payout>{{"carl", 20}}));
    EXPECT_EQ(hand.collected, (std::vector<Payout>{{"carl", 250}}));
    // Anna's 50, bob's 100 and the matched 100 of carl.
    EXPECT_EQ(hand.totalPot, 250u);
}

// One file with a byte order mark, both kinds of line ending and two hands is read in several
// ways, and the results have to agree.
TEST(WinamaxHands, EntryPoints) {
    const std::string file = "\xEF\xBB\xBF" + winamax_fixtures::cash_game + "\r\n\r\n" + winamax_fixtures::escape + "\n";
    auto with_text = parse_file_with_text(file);
    ASSERT_EQ(with_text.size(), 2u);
    // The text handed back is the tidied block, not the raw bytes: the mark, the carriage returns
    // and the blank at the end of the PRE-FLOP line are gone.
    EXPECT_EQ(with_text[0].first, replaced(winamax_fixtures::cash_game, "*** PRE-FLOP *** ", "*** PRE-FLOP ***"));
    EXPECT_EQ(with_text[1].first, winamax_fixtures::escape);
    auto blocks = hand_blocks(file);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].front().number, 1u);
    EXPECT_EQ(blocks[1].front().number, 24u);  // after the 22 lines of the first hand and an empty one
    auto plain = parse_file(file);
    ASSERT_EQ(plain.size(), 2u);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(plain[i], with_text[i].second);
        // The returned text can be read again by itself and gives the same hand as reading it
        // within the file.
        EXPECT_EQ(parse_hand(with_text[i].first), plain[i]);
    }
    auto last = parse_last_hand(file);
    ASSERT_TRUE(last);
    EXPECT_EQ(*last, plain[1]);
    // Lines that are empty or hold just a blank form no block, so there is no last hand, not even
    // a refused one.
    EXPECT_FALSE(parse_last_hand("\n \n"));

    EXPECT_EQ(parse_hand(file).error(), (ParseError{"\xEF\xBB\xBF" + winamax_fixtures::cash_game.substr(0, winamax_fixtures::cash_game.find('\n')),
                                                    "expected one hand, found 2", 1}));
    EXPECT_EQ(parse_hand("").error(), (ParseError{"", "expected one hand, found 0", 1}));
    // The count comes before the content: neither block is a Winamax hand, yet the refusal is
    // about there being two. The carriage return is not part of the reported line.
    EXPECT_EQ(parse_hand("first\r\n\r\nsecond\r\n").error(), (ParseError{"first", "expected one hand, found 2", 1}));
}

// Recognition looks at the first line that is not empty, past a byte order mark and leading
// blanks, and needs both the site's opening words and a hand number. A tournament summary has the
// former but not the latter, and a hand that starts on the second line of a text does not count.
TEST(WinamaxHands, RecognisesItsTexts) {
    EXPECT_TRUE(is_hand_history("\xEF\xBB\xBF\n  " + winamax_fixtures::cash_game));
    EXPECT_TRUE(is_hand_history(winamax_fixtures::escape));
    EXPECT_TRUE(is_hand_history(winamax_fixtures::tournament));
    EXPECT_FALSE(is_hand_history("Winamax Poker - Tournament summary : T(1)\nBuy-In : 1€"));
    EXPECT_FALSE(is_hand_history("Winamax Poker - CashGame - Holdem no limit"));
    EXPECT_FALSE(is_hand_history("Table: 'x'\n" + winamax_fixtures::cash_game));
    EXPECT_FALSE(is_hand_history(""));
}

}  // namespace
}  // namespace hands::winamax
