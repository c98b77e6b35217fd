// The JSON form of hands and the readers of their parts.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "fixture_text.hpp"
#include "hands/hand_json.hpp"
#include "hands/pokerstars/hand_text.hpp"

namespace {

using namespace hands;

// Parses each hand text and compares its JSON with a stored file character by character, so a
// change in key order or spacing fails as well as a wrong value.
TEST(HandJson, MatchesTheGoldenTextOfWrittenFixtures) {
    for (std::string name : {"tournament_bounties", "fast_fold", "play_money"}) {
        auto hand = pokerstars::parse_hand(hands_test::fixture("pokerstars/" + name + ".txt"));
        ASSERT_TRUE(hand) << name << ": " << hand.error().reason;
        std::string golden = hands_test::fixture("pokerstars/" + name + ".json");
        // Stops on an empty golden file, so that a mismatch below is never just a lack of expected
        // text.
        ASSERT_FALSE(golden.empty()) << name;
        // The writer ends without a newline, so one at the end of the file is removed before
        // comparing.
        if (golden.ends_with('\n'))
            golden.pop_back();
        EXPECT_EQ(hand_json(*hand), golden) << name;
    }
}

// Optional values that are unset are normally written as null, but the site number and the cash
// drop lose their key altogether. The first half checks a nearly empty hand as exact text; the
// second sets both and checks where they appear.
TEST(HandJson, LeavesOutOnlySiteNumberAndCashDrop) {
    Hand hand;
    hand.site = sites::SiteId::ggpoker;
    hand.id = 7;
    hand.playedAt = {"2024-03-07T09:05:00", "local"};
    hand.finishes = {{"anna", std::nullopt, std::nullopt}};
    EXPECT_EQ(hand_json(hand),
              R"({"site":"ggpoker","id":7,"format":"regular","smallBlind":0,"bigBlind":0,"currency":null,)"
              R"("playedAt":{"local":"2024-03-07T09:05:00","zone":"local"},"table":"","maxSeats":0,"buttonSeat":0,)"
              R"("seats":[],"hero":null,"actions":[],"board":[],"shown":[],"uncalled":[],"collected":[],)"
              R"("totalPot":0,"rake":0,"tournament":null,"finishes":[{"player":"anna","place":null,"prize":null}],)"
              R"("bounties":[]})");

    hand.siteNumber = "RC1234";
    // Zero is a set value, so the key must be written; only an unset cash drop leaves it out.
    hand.cashDrop = 0;
    hand.tournament = Tournament{9, "100+10", 2, std::nullopt, std::nullopt};
    std::string written = hand_json(hand);
    EXPECT_TRUE(written.starts_with(R"({"site":"ggpoker","id":7,"siteNumber":"RC1234","format":"regular",)")) << written;
    EXPECT_TRUE(written.ends_with(R"("bounties":[],"cashDrop":0})")) << written;
    EXPECT_NE(written.find(R"("tournament":{"id":9,"buyIn":"100+10","level":2,"buyInCents":null,"currency":null})"),
              std::string::npos)
        << written;
}

// The inner object holds just the values its kind uses: an amount for a bet, "by" and "to" for a
// raise, nothing more for a fold. The all-in flag stays outside it, on the action.
TEST(HandJson, WritesEachActionKindWithItsOwnValues) {
    Hand hand;
    hand.actions = {{Street::flop, "anna", ActionKind::bet(120), false},
                    {Street::flop, "bob", ActionKind::raise(200, 400), true},
                    {Street::flop, "carol", ActionKind::fold(), false}};
    std::string written = hand_json(hand);
    EXPECT_NE(written.find(R"("actions":[{"street":"flop","player":"anna","kind":{"kind":"bet","amount":120},"allIn":false},)"
                           R"({"street":"flop","player":"bob","kind":{"kind":"raise","by":200,"to":400},"allIn":true},)"
                           R"({"street":"flop","player":"carol","kind":{"kind":"fold"},"allIn":false}])"),
              std::string::npos)
        << written;
}

// Parses JSON for the reader tests. Bad text is recorded as a failure, but the test goes on with a
// default value, because a fatal assertion cannot be used in a function that returns a value.
json::Value parsed(std::string_view text) {
    auto value = json::parse(text);
    EXPECT_TRUE(value) << text;
    return value ? *value : json::Value();
}

TEST(PartReaders, ReadCardsCurrenciesFormatsTimesAndTournaments) {
    EXPECT_EQ(read_card(parsed(R"("Ah")")).value(), (Card{U'A', U'h'}));
    // The message quotes the refused value in its JSON form, quotation marks included.
    EXPECT_EQ(read_card(parsed(R"("1c")")).error().message, R"(not a card: "1c")");
    EXPECT_FALSE(read_card(parsed("5")));

    EXPECT_EQ(read_currency(parsed(R"("cad")")), Currency::cad);
    EXPECT_FALSE(read_currency(parsed(R"("chf")")));
    // Currency codes are matched with their case, so only the lower-case form reads.
    EXPECT_FALSE(read_currency(parsed(R"("USD")")));
    // A null and an absent key both mean no currency, but an unknown code is an error and is not
    // turned into an empty value.
    EXPECT_EQ(read_optional_currency(parsed(R"({"currency":null})"), "currency").value(), std::nullopt);
    EXPECT_EQ(read_optional_currency(parsed(R"({})"), "currency").value(), std::nullopt);
    EXPECT_EQ(read_optional_currency(parsed(R"({"currency":"eur"})"), "currency").value(), Currency::eur);
    EXPECT_FALSE(read_optional_currency(parsed(R"({"currency":"chf"})"), "currency"));

    EXPECT_EQ(read_format(parsed(R"("fastFold")")), TableFormat::fastFold);
    EXPECT_FALSE(read_format(parsed(R"("zoom")")));

    // Keys may come in any order, and unknown ones such as "other" are ignored.
    EXPECT_EQ(read_site_time(parsed(R"({"zone":"ET","local":"2024-01-01T21:04:05","other":1})")),
              (SiteTime{"2024-01-01T21:04:05", "ET"}));
    EXPECT_EQ(read_site_time(parsed(R"({"local":"x"})")).error().message, "missing field `zone`");

    EXPECT_EQ(read_tournament(parsed(R"({"id":77,"buyIn":"$1+$0.10 USD","level":4,"buyInCents":110,"currency":"usd"})")),
              (Tournament{77, "$1+$0.10 USD", 4, 110, Currency::usd}));
    // The currency key is absent here while the cents are null; both read as unset.
    EXPECT_EQ(read_tournament(parsed(R"({"id":77,"buyIn":"100+10","level":4,"buyInCents":null})")),
              (Tournament{77, "100+10", 4, std::nullopt, std::nullopt}));
    EXPECT_EQ(read_tournament(parsed(R"({"id":77,"buyIn":"x"})")).error().message, "missing field `level`");
    // A repeated key is refused by the JSON parser itself, so the tournament reader never has to
    // choose between the two ids.
    EXPECT_FALSE(json::parse(R"({"id":77,"id":78,"buyIn":"x","level":1})"));
}

// Writes a tournament, parses the text and reads it back, so the writer and the reader must agree
// on key names and types.
TEST(PartReaders, ReadBackWhatTheWritersWrote) {
    // The id is above 2^31, so it would not survive a signed 32-bit integer on the way.
    Tournament tournament{3100000001, "$4.40+$0.40+$0.20 USD", 14, 500, Currency::usd};
    json::Writer out;
    write_tournament(out, tournament);
    EXPECT_EQ(read_tournament(parsed(out.take())), tournament);
}

}  // namespace
