/*
 * Runs tournament_summary on one sample document and on edited copies of it, and checks its three
 * outcomes. A text that is no tournament file gives an empty optional, a tournament file whose
 * money does not read gives an error inside the optional, and the rest give a summary. The outer
 * optional has to be tested before the inner result is touched, so the tests assert in that order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures.hpp"
#include "hands/partypoker/tournament_summary.hpp"

namespace {

using partypoker_fixtures::replaced;
using hands::partypoker::tournament_summary;

const std::string tournament_file = R"(<?xml version="1.0" encoding="utf-8"?>
<root>
  <general>
    <tournamentcode>987654</tournamentcode>
    <tournamentname>Daily Turbo</tournamentname>
    <tournamentcurrency>EUR</tournamentcurrency>
    <buyin>€9 + €1</buyin>
    <totalbuyin>€10.00</totalbuyin>
    <startdate>2024-03-09 18:30:00</startdate>
    <nickname>hero</nickname>
    <place> 3 </place>
    <win>€25.50</win>
  </general>
</root>
)";

// The names the user plays under. One match in the list is enough, wherever it stands.
const std::vector<std::string> user = {"someone", "hero"};

TEST(TournamentSummary, ReadsTheGeneralPart) {
    auto summary = tournament_summary(tournament_file, user);
    ASSERT_TRUE(summary.has_value());
    ASSERT_TRUE(summary->has_value()) << (*summary).error().reason;
    hands::pokerstars::summary::TournamentSummary expected;
    expected.id = 987654;
    expected.name = "Daily Turbo";
    expected.game = "No Limit Hold'em";
    // The written buy-in loses its blanks and gains the currency code. The amount in cents comes
    // from <totalbuyin>, €10.00 as 1000.
    expected.buyIn = "€9+€1 EUR";
    expected.buyInCents = 1000;
    expected.currency = hands::Currency::eur;
    expected.started = hands::SiteTime{"2024-03-09T18:30:00", "CET"};
    expected.hero = "hero";
    expected.place = 3;
    expected.prize = 2550;
    EXPECT_EQ(**summary, expected);
}

TEST(TournamentSummary, FreeTournamentsHaveNoCurrency) {
    // The document still names EUR as its currency. The total of 0 is what makes the tournament
    // free and leaves the currency out.
    std::string text = replaced(replaced(tournament_file, "€10.00", "0"), "€9 + €1", "€0 + €0");
    auto summary = tournament_summary(text, user);
    ASSERT_TRUE(summary && summary->has_value());
    EXPECT_EQ((*summary)->buyInCents, 0u);
    EXPECT_EQ((*summary)->currency, std::nullopt);
    EXPECT_EQ((*summary)->buyIn, "Freeroll");
}

TEST(TournamentSummary, LeavesOutWhatItDoesNotRecognise) {
    // Names are compared with their case, so "Hero" is not the document's "hero" and the summary
    // has no user.
    auto stranger = tournament_summary(tournament_file, std::vector<std::string>{"Hero"});
    ASSERT_TRUE(stranger && stranger->has_value());
    EXPECT_EQ((*stranger)->hero, std::nullopt);
    // A start or a currency code that is not recognised leaves its field empty; the summary itself
    // still succeeds.
    auto no_start = tournament_summary(replaced(tournament_file, "2024-03-09 18:30:00", "yesterday"), user);
    ASSERT_TRUE(no_start && no_start->has_value());
    EXPECT_EQ((*no_start)->started, std::nullopt);
    auto odd_currency = tournament_summary(replaced(tournament_file, ">EUR<", ">eur<"), user);
    ASSERT_TRUE(odd_currency && odd_currency->has_value());
    EXPECT_EQ((*odd_currency)->currency, std::nullopt);
    EXPECT_EQ((*odd_currency)->buyIn, "Freeroll");
}

TEST(TournamentSummary, PassesOverFilesThatAreNoTournamentFile) {
    // The code and a numeric place inside <general> are what mark a tournament file. Without
    // either, or with XML that does not read, the answer is "not one of these" and not an error.
    for (const std::string& text : {
             replaced(tournament_file, "<place> 3 </place>", ""),
             replaced(tournament_file, "<place> 3 </place>", "<place>first</place>"),
             replaced(tournament_file, "<tournamentcode>987654</tournamentcode>", ""),
             replaced(tournament_file, "<general>", "<general"),
             replaced(replaced(tournament_file, "<general>", "<info>"), "</general>", "</info>"),
             partypoker_fixtures::cash_session(),
             std::string(),
         })
        EXPECT_FALSE(tournament_summary(text, user).has_value()) << text;
}

// Code and place are intact here, so the text counts as a tournament file, and unreadable money is
// an error rather than a file passed over. The error quotes the opening of <general>, not the
// faulty element, which may be missing.
TEST(TournamentSummary, RefusesABuyInOrPrizeThatDoesNotRead) {
    auto no_buy_in = tournament_summary(replaced(tournament_file, "<totalbuyin>€10.00</totalbuyin>", ""), user);
    ASSERT_TRUE(no_buy_in.has_value());
    ASSERT_FALSE(no_buy_in->has_value());
    EXPECT_EQ(no_buy_in->error(), (hands::ParseError{"<general>", "a buy-in that does not read", 3}));
    auto no_prize = tournament_summary(replaced(tournament_file, "<win>€25.50</win>", "<win>lots</win>"), user);
    ASSERT_TRUE(no_prize.has_value());
    ASSERT_FALSE(no_prize->has_value());
    EXPECT_EQ(no_prize->error(), (hands::ParseError{"<general>", "a prize that does not read", 3}));
}

}  // namespace
