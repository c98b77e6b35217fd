/*
 * Checks the parsing of unsigned numbers and the arithmetic on them, where a result that does not
 * fit comes back as nullopt instead of wrapping round.
 */
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "text/text.hpp"

namespace {

TEST(ParseUint, AcceptsOnlyPlainDigits) {
    struct Case {
        std::string_view input;
        std::optional<std::uint64_t> expected;
    };
    // One leading plus and leading zeros are allowed, but no spaces, separators or minus. The two
    // long inputs are the largest 64-bit value and the one after it.
    const Case cases[] = {
        {"0", 0},
        {"+42", 42},
        {"007", 7},
        {"18446744073709551615", std::numeric_limits<std::uint64_t>::max()},
        {"18446744073709551616", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1,000", std::nullopt},
        {"\xD9\xA3", std::nullopt},  // a non-ASCII digit
        {"++1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::parse_uint<std::uint64_t>(c.input), c.expected) << c.input;
}

TEST(ParseUint, RespectsTheTargetWidth) {
    // The limit is that of the requested type, so 256 fails for 8 bits although it is a plain
    // number.
    EXPECT_EQ(text::parse_uint<std::uint8_t>("255"), std::uint8_t{255});
    EXPECT_EQ(text::parse_uint<std::uint8_t>("256"), std::nullopt);
    EXPECT_EQ(text::parse_uint<std::uint32_t>("4294967296"), std::nullopt);
}

TEST(CheckedArithmetic, ReportsOverflow) {
    constexpr auto max = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(text::checked_add<std::uint64_t>(max - 1, 1), max);
    EXPECT_EQ(text::checked_add<std::uint64_t>(max, 1), std::nullopt);
    // max is odd, so halving drops 1 and doubling gives max - 1; one more before doubling passes
    // the range.
    EXPECT_EQ(text::checked_mul<std::uint64_t>(max / 2, 2), max - 1);
    EXPECT_EQ(text::checked_mul<std::uint64_t>(max / 2 + 1, 2), std::nullopt);
}

}  // namespace
