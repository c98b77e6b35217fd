/*
 * Checks the exact text that the JSON output functions produce, from single numbers and strings up
 * to whole documents. Writer builds text from chained calls in the order they are made, while
 * json::write takes a finished value and puts its members in sorted order. Both know a compact and
 * a pretty style, which differ only in white space. Parameterised round trips tie the output to
 * json::parse: text already in the written form must come back byte for byte.
 */
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json/json.hpp"

namespace {

using json::Style;

struct DoubleCase {
    double value;
    std::string text;
};

// Names a case in GoogleTest's output by its expected text.
void PrintTo(const DoubleCase& c, std::ostream* out) {
    *out << c.text;
}

class WriteDouble : public testing::TestWithParam<DoubleCase> {};

TEST_P(WriteDouble, UsesTheShortestRoundTripForm) {
    // The text already present shows that write_double appends and does not clear its target.
    std::string out = "x";
    json::write_double(out, GetParam().value);
    EXPECT_EQ(out, "x" + GetParam().text);
    // NaN and the infinities have no JSON number and become null, which cannot be read back. For
    // the others strtod must give the same double; it cannot show a lost minus on zero, since -0.0
    // == 0.0, so the text comparison above covers that.
    if (std::isfinite(GetParam().value)) {
        EXPECT_EQ(std::strtod(GetParam().text.c_str(), nullptr), GetParam().value);
    }
}

// The pairs around the limits fix where the form changes: 1e15 is written out but 1e16 takes an
// exponent, 1e-5 is written out but 1e-6 is not. Whole amounts written out end in ".0" so that
// they read back as fractions. 9007199254740993 is no double, so the literal itself already rounds
// to the even neighbour ending in 2.
INSTANTIATE_TEST_SUITE_P(Cases, WriteDouble, testing::Values(
    DoubleCase{2.0, "2.0"},
    DoubleCase{0.5, "0.5"},
    DoubleCase{0.1, "0.1"},
    DoubleCase{12.34, "12.34"},
    DoubleCase{-1.5, "-1.5"},
    DoubleCase{0.0, "0.0"},
    DoubleCase{-0.0, "-0.0"},
    DoubleCase{1e15, "1000000000000000.0"},
    DoubleCase{9007199254740993.0, "9007199254740992.0"},
    DoubleCase{1e16, "1e16"},
    DoubleCase{1.5e16, "1.5e16"},
    DoubleCase{1e21, "1e21"},
    DoubleCase{1.234e33, "1.234e33"},
    DoubleCase{123456.789, "123456.789"},
    DoubleCase{0.0001, "0.0001"},
    DoubleCase{0.001234, "0.001234"},
    DoubleCase{1e-5, "0.00001"},
    DoubleCase{1e-6, "1e-6"},
    DoubleCase{1.5e-7, "1.5e-7"},
    DoubleCase{5e-324, "5e-324"},
    // Running sums of big blinds: every one of the seventeen digits kept.
    DoubleCase{383.79999999999995, "383.79999999999995"},
    DoubleCase{-20.900000000000006, "-20.900000000000006"},
    DoubleCase{0.30000000000000004, "0.30000000000000004"},
    DoubleCase{1.2345678901234568e-300, "1.2345678901234568e-300"},
    DoubleCase{1.2345678901234567e20, "1.2345678901234567e20"},
    DoubleCase{std::numeric_limits<double>::max(), "1.7976931348623157e308"},
    DoubleCase{-2.2250738585072014e-308, "-2.2250738585072014e-308"},
    DoubleCase{std::numeric_limits<double>::quiet_NaN(), "null"},
    DoubleCase{std::numeric_limits<double>::infinity(), "null"},
    DoubleCase{-std::numeric_limits<double>::infinity(), "null"}));

TEST(WriteString, EscapesOnlyWhatJsonRequires) {
    const struct {
        std::string_view text;
        std::string_view written;
    } cases[] = {
        {"plain", R"("plain")"},
        {"", R"("")"},
        {"quote \" backslash \\", R"("quote \" backslash \\")"},
        {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
        {std::string_view("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
        {"\x1b[0m", R"("\u001b[0m")"},
        {"a/b \x7f", "\"a/b \x7f\""},
        {"caf\xc3\xa9 \xe2\x82\xac", "\"caf\xc3\xa9 \xe2\x82\xac\""},
    };
    for (const auto& c : cases) {
        std::string out;
        json::write_string(out, c.text);
        EXPECT_EQ(out, c.written) << c.text;
    }
}

TEST(Writer, KeepsTheDeclaredMemberOrder) {
    // One sequence of calls serves both styles, so the two expected texts must agree in everything
    // but white space.
    const auto record = [](Style style) {
        json::Writer w(style);
        // In an object each value follows its key; in an array values stand alone. An empty
        // optional still writes its member, as null, and the ids are not sorted as json::write
        // would do.
        w.begin_object()
            .key("id").value(7)
            .key("name").value("x")
            .key("ratio").value(0.5)
            .key("big").value(std::numeric_limits<std::uint64_t>::max())
            .key("low").value(std::numeric_limits<std::int64_t>::min())
            .key("tags").begin_array().value("a").value(true).end_array()
            .key("none").begin_array().end_array()
            .key("made").value(std::optional<int>{})
            .key("seat").value(std::optional<unsigned>{3})
            .key("extra").begin_object().end_object()
            .end_object();
        return w.take();
    };
    EXPECT_EQ(record(Style::compact),
              R"({"id":7,"name":"x","ratio":0.5,"big":18446744073709551615,"low":-9223372036854775808,)"
              R"("tags":["a",true],"none":[],"made":null,"seat":3,"extra":{}})");
    // An empty array or object stays on one line even in pretty style.
    EXPECT_EQ(record(Style::pretty),
              "{\n"
              "  \"id\": 7,\n"
              "  \"name\": \"x\",\n"
              "  \"ratio\": 0.5,\n"
              "  \"big\": 18446744073709551615,\n"
              "  \"low\": -9223372036854775808,\n"
              "  \"tags\": [\n"
              "    \"a\",\n"
              "    true\n"
              "  ],\n"
              "  \"none\": [],\n"
              "  \"made\": null,\n"
              "  \"seat\": 3,\n"
              "  \"extra\": {}\n"
              "}");
}

TEST(Writer, WritesNestedArraysOfObjectsInPrettyStyle) {
    json::Writer w(Style::pretty);
    // Every open array or object adds two spaces: the 2 lies inside four of them and so is
    // indented by eight. The inner array must also get a comma before it, as any other element
    // does.
    w.begin_array()
        .begin_object().key("a").begin_array().value(1).begin_array().value(2).end_array().end_array().end_object()
        .begin_object().end_object()
        .end_array();
    EXPECT_EQ(w.take(),
              "[\n"
              "  {\n"
              "    \"a\": [\n"
              "      1,\n"
              "      [\n"
              "        2\n"
              "      ]\n"
              "    ]\n"
              "  },\n"
              "  {}\n"
              "]");
}

TEST(Writer, TakeLeavesTheWriterEmpty) {
    json::Writer w(Style::pretty);
    // The object is left open on purpose. take returns the text so far and must reset the nesting
    // as well, or the next array would start with a comma or an indent; the pretty style stays.
    w.begin_object().key("a").value(1);
    EXPECT_EQ(w.take(), "{\n  \"a\": 1");
    EXPECT_EQ(w.take(), "");
    w.begin_array().value(2).end_array();
    EXPECT_EQ(w.take(), "[\n  2\n]");
}

TEST(Write, WritesEmptiesAndScalarsAtTheTop) {
    EXPECT_EQ(json::write(nlohmann::json::object(), Style::pretty), "{}");
    EXPECT_EQ(json::write(nlohmann::json::array(), Style::pretty), "[]");
    EXPECT_EQ(json::write(nlohmann::json(nullptr), Style::pretty), "null");
    EXPECT_EQ(json::write(nlohmann::json("a\"b")), R"("a\"b")");
    // Integers built in code are signed even when positive; both kinds write alike.
    EXPECT_EQ(json::write(nlohmann::json(5)), "5");
    EXPECT_EQ(json::write(nlohmann::json(5u)), "5");
    // The same rule as in write_double, reached through a whole value.
    EXPECT_EQ(json::write(nlohmann::json(std::nan(""))), "null");
}

// Texts in the writer's own form (members sorted) read and write back unchanged.
class RoundTrip : public testing::TestWithParam<std::pair<std::string, Style>> {};

TEST_P(RoundTrip, WritesBackTheTextItRead) {
    // The style is part of the case, because a pretty text can only come back unchanged when it is
    // written in pretty style.
    const auto& [text, style] = GetParam();
    const auto value = json::parse(text);
    // The value is dereferenced next, so a refused text must end the test here.
    ASSERT_TRUE(value.has_value()) << value.error().text();
    EXPECT_EQ(json::write(*value, style), text);
}

// Members are listed in sorted order because the parsed value does not keep the order of the text.
// Numbers are in written form for the same reason: "-0" would come back as "-0.0", and "1e-5" as
// "0.00001".
INSTANTIATE_TEST_SUITE_P(Texts, RoundTrip, testing::Values(
    std::pair<std::string, Style>{
        R"([1e21,0.1,5e-324,2.0,-0.0,18446744073709551615,-9223372036854775808,1.234e33,0.00001,1e-6,0,-7])",
        Style::compact},
    std::pair<std::string, Style>{
        R"({"a":{},"b":[],"c":[[],{}],"d":{"e":{"f":[null,true,false]}},"s":"\"\\\n\r\t\b\f\u0001/é"})",
        Style::compact},
    std::pair<std::string, Style>{
        "{\n"
        "  \"empty_array\": [],\n"
        "  \"empty_object\": {},\n"
        "  \"list\": [\n"
        "    1,\n"
        "    -2,\n"
        "    2.0,\n"
        "    \"x\"\n"
        "  ],\n"
        "  \"nested\": {\n"
        "    \"deep\": {\n"
        "      \"flag\": true,\n"
        "      \"none\": null,\n"
        "      \"numbers\": [\n"
        "        1e21,\n"
        "        0.1,\n"
        "        5e-324,\n"
        "        -0.0,\n"
        "        18446744073709551615,\n"
        "        -9223372036854775808\n"
        "      ]\n"
        "    }\n"
        "  },\n"
        "  \"text\": \"tab\\there \\\"q\\\" \\\\ \\u001f / caf\xc3\xa9\"\n"
        "}",
        Style::pretty},
    std::pair<std::string, Style>{"[]", Style::pretty},
    std::pair<std::string, Style>{"{}", Style::compact}));

TEST(Write, SortsMembersByTheBytesOfTheirNames) {
    // B is byte 42 in hex and comes before a, 61; "a" comes before the longer "a0"; é starts with
    // byte c3 and comes last, which holds only if bytes compare as unsigned.
    const auto value = json::parse(R"({"b":1,"B":2,"a":3,"\u00e9":4,"a0":5})").value();
    EXPECT_EQ(json::write(value), "{\"B\":2,\"a\":3,\"a0\":5,\"b\":1,\"\xc3\xa9\":4}");
}

}  // namespace
