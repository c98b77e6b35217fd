/*
 * Checks the helpers that take typed values out of parsed JSON and the wording they use when they
 * refuse. Most inputs start as JSON text, pass through read, and go to a lookup or a typed reader;
 * error_of then turns a refusal into a string for comparison. Lookups yield a pointer inside a
 * result, so absence, null and failure stay distinct. The refusal texts quote the value in the
 * same form that describe gives.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json/json.hpp"

namespace {

using Value = json::Value;

// Unwraps the result without a check, so the text must be one the parser accepts.
Value read(std::string_view text) {
    return json::parse(text).value();
}

// Gives the text of a refusal. The line must be 0 because these errors concern a value that is
// already parsed and has no place in a text, which leaves the bare message.
template <typename T>
std::string error_of(const std::expected<T, json::Error>& result) {
    EXPECT_FALSE(result.has_value());
    // ASSERT macros need a function returning void, so the success case is recorded above and left
    // here by hand; calling error() on a result that holds a value would be undefined.
    if (result.has_value())
        return "(no error)";
    EXPECT_EQ(result.error().line, 0u);
    return result.error().text();
}

TEST(Field, FindsMembersAndNamesMissingOnes) {
    const Value record = read(R"({"id": 7, "note": null})");
    ASSERT_TRUE(json::field(record, "id").has_value());
    // The first star opens the result, the second follows the pointer to the member.
    EXPECT_EQ(**json::field(record, "id"), 7);
    // A member that is present but null counts as found; only an absent name is an error here.
    EXPECT_TRUE((*json::field(record, "note"))->is_null());
    EXPECT_EQ(error_of(json::field(record, "name")), "missing field `name`");
    EXPECT_EQ(error_of(json::field(read("[1]"), "id")), "invalid type: sequence, expected a map");
    EXPECT_EQ(error_of(json::field(read("\"x\""), "id")), "invalid type: string \"x\", expected a map");
}

TEST(OptionalField, IsEmptyWhenAbsentOrNull) {
    const Value record = read(R"({"id": 7, "note": null})");
    // The call succeeds and holds a null pointer, the same answer as for an absent name.
    EXPECT_EQ(*json::optional_field(record, "note"), nullptr);
    EXPECT_EQ(*json::optional_field(record, "gone"), nullptr);
    EXPECT_EQ(**json::optional_field(record, "id"), 7);
    // Null is accepted for the member but not for the record itself.
    EXPECT_EQ(error_of(json::optional_field(read("null"), "id")), "invalid type: null, expected a map");
}

TEST(TypedReaders, ReadValuesInRange) {
    // Comparing a std::expected with a plain value is true only when it holds a value, so a
    // refusal fails these lines too.
    EXPECT_EQ(json::as_u64(read("18446744073709551615")), 18446744073709551615ULL);
    EXPECT_EQ(json::as_u64(Value(5)), 5u);  // a signed integer built in code
    EXPECT_EQ(json::as_i64(read("-9223372036854775808")), INT64_MIN);
    EXPECT_EQ(json::as_i64(read("9223372036854775807")), INT64_MAX);
    EXPECT_EQ(json::as_u32(read("4294967295")), 4294967295u);
    EXPECT_EQ(json::as_f64(read("1.5")), 1.5);
    EXPECT_EQ(json::as_f64(read("-3")), -3.0);
    // A double cannot hold this integer exactly: both sides round to 18446744073709551616, and the
    // reader accepts the loss instead of refusing.
    EXPECT_EQ(json::as_f64(read("18446744073709551615")), 18446744073709551615.0);
    EXPECT_EQ(json::as_bool(read("false")), false);
    EXPECT_EQ(json::as_string(read("\"caf\\u00e9\"")), "caf\xc3\xa9");
}

TEST(TypedReaders, RefuseWithTheReadersWording) {
    // The wrong kind gives "invalid type", an integer outside the range gives "invalid value". So
    // 1.0 is refused by kind although it is whole, -0 likewise because it parses as a fraction,
    // and 4294967296 by range, being one above the largest u32.
    const struct {
        std::string actual;
        std::string expected;
    } cases[] = {
        {error_of(json::as_u64(read("\"x\""))), "invalid type: string \"x\", expected u64"},
        {error_of(json::as_u64(read("-1"))), "invalid value: integer `-1`, expected u64"},
        {error_of(json::as_u64(read("1.0"))), "invalid type: floating point `1.0`, expected u64"},
        {error_of(json::as_u64(read("-0"))), "invalid type: floating point `-0.0`, expected u64"},
        {error_of(json::as_u64(read("null"))), "invalid type: null, expected u64"},
        {error_of(json::as_u32(read("4294967296"))), "invalid value: integer `4294967296`, expected u32"},
        {error_of(json::as_u32(read("-5"))), "invalid value: integer `-5`, expected u32"},
        {error_of(json::as_u32(read("1e21"))), "invalid type: floating point `1e21`, expected u32"},
        {error_of(json::as_i64(read("18446744073709551615"))),
         "invalid value: integer `18446744073709551615`, expected i64"},
        {error_of(json::as_i64(read("true"))), "invalid type: boolean `true`, expected i64"},
        {error_of(json::as_f64(read("\"1.5\""))), "invalid type: string \"1.5\", expected f64"},
        {error_of(json::as_bool(read("1"))), "invalid type: integer `1`, expected a boolean"},
        {error_of(json::as_string(read("{}"))), "invalid type: map, expected a string"},
        {error_of(json::as_string(read("[]"))), "invalid type: sequence, expected a string"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(Describe, ShowsTheValueAsRecordsQuoteIt) {
    // Strings are quoted with control characters escaped, while the two bytes of é pass unchanged;
    // arrays and objects show only their kind. Infinity is built in code because the parser
    // refuses numbers that overflow a double.
    const struct {
        Value value;
        std::string described;
    } cases[] = {
        {read("\"x\""), "string \"x\""},
        {read(R"("a\"b\\c\n\t\u0000\u001b\u007f é")"),
         "string \"a\\\"b\\\\c\\n\\t\\0\\u{1b}\\u{7f} \xc3\xa9\""},
        {read("5"), "integer `5`"},
        {read("-5"), "integer `-5`"},
        {read("1.5"), "floating point `1.5`"},
        {read("2.0"), "floating point `2.0`"},
        {Value(std::numeric_limits<double>::infinity()), "floating point `inf`"},
        {read("true"), "boolean `true`"},
        {read("false"), "boolean `false`"},
        {read("null"), "null"},
        {read("[1]"), "sequence"},
        {read("{}"), "map"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(json::describe(c.value), c.described);
}

}  // namespace
