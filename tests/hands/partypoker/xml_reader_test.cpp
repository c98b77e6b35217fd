/*
 * Runs the XML reader on short in-memory texts and checks what it accepts, what it refuses and
 * where it places a refusal. A text that reads gives a root element with its name, attributes,
 * children and byte offsets into the input. One that does not gives a reason, a line number and
 * the trimmed text of that line. The last two tests call two smaller functions directly: the
 * decoding of character references, and the step from a byte offset to its line.
 */
#include <string>

#include <gtest/gtest.h>

#include "hands/partypoker/refusal.hpp"
#include "hands/partypoker/unescape.hpp"
#include "hands/partypoker/xml_reader.hpp"

namespace {

using hands::partypoker::Element;
using hands::partypoker::read_xml;

TEST(XmlReader, SkipsWhatMayStandAroundTheRoot) {
    // The declared latin-1 encoding does not stop the read, and instructions and comments are
    // skipped on both sides of the root.
    std::string text =
        "\xEF\xBB\xBF  \n<?xml version=\"1.0\" encoding=\"latin-1\"?>\n<!-- a comment -->\n<?pi data?>\n"
        "<session sessioncode=\"5\"><general/></session>\n<!-- after -->\n<?after?>  \n";
    auto root = read_xml(text);
    ASSERT_TRUE(root.has_value()) << root.error().reason;
    EXPECT_EQ(root->name, "session");
    EXPECT_EQ(root->raw_attribute("sessioncode"), "5");
    ASSERT_EQ(root->children.size(), 1u);
    EXPECT_EQ(root->children[0].name, "general");
    // The offsets count bytes of the whole input, byte order mark included, and end is one past
    // the closing bracket.
    EXPECT_EQ(text.substr(root->start, root->end - root->start),
              "<session sessioncode=\"5\"><general/></session>");
}

TEST(XmlReader, ReadsAttributesInEitherQuoteWithOrWithoutSpacing) {
    // A name may follow a closing quote directly, and a value may hold a bare less-than sign or
    // the other kind of quote.
    auto root = read_xml("<p a=\"1\"b='2' c = \"x<y\" d\t=\t'say \"hi\"' a=\"second\"/>");
    ASSERT_TRUE(root.has_value()) << root.error().reason;
    EXPECT_EQ(root->raw_attribute("a"), "1");  // the first of two
    EXPECT_EQ(root->attribute("a"), "1");
    EXPECT_EQ(root->raw_attribute("b"), "2");
    EXPECT_EQ(root->raw_attribute("c"), "x<y");
    EXPECT_EQ(root->raw_attribute("d"), "say \"hi\"");
    // The repeated a stays in the list (a, b, c, d, a), while lookup by name stops at the first.
    EXPECT_EQ(root->attributes.size(), 5u);
    EXPECT_EQ(root->raw_attribute("e"), std::nullopt);
}

TEST(XmlReader, DecodesAttributesOnlyWhenAskedFor) {
    auto root = read_xml("<p good=\"a &amp; b\" bad=\"a &nbsp; b\"/>");
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(root->attribute("good"), "a & b");
    // An undecodable value looks like a missing attribute here; raw_attribute tells the two apart.
    // The same entity in element text refuses the whole input.
    EXPECT_EQ(root->attribute("bad"), std::nullopt);
    EXPECT_EQ(root->raw_attribute("bad"), "a &nbsp; b");
}

TEST(XmlReader, ElementTextJoinsRunsAroundChildrenAndComments) {
    auto root = read_xml("<a>x &amp; y<b/>z<!-- gone -->!</a>");
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(root->children.size(), 1u);
    EXPECT_EQ(root->text(), "x & yz!");
    EXPECT_EQ(root->children[0].text(), "");

    auto spaced = read_xml("<a>\n  <b>one</b>\n</a  >");
    ASSERT_TRUE(spaced.has_value());
    // White space between tags is text too: the newline and two spaces before b, then the newline
    // after it.
    EXPECT_EQ(spaced->text(), "\n  \n");
    EXPECT_EQ(spaced->child("b")->text(), "one");
    EXPECT_EQ(spaced->child("c"), nullptr);
}

TEST(XmlReader, NamesMayStartWithDigitsAndHoldLettersOfAnyScript) {
    auto root = read_xml("<1-a.b:c_d \xC3\xA9t\xC3\xA9=\"\xE2\x82\xAC\"/>");
    ASSERT_TRUE(root.has_value()) << root.error().reason;
    EXPECT_EQ(root->name, "1-a.b:c_d");
    EXPECT_EQ(root->raw_attribute("\xC3\xA9t\xC3\xA9"), "\xE2\x82\xAC");
}

TEST(XmlReader, RefusesWhatItDoesNotRead) {
    struct Case {
        std::string text;
        std::string reason;
        std::uint32_t line;
        std::string line_text;
    };
    const Case cases[] = {
        {"", "text where an element should be", 1, ""},
        {"  \n \n", "text where an element should be", 3, ""},
        {"<!DOCTYPE session><session/>", "a name that does not read", 1, "<!DOCTYPE session><session/>"},
        {"< a/>", "a name that does not read", 1, "< a/>"},
        {"<a b/>", "an attribute that does not read", 1, "<a b/>"},
        {"<a b=1/>", "an attribute that does not read", 1, "<a b=1/>"},
        {"<a / >", "a name that does not read", 1, "<a / >"},
        {"<a b=\"1", "the file ends too soon", 1, "<a b=\"1"},
        {"<a", "a name that does not read", 1, "<a"},
        {"<?xml version", "the file ends too soon", 1, "<?xml version"},
        {"<!-- open", "the file ends too soon", 1, "<!-- open"},
        {"<a>\n<b>\n</b>\n", "the file ends too soon", 4, ""},
        {"<a>\n</b>", "an element closed by another's end", 2, "</b>"},
        {"<a></ab>", "an element closed by another's end", 1, "<a></ab>"},
        {"<ab></a>", "an element closed by another's end", 1, "<ab></a>"},
        {"<a><![CDATA[x]]></a>", "a part of XML not read", 1, "<a><![CDATA[x]]></a>"},
        {"<a><?pi?></a>", "a part of XML not read", 1, "<a><?pi?></a>"},
        {"<a>&nbsp;</a>", "an entity that does not read", 1, "<a>&nbsp;</a>"},
        {"<a/>\n<b/>", "more after the end of the session", 2, "<b/>"},
        {"<a/>text", "more after the end of the session", 1, "<a/>text"},
        {"<a>\n\n\n  <b c=d/>  \r\n</a>", "an attribute that does not read", 4, "<b c=d/>"},
    };
    for (const Case& c : cases) {
        auto root = read_xml(c.text);
        ASSERT_FALSE(root.has_value()) << c.text;
        EXPECT_EQ(root.error().reason, c.reason) << c.text;
        EXPECT_EQ(root.error().line, c.line) << c.text;
        EXPECT_EQ(root.error().text, c.line_text) << c.text;
    }
}

TEST(XmlReader, WholeInstructionsAndCommentsMayBeAsShortAsTheirMarks) {
    // The opening and closing marks may share characters: the one question mark serves both ends
    // here, and the two dashes do below.
    EXPECT_TRUE(read_xml("<?><a/>").has_value());
    EXPECT_TRUE(read_xml("<!--><a/>").has_value());
}

TEST(XmlReader, RefusesNestingDeeperThanItsLimit) {
    auto nested = [](unsigned depth) {
        std::string text;
        for (unsigned i = 0; i < depth; ++i)
            text += "<e>";
        for (unsigned i = 0; i < depth; ++i)
            text += "</e>";
        return text;
    };
    EXPECT_TRUE(read_xml(nested(hands::partypoker::max_xml_depth)).has_value());
    auto too_deep = read_xml(nested(hands::partypoker::max_xml_depth + 1));
    ASSERT_FALSE(too_deep.has_value());
    EXPECT_EQ(too_deep.error().reason, "elements nested too deep to read");
    // A hostile file nests far deeper; it must be refused, not overflow the stack.
    std::string opened;
    // No element is closed, so the depth has to be refused while reading down, before the missing
    // end tags are noticed.
    for (int i = 0; i < 200'000; ++i)
        opened += "<e>";
    auto hostile = read_xml(opened);
    ASSERT_FALSE(hostile.has_value());
    EXPECT_EQ(hostile.error().reason, "elements nested too deep to read");
}

TEST(Unescape, ReadsNamedAndCharacterReferences) {
    using hands::partypoker::unescape;
    // A plus sign and a capital X are accepted in character references.
    EXPECT_EQ(unescape("&#65;&#x42;&#+67;&#X44;"), "ABCD");
    EXPECT_EQ(unescape("&lt;&gt;&amp;&quot;&apos;"), "<>&\"'");
    EXPECT_EQ(unescape("&#x20AC;&#128512;"), "\xE2\x82\xAC\xF0\x9F\x98\x80");
    // The explicit length 3 is needed, as a plain literal would end at the zero byte.
    EXPECT_EQ(unescape("a&#0;b"), std::string("a\0b", 3));
    EXPECT_EQ(unescape("plain"), "plain");
    // 4294967296 is 2 to the 32nd and would wrap to 0 in 32 bits, which is an accepted reference,
    // so the overflow itself must be caught. D800 is a surrogate and 110000 lies past the last
    // code point.
    for (std::string_view bad : {"&#-65;", "&#xD800;", "&#x110000;", "&nbsp;", "&;", "&amp", "&#;", "&#x;",
                                 "&AMP;", "&#4294967296;", "&#+;", "&#x+;"})
        EXPECT_EQ(unescape(bad), std::nullopt) << bad;
}

TEST(Refusal, PlacesAnOffsetOnItsTrimmedLine) {
    std::string text = "first\n  second line \r\nthird";
    auto at = [&](std::size_t offset) { return hands::partypoker::refusal(text, offset, "why"); };
    EXPECT_EQ(at(0), (hands::ParseError{"first", "why", 1}));
    // Offset 5 is the newline itself and belongs to the line it ends.
    EXPECT_EQ(at(5), (hands::ParseError{"first", "why", 1}));
    EXPECT_EQ(at(9), (hands::ParseError{"second line", "why", 2}));
    EXPECT_EQ(at(text.size()), (hands::ParseError{"third", "why", 3}));
    // An offset past the end is placed on the last line.
    EXPECT_EQ(at(text.size() + 10), (hands::ParseError{"third", "why", 3}));
}

}  // namespace
