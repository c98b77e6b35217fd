/*
 * Checks the small conversions from the site's text to values: amounts, buy-ins, times, cards and
 * seat numbers. Each is a call without shared state that takes one piece of input, and text
 * outside the accepted form mostly gives an empty optional instead of a guess. The tables
 * therefore hold near misses beside good input, to pin down where reading stops.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "hands/partypoker/amounts.hpp"
#include "hands/partypoker/cards.hpp"
#include "hands/partypoker/seat_numbers.hpp"
#include "hands/partypoker/times.hpp"

namespace {

using hands::Card;
using hands::Currency;

// With true as its second argument amount counts in hundredths. "1,234.5" is 1234 * 100 + 50 =
// 123450, as a single decimal stands for tens of cents. A comma must be followed by a group of
// three digits, so "1,00" and the decimal comma of "1.000,50" are refused.
TEST(Amount, ReadsCents) {
    struct Case {
        std::string text;
        // Empty where the text must be refused. That differs from 0, which is a valid amount.
        std::optional<std::uint64_t> cents;
    };
    const Case cases[] = {
        {"\xE2\x82\xAC" "1,234.5", 123450},
        {"$0.05", 5},
        {"2", 200},
        {"\xC2\xA3" "12.34", 1234},
        {"1.", 100},
        {"1 000", 100000},
        {"1,000,000.01", 100000001},
        {"184467440737095516.15", 18446744073709551615u},
        {"184467440737095516.16", std::nullopt},
        {"1.999", std::nullopt},
        {".5", std::nullopt},
        {"1,00", std::nullopt},
        {"1,000,", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"1.000,50", std::nullopt},
        {"1\xC2\xA0" "000", std::nullopt},  // a non-breaking space stays and fails
        {"1a", std::nullopt},
        {"", std::nullopt},
        {"N/A", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hands::partypoker::amount(c.text, true), c.cents) << c.text;
}

// With false the number is taken as it is, so 1,500 stays 1500 and a decimal part is refused. A
// leading plus is accepted here, though not when reading cents. The last two cases stand on either
// side of the 64-bit limit.
TEST(Amount, ReadsWholeNumbers) {
    struct Case {
        std::string text;
        std::optional<std::uint64_t> value;
    };
    const Case cases[] = {
        {"1,500", 1500}, {"+20", 20},           {"$ 7", 7},  {"20.5", std::nullopt}, {"", std::nullopt},
        {"-3", std::nullopt}, {"1,50", std::nullopt}, {"x", std::nullopt},
        {"18446744073709551615", 18446744073709551615u}, {"18446744073709551616", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hands::partypoker::amount(c.text, false), c.value) << c.text;
}

TEST(BuyIn, JoinsPiecesWithTheCurrencyCode) {
    using hands::partypoker::buy_in;
    EXPECT_EQ(buy_in("\xE2\x82\xAC" "10 + \xE2\x82\xAC" "1", Currency::eur), "\xE2\x82\xAC" "10+\xE2\x82\xAC" "1 EUR");
    // A plus at the end has no piece after it and is dropped.
    EXPECT_EQ(buy_in("$5+$0.50+", Currency::usd), "$5+$0.50 USD");
    // Pieces that are all zero mean a free tournament, even though a currency is given.
    EXPECT_EQ(buy_in("0 + 0", Currency::usd), "Freeroll");
    EXPECT_EQ(buy_in("", Currency::gbp), "Freeroll");
    EXPECT_EQ(buy_in("\xE2\x82\xAC" "5", std::nullopt), "Freeroll");
    EXPECT_EQ(buy_in("ticket", Currency::cad), "ticket CAD");
}

// The layout is fixed down to the separators and the seconds. The clock time is not converted: the
// blank becomes a T and "CET" is attached as the zone.
TEST(SiteTime, ReadsDateBlankTime) {
    using hands::partypoker::site_time;
    EXPECT_EQ(site_time("2024-03-07 21:05:09"), (hands::SiteTime{"2024-03-07T21:05:09", "CET"}));
    EXPECT_EQ(site_time("2024-03-07 21:05"), std::nullopt);
    EXPECT_EQ(site_time("2024-03-07 21:05 09"), std::nullopt);
    EXPECT_EQ(site_time("2024-03-07T21:05:09"), std::nullopt);
    EXPECT_EQ(site_time("2024/03/07 21:05:09"), std::nullopt);
    EXPECT_EQ(site_time(""), std::nullopt);
}

// The site writes the suit first and ten as "10", which becomes the single rank T. Two X mean
// hidden cards and give no card values; one X beside a real card is refused, as is lower case.
TEST(ReadCards, ReadsSuitThenRank) {
    using hands::partypoker::DealtCards;
    using hands::partypoker::read_cards;
    EXPECT_EQ(read_cards("S10 HA"), (DealtCards{false, {Card{U'T', U's'}, Card{U'A', U'h'}}}));
    EXPECT_EQ(read_cards("  D2\nC7\tHK "), (DealtCards{false, {Card{U'2', U'd'}, Card{U'7', U'c'}, Card{U'K', U'h'}}}));
    EXPECT_EQ(read_cards("X X"), (DealtCards{true, {}}));
    for (std::string_view bad : {"X HA", "Z5", "H1", "", "  ", "ha", "HA1", "S1O", "X Y"})
        EXPECT_EQ(read_cards(bad), std::nullopt) << bad;
}

// Maps the seats of the source to seats within the hand's table, keeping their order. With 6
// seats, 1, 5 and 10 become 1, 3 and 6; with 10 they stay as they are. A number above the table
// size is not always mapped: 1 and 7 at a table of 6 give nothing, and neither does a seat 0.
TEST(SeatNumbers, CountsSeatsAroundTheHandsTable) {
    using hands::partypoker::seat_numbers;
    using hands::partypoker::SeatNumbers;
    std::vector<std::uint8_t> spread = {1, 5, 10};
    EXPECT_EQ(seat_numbers(spread, 6), (SeatNumbers{{1, 1}, {5, 3}, {10, 6}}));
    EXPECT_EQ(seat_numbers(spread, 10), (SeatNumbers{{1, 1}, {5, 5}, {10, 10}}));
    EXPECT_EQ(seat_numbers(spread, 9), (SeatNumbers{{1, 1}, {5, 5}, {10, 9}}));
    std::vector<std::uint8_t> plain = {1, 2, 4};
    EXPECT_EQ(seat_numbers(plain, 6), (SeatNumbers{{1, 1}, {2, 2}, {4, 4}}));
    std::vector<std::uint8_t> seventh = {1, 7};
    EXPECT_EQ(seat_numbers(seventh, 6), std::nullopt);
    std::vector<std::uint8_t> zero = {0, 1};
    EXPECT_EQ(seat_numbers(zero, 2), std::nullopt);
}

}  // namespace
