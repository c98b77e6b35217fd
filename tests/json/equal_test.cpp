/*
 * Checks json::equal on parsed texts and on values built in code: whole numbers and fractions are
 * kept apart, also inside arrays and objects, while signed and unsigned storage of one integer
 * makes no difference.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json/json.hpp"

namespace {

TEST(Equal, NeverTakesAnIntegerForAFraction) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"1", "1", true},
        {"1", "1.0", false},
        {"[1]", "[1.0]", false},
        {R"({"a":{"b":2}})", R"({"a":{"b":2.0}})", false},
        {R"({"a":{"b":2}})", R"({"a":{"b":2}})", true},
        {"1.5", "1.5", true},
        {"-1", "-1", true},
        {"18446744073709551615", "-1", false},
        {"[1,2]", "[1,2,3]", false},
        {R"({"a":1})", R"({"b":1})", false},
        {R"({"a":1})", R"({"a":1,"b":1})", false},
        {"null", "null", true},
        {"\"1\"", "1", false},
    };
    // Each pair is tried both ways round, since the answer must not depend on the order.
    // 18446744073709551615 and -1 share the same 64 bits, so comparing them through a cast would
    // wrongly call them equal.
    for (const auto& c : cases) {
        const auto a = json::parse(c.a).value();
        const auto b = json::parse(c.b).value();
        EXPECT_EQ(json::equal(a, b), c.same) << c.a << " vs " << c.b;
        EXPECT_EQ(json::equal(b, a), c.same) << c.b << " vs " << c.a;
    }
}

TEST(Equal, SignedAndUnsignedIntegersCompareByValue) {
    // An int built in code is stored as signed, while the parser stores 5 as unsigned.
    EXPECT_TRUE(json::equal(nlohmann::json(5), json::parse("5").value()));
    EXPECT_FALSE(json::equal(nlohmann::json(-5), nlohmann::json(5u)));
}

}  // namespace
