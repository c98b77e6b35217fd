#include <gtest/gtest.h>

#include "reporting/refusals/client_locale.hpp"
#include "reporting/refusals/report_refusal.hpp"
#include "reporting/reporting_fixture.hpp"

namespace {

using namespace reporting::refusals;

Vocabulary worked_example() {
    Vocabulary vocabulary;
    vocabulary.words = {"Seat", "in", "chips", "posts", "small", "blind", "Dealt", "to"};
    vocabulary.punctuation = {U':', U'(', U')', U',', U'/', U'.'};
    return vocabulary;
}

TEST(MaskLine, KeepsOnlyTheLinesShape) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Seat 3: Bob Smith (1500 in chips)", "Seat N: <?> (N in chips)"},
        {"Dealt to Bob [Ah Kd]", "Dealt to <?> [cards]"},
        {"John Doe: posts small blind 10", "<?>: posts small blind N"},
        {"Bob, Ann and Tom", "<?>, <?>"},
        {"Table 'X' [unclosed", "<?> [cards]"},
        {"Seat \xEE\x80\x80" "3: Bob", "Seat N: <?>"},
        {"  Seat   1:  ", "Seat N:"},
    };
    for (const auto& [line, shape] : cases)
        EXPECT_EQ(mask_line(line, worked_example()), shape) << line;
}

TEST(MaskLine, PartyPokerKeepsDigitsPunctuationAndCards) {
    const Vocabulary none = Vocabulary::from_phrases({});
    EXPECT_EQ(mask_line("Bob calls 1,500.25 [Ah Kd] (x)", none), "<?> N,N.N [cards] <?>");
}

TEST(Vocabulary, TakesWordsAndPunctuationFromPhrases) {
    const Vocabulary vocabulary = Vocabulary::from_phrases({"Seat #1: is the button", "doesn't show [", "Ünïcode-word"});
    for (std::string_view word : {"Seat", "is", "the", "button", "doesn't", "show", "Ünïcode", "word"})
        EXPECT_TRUE(vocabulary.words.contains(word)) << word;
    for (char32_t c : {U'#', U'[', U'-', U'/', U',', U'.', U':', U'(', U')'})
        EXPECT_TRUE(vocabulary.punctuation.contains(c));
    EXPECT_FALSE(vocabulary.punctuation.contains(U' '));
    EXPECT_FALSE(vocabulary.punctuation.contains(U'1'));
}

TEST(RefusalReport, MaskedReasonShapeAndSite) {
    client_locale_known(std::nullopt);
    ASSERT_FALSE(refusal_report(sites::SiteId::winamax, worked_example(), "Seat 1: Bob", "x"));
    ASSERT_FALSE(refusal_report(sites::SiteId::ggpoker, worked_example(), "Seat 1: Bob", "x"));
    auto report = refusal_report(sites::SiteId::pokerstars, worked_example(), "Seat 3: Bob (10 in chips)",
                                 "expected 9 seats, found 10");
    ASSERT_TRUE(report);
    const auto& event = report->event;
    EXPECT_EQ(event["level"], "warning");
    EXPECT_EQ(event["logger"], "refusals");
    EXPECT_EQ(event["message"]["formatted"], "parser refused a hand: expected N seats, found N");
    EXPECT_EQ(event["fingerprint"],
              (nlohmann::json{"pokerstars", "expected N seats, found N", "Seat N: <?> (N in chips)"}));
    EXPECT_EQ(event["tags"]["site"], "pokerstars");
    EXPECT_EQ(event["extra"]["shape"], "Seat N: <?> (N in chips)");
    EXPECT_FALSE(event["extra"].contains("locale"));
    client_locale_known("1");
    EXPECT_EQ(refusal_report(sites::SiteId::partypoker, worked_example(), "x", "y")->event["extra"]["locale"], "1");
    client_locale_known(std::nullopt);
}

using RefusalReports = reporting_test::ReportingTest;

TEST_F(RefusalReports, OnePerShapeAndReasonWithTheGatesSiteTag) {
    reporting_.gate->client_known(sites::SiteId::pokerstars, sites::pokerstars::ClientInfo{"7.1", "3"});
    report_refusal(sites::SiteId::pokerstars, worked_example(), "Seat 3: Bob (10 in chips)", "bad seat");
    // Another player's name in the same shape: no second report.
    report_refusal(sites::SiteId::pokerstars, worked_example(), "Seat 4: Ann Lee (99 in chips)", "bad seat");
    report_refusal(sites::SiteId::winamax, worked_example(), "Seat 3: Bob (10 in chips)", "other");
    report_refusal(sites::SiteId::partypoker, worked_example(), "Seat 3: Bob (10 in chips)", "bad seat");
    flush();
    auto received = server_.received();
    ASSERT_EQ(received.size(), 2u);
    const auto first = received[0].event();
    EXPECT_EQ(first["tags"]["site"], "pokerstars");
    EXPECT_EQ(first["extra"]["locale"], "3");
    EXPECT_EQ(first["extra"]["shape"], "Seat N: <?> (N in chips)");
    // The gate's own "site" tag stands over the report's.
    EXPECT_EQ(received[1].event()["tags"]["site"], "pokerstars");
    EXPECT_EQ(received[1].event()["fingerprint"][0], "partypoker");
    for (const auto& sent : received)
        EXPECT_EQ(sent.body.find("Bob"), std::string::npos);
    reporting_.gate->client_known(sites::SiteId::pokerstars, std::nullopt);
}

}  // namespace
