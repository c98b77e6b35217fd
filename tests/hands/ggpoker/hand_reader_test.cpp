// Whole GGPoker hands read from hand-written files: what lands in the hand,
// the stored text named by seat, and the hand's JSON.
#include <gtest/gtest.h>

#include "fixture.hpp"
#include "printers.hpp"
#include "hands/ggpoker/hand_text.hpp"
#include "hands/hand_json.hpp"

namespace {

using hands::Action;
using hands::ActionKind;
using hands::Card;
using hands::HoleCards;
using hands::Payout;
using hands::Seat;
using hands::Street;
using ggpoker_test::fixture;

// Builds cards in the given order, which matters because boards and hole cards are compared as
// ordered lists. The texts must be valid cards: the result of parse is used without a check.
std::vector<Card> gg_cards(std::initializer_list<const char*> texts) {
    std::vector<Card> out;
    for (const char* text : texts)
        out.push_back(*Card::parse(text));
    return out;
}

// Keeps the expected action lists short; all_in is named only where the line says so.
Action act(Street street, const char* player, ActionKind kind, bool all_in = false) {
    return Action{street, player, kind, all_in};
}

// Records a refusal with its reason, line and text, then hands out the hand inside the result. It
// returns a value, so it cannot use the ASSERT macros, which need a void function. The caller
// therefore tests the result again before using the hand, and has to keep the result alive as long
// as the reference.
const hands::Hand& read_ok(const hands::ggpoker::HandResult& result) {
    EXPECT_TRUE(result.has_value()) << (result ? "" : result.error().reason + " at line " +
                                                          std::to_string(result.error().line) + ": " +
                                                          result.error().text);
    return *result;
}

TEST(GgpokerHand, RushAndCashHandWithCashDropAndHouseTake) {
    auto results = hands::ggpoker::parse_file(fixture("rush_and_cash.txt"));
    ASSERT_EQ(results.size(), 2u);
    const hands::Hand& hand = read_ok(results[0]);
    // read_ok does not stop the test, so it leaves here before touching a hand that was not read.
    if (!results[0])
        return;
    EXPECT_EQ(hand.site, sites::SiteId::ggpoker);
    // The last ten digits are those of the site number RC1234567890; the number as written is kept
    // beside it.
    EXPECT_EQ(hand.id, 4450001234567890u);
    EXPECT_EQ(hand.siteNumber, "RC1234567890");
    EXPECT_EQ(hand.format, hands::TableFormat::fastFold);
    // Amounts of a cash hand are whole cents: $0.02/$0.05 gives 2 and 5.
    EXPECT_EQ(hand.smallBlind, 2u);
    EXPECT_EQ(hand.bigBlind, 5u);
    EXPECT_EQ(hand.currency, hands::Currency::usd);
    // The header's 2022/07/16 20:07:25 changes its form but not its hour; the zone says that the
    // time is as the site wrote it.
    EXPECT_EQ(hand.playedAt, (hands::SiteTime{"2022-07-16T20:07:25", "local"}));
    EXPECT_EQ(hand.table, "RushAndCash12345");
    EXPECT_EQ(hand.maxSeats, 6);
    EXPECT_EQ(hand.buttonSeat, 1);
    // The last field marks who sits out, here seat 6, and the stacks are in cents, so 123456 is
    // $1234.56.
    EXPECT_EQ(hand.seats, (std::vector<Seat>{{1, "Hero", 500, false},
                                             {2, "Seat 2", 410, false},
                                             {3, "Seat 3", 625, false},
                                             {4, "Seat 4", 500, false},
                                             {5, "Seat 5", 123456, false},
                                             {6, "Seat 6", 200, true}}));
    EXPECT_EQ(hand.hero, (HoleCards{"Hero", gg_cards({"Ah", "Kd"})}));
    // A raise holds the amount added to the bet before it and the new total: over the big blind of
    // 5, raise(10, 15). A call holds what the player still adds, so the big blind calls 10, not
    // 15.
    EXPECT_EQ(hand.actions, (std::vector<Action>{
                                act(Street::preflop, "Seat 2", ActionKind::post_small_blind(2)),
                                act(Street::preflop, "Seat 3", ActionKind::post_big_blind(5)),
                                act(Street::preflop, "Seat 4", ActionKind::fold()),
                                act(Street::preflop, "Seat 5", ActionKind::fold()),
                                act(Street::preflop, "Hero", ActionKind::raise(10, 15)),
                                act(Street::preflop, "Seat 2", ActionKind::fold()),
                                act(Street::preflop, "Seat 3", ActionKind::call(10)),
                                act(Street::flop, "Seat 3", ActionKind::check()),
                                act(Street::flop, "Hero", ActionKind::bet(20)),
                                act(Street::flop, "Seat 3", ActionKind::call(20)),
                                act(Street::turn, "Seat 3", ActionKind::check()),
                                act(Street::turn, "Hero", ActionKind::bet(50)),
                                act(Street::turn, "Seat 3", ActionKind::fold()),
                            }));
    // Four cards, since the hand ends with a fold on the turn.
    EXPECT_EQ(hand.board, gg_cards({"Ah", "7c", "2d", "9s"}));
    EXPECT_TRUE(hand.shown.empty());
    // The turn bet of 50 was never called and stays out of the pot.
    EXPECT_EQ(hand.uncalled, (std::vector<Payout>{{"Hero", 50}}));
    EXPECT_EQ(hand.collected, (std::vector<Payout>{{"Hero", 68}}));
    // Before the flop 2 + 15 + 15 = 32 went in and on the flop 20 + 20 = 40, together 72. That
    // equals the 68 collected plus the 4 for the house; the cash drop of 150 has its own field and
    // is not part of this sum.
    EXPECT_EQ(hand.totalPot, 72u);
    EXPECT_EQ(hand.rake, 4u);  // rake, jackpot and bingo together
    EXPECT_EQ(hand.cashDrop, 150u);
    EXPECT_FALSE(hand.tournament);
    // Seat 6 has a seat but sits out, so it is not among the players dealt in.
    EXPECT_EQ(hand.dealt_in(), (std::vector<std::string>{"Hero", "Seat 2", "Seat 3", "Seat 4", "Seat 5"}));
}

// Hero raises to 568 and gets 160 back, which leaves 408. Seat 3 calls with 393 on top of 15 and
// also reaches 408. The two make 816 of the pot of 818, and 790 collected plus 28 for the house
// give the same 818.
TEST(GgpokerHand, AllInWithShowdownAndOtherPlayersCashout) {
    auto results = hands::ggpoker::parse_file(fixture("rush_and_cash.txt"));
    ASSERT_EQ(results.size(), 2u);
    const hands::Hand& hand = read_ok(results[1]);
    if (!results[1])
        return;
    EXPECT_EQ(hand.actions[3], act(Street::preflop, "Seat 1", ActionKind::fold()));
    EXPECT_EQ(hand.actions[4], act(Street::preflop, "Hero", ActionKind::raise(553, 568), true));
    EXPECT_EQ(hand.actions[5], act(Street::preflop, "Seat 3", ActionKind::call(393), true));
    EXPECT_EQ(hand.actions.size(), 6u);
    EXPECT_EQ(hand.shown, (std::vector<HoleCards>{{"Hero", gg_cards({"Qs", "Qh"})}, {"Seat 3", gg_cards({"Jc", "Jd"})}}));
    EXPECT_EQ(hand.uncalled, (std::vector<Payout>{{"Hero", 160}}));
    EXPECT_EQ(hand.collected, (std::vector<Payout>{{"Hero", 790}}));
    EXPECT_EQ(hand.totalPot, 818u);
    EXPECT_EQ(hand.rake, 28u);
    // No amount at all, as opposed to the hand before; its JSON leaves the key out.
    EXPECT_FALSE(hand.cashDrop);
}

// The file deals the flop as Ad 7d 9d and repeats it on the turn as 7d 9d Ad. The repeat is
// compared by its cards, not by their order, and the board keeps the order of the deal.
TEST(GgpokerHand, AllInBoardRepeatedInAnotherOrderKeepsTheDealtOrder) {
    const std::string text = fixture("all_in_board_order.txt");
    auto hand = hands::ggpoker::parse_hand(text);
    ASSERT_TRUE(hand) << hand.error().reason;
    EXPECT_EQ(hand->board, gg_cards({"Ad", "7d", "9d", "2s", "Kc"}));

    // A repeated board that changes a card is still refused.
    std::string changed = text;
    // 15 is the length of the text being replaced. If the fixture no longer held that text, find
    // would give npos and replace would throw, so the check cannot pass on an unchanged hand.
    changed.replace(changed.find("[7d 9d Ad] [2s]"), 15, "[7d 9d Ac] [2s]");
    auto refused = hands::ggpoker::parse_hand(changed);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().reason, "the board does not follow from the street before");
}

// Amounts here are plain chips, without the factor of 100 that dollars get: the blinds 50/100 are
// stored as 50 and 100.
TEST(GgpokerHand, TournamentHandInChips) {
    auto results = hands::ggpoker::parse_file(fixture("tournament.txt"));
    ASSERT_EQ(results.size(), 1u);
    const hands::Hand& hand = read_ok(results[0]);
    if (!results[0])
        return;
    EXPECT_EQ(hand.siteNumber, "TM3000000001");
    EXPECT_EQ(hand.format, hands::TableFormat::regular);
    EXPECT_EQ(hand.smallBlind, 50u);
    EXPECT_EQ(hand.bigBlind, 100u);
    // The hand itself has no currency because it is played in chips; the currency of the
    // tournament is kept separately with it.
    EXPECT_FALSE(hand.currency);
    // The $5.40 stays part of the tournament's name. It is not turned into a buy-in amount, which
    // is the empty field after the level 5.
    EXPECT_EQ(hand.tournament,
              (hands::Tournament{85488223, "Daily Special $5.40", 5, std::nullopt, hands::Currency::usd}));
    EXPECT_EQ(hand.seats[0], (Seat{1, "Seat 1", 3250, false}));
    EXPECT_EQ(hand.seats[1], (Seat{2, "Hero", 10000, false}));
    EXPECT_EQ(hand.actions[0], act(Street::preflop, "Seat 1", ActionKind::post_ante(15)));
    // Checked before index 9 is used.
    ASSERT_EQ(hand.actions.size(), 11u);
    EXPECT_EQ(hand.actions[9], act(Street::flop, "Hero", ActionKind::bet(1500)));
    // The whole flop bet comes back, so the pot of 695 contains none of it.
    EXPECT_EQ(hand.uncalled, (std::vector<Payout>{{"Hero", 1500}}));
    EXPECT_EQ(hand.totalPot, 695u);
    EXPECT_EQ(hand.rake, 0u);
    EXPECT_TRUE(hand.finishes.empty());
    EXPECT_TRUE(hand.bounties.empty());
}

// GGPoker's own files sometimes hold a run of blanks where the header's
// grammar has one blank between two parts; runs elsewhere still refuse.
TEST(GgpokerHand, HeaderPartsMayStandApartByRunsOfBlanks) {
    const std::string tournament = fixture("tournament.txt");
    // The rest starts with the newline that ended the old header, so a new header can be put
    // straight in front of it.
    const std::string rest = tournament.substr(tournament.find('\n'));
    const std::string cash = fixture("refusal_base.txt");
    const std::string cash_rest = cash.substr(cash.find('\n'));
    struct Case {
        std::string header;
        // Picks the lines that follow the header. A tournament header needs stacks in chips and a
        // cash header stacks in dollars, or the hand would be refused at its seats.
        bool is_cash;
        std::string reason;  // empty: the hand reads
    };
    // Runs are read before the game's name, before the bracket of the stakes, before a dash, and
    // after the dash that leads to the time. They are refused inside "Hold'em No Limit" and
    // between the dash and the level. At least one blank must stand before the dash: "(300/600)- "
    // gives no blinds.
    const Case cases[] = {
        {"Poker Hand #TM3000000001: Tournament #85488223, Daily Special $5.40 Hold'em No Limit   - Level14(300/600) - "
         "2021/04/04 20:43:56",
         false, ""},
        {"Poker Hand #TM3000000001: Tournament #85488223, Daily Special $5.40  Hold'em No Limit  - Level14(300/600)  -  "
         "2021/04/04 20:43:56",
         false, ""},
        {"Poker Hand #RC1: Hold'em No Limit  ($0.01/$0.02)   - 2021/04/04 20:43:56", true, ""},
        {"Poker Hand #TM3000000001: Tournament #85488223, Daily Special $5.40 Hold'em  No Limit - Level14(300/600) - "
         "2021/04/04 20:43:56",
         false, "a game other than No Limit Hold'em"},
        {"Poker Hand #TM3000000001: Tournament #85488223, Daily Special $5.40 Hold'em No Limit -  Level14(300/600) - "
         "2021/04/04 20:43:56",
         false, "a game other than No Limit Hold'em"},
        {"Poker Hand #TM3000000001: Tournament #85488223, Daily Special $5.40 Hold'em No Limit   - Level14(300/600)- "
         "2021/04/04 20:43:56",
         false, "no blinds"},
        {"Poker Hand #RC1: Hold'em  No Limit ($0.01/$0.02) - 2021/04/04 20:43:56", true,
         "a game other than No Limit Hold'em"},
    };
    for (const Case& c : cases) {
        auto hand = hands::ggpoker::parse_hand(c.header + (c.is_cash ? cash_rest : rest));
        if (!c.reason.empty()) {
            ASSERT_FALSE(hand.has_value()) << c.header;
            EXPECT_EQ(hand.error().reason, c.reason) << c.header;
            // The refusal must point at the header, not at a later line that a misread header
            // would have spoiled.
            EXPECT_EQ(hand.error().line, 1u) << c.header;
            continue;
        }
        ASSERT_TRUE(hand.has_value()) << c.header << ": " << hand.error().reason;
        EXPECT_EQ(hand->playedAt, (hands::SiteTime{"2021-04-04T20:43:56", "local"})) << c.header;
        if (c.is_cash) {
            EXPECT_EQ(hand->bigBlind, 2u) << c.header;
            continue;
        }
        // The name ends without blanks, also for the header that has two of them before the game.
        EXPECT_EQ(hand->tournament,
                  (hands::Tournament{85488223, "Daily Special $5.40", 14, std::nullopt, hands::Currency::usd}))
            << c.header;
        EXPECT_EQ(hand->smallBlind, 300u) << c.header;
        EXPECT_EQ(hand->bigBlind, 600u) << c.header;
    }
}

// Both runs pay out, and both payments are kept: 3973 + 3972 = 7945, plus 105 for the house makes
// the pot of 8050. The cards of the second run do not appear in the hand.
TEST(GgpokerHand, RunTwiceKeepsTheFirstBoardAndBothCollections) {
    auto results = hands::ggpoker::parse_file(fixture("run_twice.txt"));
    ASSERT_EQ(results.size(), 1u);
    const hands::Hand& hand = read_ok(results[0]);
    if (!results[0])
        return;
    EXPECT_EQ(hand.format, hands::TableFormat::regular);
    EXPECT_EQ(hand.board, gg_cards({"2c", "7d", "9h", "Js", "3c"}));
    EXPECT_EQ(hand.collected, (std::vector<Payout>{{"Hero", 3973}, {"Seat 2", 3972}}));
    EXPECT_EQ(hand.shown, (std::vector<HoleCards>{{"Hero", gg_cards({"As", "Ad"})}, {"Seat 2", gg_cards({"Kc", "Ks"})}}));
    EXPECT_EQ(hand.totalPot, 8050u);
    EXPECT_EQ(hand.rake, 105u);
}

// A player literally named "Seat 4" sits in seat 3, next to the player of seat 4.
TEST(GgpokerHand, PlayerNamedLikeAnotherSeat) {
    auto results = hands::ggpoker::parse_file_with_text(fixture("seat_label_names.txt"));
    ASSERT_EQ(results.size(), 1u);
    const hands::Hand& hand = read_ok(results[0].second);
    if (!results[0].second)
        return;
    // The player called Seat 4 becomes Seat 3, after the seat he sits in, and the name Seat 4 now
    // means his neighbour.
    EXPECT_EQ(hand.seats, (std::vector<Seat>{{1, "Hero", 200, false}, {3, "Seat 3", 200, false},
                                             {4, "Seat 4", 200, false}}));
    EXPECT_EQ(hand.actions, (std::vector<Action>{
                                act(Street::preflop, "Seat 4", ActionKind::post_small_blind(1)),
                                act(Street::preflop, "Hero", ActionKind::post_big_blind(2)),
                                act(Street::preflop, "Seat 3", ActionKind::raise(4, 6)),
                                act(Street::preflop, "Seat 4", ActionKind::fold()),
                                act(Street::preflop, "Hero", ActionKind::fold()),
                            }));
    // He raises to 6 over a big blind of 2 and everybody folds, so 4 come back. The pot is 1 + 2 +
    // 2 = 5.
    EXPECT_EQ(hand.uncalled, (std::vector<Payout>{{"Seat 3", 4}}));
    EXPECT_EQ(hand.collected, (std::vector<Payout>{{"Seat 3", 5}}));
    // The text is compared whole to show that the label of a seat line and the name after it are
    // treated apart, also in the summary.
    EXPECT_EQ(results[0].first,
              "Poker Hand #RC2000000001: Hold'em No Limit ($0.01/$0.02) - 2022/07/16 20:07:25\n"
              "Table 'RushAndCash1' 6-max Seat #3 is the button\n"
              "Seat 1: Hero ($2 in chips)\n"
              "Seat 3: Seat 3 ($2 in chips)\n"
              "Seat 4: Seat 4 ($2 in chips)\n"
              "Seat 4: posts small blind $0.01\n"
              "Hero: posts big blind $0.02\n"
              "*** HOLE CARDS ***\n"
              "Dealt to Hero [2c 2d]\n"
              "Dealt to Seat 3\n"
              "Dealt to Seat 4\n"
              "Seat 3: raises $0.04 to $0.06\n"
              "Seat 4: folds\n"
              "Hero: folds\n"
              "Uncalled bet ($0.04) returned to Seat 3\n"
              "Seat 3 collected $0.05 from pot\n"
              "Seat 3: doesn't show hand\n"
              "*** SUMMARY ***\n"
              "Total pot $0.05 | Rake $0 | Jackpot $0 | Bingo $0 | Fortune $0 | Tax $0\n"
              "Seat 1: Hero (big blind) folded before Flop\n"
              "Seat 3: Seat 3 (button) collected ($0.05)\n"
              "Seat 4: Seat 4 (small blind) folded before Flop");
}

// Both ways of reading a file must give equal hands; the one with text adds the stored text in
// front of each result.
TEST(GgpokerHand, FileWithTextGivesTheSeatNamedTextsAndTheSameResults) {
    std::string text = fixture("rush_and_cash.txt");
    auto with_text = hands::ggpoker::parse_file_with_text(text);
    auto plain = hands::ggpoker::parse_file(text);
    ASSERT_EQ(with_text.size(), 2u);
    ASSERT_EQ(plain.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(with_text[i].second, plain[i]);
        const std::string& own = with_text[i].first;
        // No piece of this raw player name may be left in a text that is stored.
        EXPECT_EQ(own.find("5f3c"), std::string::npos) << own;
        // A stored text neither ends with a newline nor holds blank lines, although blank lines
        // part the hands in a file.
        EXPECT_FALSE(own.ends_with('\n'));
        EXPECT_EQ(own.find("\n\n"), std::string::npos);
        // A stored text reads back to the same hand.
        EXPECT_EQ(hands::ggpoker::parse_hand(own), plain[i]);
    }
    EXPECT_TRUE(with_text[0].first.starts_with("Poker Hand #RC1234567890: "));
    // The lines for other players' hidden cards add nothing to the hand but remain in the text.
    EXPECT_NE(with_text[0].first.find("\nDealt to Seat 2\nDealt to Seat 3\n"), std::string::npos);
}

// One file with blank lines before and between its hands, and with a second hand that is broken.
// The first hand must still read, and the error of the second must count lines from the top of the
// file, not from the top of the hand.
TEST(GgpokerHand, CarriageReturnsAndRefusalsKeepTheFilesLineNumbers) {
    std::string text = "\r\n" + fixture("seat_label_names.txt") + "\r\n\r\n" + fixture("run_twice.txt");
    // Break the second hand at its all-in line.
    std::size_t at = text.find("Hero: raises $43.50");
    // Replaces the four letters of Hero with a name that has no seat, which makes the line unknown
    // to the parser.
    text.replace(at, 4, "Nobody");
    std::string crlf;
    for (char c : text) {
        // The text already has some line ends with a carriage return, added above; these are not
        // given a second one. The test for empty comes first because back() needs a character.
        if (c == '\n' && (crlf.empty() || crlf.back() != '\r'))
            crlf += '\r';
        crlf += c;
    }
    auto results = hands::ggpoker::parse_file(crlf);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].has_value());
    ASSERT_FALSE(results[1].has_value());
    // The refused line comes back without its carriage return.
    EXPECT_EQ(results[1].error(),
              (hands::ParseError{"Nobody: raises $43.50 to $50 and is all-in", "a line the parser does not know", 40}));
}

TEST(GgpokerHand, ParseHandWantsExactlyOneHand) {
    std::string two = fixture("rush_and_cash.txt");
    EXPECT_EQ(hands::ggpoker::parse_hand(two).error(),
              (hands::ParseError{"Poker Hand #RC1234567890: Hold'em No Limit ($0.02/$0.05) - 2022/07/16 20:07:25",
                                 "expected one hand, found 2", 1}));
    EXPECT_EQ(hands::ggpoker::parse_hand("").error(), (hands::ParseError{"", "expected one hand, found 0", 1}));
    EXPECT_EQ(hands::ggpoker::parse_hand(" \r\n\r\n").error(),
              (hands::ParseError{" ", "expected one hand, found 0", 1}));
}

// The checks compare the beginning and the end of the JSON as plain text, so the order of the keys
// is fixed by them as well.
TEST(GgpokerHand, JsonCarriesSiteNumberAndCashDrop) {
    auto results = hands::ggpoker::parse_file(fixture("rush_and_cash.txt"));
    ASSERT_TRUE(results[0].has_value());
    std::string json = hands::hand_json(*results[0]);
    EXPECT_TRUE(json.starts_with(R"({"site":"ggpoker","id":4450001234567890,"siteNumber":"RC1234567890",)"
                                 R"("format":"fastFold","smallBlind":2,"bigBlind":5,"currency":"usd",)"
                                 R"("playedAt":{"local":"2022-07-16T20:07:25","zone":"local"},)"))
        << json;
    EXPECT_TRUE(json.ends_with(R"("totalPot":72,"rake":4,"tournament":null,"finishes":[],"bounties":[],)"
                               R"("cashDrop":150})"))
        << json;
    ASSERT_TRUE(results[1].has_value());
    // A missing cash drop leaves out its key, unlike a missing tournament or currency, which is
    // written as null.
    EXPECT_EQ(hands::hand_json(*results[1]).find("cashDrop"), std::string::npos);

    auto tournament = hands::ggpoker::parse_file(fixture("tournament.txt"));
    ASSERT_TRUE(tournament[0].has_value());
    std::string tournament_json = hands::hand_json(*tournament[0]);
    EXPECT_NE(tournament_json.find(R"("currency":null,)"), std::string::npos);
    // The tournament has a currency even though the hand around it has null.
    EXPECT_NE(tournament_json.find(R"("tournament":{"id":85488223,"buyIn":"Daily Special $5.40","level":5,)"
                                   R"("buyInCents":null,"currency":"usd"})"),
              std::string::npos)
        << tournament_json;
}

// Recognition asks for less than parsing: "Poker Hand #AB1" without a colon is accepted here,
// while parse_hand refuses a number without one.
TEST(GgpokerHand, RecognisesGgpokerTexts) {
    struct Case {
        std::string text;
        bool expected;
    };
    // A byte order mark, blank lines and leading blanks are skipped, and then the first line with
    // text decides: a good header on the second line does not help. The number needs capital
    // letters in front, and 14 digits after them are too many.
    const Case cases[] = {
        {"\xEF\xBB\xBF\n  \r\nPoker Hand #RC123: Hold'em No Limit ($0.01/$0.02) - 2022/07/16 20:07:25\n", true},
        {"  Poker Hand #AB1\n", true},
        {"Poker Hand #123: Hold'em No Limit ($0.01/$0.02) - 2022/07/16 20:07:25", false},
        {"Poker Hand #rc123: Hold'em", false},
        {"Poker Hand #RC12345678901234: Hold'em", false},
        {"PokerStars Hand #123: Hold'em", false},
        {"Tournament #1, X, Hold'em No Limit\nPoker Hand #RC1: Hold'em", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hands::ggpoker::is_hand_history(c.text), c.expected) << c.text;
    EXPECT_TRUE(hands::ggpoker::is_hand_history(fixture("tournament.txt")));
}

}  // namespace
