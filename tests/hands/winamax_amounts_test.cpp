/*
 * Tables of short texts pin down the small readers under the Winamax hand parser: amounts, times,
 * seat lines and card lists. Each test sets texts that must read beside near misses that must be
 * refused. Amounts and times answer a refusal with an empty result, while seat lines and cards
 * carry a reason that is compared word for word. The amount kind is passed into the seat reader,
 * so the rules tested for amounts decide which stacks can be read.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "hands/winamax/amounts.hpp"
#include "hands/winamax/cards.hpp"
#include "hands/winamax/seat_lines.hpp"
#include "hands/winamax/times.hpp"

namespace hands::winamax {
namespace {

// Typed as the readers' own result, so a refusal can stand in the tables and in EXPECT_EQ beside
// real values.
constexpr std::optional<std::uint64_t> none = std::nullopt;

// Whole units count 100 and at most two decimals are added: "7.05" gives 705, and the single digit
// of "0.5" counts tenths, giving 50. A point needs digits on both sides.
TEST(WinamaxAmounts, Hundredths) {
    struct Case {
        std::string_view text;
        std::optional<std::uint64_t> value;
    };
    const Case cases[] = {
        {"7", 700},  {"7.0", 700}, {"7.05", 705}, {"0.5", 50}, {"12.5", 1250}, {"0.05", 5},
        {"7.", none}, {".7", none}, {"7.005", none}, {"-7", none}, {"+7", none}, {"7 ", none},
        {"1,5", none}, {"", none}, {"1.2.3", none},
        {"184467440737095516", 18446744073709551600u},
        // Beyond 64 bits once counted in hundredths: refused, not wrapped.
        {"184467440737095517", none}, {"184467440737095516.16", none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hundredths(c.text), c.value) << c.text;
}

// Euros need the sign and chips must be whole numbers without one. Play money takes decimals but
// no sign, so "2.5" gives 250. money() follows the euro rule.
TEST(WinamaxAmounts, ByKind) {
    EXPECT_EQ(amount("1.25€", AmountKind::euros), 125u);
    EXPECT_EQ(amount("1.25", AmountKind::euros), none);
    EXPECT_EQ(amount("€", AmountKind::euros), none);
    EXPECT_EQ(amount("1500", AmountKind::chips), 1500u);
    EXPECT_EQ(amount("1500.5", AmountKind::chips), none);
    EXPECT_EQ(amount("+1500", AmountKind::chips), none);
    EXPECT_EQ(amount("1500€", AmountKind::chips), none);
    EXPECT_EQ(amount("2.5", AmountKind::play), 250u);
    EXPECT_EQ(amount("2.5€", AmountKind::play), none);
    EXPECT_EQ(money("0€"), 0u);
    EXPECT_EQ(money("4.50€"), 450u);
    EXPECT_EQ(money("4.50"), none);
}

TEST(WinamaxTimes, PadsTheNumbersAndKeepsTheZone) {
    auto time = parse_time("2013/1/7 3:08:07 UTC");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->local, "2013-01-07T03:08:07");
    EXPECT_EQ(time->zone, "UTC");
    for (std::string_view bad : {"2013/01/07 03:08:07 UTC extra", "2013/01 03:08:07 UTC", "2013/0a/07 03:08:07 UTC",
                                 "2013/01/07  03:08:07 UTC", "2013/01/07 03:08 UTC", "2013/01/07"})
        EXPECT_FALSE(parse_time(bad)) << bad;
}

// The bounty after the comma is checked but has no place in the Seat, so bob's line yields just
// the 15000 chips.
TEST(WinamaxSeatLines, ReadsNameStackAndBounty) {
    auto seat = parse_seat("Seat 3: anna (12.50€)", AmountKind::euros);
    ASSERT_TRUE(seat) << seat.error();
    EXPECT_EQ(*seat, (Seat{3, "anna", 1250, false}));

    auto with_bounty = parse_seat("Seat 2: bob (15000, 2.50€ bounty)", AmountKind::chips);
    ASSERT_TRUE(with_bounty) << with_bounty.error();
    EXPECT_EQ(*with_bounty, (Seat{2, "bob", 15000, false}));

    // A name that holds " (" itself is cut at the last one.
    auto odd_name = parse_seat("Seat 1: carl (the best) (300)", AmountKind::chips);
    ASSERT_TRUE(odd_name) << odd_name.error();
    EXPECT_EQ(odd_name->player, "carl (the best)");
    EXPECT_EQ(odd_name->stack, 300u);
}

// The kind decides what a stack may look like: "12" fails in euros for want of the sign, "12.5"
// fails in chips for its decimals. A second part in the parentheses must be an amount in euros
// followed by " bounty".
TEST(WinamaxSeatLines, Refusals) {
    struct Case {
        std::string_view line;
        AmountKind kind;
        std::string_view reason;
    };
    const Case cases[] = {
        {"Seat 3 anna (12€)", AmountKind::euros, "expected a seat"},
        {"Place 3: anna (12€)", AmountKind::euros, "expected a seat"},
        {"Seat 3: anna 12€", AmountKind::euros, "no stack"},
        {"Seat 3: anna (12€", AmountKind::euros, "no stack"},
        {"Seat 3: anna (1500, 2.50 bounty)", AmountKind::chips, "unreadable bounty"},
        {"Seat 3: anna (1500, 2.50€)", AmountKind::chips, "unreadable bounty"},
        {"Seat 300: anna (12€)", AmountKind::euros, "unreadable seat number"},
        {"Seat x: anna (12€)", AmountKind::euros, "unreadable seat number"},
        {"Seat 3: anna (12)", AmountKind::euros, "unreadable stack"},
        {"Seat 3: anna (12.5)", AmountKind::chips, "unreadable stack"},
    };
    for (const Case& c : cases) {
        auto seat = parse_seat(c.line, c.kind);
        // Ends the test before error() is asked of a seat that was read.
        ASSERT_FALSE(seat) << c.line;
        EXPECT_EQ(seat.error(), c.reason) << c.line;
    }
}

// Exactly one blank parts two cards and none stands before the closing bracket. Ranks are case
// sensitive, and an empty list is refused rather than read as no cards.
TEST(WinamaxCards, BracketedListsWithSingleBlanks) {
    auto cards = parse_cards("[Ah Kd]");
    ASSERT_TRUE(cards);
    EXPECT_EQ(*cards, (std::vector<Card>{*Card::parse("Ah"), *Card::parse("Kd")}));
    for (std::string_view bad : {"[Ah  Kd]", "[ah Kd]", "Ah Kd", "[]", "[Ah Kd", "[Ah Kd ]"}) {
        auto refused = parse_cards(bad);
        ASSERT_FALSE(refused) << bad;
        EXPECT_EQ(refused.error(), "unreadable cards") << bad;
    }
}

}  // namespace
}  // namespace hands::winamax
