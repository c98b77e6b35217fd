// Amounts, stakes, buy-ins, levels and times of PokerStars texts.
#include <gtest/gtest.h>

#include "hands/pokerstars/amounts.hpp"
#include "hands/pokerstars/buy_ins.hpp"
#include "hands/pokerstars/levels.hpp"
#include "hands/pokerstars/stakes.hpp"
#include "hands/pokerstars/times.hpp"

namespace {

using hands::Currency;
using namespace hands::pokerstars;
using Cents = std::optional<std::uint64_t>;

// After a comma exactly three digits must follow, though one at the very end is let through. A
// point needs one or two digits after it and at least one before: "1.5" is 150, while "1." and
// ".5" are refused. The largest value that fits is 184467440737095516, since times 100 it ends 15
// below the 64-bit maximum.
TEST(Cents, ReadsSeparatorsAndUpToTwoDecimals) {
    struct Case {
        std::string_view text;
        Cents expected;
    };
    const Case cases[] = {
        {"0.02", 2},
        {"1,234.56", 123456},
        {"5", 500},
        {"1.5", 150},
        {"1,000,000", 100000000},
        {"1,", 100},
        {"12,34", std::nullopt},
        {"1234,567", std::nullopt},
        {"1,0000", std::nullopt},
        {"1.234", std::nullopt},
        {"1.", std::nullopt},
        {".5", std::nullopt},
        {"+5", std::nullopt},
        {"", std::nullopt},
        {"1 000", std::nullopt},
        {"184467440737095516", 18446744073709551600u},
        {"184467440737095517", std::nullopt},  // beyond 64 bits in cents, never wrapped
        {"18446744073709551616", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cents(c.text), c.expected) << c.text;
}

// With a currency the sign is required and the result is in cents; Canadian dollars accept "C$"
// and "$". Without one only bare digits count and nothing is scaled: "1500" is 1500, and a comma,
// a point or a sign refuses it.
TEST(Amount, NeedsTheHandsCurrencySignOrPlainChips) {
    struct Case {
        std::string_view text;
        std::optional<Currency> currency;
        Cents expected;
    };
    const Case cases[] = {
        {"$0.02", Currency::usd, 2},
        {"$1,000.50", Currency::usd, 100050},
        {"$1,000.5", Currency::usd, 100050},
        {"$0.02 ", Currency::usd, 2},
        {"$0.025", Currency::usd, std::nullopt},
        {"€0.02", Currency::usd, std::nullopt},
        {"0.02", Currency::usd, std::nullopt},
        {"€0.02", Currency::eur, 2},
        {"£1", Currency::gbp, 100},
        {"C$0.05", Currency::cad, 5},
        {"$0.05", Currency::cad, 5},
        {"1500", std::nullopt, 1500},
        {"1,500", std::nullopt, std::nullopt},
        {"+1500", std::nullopt, std::nullopt},
        {"1500.5", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"$5", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(amount(c.text, c.currency), c.expected) << c.text;
}

// Whatever the sign, the number comes back in hundredths with no conversion: "$2.50" is 250, just
// as "€2.50" would be. The sign must be the first character, so a leading blank is refused.
TEST(Euros, ReadsAnyOfTheFourCurrencies) {
    EXPECT_EQ(euros("€2"), 200u);
    EXPECT_EQ(euros("$2.50"), 250u);
    EXPECT_EQ(euros("£1"), 100u);
    EXPECT_EQ(euros("C$3"), 300u);
    EXPECT_EQ(euros("2"), std::nullopt);
    EXPECT_EQ(euros("$"), std::nullopt);
    EXPECT_EQ(euros(""), std::nullopt);
    EXPECT_EQ(euros(" $2"), std::nullopt);
}

// A code that agrees with the sign is cut off and decides the currency, which is how "$" can mean
// CAD. Without a code "$" means USD. If they disagree the sign wins and the code stays in the
// stakes text. The numbers are not checked here, so "$ USD" passes.
TEST(StakesCurrency, TakesTheCodeOnlyWhenTheSignAgrees) {
    struct Case {
        std::string_view text;
        std::string_view stakes;
        std::optional<Currency> currency;
    };
    const Case cases[] = {
        {"$0.01/$0.02 USD", "$0.01/$0.02", Currency::usd},
        {"€0.02/€0.05 EUR", "€0.02/€0.05", Currency::eur},
        {"£0.05/£0.10 GBP", "£0.05/£0.10", Currency::gbp},
        {"C$0.05/C$0.10 CAD", "C$0.05/C$0.10", Currency::cad},
        {"$0.02/$0.05 CAD", "$0.02/$0.05", Currency::cad},
        {"$0.01/$0.02", "$0.01/$0.02", Currency::usd},
        {"€0.02/€0.05 USD", "€0.02/€0.05 USD", Currency::eur},
        {"10/20", "10/20", std::nullopt},
        {"$ USD", "$", Currency::usd},
    };
    for (const auto& c : cases) {
        StakesCurrency read = stakes_currency(c.text);
        EXPECT_EQ(read.stakes, c.stakes) << c.text;
        EXPECT_EQ(read.currency, c.currency) << c.text;
    }
    // The big blind of a mismatched code keeps the code and no longer reads.
    EXPECT_EQ(amount("€0.05 USD", Currency::eur), std::nullopt);
}

// The parts must share one sign and end with a code that fits it. The total is their sum, 440 + 60
// = 500, or 0 when the text equals the freeroll word passed as the second argument. Chips have no
// cents.
TEST(BuyIns, ReadMoneyPartsFreerollsAndNothingElse) {
    EXPECT_EQ(buy_in_parts("$4.40+$0.60 USD"), (std::vector<std::uint64_t>{440, 60}));
    EXPECT_EQ(buy_in_parts("€0.92+€0.08 EUR"), (std::vector<std::uint64_t>{92, 8}));
    EXPECT_EQ(buy_in_parts("$1+$1+$0.20 USD"), (std::vector<std::uint64_t>{100, 100, 20}));
    EXPECT_EQ(buy_in_parts("$1+€1 USD"), std::nullopt);
    EXPECT_EQ(buy_in_parts("$1+$1"), std::nullopt);
    EXPECT_EQ(buy_in_cents("Freeroll", "Freeroll"), 0u);
    EXPECT_EQ(buy_in_cents("$4.40+$0.60 USD", "Freeroll"), 500u);
    EXPECT_EQ(buy_in_cents("$4.40+$0.60", "Freeroll"), std::nullopt);
    EXPECT_EQ(buy_in_cents("100+10", "Freeroll"), std::nullopt);
    // The first part alone is 18446744073709551600 cents and still fits; adding the 100 of the
    // second would pass the 64-bit maximum, so there is no result.
    EXPECT_EQ(buy_in_cents("$184467440737095516+$1 USD", "Freeroll"), std::nullopt);  // the sum would wrap
    EXPECT_EQ(buy_in_currency("€9+€1 EUR"), Currency::eur);
    EXPECT_EQ(buy_in_currency("C$9 CAD"), Currency::cad);
    EXPECT_EQ(buy_in_currency("Freeroll"), std::nullopt);
    EXPECT_EQ(buy_in_currency("USD"), std::nullopt);
}

// XIV is 10 - 1 + 5 = 14. The form is not policed: IIII gives 4 and IC gives 100 - 1 = 99. D, M,
// lower case and digits are not accepted.
TEST(Roman, SubtractsASmallerNumeralBeforeALarger) {
    struct Case {
        std::string_view text;
        std::optional<std::uint32_t> expected;
    };
    const Case cases[] = {
        {"I", 1},   {"IV", 4},  {"IX", 9},   {"XIV", 14},  {"XIX", 19},         {"XL", 40},
        {"XC", 90}, {"IIII", 4}, {"IC", 99}, {"CCC", 300}, {"", std::nullopt}, {"iv", std::nullopt},
        {"4", std::nullopt}, {"MC", std::nullopt}, {"D", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roman(c.text), c.expected) << c.text;
}

// Only the writing changes: month, day and time parts are padded to two digits and the year to
// four, so "24" becomes "0024" and no century is guessed. The hour is not moved to another zone;
// the zone is kept beside it. Seconds and a zone of one word are required.
TEST(Times, RewritesDateAndTimeOnTheSitesClock) {
    EXPECT_EQ(parse_time("2024/01/01 21:04:05 ET"), (hands::SiteTime{"2024-01-01T21:04:05", "ET"}));
    EXPECT_EQ(parse_time("2024/1/2 3:04:05 CET"), (hands::SiteTime{"2024-01-02T03:04:05", "CET"}));
    EXPECT_EQ(parse_time("24/1/2 3:4:5 UTC"), (hands::SiteTime{"0024-01-02T03:04:05", "UTC"}));
    for (std::string_view text : {"2024/01/01 21:04 ET", "2024-01-01 21:04:05 ET", "2024/01/01 21:04:05 Central European",
                                  "2024/01/01 21:04:05", "2024/01//01 21:04:05 ET", "2024/01/01 21:04:05:00 ET"})
        EXPECT_EQ(parse_time(text), std::nullopt) << text;
}

// The time in front of the brackets is dropped from the result but must still be readable, so a
// missing second in either one refuses both. The same holds when the closing bracket is missing;
// the reader does not fall back to the first time.
TEST(PlayedAt, TakesTheBracketedTimeWhenBothRead) {
    hands::SiteTime eastern{"2024-01-01T21:04:05", "ET"};
    EXPECT_EQ(parse_played_at("2024/01/02 3:04:05 CET [2024/01/01 21:04:05 ET]"), eastern);
    EXPECT_EQ(parse_played_at("2024/01/01 21:04:05 ET"), eastern);
    EXPECT_EQ(parse_played_at("2024/01/02 3:04:05 CET [2024/01/01 21:04:05 ET"), std::nullopt);
    EXPECT_EQ(parse_played_at("2024/01/02 3:04 CET [2024/01/01 21:04:05 ET]"), std::nullopt);
    EXPECT_EQ(parse_played_at("2024/01/02 3:04:05 CET [2024/01/01 21:04 ET]"), std::nullopt);
}

}  // namespace
