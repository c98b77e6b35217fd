// Sessions, one-game documents and reading a stored hand back.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures.hpp"
#include "hands/partypoker/session_reader.hpp"
#include "hands/partypoker/xml_reader.hpp"

namespace {

using namespace partypoker_fixtures;
namespace party = hands::partypoker;

// The values of every name and player attribute of a document, in order.
std::vector<std::string> names_in(const std::string& document) {
    // Collects the names with a depth-first walk over its own stack instead of recursion. The
    // result can be compared with a plain list that follows the document from top to bottom.
    std::vector<std::string> names;
    auto root = hands::partypoker::read_xml(document);
    // An unreadable document gives one entry with the reason, so the comparison in the test fails
    // and shows why.
    if (!root)
        return {"unreadable: " + root.error().reason};
    // The stack holds pointers into the tree owned by root, so root must stay alive and unchanged
    // during the walk.
    std::vector<const hands::partypoker::Element*> pending = {&*root};
    while (!pending.empty()) {
        const hands::partypoker::Element* element = pending.back();
        pending.pop_back();
        for (const auto& attribute : element->attributes)
            if (attribute.name == "name" || attribute.name == "player")
                names.emplace_back(attribute.value);
        // Children are pushed last to first. The first child is then on top and its whole subtree
        // is visited before its next sibling, which keeps document order.
        for (auto child = element->children.rbegin(); child != element->children.rend(); ++child)
            pending.push_back(&*child);
    }
    return names;
}

// Every game's one-game document reads back, alone, as the hand read within the session.
void expect_round_trip(const std::string& text) {
    auto results = party::parse_file_with_text(text);
    // Without this a session that gave no games would pass, as the loop would compare nothing. A
    // failed ASSERT leaves this helper but not the test that called it.
    ASSERT_FALSE(results.empty());
    for (const auto& [own, result] : results) {
        ASSERT_TRUE(result.has_value()) << result.error().reason << " at " << result.error().text;
        // Compares the complete results, so a field lost or changed in the one-game text fails
        // here even if the text itself still parses.
        EXPECT_EQ(party::parse_hand(own), result) << own;
        EXPECT_TRUE(party::is_hand_history(own));
    }
}

// The test looks at how the text begins, not at whether it is well formed: the first case has no
// closing tag and still passes. A byte order mark, blanks and an XML declaration may come first,
// other text may not. The code must be the attribute right after "session" and one blank, so two
// blanks are refused.
TEST(IsHandHistory, WantsASessionWithItsCode) {
    EXPECT_TRUE(party::is_hand_history("\xEF\xBB\xBF \n\t<?xml version=\"1.0\"?>\n<session sessioncode=\"1\">"));
    EXPECT_TRUE(party::is_hand_history("<session sessioncode=\"1\"></session>"));
    EXPECT_TRUE(party::is_hand_history(cash_session()));
    EXPECT_FALSE(party::is_hand_history("<session id=\"1\"><general/></session>"));
    EXPECT_FALSE(party::is_hand_history("<session  sessioncode=\"1\"></session>"));
    EXPECT_FALSE(party::is_hand_history("x<?xml version=\"1.0\"?><session sessioncode=\"1\">"));
    EXPECT_FALSE(party::is_hand_history("PokerStars Hand #1: <session sessioncode=\"1\">"));
    EXPECT_FALSE(party::is_hand_history(""));
}

// When the session itself cannot be used there are no games to report on. The reader then gives
// one result with an empty text and the error, rather than an empty list, which stands for a
// session without games.
TEST(SessionReader, RefusesASessionAsAWhole) {
    struct Case {
        std::string text;
        std::string reason;
        std::uint32_t line;
    };
    const Case cases[] = {
        {"<sessions sessioncode=\"1\"><general/></sessions>", "not an iPoker session", 1},
        {"<?xml version=\"1.0\"?>\n<session sessioncode=\"1\">\n<game gamecode=\"1\"/>\n</session>",
         "a session without its general part", 2},
        {"<session sessioncode=\"1\"><general></session>", "an element closed by another's end", 1},
    };
    for (const Case& c : cases) {
        auto results = party::parse_file_with_text(c.text);
        ASSERT_EQ(results.size(), 1u) << c.text;
        EXPECT_EQ(results[0].first, "") << c.text;
        ASSERT_FALSE(results[0].second.has_value()) << c.text;
        EXPECT_EQ(results[0].second.error().reason, c.reason) << c.text;
        EXPECT_EQ(results[0].second.error().line, c.line) << c.text;
    }
}

// A game that fails must not take its neighbours with it. Results keep the order of the games, and
// the failed one holds its place with an empty text and its error.
TEST(SessionReader, ReadsEachGameOnItsOwn) {
    // Type 6 is a code the reader refuses, so this copy of the game fails while the two others
    // stay good.
    std::string second = replaced(replaced(std::string(cash_game), "gamecode=\"1001\"", "gamecode=\"1002\""),
                                  "type=\"5\"", "type=\"6\"");
    std::string third = replaced(std::string(cash_game), "gamecode=\"1001\"", "gamecode=\"1003\"");
    std::string text = session(cash_general, std::string(cash_game) + "\n  " + second + "\n  " + third);
    auto results = party::parse_file_with_text(text);
    ASSERT_EQ(results.size(), 3u);
    ASSERT_TRUE(results[0].second.has_value());
    EXPECT_EQ(results[0].second->id, 1001u);
    EXPECT_FALSE(results[0].first.empty());
    EXPECT_EQ(results[1].first, "");
    ASSERT_FALSE(results[1].second.has_value());
    EXPECT_EQ(results[1].second.error().reason, "an action of a type not read yet");
    // Finds the line quoted by the error and checks that the second game's code comes before it.
    // An error quoting a line of the first game would fail here.
    EXPECT_EQ(text.substr(0, text.find(results[1].second.error().text)).find("gamecode=\"1002\"") != std::string::npos,
              true);
    ASSERT_TRUE(results[2].second.has_value());
    EXPECT_EQ(results[2].second->id, 1003u);

    // The two entry points must agree game by game, errors included; parse_file leaves out the
    // texts.
    auto plain = party::parse_file(text);
    ASSERT_EQ(plain.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(plain[i], results[i].second);
}

// An empty list is a valid answer for a session, but parse_hand needs exactly one game and turns
// none or two into an error. That error quotes the first line of the text it was given.
TEST(SessionReader, ASessionWithoutGamesHasNoHands) {
    std::string text = session(cash_general, "");
    EXPECT_TRUE(party::parse_file_with_text(text).empty());
    auto none = party::parse_hand(text);
    ASSERT_FALSE(none.has_value());
    EXPECT_EQ(none.error(), (hands::ParseError{"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "expected one hand, found 0", 1}));

    std::string two = session(cash_general, std::string(cash_game) + std::string(cash_game));
    // The line break in front makes the first line empty, so the error quotes "" and not the XML
    // declaration. The carriage return is not part of the quoted line.
    auto both = party::parse_hand("\r\n" + two);
    ASSERT_FALSE(both.has_value());
    EXPECT_EQ(both.error(), (hands::ParseError{"", "expected one hand, found 2", 1}));
}

// General part and game are copied as they stand, apart from the other player's name. The
// apostrophe in the session code needs no escape, because the attribute is written in double
// quotes.
TEST(OwnText, WritesTheFiveLinesOfAOneGameDocument) {
    auto results = party::parse_file_with_text(session(cash_general, cash_game, "a'1"));
    ASSERT_EQ(results.size(), 1u);
    std::string expected = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<session sessioncode=\"a'1\">\n " +
                           std::string(cash_general) + "\n " +
                           replaced_all(std::string(cash_game), "\"villain\"", "\"Seat 2\"") + "\n</session>\n";
    EXPECT_EQ(results[0].first, expected);
    EXPECT_EQ(party::parse_hand(results[0].first), results[0].second);
}

// The code arrives in apostrophes and leaves in double quotes, so the quotes inside it must become
// &quot; or they would end the value early. The &amp; is already escaped and stays as it is;
// escaping it again would change the code.
TEST(OwnText, KeepsTheSessionCodeAsWrittenAndReadable) {
    std::string text = replaced(cash_session(), "sessioncode=\"777\"", "sessioncode='say \"7\" &amp; 7'");
    auto results = party::parse_file_with_text(text);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NE(results[0].first.find("<session sessioncode=\"say &quot;7&quot; &amp; 7\">\n"), std::string::npos);
    EXPECT_EQ(party::parse_hand(results[0].first), results[0].second);
}

// Names have to be matched by their decoded value and replaced at their exact place in the source.
// A search for the written name would miss "vill&#97;in".
TEST(OwnText, NamesOtherPlayersBySeatWhateverTheQuoting) {
    // The opponent's name written in apostrophes, with blanks around "=", and
    // with a character reference: none of it may stay in the stored text.
    std::string text = cash_session();
    text = replaced(text, "name=\"villain\"", "name = 'villain'");
    text = replaced(text, "player=\"villain\" type=\"2\"", "player\t=\t\"vill&#97;in\" type=\"2\"");
    text = replaced(text, "<cards type=\"Pocket\" player=\"villain\">", "<cards type=\"Pocket\" player='villain'>");
    text = replaced(text, "player=\"villain\" type=\"3\"", "player='vill&#x61;in' type=\"3\"");
    auto results = party::parse_file_with_text(text);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].second.has_value()) << results[0].second.error().reason;
    const std::string& own = results[0].first;
    // Searching for the first four letters also catches a name that was replaced in part or is
    // still written with a reference.
    EXPECT_EQ(own.find("vill"), std::string::npos) << own;
    // What stands between the quotes changes; the quotes and the blanks around "=" stay as they
    // were.
    EXPECT_NE(own.find("name = 'Seat 2'"), std::string::npos) << own;
    EXPECT_NE(own.find("player\t=\t\"Seat 2\""), std::string::npos) << own;
    // The empty entry is a player attribute without a name. It belongs to nobody and is left
    // empty.
    EXPECT_EQ(names_in(own), (std::vector<std::string>{"hero", "Seat 2", "hero", "Seat 2", "hero", "Seat 2",
                                                       "hero", "Seat 2", "", "Seat 2", "hero", "Seat 2"}));
    expect_round_trip(text);
}

// The two names trade places here: "Seat 1" becomes "Seat 2" and the other way round. Replacing
// one name after the other over the whole text would turn both players into the same one, so each
// attribute must be renamed once, from its original value.
TEST(OwnText, GivesEachPlayerTheRightNameWhenNamesLookLikeSeats) {
    // The opponent in seat 3 (the hand's seat 2) is called "Seat 1", and a
    // third player in seat 1 is called "Seat 2".
    std::string text = replaced_all(cash_session(), "\"villain\"", "\"Seat 1\"");
    text = replaced_all(text, "\"hero\"", "\"Seat 2\"");
    // The nickname now matches neither player, so no name is kept as the user's and both are
    // replaced.
    text = replaced(text, "<nickname>hero</nickname>", "<nickname>me</nickname>");
    auto results = party::parse_file_with_text(text);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].second.has_value()) << results[0].second.error().reason;
    std::vector<std::string> names = names_in(results[0].first);
    EXPECT_EQ(names, (std::vector<std::string>{"Seat 1", "Seat 2", "Seat 1", "Seat 2", "Seat 1", "Seat 2",
                                               "Seat 1", "Seat 2", "", "Seat 2", "Seat 1", "Seat 2"}));
    expect_round_trip(text);
}

// The user is recognised by decoded values: the hand holds "h&ro" while the stored text keeps
// "h&amp;ro". Writing the decoded form back would leave a bare ampersand, which is not valid XML.
TEST(OwnText, KeepsTheUsersOwnNameAsWritten) {
    std::string text = replaced_all(cash_session(), "\"hero\"", "\"h&amp;ro\"");
    text = replaced(text, "<nickname>hero</nickname>", "<nickname>h&amp;ro</nickname>");
    text = replaced_all(text, "\"villain\"", "\"v&lt;x&gt;\"");
    auto results = party::parse_file_with_text(text);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].second.has_value()) << results[0].second.error().reason;
    EXPECT_EQ(results[0].second->hero->player, "h&ro");
    EXPECT_NE(results[0].first.find("name=\"h&amp;ro\""), std::string::npos);
    EXPECT_EQ(results[0].first.find("v&lt;"), std::string::npos);
    expect_round_trip(text);
}

// A round trip compares the game read alone with the game read in its session, so a level that the
// game does not state has to be written into its own text. It goes in as the first child of the
// game's general part.
TEST(OwnText, InsertsTheLevelATournamentGameDoesNotName) {
    auto results = party::parse_file_with_text(tournament_session());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NE(results[0].first.find("<game gamecode=\"2002\">\n    <general>\n   <level>1</level>\n      <startdate>"),
              std::string::npos)
        << results[0].first;

    std::string named = replaced(tournament_session(), "<bigblind>20</bigblind>", "<bigblind>20</bigblind><level>4</level>");
    auto kept = party::parse_file_with_text(named);
    ASSERT_EQ(kept.size(), 1u);
    // The inserted line starts with three blanks, while the level named here follows </bigblind>
    // directly. The search therefore finds an inserted level and not the one already there.
    EXPECT_EQ(kept[0].first.find("   <level>"), std::string::npos);
    EXPECT_NE(kept[0].first.find("<bigblind>20</bigblind><level>4</level>"), std::string::npos);

    // Cash games gain nothing.
    EXPECT_EQ(party::parse_file_with_text(cash_session())[0].first.find("<level>"), std::string::npos);
}

TEST(OwnText, ReadsBackAsTheHandReadWithinTheSession) {
    // A second game with its own code and a big blind of 40. Below it stands before the game with
    // 20, so the file does not list the blinds in rising order.
    std::string game_40 = replaced(replaced(std::string(tournament_game), "<bigblind>20</bigblind>",
                                            "<bigblind>40</bigblind>"),
                                   "gamecode=\"2002\"", "gamecode=\"2003\"");
    expect_round_trip(cash_session());
    expect_round_trip(tournament_session());
    expect_round_trip(session(tournament_general, game_40 + "\n" + std::string(tournament_game)));
    expect_round_trip(replaced(cash_session(), "\n", "\r\n"));
    // A hand with masked cards, "X X", must come back too. Here a folds the small blind, b gets 1
    // of the big blind back, and the pot is the 2 that b wins.
    expect_round_trip(chips_game(
        "<player seat=\"1\" name=\"a\" chips=\"100\" dealer=\"1\" win=\"0\" bet=\"0\" />"
        "<player seat=\"2\" name=\"b\" chips=\"100\" dealer=\"0\" win=\"2\" bet=\"0\" />",
        "<round no=\"0\"><action no=\"1\" player=\"a\" type=\"1\" sum=\"1\" />"
        "<action no=\"2\" player=\"b\" type=\"2\" sum=\"2\" /></round>"
        "<round no=\"1\"><cards type=\"Pocket\" player=\"b\">X X</cards>"
        "<action no=\"3\" player=\"a\" type=\"0\" sum=\"0\" /></round>"));
}

}  // namespace
