/*
 * Pins down which texts json::parse accepts, what values they become, and the exact message and
 * place of each refusal. Tables of bad texts run through parameterised tests, grouped by the sort
 * of mistake, and single tests cover number kinds, nesting and repeated member names. Places
 * matter as much as messages: a refusal usually points at the character that could not be
 * accepted, or at the end of a text that stops too soon. The choice between refusing a repeated
 * name and keeping its last value is passed to the parser by the caller.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json/json.hpp"

namespace {

using json::Duplicates;

struct Refusal {
    // A view, so it must refer to storage that outlives the test, as string literals do. It can
    // also carry NUL bytes when it is built with an explicit length.
    std::string_view text;
    std::string message;
    std::size_t line;
    std::size_t column;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refusal;
// without it a failing case would be shown as raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << '"' << refusal.text << '"';
}

class ParseRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(ParseRefuses, WithMessageAndPlace) {
    const Refusal& expected = GetParam();
    const auto parsed = json::parse(expected.text);
    // Stops here on an accepted text, since the lines below read an error that would not exist.
    ASSERT_FALSE(parsed.has_value());
    EXPECT_EQ(parsed.error().message, expected.message);
    EXPECT_EQ(parsed.error().line, expected.line);
    EXPECT_EQ(parsed.error().column, expected.column);
}

// In "1 x" the place is the x, the third character. The texts with a NUL give their length,
// because a view made from a bare literal would end before that byte. A byte order mark is not
// skipped as white space, so it is refused at column 1.
INSTANTIATE_TEST_SUITE_P(EmptyAndTrailing, ParseRefuses, testing::Values(
    Refusal{"", "EOF while parsing a value", 1, 0},
    Refusal{"  \n  ", "EOF while parsing a value", 2, 2},
    Refusal{"1 x", "trailing characters", 1, 3},
    Refusal{"[1] [2]", "trailing characters", 1, 5},
    Refusal{"{} \"a\"", "trailing characters", 1, 4},
    Refusal{"true false", "trailing characters", 1, 6},
    // The parser underneath would stop at a NUL byte as if the text ended.
    Refusal{std::string_view("1\0", 2), "trailing characters", 1, 2},
    Refusal{std::string_view("{}\0", 3), "trailing characters", 1, 3},
    Refusal{"\xEF\xBB\xBF{}", "expected value", 1, 1}));

// A leading zero is complete by itself: another digit after it is an invalid number, placed at
// that digit, while in "[0-1]" the number has ended and the minus stands where a comma should.
// Overflow is placed at the last digit, column 5 for "1e999", because the size is known only once
// the whole number is read.
INSTANTIATE_TEST_SUITE_P(Numbers, ParseRefuses, testing::Values(
    Refusal{"01", "invalid number", 1, 2},
    Refusal{"-01", "invalid number", 1, 3},
    Refusal{"[01]", "invalid number", 1, 3},
    Refusal{"{\"a\":00}", "invalid number", 1, 7},
    Refusal{"[0-1]", "expected `,` or `]`", 1, 3},
    Refusal{"-", "EOF while parsing a value", 1, 1},
    Refusal{"-x", "invalid number", 1, 2},
    Refusal{"1.", "EOF while parsing a value", 1, 2},
    Refusal{"1.x", "invalid number", 1, 3},
    Refusal{"1e+x", "invalid number", 1, 4},
    Refusal{"1e999", "number out of range", 1, 5},
    Refusal{"[1, -1e400]", "number out of range", 1, 10}));

// The message tells what was awaited at that point: "[1" ends inside a list, but "[1," ends where
// a value must follow. The first mistake wins, so the text with two strings and no comma is
// refused at the second opening quote, column 6, before its missing closing quote matters. A
// misspelt literal is placed at its first wrong letter, the x of "trx".
INSTANTIATE_TEST_SUITE_P(Structure, ParseRefuses, testing::Values(
    Refusal{"[", "EOF while parsing a list", 1, 1},
    Refusal{"[1", "EOF while parsing a list", 1, 2},
    Refusal{"[1,", "EOF while parsing a value", 1, 3},
    Refusal{"{", "EOF while parsing an object", 1, 1},
    Refusal{"{\"a\"", "EOF while parsing an object", 1, 4},
    Refusal{"{\"a\":", "EOF while parsing a value", 1, 5},
    Refusal{"{\"a\":1", "EOF while parsing an object", 1, 6},
    Refusal{"{\"a\":1,", "EOF while parsing a value", 1, 7},
    Refusal{"[1,]", "trailing comma", 1, 4},
    Refusal{"{\"a\":1,}", "trailing comma", 1, 8},
    Refusal{"{\"a\" 1}", "expected `:`", 1, 6},
    Refusal{"{\"a\",1}", "expected `:`", 1, 5},
    Refusal{"{\"a\":1 \"b\":2}", "expected `,` or `}`", 1, 8},
    Refusal{"{\"a\":1 x}", "expected `,` or `}`", 1, 8},
    Refusal{"[1 2]", "expected `,` or `]`", 1, 4},
    Refusal{"[1 x]", "expected `,` or `]`", 1, 4},
    Refusal{"[\"a\" \"b", "expected `,` or `]`", 1, 6},
    Refusal{"{1:2}", "key must be a string", 1, 2},
    Refusal{"{,}", "key must be a string", 1, 2},
    Refusal{"{\"a\":1, x}", "key must be a string", 1, 9},
    Refusal{"x", "expected value", 1, 1},
    Refusal{"]", "expected value", 1, 1},
    Refusal{"[,1]", "expected value", 1, 2},
    Refusal{"[1,,2]", "expected value", 1, 4},
    Refusal{"{\"a\":}", "expected value", 1, 6},
    Refusal{"{\"a\"::1}", "expected value", 1, 6},
    Refusal{std::string_view("[\0]", 3), "expected value", 1, 2},
    Refusal{"tru", "EOF while parsing a value", 1, 3},
    Refusal{"trx", "expected ident", 1, 3},
    Refusal{"[nan]", "expected ident", 1, 3}));

INSTANTIATE_TEST_SUITE_P(Strings, ParseRefuses, testing::Values(
    Refusal{"\"abc", "EOF while parsing a string", 1, 4},
    Refusal{"{\"ab", "EOF while parsing a string", 1, 4},
    Refusal{"\"a\\x\"", "invalid escape", 1, 4},
    Refusal{"\"\\u12x4\"", "invalid escape", 1, 6},
    Refusal{"\"\\u12", "EOF while parsing a string", 1, 5},
    Refusal{"\"\\ud800\"", "lone leading surrogate in hex escape", 1, 8},
    Refusal{"\"a\nb\"", "control character (\\u0000-\\u001F) found while parsing a string", 2, 0},
    Refusal{"\"\xff\"", "invalid unicode code point", 1, 2}));

TEST(Parse, NamesLineAndColumnInAMultiLineText) {
    const std::string missing_comma = "{\n  \"a\": [1, 2],\n  \"b\": 2\n  \"c\": 3\n}";
    const auto first = json::parse(missing_comma);
    ASSERT_FALSE(first.has_value());
    EXPECT_EQ(first.error().text(), "expected `,` or `}` at line 4 column 3");

    // The brace in column 12 stands where the last letter of the literal should be.
    const std::string bad_literal = "[\n  1,\n  {\"c\": tru}\n]";
    const auto second = json::parse(bad_literal);
    ASSERT_FALSE(second.has_value());
    EXPECT_EQ(second.error().text(), "expected ident at line 3 column 12");

    const std::string unclosed = "{\n  \"a\": [\n    1\n";
    const auto third = json::parse(unclosed);
    ASSERT_FALSE(third.has_value());
    EXPECT_EQ(third.error().text(), "EOF while parsing a list at line 4 column 0");
}

TEST(Parse, KeepsIntegersAndFractionsApart) {
    const auto one = json::parse("1").value();
    const auto one_point_zero = json::parse("1.0").value();
    EXPECT_TRUE(one.is_number_unsigned());
    EXPECT_TRUE(one_point_zero.is_number_float());
    EXPECT_FALSE(json::equal(one, one_point_zero));
    EXPECT_EQ(json::write(one), "1");
    EXPECT_EQ(json::write(one_point_zero), "1.0");

    EXPECT_TRUE(json::parse("-1").value().is_number_integer());
    // An exponent makes a fraction even of a whole amount, here 100.
    EXPECT_TRUE(json::parse("1e2").value().is_number_float());
}

TEST(Parse, ReadsTheWholeIntegerRanges) {
    // The largest unsigned and the smallest signed 64-bit integer; no single 64-bit integer type
    // holds both, so the sign decides the storage.
    const auto max = json::parse("18446744073709551615").value();
    ASSERT_TRUE(max.is_number_unsigned());
    EXPECT_EQ(max.get<std::uint64_t>(), 18446744073709551615ULL);

    const auto min = json::parse("-9223372036854775808").value();
    ASSERT_TRUE(min.is_number_integer());
    EXPECT_EQ(min.get<std::int64_t>(), INT64_MIN);

    // Past the integer ranges a number reads as the nearest fraction.
    const auto beyond = json::parse("18446744073709551616").value();
    // This is 2 to the power 64, one past the largest unsigned integer. A double holds it exactly,
    // so the comparison needs no tolerance.
    ASSERT_TRUE(beyond.is_number_float());
    EXPECT_EQ(beyond.get<double>(), 18446744073709551616.0);
}

TEST(Parse, ReadsMinusZeroAsASignedFraction) {
    const auto zero = json::parse("-0").value();
    ASSERT_TRUE(zero.is_number_float());
    // -0.0 == 0.0 is true, so only the sign bit tells them apart. An integer zero has no sign to
    // keep, which is why "-0" has to become a fraction.
    EXPECT_TRUE(std::signbit(zero.get<double>()));
    EXPECT_TRUE(json::parse("0").value().is_number_unsigned());
}

TEST(Parse, ReadsEveryKindOfValue) {
    const auto value = json::parse(
        " {\"s\": \"a\\u00e9\\n\\\"\\ud83d\\ude00\", \"n\": null, \"t\": true, \"f\": false,"
        " \"a\": [1, -2, 0.5, [], {}], \"o\": {\"k\": \"v\"}} \r\n\t").value();
    EXPECT_EQ(value["s"], "a\xc3\xa9\n\"\xf0\x9f\x98\x80");
    EXPECT_TRUE(value["n"].is_null());
    EXPECT_EQ(value["t"], true);
    EXPECT_EQ(value["f"], false);
    EXPECT_EQ(value["a"].size(), 5u);
    EXPECT_EQ(value["a"][2], 0.5);
    EXPECT_TRUE(value["a"][3].is_array());
    EXPECT_TRUE(value["a"][4].is_object());
    EXPECT_EQ(value["o"]["k"], "v");
}

TEST(Parse, RefusesNestingDeeperThan127) {
    const std::string deepest_allowed = std::string(127, '[') + std::string(127, ']');
    EXPECT_TRUE(json::parse(deepest_allowed).has_value());

    // One bracket over the limit: the refusal points at bracket 128 itself, before any closing
    // bracket is read.
    const std::string too_deep = std::string(128, '[') + std::string(128, ']');
    const auto parsed = json::parse(too_deep);
    ASSERT_FALSE(parsed.has_value());
    EXPECT_EQ(parsed.error().text(), "recursion limit exceeded at line 1 column 128");

    // Depth far beyond the limit must end in an ordinary error and not exhaust the stack.
    const auto hostile = json::parse(std::string(100000, '['));
    ASSERT_FALSE(hostile.has_value());
    EXPECT_EQ(hostile.error().message, "recursion limit exceeded");
}

struct Duplicate {
    // A view of a literal, as in Refusal.
    std::string_view text;
    std::string error;  // with Duplicates::refuse
};

void PrintTo(const Duplicate& duplicate, std::ostream* out) {
    *out << '"' << duplicate.text << '"';
}

class DuplicateMembers : public testing::TestWithParam<Duplicate> {};

TEST_P(DuplicateMembers, AreRefusedWithTheirPlace) {
    const auto parsed = json::parse(GetParam().text, Duplicates::refuse);
    ASSERT_FALSE(parsed.has_value());
    EXPECT_EQ(parsed.error().text(), GetParam().error);
}

// The place is the closing quote of the repeated name, where the name is first known in full: in
// the first text the second "x" fills columns 8 to 10. In the third text, the "a" of the first
// object does not count against the second object, whose own repeat ends at column 19.
INSTANTIATE_TEST_SUITE_P(Cases, DuplicateMembers, testing::Values(
    Duplicate{R"({"x":1,"x":2})", "duplicate field `x` at line 1 column 10"},
    Duplicate{"{\n  \"outer\": {\n    \"id\": 1,\n    \"id\": 2\n  }\n}",
              "duplicate field `id` at line 4 column 8"},
    Duplicate{R"([{"a":1},{"a":1,"a":{}}])", "duplicate field `a` at line 1 column 19"},
    Duplicate{R"({"x":{"y":[1]},"x":null})", "duplicate field `x` at line 1 column 18"}));

// Names are compared within one object only, so neither a parent, a sibling nor another array
// element clashes.
TEST(DuplicateMembers, SameNameInDifferentObjectsIsAccepted) {
    EXPECT_TRUE(json::parse(R"({"a":{"a":1},"b":{"a":2},"c":[{"a":3},{"a":4}]})").has_value());
}

TEST(DuplicateMembers, KeepLastLetsTheLaterMemberWin) {
    const auto flat = json::parse(R"({"x":1,"y":0,"x":2})", Duplicates::keep_last).value();
    EXPECT_EQ(flat, nlohmann::json::parse(R"({"x":2,"y":0})"));

    // The later value replaces the earlier one whole, even when the kind differs: nothing of
    // {"deep":1} may remain beside [3], nor may 1 remain where an object follows.
    const auto nested = json::parse(R"({"o":{"x":{"deep":1},"x":[3]},"o2":{"k":1,"k":{"z":null}}})",
                                    Duplicates::keep_last).value();
    EXPECT_EQ(nested, nlohmann::json::parse(R"({"o":{"x":[3]},"o2":{"k":{"z":null}}})"));
}

TEST(Nesting, ValuesDeeperThanTheLimitAreRefusedWhereTheLimitIsPassed) {
    EXPECT_TRUE(json::parse(std::string(127, '[') + std::string(127, ']')).has_value());
    EXPECT_EQ(json::parse(std::string(128, '[') + std::string(128, ']')).error().text(),
              "recursion limit exceeded at line 1 column 128");
    // A hostile text: the refusal comes at the limit, whatever follows.
    EXPECT_EQ(json::parse(std::string(1'000'000, '[')).error().text(), "recursion limit exceeded at line 1 column 128");
    std::string objects;
    for (int i = 0; i < 1'000'000; ++i)
        objects += "{\"a\":";
    // Each level takes five characters, so 127 allowed levels fill 635 columns and the brace of
    // level 128 stands at 636. The limit holds for objects, and with keep_last too.
    EXPECT_EQ(json::parse(objects, Duplicates::keep_last).error().text(),
              "recursion limit exceeded at line 1 column 636");
}

TEST(Error, TextNamesThePlaceWhenThereIsOne) {
    EXPECT_EQ((json::Error{"trailing characters", 3, 7}.text()), "trailing characters at line 3 column 7");
    EXPECT_EQ((json::Error{"missing field `id`"}.text()), "missing field `id`");
}

}  // namespace
