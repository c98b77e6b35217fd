// PokerStars tournament summaries: their kind, the reader and its pieces.
#include <gtest/gtest.h>

#include "fixture_text.hpp"
#include "hands/pokerstars/summary/summary_kind.hpp"
#include "hands/pokerstars/summary/summary_reader.hpp"
#include "hands/pokerstars/summary/summary_texts.hpp"

namespace {

using namespace hands::pokerstars::summary;
using hands::Currency;
using hands::ParseError;

// The names the user plays under, which the reader looks for among the entries. It is the default
// of read below, so tests without names of their own ask for bob.
const std::vector<std::string> bob = {"bob"};

// Use this only for texts that should parse. A refusal is reported with its reason and an empty
// summary is returned, so the caller's comparisons fail one by one and no missing value is
// dereferenced.
TournamentSummary read(std::string_view text, const std::vector<std::string>& names = bob) {
    auto summary = parse_summary(text, names);
    EXPECT_TRUE(summary) << text << "\n-> " << summary.error().reason;
    return summary ? *summary : TournamentSummary{};
}

// The first line that is not blank decides, after an optional byte order mark. English needs only
// its fixed opening, even without a number. Another language needs digits after "#" and then a
// comma: "#123 No" and "#12a3," both give none. Hand histories have to be ruled out separately, as
// "PokerStars Hand #123, x" has that very shape.
TEST(SummaryKind, TellsEnglishOtherLanguagesAndHandHistories) {
    struct Case {
        std::string_view text;
        SummaryKind kind;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF\n  \nPokerStars Tournament #", SummaryKind::english},
        {"PokerStars Tournament #123, No Limit Hold'em", SummaryKind::english},
        {"PokerStars Turnier #123, No Limit Hold'em", SummaryKind::other_language},
        {"PokerStars Tournoi #123,", SummaryKind::other_language},
        {"PokerStars Turnier #123 No Limit Hold'em", SummaryKind::none},
        {"PokerStars Turnier #12a3, x", SummaryKind::none},
        {"PokerStars Hand #123, x", SummaryKind::none},
        {"PokerStars Zoom Hand #123: x", SummaryKind::none},
        {"PokerStars Hand #123: Hold'em No Limit ($0.01/$0.02 USD)", SummaryKind::none},
        {"\n\n  \n", SummaryKind::none},
        {"", SummaryKind::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(summary_kind(c.text), c.kind) << c.text;
}

TEST(SummaryReader, ReadsAnEnglishSummaryWithReEntriesAndBounties) {
    TournamentSummary summary = read(hands_test::fixture("pokerstars/summary_english.txt"));
    // The whole summary is compared, so fields not set here, such as the name, are expected to
    // keep their defaults.
    TournamentSummary expected;
    expected.id = 3100000001;
    expected.game = "No Limit Hold'em";
    expected.players = 9;
    expected.buyIn = "$4.40+$0.40+$0.20 USD";
    // The buy-in is the sum of its three parts: 440 + 40 + 20 = 500 cents.
    expected.buyInCents = 500;
    expected.currency = Currency::usd;
    expected.prizePool = 3960;
    expected.started = hands::SiteTime{"2024-01-01T14:00:00", "ET"};
    expected.hero = "bob";
    expected.place = 3;
    expected.prize = 792;
    expected.bounties = 375;
    expected.reEntries = 1;
    EXPECT_EQ(summary, expected);

    // A name in quotes matches without them; nobody of the names: no user.
    TournamentSummary eve = read(hands_test::fixture("pokerstars/summary_english.txt"), {"eve"});
    EXPECT_EQ(eve.hero, "eve");
    // An unknown name only leaves the hero empty. Place and prize still come out the same, so they
    // do not depend on finding one of the names.
    TournamentSummary nobody = read(hands_test::fixture("pokerstars/summary_english.txt"), {"zoe"});
    EXPECT_EQ(nobody.hero, std::nullopt);
    EXPECT_EQ(nobody.place, 3u);
    EXPECT_EQ(nobody.prize, 792u);
}

TEST(SummaryReader, RefusesSummariesItCannotRead) {
    struct Case {
        std::string_view text;
        ParseError expected;
    };
    const Case cases[] = {
        {"", {"", "an empty tournament summary", 1}},
        {" \r\n\t\n", {"", "an empty tournament summary", 1}},
        {"\n\nPokerStars Turnier #1, x\nBuy-In: $1/$0.10 USD",
         {"PokerStars Turnier #1, x", "not a tournament summary", 3}},
        {"PokerStars Tournament #abc, x\nBuy-In: $1/$0.10 USD", {"PokerStars Tournament #abc, x", "no tournament number", 1}},
        {"PokerStars Tournament #, x", {"PokerStars Tournament #, x", "no tournament number", 1}},
        {"PokerStars Tournament #1, x\nBuy-In: $1/$1/$1/$1 USD",
         {"Buy-In: $1/$1/$1/$1 USD", "a buy-in it cannot read", 2}},
        {"PokerStars Tournament #1, x\n\nBuy-In: $1/€1 EUR", {"Buy-In: $1/€1 EUR", "a buy-in it cannot read", 3}},
        {"PokerStars Tournament #1, x\n9 players", {"PokerStars Tournament #1, x", "no buy-in", 1}},
    };
    for (const auto& c : cases) {
        auto summary = parse_summary(c.text, bob);
        ASSERT_FALSE(summary) << c.text;
        EXPECT_EQ(summary.error(), c.expected) << c.text;
    }
}

// The number ends at the first comma and the game is what follows the last one. Without a comma
// the game is therefore empty, and the number still reads.
TEST(SummaryReader, HeaderNamesAndGames) {
    TournamentSummary no_comma = read("PokerStars Tournament #123\nBuy-In: $1/$0.10 USD");
    EXPECT_EQ(no_comma.id, 123u);
    EXPECT_EQ(no_comma.game, "");
    EXPECT_EQ(no_comma.name, std::nullopt);

    // Everything between the number and the game is the name, so a comma inside it is kept.
    TournamentSummary three = read("PokerStars Tournament #123, Sunday, Storm, No Limit Hold'em\nBuy-In: $1/$0.10 USD");
    EXPECT_EQ(three.name, "Sunday, Storm");
    EXPECT_EQ(three.game, "No Limit Hold'em");

    // A name may also stand on its own line between the header and the buy-in. The next two cases
    // mark the limits: a line after the buy-in is no name, and neither is one with a colon.
    TournamentSummary named =
        read("PokerStars Tournament #123, No Limit Hold'em\nSunday Storm\nBuy-In: $1/$0.10 USD\nLater words");
    EXPECT_EQ(named.name, "Sunday Storm");
    TournamentSummary late = read("PokerStars Tournament #123, No Limit Hold'em\nBuy-In: $1/$0.10 USD\nLater words");
    EXPECT_EQ(late.name, std::nullopt);
    TournamentSummary colon = read("PokerStars Tournament #123, No Limit Hold'em\nNote: hi\nBuy-In: $1/$0.10 USD");
    EXPECT_EQ(colon.name, std::nullopt);
}

// The slash of the file becomes a plus in the stored text, and the cents are the sum: 98 + 12 =
// 110. The player count may have separators but must come before the word.
TEST(SummaryReader, BuyInsPlayersAndFreerolls) {
    TournamentSummary money = read("PokerStars Tournament #1, x\nBuy-In: $0.98/$0.12 USD\n1,234 players");
    EXPECT_EQ(money.buyIn, "$0.98+$0.12 USD");
    EXPECT_EQ(money.buyInCents, 110u);
    EXPECT_EQ(money.currency, Currency::usd);
    EXPECT_EQ(money.players, 1234u);

    // A buy-in in play chips keeps its text but has no cents, so it cannot be mistaken for money.
    TournamentSummary chips = read("PokerStars Tournament #1, x\nBuy-In: 100/10\nplayers 1234");
    EXPECT_EQ(chips.buyIn, "100+10");
    EXPECT_EQ(chips.buyInCents, std::nullopt);
    EXPECT_EQ(chips.players, std::nullopt);

    // A freeroll costs 0, which differs from an unknown price. It names no currency itself, so
    // that is taken from the prize pool.
    TournamentSummary freeroll = read("PokerStars Tournament #1, x\nFREEROLL\nTotal Prize Pool: $50 USD");
    EXPECT_EQ(freeroll.buyIn, "Freeroll");
    EXPECT_EQ(freeroll.buyInCents, 0u);
    EXPECT_EQ(freeroll.currency, Currency::usd);
    EXPECT_EQ(freeroll.prizePool, 5000u);
}

TEST(SummaryReader, TheUsersPrizeAndBounties) {
    // A buy-in with a sign and a code marks the summaries built on this as real money. The
    // play-money case below has to write its own header.
    const std::string head = "PokerStars Tournament #1, x\nBuy-In: $10/$1 USD\n";
    // The entry at the user's place, one amount marked as bounty.
    TournamentSummary split = read(head + "3: bob (Sweden), $20.00 (20%), $5 bounty\n4: bob (Sweden), $1\n"
                                          "You finished in 3rd place.");
    EXPECT_EQ(split.prize, 2000u);
    EXPECT_EQ(split.bounties, 500u);
    // No entry at the place of the finish: the first of the user's.
    TournamentSummary first = read(head + "7: bob (Sweden), $3\n8: bob (Sweden), $2\nYou finished in 3rd place.");
    EXPECT_EQ(first.prize, 300u);
    // What the finish line says wins over the entry.
    TournamentSummary told = read(head + "3: bob (Sweden), $20\nYou finished in 3rd place and received $25.");
    EXPECT_EQ(told.prize, 2500u);
    // Real money with nothing won is a prize of 0; play money has none.
    TournamentSummary nothing = read(head + "9: bob (Sweden)\nYou finished in 9th place.");
    EXPECT_EQ(nothing.prize, 0u);
    EXPECT_EQ(nothing.hero, "bob");
    TournamentSummary play = read("PokerStars Tournament #1, x\nBuy-In: 100/10\n1: bob (Sweden), 500\n"
                                  "You finished in 1st place and received $5.");
    EXPECT_EQ(play.prize, std::nullopt);
    EXPECT_EQ(play.place, 1u);
    // A seat won in a satellite counts at the target's buy-in.
    TournamentSummary satellite = read(head + "Target Tournament #77 Buy-In: $50/$5 USD\n"
                                              "1: bob (Sweden), qualified for the target tournament\n"
                                              "You finished in 1st place.");
    EXPECT_EQ(satellite.prize, 5500u);
    // Without a finish line the user has no place, only told bounties.
    TournamentSummary running = read(head + "You have knocked out 2 players and won $4 in bounties.");
    // The knockout line names nobody, so the bounties are known while the hero is not.
    EXPECT_EQ(running.hero, std::nullopt);
    EXPECT_EQ(running.place, std::nullopt);
    EXPECT_EQ(running.bounties, 400u);
}

// A buy-in comes back as its normalised text, its cents and its currency. Separators and blanks
// around the plus are dropped. With CAD a bare "$" counts as well as "C$", so 500 + 50 = 550.
// Chips need two parts, hence "100" alone is refused, and a code that contradicts the sign is
// refused too.
TEST(SummaryTexts, BuyInsAmountsNamesAndBounties) {
    EXPECT_EQ(read_buy_in("freeROLL"), (BuyIn{"Freeroll", 0, std::nullopt}));
    EXPECT_EQ(read_buy_in("1,000/100"), (BuyIn{"1000+100", std::nullopt, std::nullopt}));
    EXPECT_EQ(read_buy_in("$0.98/$0.12 USD"), (BuyIn{"$0.98+$0.12 USD", 110, Currency::usd}));
    EXPECT_EQ(read_buy_in("C$5 + $0.50 CAD"), (BuyIn{"C$5+$0.50 CAD", 550, Currency::cad}));
    EXPECT_EQ(read_buy_in("€10 EUR"), (BuyIn{"€10 EUR", 1000, Currency::eur}));
    EXPECT_EQ(read_buy_in("$1/$1/$1/$1 USD"), std::nullopt);
    EXPECT_EQ(read_buy_in("$1 EUR"), std::nullopt);
    EXPECT_EQ(read_buy_in("100"), std::nullopt);

    // The first amount in the text wins, and a full stop that ends the sentence is not taken for a
    // decimal point. A sign without digits is no amount.
    EXPECT_EQ(first_amount("won €1,234.50."), 123450u);
    EXPECT_EQ(first_amount("received $7.92 and £3"), 792u);
    EXPECT_EQ(first_amount("nothing"), std::nullopt);
    EXPECT_EQ(first_amount("$."), std::nullopt);

    // The entry number goes first and the quotes after it, so "bob" with both comes out plain.
    // Brackets without digits are part of the name, and empty quotes stay because nothing would be
    // left.
    EXPECT_EQ(without_entry("bob [2]"), "bob");
    EXPECT_EQ(without_entry("\"bob\""), "bob");
    EXPECT_EQ(without_entry("\"bob\" [12]"), "bob");
    EXPECT_EQ(without_entry("bob [x]"), "bob [x]");
    EXPECT_EQ(without_entry("\"\""), "\"\"");

    // Upper and lower case make no difference, and a word inside a longer one is enough:
    // "Knockouts" matches.
    EXPECT_TRUE(is_about_bounties("$5 BOUNTY"));
    EXPECT_TRUE(is_about_bounties("for Eliminating"));
    EXPECT_TRUE(is_about_bounties("Knockouts"));
    EXPECT_FALSE(is_about_bounties("$5 (20%)"));
}

// Such a summary is recognised but not parsed. The two calls together let a caller tell a foreign
// summary from a text that is no summary at all.
TEST(SummaryReader, OtherLanguagesAreNotRead) {
    std::string german = hands_test::fixture("pokerstars/summary_german.txt");
    EXPECT_EQ(summary_kind(german), SummaryKind::other_language);
    EXPECT_EQ(parse_summary(german, bob).error().reason, "not a tournament summary");
}

}  // namespace
