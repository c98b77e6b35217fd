#include <gtest/gtest.h>

#include <random>

#include "text/text.hpp"

namespace {

TEST(Trim, UsesTheWhiteSpaceProperty) {
    struct Case {
        std::string_view input, both, start, end;
    };
    const Case cases[] = {
        {"  a b  ", "a b", "a b  ", "  a b"},
        {"\t\r\n a", "a", "a", "\t\r\n a"},
        {"\xC2\xA0x\xE2\x80\x83", "x", "x\xE2\x80\x83", "\xC2\xA0x"},  // no-break space, em space
        {"\xE3\x80\x80y", "y", "y", "\xE3\x80\x80y"},                  // ideographic space
        {"\xE2\x80\x8Bz", "\xE2\x80\x8Bz", "\xE2\x80\x8Bz", "\xE2\x80\x8Bz"},  // zero-width space is not White_Space
        {"   ", "", "", ""},
        {" \xFF ", "\xFF", "\xFF ", " \xFF"},  // invalid bytes are kept
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::trim(c.input), c.both) << testing::PrintToString(c.input);
        EXPECT_EQ(text::trim_start(c.input), c.start) << testing::PrintToString(c.input);
        EXPECT_EQ(text::trim_end(c.input), c.end) << testing::PrintToString(c.input);
    }
}

// Trimming the end reads backwards; walking the whole text forwards, as a
// reader of UTF-8 would, must give the same cut for any bytes at all.
TEST(Trim, TheEndIsWhereAForwardWalkPutsIt) {
    const auto forward = [](std::string_view text) {
        std::size_t pos = 0, keep = 0;
        while (pos < text.size()) {
            auto c = text::next_scalar(text, pos);
            if (!c)
                keep = ++pos;
            else if (!text::is_white_space(*c))
                keep = pos;
        }
        return text.substr(0, keep);
    };
    // Pieces that make the ends interesting: white space of one to three
    // bytes, stray and missing continuation bytes, leads of every length.
    const std::string_view pieces[] = {" ", "\n", "a", "\xC2\xA0", "\xE2\x80\x83", "\xE3\x80\x80", "\xE2\x80\xA8",
                                       "\x80", "\xA0", "\xC2", "\xE2\x80", "\xF0\x9F\x82", "\xF0\x9F\x82\xA1", "\xFF", "\xED\xA0\x80"};
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int count = static_cast<int>(random() % 7);
        for (int i = 0; i < count; ++i)
            text += pieces[random() % std::size(pieces)];
        ASSERT_EQ(text::trim_end(text), forward(text)) << testing::PrintToString(text);
    }
}

TEST(CharacterClasses, FollowUnicodeProperties) {
    EXPECT_TRUE(text::is_alphabetic(U'a'));
    EXPECT_TRUE(text::is_alphabetic(U'é'));
    EXPECT_TRUE(text::is_alphabetic(U'ж'));
    EXPECT_TRUE(text::is_alphabetic(U'中'));
    EXPECT_FALSE(text::is_alphabetic(U'1'));
    EXPECT_FALSE(text::is_alphabetic(U'\''));
    EXPECT_TRUE(text::is_numeric(U'7'));
    EXPECT_TRUE(text::is_numeric(U'٣'));  // Arabic-Indic three
    EXPECT_TRUE(text::is_numeric(U'½'));  // No
    EXPECT_TRUE(text::is_numeric(U'Ⅻ'));  // Nl
    EXPECT_FALSE(text::is_numeric(U'x'));
    EXPECT_TRUE(text::is_white_space(U'\u2028'));
    EXPECT_FALSE(text::is_white_space(U'_'));
}

TEST(Scalars, CountAndDecodeLossily) {
    struct Case {
        std::string_view bytes;
        std::size_t count;
        std::string decoded;
    };
    const Case cases[] = {
        {"", 0, ""},
        {"abc", 3, "abc"},
        {"h\xC3\xA9llo", 5, "h\xC3\xA9llo"},
        {"\xF0\x9F\x82\xA1", 1, "\xF0\x9F\x82\xA1"},
        {"a\xFF" "b", 3, "a\xEF\xBF\xBD" "b"},
        {"\xE2\x82", 1, "\xEF\xBF\xBD"},               // truncated sequence: one replacement
        {"\xED\xA0\x80", 3, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate: each byte replaced
        {"\xC0\xAF", 2, "\xEF\xBF\xBD\xEF\xBF\xBD"},   // overlong form
        // ASCII is taken eight bytes at a time: bytes past ASCII just after,
        // or across, such a stretch
        {"abcdefgh\xFF", 9, "abcdefgh\xEF\xBF\xBD"},
        {"abcdefg\xC3\xA9" "abcdefgh", 16, "abcdefg\xC3\xA9" "abcdefgh"},
        {"0123456\xF0\x9F\x82\xA1" "0123456789", 18, "0123456\xF0\x9F\x82\xA1" "0123456789"},
        {"0123456789abcdef\xE2\x82", 17, "0123456789abcdef\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::count_scalars(c.bytes), c.count) << testing::PrintToString(c.bytes);
        EXPECT_EQ(text::decode_lossy(c.bytes), c.decoded) << testing::PrintToString(c.bytes);
        EXPECT_EQ(text::is_valid_utf8(c.bytes), c.decoded == c.bytes);
    }
}

}  // namespace

namespace {

TEST(Lower, UsesUnicodeCaseMappingAndReplacesInvalidBytes) {
    EXPECT_EQ(text::lower("PokerStars.APP"), "pokerstars.app");
    EXPECT_EQ(text::lower("\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9");               // ÉTÉ
    EXPECT_EQ(text::lower("\xCE\x9F\xCE\xA3"), "\xCE\xBF\xCF\x82");                 // ΟΣ: final sigma
    EXPECT_EQ(text::lower("I\xC4\xB0"), "ii\xCC\x87");                              // İ keeps its dot, not Turkish
    EXPECT_EQ(text::lower("A\xFF"), "a\xEF\xBF\xBD");
    EXPECT_EQ(text::lower(""), "");
}

}  // namespace

namespace {

TEST(SplitWhiteSpace, DropsEmptyRunsAndKeepsInvalidBytes) {
    using Runs = std::vector<std::string_view>;
    EXPECT_EQ(text::split_white_space("  3 +4\tx\xC2\xA0" "9 "), (Runs{"3", "+4", "x", "9"}));
    EXPECT_EQ(text::split_white_space("a\xFF b"), (Runs{"a\xFF", "b"}));
    EXPECT_EQ(text::split_white_space(" \t "), Runs{});
}

}  // namespace
