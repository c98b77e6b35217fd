// The GGPoker value readers: hand numbers, chips, dollars, places, times and
// seat lines.
#include <gtest/gtest.h>

#include "hands/ggpoker/amounts.hpp"
#include "hands/ggpoker/hand_id.hpp"
#include "hands/ggpoker/seat_lines.hpp"
#include "hands/ggpoker/times.hpp"
#include "printers.hpp"

namespace {

using hands::ggpoker::chips;
using hands::ggpoker::dollars;
using hands::ggpoker::hand_id;
using hands::ggpoker::ordinal;

// The two capital letters count as a base-26 number starting at one, which is multiplied by 10^13
// and added to the digits. For "RC" that is 17 * 26 + 2 + 1 = 445, so "RC1234567890" gives
// 4450001234567890. At most thirteen digits are allowed, since a fourteenth would run into the
// part that holds the letters.
TEST(GgpokerValues, HandId) {
    struct Case {
        std::string_view text;
        std::optional<std::uint64_t> id;
    };
    // Leading zeros do not change the number, so "CD0000000000000" equals 56 * 10^13. Signs are
    // refused, although many integer parsers would take them.
    const Case cases[] = {
        {"RC1234567890", 4450001234567890},
        {"AB5", 20000000000005},
        {"CD0000000000000", 560000000000000},
        {"AA0", 10000000000000},
        {"ZZ9999999999999", 6769999999999999},
        {"RC12345678901234", std::nullopt},  // fourteen digits
        {"R1234", std::nullopt},
        {"rc123", std::nullopt},
        {"RC", std::nullopt},
        {"RC12a", std::nullopt},
        {"RC+1", std::nullopt},
        {"RC-1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hand_id(c.text), c.id) << c.text;
}

// Commas are optional, but once one is used every group after the first must have three digits and
// the first one to three. Blanks around the number are dropped.
TEST(GgpokerValues, Chips) {
    struct Case {
        std::string_view text;
        std::optional<std::uint64_t> value;
    };
    // The largest 64-bit value must read both with and without commas, and one more must give no
    // value rather than wrap round.
    const Case cases[] = {
        {"1,500", 1500},
        {"1500", 1500},
        {" 1,000,000 ", 1000000},
        {"0", 0},
        {"18446744073709551615", 18446744073709551615u},
        {"18,446,744,073,709,551,615", 18446744073709551615u},
        {"18446744073709551616", std::nullopt},  // beyond 64 bits
        {"1,00,000", std::nullopt},
        {"12,34", std::nullopt},
        {"1,5000", std::nullopt},
        {"1234,567", std::nullopt},
        {",500", std::nullopt},
        {"1,500,", std::nullopt},
        {"", std::nullopt},
        {"+5", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chips(c.text), c.value) << c.text;
}

// Results are in cents. A single decimal digit counts tens of cents, so "$0.5" is 50 and "$0.05"
// is 5. The dollar sign is required, as are digits on both sides of a decimal point.
TEST(GgpokerValues, Dollars) {
    struct Case {
        std::string_view text;
        std::optional<std::uint64_t> cents;
    };
    // The upper limit applies to the cents, not the dollars: 184467440737095516 * 100 + 15 is the
    // last value that fits in 64 bits.
    const Case cases[] = {
        {"$1,234.56", 123456},
        {"$0.5", 50},
        {"$0.05", 5},
        {"$5", 500},
        {"$1,000.5", 100050},
        {" $2 ", 200},
        {"$184467440737095516.15", 18446744073709551615u},
        {"$184467440737095516.16", std::nullopt},  // beyond 64 bits
        {"$5.", std::nullopt},
        {"$.50", std::nullopt},
        {"$5.123", std::nullopt},
        {"5.00", std::nullopt},
        {"$", std::nullopt},
        {"$1,5.00", std::nullopt},
        {"€5", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dollars(c.text), c.cents) << c.text;
    // The flag picks the reader: true reads chips, false demands dollars. Both "1,500" chips and
    // "$15" come out as 1500, so a result means nothing without its unit.
    EXPECT_EQ(hands::ggpoker::amount("1,500", true), 1500u);
    EXPECT_EQ(hands::ggpoker::amount("1,500", false), std::nullopt);
    EXPECT_EQ(hands::ggpoker::amount("$15", false), 1500u);
}

TEST(GgpokerValues, Ordinal) {
    struct Case {
        std::string_view text;
        std::optional<std::uint32_t> place;
    };
    // The suffix must be one of the lower-case endings directly after the digits, but it need not
    // suit the number: "1th" reads as 1.
    const Case cases[] = {
        {"1st", 1},  {"22nd", 22},         {"3rd", 3},           {"11th", 11},         {"1th", 1},
        {"1", std::nullopt},  {"1ST", std::nullopt},  {"first", std::nullopt}, {"1 st", std::nullopt},
        {"1stt", std::nullopt}, {"st", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ordinal(c.text), c.place) << c.text;
}

TEST(GgpokerValues, Times) {
    using hands::SiteTime;
    EXPECT_EQ(hands::ggpoker::parse_time("2022/07/16 20:07:25"), (SiteTime{"2022-07-16T20:07:25", "local"}));
    // Single-digit months, days and hours are padded to two digits, and outer blanks are trimmed.
    EXPECT_EQ(hands::ggpoker::parse_time(" 2022/7/6 9:05:00 "), (SiteTime{"2022-07-06T09:05:00", "local"}));
    // No calendar check.
    EXPECT_EQ(hands::ggpoker::parse_time("2022/13/40 25:61:61"), (SiteTime{"2022-13-40T25:61:61", "local"}));
    // The date and the clock must be split by exactly one space, so a double space fails even
    // though outer blanks do not. A trailing zone is refused too, as the result always carries
    // "local".
    for (std::string_view bad : {"2022/07/16", "2022/07/16 20:07", "2022/07 20:07:25", "2022/07/16 20:07:25 UTC",
                                 "2022/07/16  20:07:25", "2022/07/16 20:07:x", "2022/07//16 20:07:25", ""})
        EXPECT_EQ(hands::ggpoker::parse_time(bad), std::nullopt) << bad;
}

TEST(GgpokerValues, SeatLines) {
    using hands::Seat;
    using hands::ggpoker::parse_seat;
    EXPECT_EQ(parse_seat("Seat 3: anna ($5.25 in chips)", false), (Seat{3, "anna", 525, false}));
    // A name may contain parentheses, so the stack is the last parenthesised part, and "(x)" stays
    // with the name.
    EXPECT_EQ(parse_seat("Seat 3: anna (x) ($5 in chips) is sitting out", false), (Seat{3, "anna (x)", 500, true}));
    EXPECT_EQ(parse_seat("Seat 10: Hero (12,500 in chips)", true), (Seat{10, "Hero", 12500, false}));
    struct Case {
        std::string_view line;
        bool in_chips;
        std::string_view reason;
    };
    // The number 256 is refused because it does not fit in one byte. The last row is a good dollar
    // line that fails only because chips were asked for.
    const Case refused[] = {
        {"Sit 3: anna ($5 in chips)", false, "expected a seat"},
        {"Seat 3 anna ($5 in chips)", false, "no seat number"},
        {"Seat 3: anna $5 in chips)", false, "no stack"},
        {"Seat 3: anna ($5)", false, "no stack"},
        {"Seat x: anna ($5 in chips)", false, "no seat number"},
        {"Seat 256: anna ($5 in chips)", false, "no seat number"},
        {"Seat : anna ($5 in chips)", false, "no seat number"},
        {"Seat 3: anna (5 in chips)", false, "no stack"},
        {"Seat 3: anna ($5 in chips)", true, "no stack"},
    };
    for (const Case& c : refused) {
        auto seat = parse_seat(c.line, c.in_chips);
        ASSERT_FALSE(seat.has_value()) << c.line;
        // The error here is the bare reason, without the text and line number that a ParseError
        // carries.
        EXPECT_EQ(seat.error(), c.reason) << c.line;
    }
}

}  // namespace
