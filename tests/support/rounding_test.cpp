/*
 * Checks the rounding of doubles to 64-bit integers, where values outside the range end at its
 * nearest limit and NaN gives 0.
 */
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "support/rounding.hpp"

namespace {

TEST(RoundSaturated, HalvesAwayFromZeroAndEndsAtTheRange) {
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; the literal is already 2^53 before
    // the call, hence the expected 9007199254740992.
    const struct {
        double value;
        std::int64_t rounded;
    } cases[] = {
        {0.0, 0},
        {2.5, 3},
        {-2.5, -3},
        {2.4999, 2},
        {-0.4, 0},
        {9007199254740993.0, 9007199254740992},
        {9223372036854775807.0, most},  // the double 2^63, one past the range
        {1e300, most},
        {-9223372036854775808.0, least},
        {-1e300, least},
        {std::numeric_limits<double>::infinity(), most},
        {-std::numeric_limits<double>::infinity(), least},
        {std::nan(""), 0},
    };
    for (const auto& one : cases)
        EXPECT_EQ(support::round_saturated(one.value), one.rounded) << one.value;
}

}  // namespace
