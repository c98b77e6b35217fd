/*
 * Checks that trim_line_end removes white space at the end of a line, Unicode blanks as well as
 * ASCII ones, and keeps all other text.
 */
#include <string>

#include <gtest/gtest.h>

#include "hands/cut.hpp"

namespace hands {
namespace {

TEST(TrimLineEnd, EveryWhiteSpaceCharacterBeyondAsciiIsTrimmed) {
    const char* const white_space[] = {
        "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
        "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
    };
    for (const char* blank : white_space)
        EXPECT_EQ(trim_line_end(std::string("12€") + blank + " \r"), "12€") << blank;
}

TEST(TrimLineEnd, OtherCharactersStay) {
    // U+200B has no width but is not white space, and the last entry is a euro sign cut short.
    for (std::string_view line : {"12€", "Pl\u00E9", "a\u200B", "a\u3001", "a\u2030", "\xE2\x82"})
        EXPECT_EQ(trim_line_end(line), line);
    EXPECT_EQ(trim_line_end(" \t\r"), "");
}

}  // namespace
}  // namespace hands
