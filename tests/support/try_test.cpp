/*
 * Checks TRY, which unwraps a std::expected or returns its error from the enclosing function, and
 * mask_digits, which puts N in place of digits. The small helpers below use TRY in an initialiser,
 * a return, a bare statement and a function argument.
 */
#include <expected>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "reporting/refusals/mask_digits.hpp"
#include "support/try.hpp"

namespace {

std::expected<int, std::string> half(int n) {
    if (n % 2 != 0)
        return std::unexpected("odd: " + std::to_string(n));
    return n / 2;
}

std::expected<int, std::string> quarter(int n) {
    int h = TRY(half(n));
    return TRY(half(h));
}

std::expected<void, std::string> check_even(int n) {
    // The value is dropped here; only the error passes on, although the two functions have
    // different value types.
    TRY(half(n));
    return {};
}

std::expected<std::unique_ptr<int>, std::string> boxed(int n) {
    return std::make_unique<int>(TRY(half(n)));
}

TEST(Try, ReturnsTheFirstErrorEarly) {
    EXPECT_EQ(quarter(8), 2);
    // half(6) gives 3, so the second TRY fails and names 3; quarter(5) already fails at the first
    // and names 5.
    EXPECT_EQ(quarter(6).error(), "odd: 3");
    EXPECT_EQ(quarter(5).error(), "odd: 5");
    EXPECT_TRUE(check_even(4).has_value());
    EXPECT_EQ(check_even(3).error(), "odd: 3");
    EXPECT_EQ(**boxed(4), 2);
}

TEST(MaskDigits, ReplacesEachRunOfAsciiDigits) {
    struct Case {
        std::string_view input, expected;
    };
    // In the last input the literal is split because a hex escape would otherwise take the digits
    // 1 and 2 into itself.
    const Case cases[] = {
        {"", ""},
        {"no digits", "no digits"},
        {"expected one hand, found 10", "expected one hand, found N"},
        {"9 and 10", "N and N"},
        {"a1b22c333", "aNbNcN"},
        {"\xD9\xA3 stays", "\xD9\xA3 stays"},  // non-ASCII digits are copied
        {"\xC3\xA9" "12", "\xC3\xA9N"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reporting::refusals::mask_digits(c.input), c.expected);
}

}  // namespace
