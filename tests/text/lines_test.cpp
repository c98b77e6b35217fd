/*
 * Checks how text is cut into lines: at line feeds, with a carriage return dropped only directly
 * before one, and with a byte order mark removed from the start on request.
 */
#include <gtest/gtest.h>

#include "text/text.hpp"

namespace {

using Lines = std::vector<std::string_view>;

TEST(SplitLines, FollowsLineFeedsAndDropsCarriageReturns) {
    struct Case {
        std::string_view input;
        Lines expected;
    };
    // A final line feed ends the last line and does not open an empty one, so "a\n" is one line,
    // while an empty line between two others is kept.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"a\rb\n", {"a\rb"}},  // a lone carriage return is not a break
        {"a\r", {"a\r"}},      // nor is one at the very end
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::split_lines(c.input), c.expected) << testing::PrintToString(c.input);
}

TEST(LineReader, NumbersLinesFromOne) {
    text::LineReader reader("x\r\ny\n\nz");
    std::vector<std::pair<std::string_view, std::size_t>> seen;
    // number is read after next and belongs to the line just returned; empty lines count as well.
    while (auto line = reader.next())
        seen.emplace_back(*line, reader.number());
    std::vector<std::pair<std::string_view, std::size_t>> expected = {{"x", 1}, {"y", 2}, {"", 3}, {"z", 4}};
    EXPECT_EQ(seen, expected);
}

TEST(SkipBom, DropsOneMarkOnly) {
    EXPECT_EQ(text::skip_bom("\xEF\xBB\xBFPokerStars"), "PokerStars");
    EXPECT_EQ(text::skip_bom("\xEF\xBB\xBF\xEF\xBB\xBFx"), "\xEF\xBB\xBFx");
    // Two of the mark's three bytes are not a mark and stay.
    EXPECT_EQ(text::skip_bom("\xEF\xBB"), "\xEF\xBB");
    EXPECT_EQ(text::skip_bom(""), "");
}

}  // namespace
