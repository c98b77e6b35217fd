// Reading a game's facts, players, cards and actions, through the session
// reader; the betting replay has its own tests.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures.hpp"
#include "hands/partypoker/session_reader.hpp"

namespace {

using namespace partypoker_fixtures;
using hands::Action;
using hands::ActionKind;
using hands::Card;
using hands::Street;

// Reads a text that should hold one game and hands back that game's hand or refusal. With no game
// or several, it makes an error of its own whose reason gives the count, such as "games: 2", so a
// test that expected a hand prints the number found. That error has an empty text, unlike a
// refusal that quotes its line.
hands::partypoker::HandResult game_read_one(const std::string& text) {
    auto results = hands::partypoker::parse_file(text);
    if (results.size() != 1)
        return std::unexpected(hands::ParseError{"", "games: " + std::to_string(results.size()), 0});
    return results.front();
}

// The result of the parse is dereferenced unchecked, so the text must be a valid card. It takes
// rank before suit, as in "Ts", while the session files write the suit first and the ten as two
// digits: "S10".
Card card(std::string_view text) {
    return *Card::parse(text);
}

// The whole hand is compared at the end, so fields not set here count too: a reader that filled in
// a tournament, finishes or shown cards for this game would fail.
TEST(GameReader, ReadsACashGame) {
    auto hand = game_read_one(cash_session());
    ASSERT_TRUE(hand.has_value()) << hand.error().reason << " at " << hand.error().text;
    hands::Hand expected;
    expected.site = sites::SiteId::partypoker;
    expected.id = 1001;
    // Money is held in cents: €0.01 becomes 1 and the stack of €1.50 becomes 150.
    expected.smallBlind = 1;
    expected.bigBlind = 2;
    expected.currency = hands::Currency::eur;
    // The file gives the start without a time zone. The reader puts a T between date and time and
    // adds the zone itself.
    expected.playedAt = {"2024-03-07T21:05:09", "CET"};
    expected.table = "Alpha";
    expected.maxSeats = 6;
    expected.buttonSeat = 1;
    // Seat 3 in the file becomes seat 2, as a six-seat table is numbered with gaps. Only the user
    // keeps a name; the opponent is called after the new seat number, and the actions below must
    // use that same label.
    expected.seats = {{1, "hero", 200, false}, {2, "Seat 2", 150, false}};
    // Only the user's cards appear. The opponent's "X X" says that cards were dealt without
    // telling which, so it leaves nothing to store.
    expected.hero = hands::HoleCards{"hero", {card("Ah"), card("Ts")}};
    // Type 23 gives the total a player raises to, while a call gives only what is added. Hero's
    // sum of 6 over a bet of 2 is therefore a raise by 4 to 6, and the call of 4 brings the big
    // blind's 2 up to the same 6.
    expected.actions = {
        {Street::preflop, "hero", ActionKind::post_small_blind(1), false},
        {Street::preflop, "Seat 2", ActionKind::post_big_blind(2), false},
        {Street::preflop, "hero", ActionKind::raise(4, 6), false},
        {Street::preflop, "Seat 2", ActionKind::call(4), false},
        {Street::flop, "Seat 2", ActionKind::check(), false},
        {Street::flop, "hero", ActionKind::bet(10), false},
        {Street::flop, "Seat 2", ActionKind::fold(), false},
    };
    expected.board = {card("2d"), card("7c"), card("Kh")};
    // The file has no action for the returned bet, so it must be worked out. Hero put in 16 and
    // got 10 back, leaving 6 from each player: a pot of 12, paid out as 11 plus 1 rake.
    expected.uncalled = {{"hero", 10}};
    expected.collected = {{"hero", 11}};
    expected.totalPot = 12;
    expected.rake = 1;
    EXPECT_EQ(*hand, expected);
}

// Covers what the cash game lacks: chips with thousands separators, an all-in, a showdown, a full
// board and a finishing place.
TEST(GameReader, ReadsATournamentGame) {
    auto hand = game_read_one(tournament_session());
    ASSERT_TRUE(hand.has_value()) << hand.error().reason << " at " << hand.error().text;
    // Chips are not money, so the hand has no currency; the buy-in's currency is kept with the
    // tournament.
    EXPECT_EQ(hand->currency, std::nullopt);
    EXPECT_EQ(hand->table, "Sunday Special");
    EXPECT_EQ(hand->maxSeats, 9);
    // The description loses the spaces around the plus sign and gains the currency code. The total
    // of $11 is stored as 1100 cents, and the level is 1 because the session has just one big
    // blind to rank.
    EXPECT_EQ(hand->tournament, (hands::Tournament{555666, "$10+$1 USD", 1, 1100, hands::Currency::usd}));
    // The last seat is written as 10 in the file but is seat 9 at a nine-seat table. The separator
    // in "1,500" is dropped.
    EXPECT_EQ(hand->seats, (std::vector<hands::Seat>{{1, "Seat 1", 1500, false}, {2, "Seat 2", 800, false},
                                                     {9, "hero", 500, false}}));
    // Type 7 gives the chips added, not the total. Hero has posted 20, so 480 more makes 500,
    // which is 440 above the bet of 60 and the whole stack; hence the all-in mark.
    EXPECT_EQ(hand->actions[4], (Action{Street::preflop, "hero", ActionKind::raise(440, 500), true}));
    // Adding 440 to the 60 already in matches the 500. This player started with 1500, so the call
    // is not all-in.
    EXPECT_EQ(hand->actions[5], (Action{Street::preflop, "Seat 1", ActionKind::call(440), false}));
    EXPECT_EQ(hand->board.size(), 5u);
    // Both known hands count as shown, the user's included, and Seat 1 comes first here although
    // the file lists hero's cards first. The third player's hidden cards give no entry.
    EXPECT_EQ(hand->shown, (std::vector<hands::HoleCards>{{"Seat 1", {card("As"), card("Ah")}},
                                                          {"hero", {card("Kc"), card("Kd")}}}));
    EXPECT_TRUE(hand->uncalled.empty());
    EXPECT_EQ(hand->collected, (std::vector<hands::Payout>{{"Seat 1", 1060}}));
    // The pot is 500 from each of the two players left plus the 60 of the one who folded, and all
    // of it is paid out without rake.
    EXPECT_EQ(hand->totalPot, 1060u);
    // Place and prize come from the session's general part, so they belong to the user; $1.50 is
    // 150 cents.
    EXPECT_EQ(hand->finishes, (std::vector<hands::Finish>{{"hero", 7, 150}}));
}

TEST(GameReader, ReadsTheVariantsTheFilesWrite) {
    const std::string cash = cash_session();
    // Game types of No Limit Hold'em with or without stakes.
    EXPECT_TRUE(game_read_one(replaced(cash, "Holdem NL €0.01/€0.02", "Holdem NL")).has_value());
    // A table name that holds a comma of its own keeps it.
    auto named = game_read_one(replaced(cash, "Alpha, 12345", "Alpha, Beta, 12345"));
    // Only the part after the last comma is cut off, so "Alpha, Beta, 12345" gives "Alpha, Beta".
    // A name without a comma is kept whole.
    ASSERT_TRUE(named.has_value());
    EXPECT_EQ(named->table, "Alpha, Beta");
    EXPECT_EQ(game_read_one(replaced(cash, "Alpha, 12345", "Alpha"))->table, "Alpha");
    // Play money: whole numbers and no currency, whatever the table currency.
    std::string play = replaced(cash, "<mode>real</mode>", "<mode>play</mode>");
    // Every amount has to change together, or the replay would mix numbers such as 6 and 0.06 and
    // the totals would not add up. The table currency stays EUR on purpose, to show that the mode
    // decides.
    play = replaced_all(play, "€0.01", "1");
    play = replaced_all(play, "€0.02", "2");
    play = replaced_all(play, "€0.04", "4");
    play = replaced_all(play, "€0.06", "6");
    play = replaced_all(play, "€0.10", "10");
    play = replaced_all(play, "€0.11", "11");
    play = replaced_all(play, "€0.16", "16");
    // The stack is replaced with its attribute name and quotes around it, so that no other amount
    // is touched. The zeros stay written as "€0" and still read in play money.
    play = replaced(replaced(play, "€1.50", "150"), "chips=\"€2\"", "chips=\"200\"");
    auto play_hand = game_read_one(play);
    ASSERT_TRUE(play_hand.has_value()) << play_hand.error().reason;
    EXPECT_EQ(play_hand->currency, std::nullopt);
    EXPECT_EQ(play_hand->totalPot, 12u);
    // Half a chip is refused in play money, where amounts must be whole. The first "€0" in the
    // text is the opponent's win.
    EXPECT_FALSE(game_read_one(replaced(play, "\"€0\"", "\"0.5\"")).has_value());
    // A player named like the user in another letter case is somebody else.
    auto other_case = game_read_one(replaced_all(cash, "\"villain\"", "\"Hero\""));
    // The quotes in the search text make the replacement reach the player line and every action
    // and cards element, so the game still agrees with itself.
    ASSERT_TRUE(other_case.has_value());
    EXPECT_EQ(other_case->seats[1].player, "Seat 2");
    // The game's own blinds win over the session's.
    auto own_blinds = game_read_one(replaced(cash, "<startdate>2024-03-07 21:05:09</startdate>",
                                        "<startdate>2024-03-07 21:05:09</startdate><smallblind>€0.05</smallblind>"));
    ASSERT_TRUE(own_blinds.has_value());
    // Each blind is looked up separately: the small blind of 5 comes from the game, while the big
    // blind, which the game does not give, falls back to the session's 2.
    EXPECT_EQ(own_blinds->smallBlind, 5u);
    EXPECT_EQ(own_blinds->bigBlind, 2u);
}

// The added player has no cards element at all. The opponent's hidden "X X" still counts as being
// dealt in, so hidden cards must not be treated like missing ones.
TEST(GameReader, SittingOutIsHavingNoPocketCards) {
    std::string text = replaced(cash_session(), "</players>",
                                "  <player seat=\"10\" name=\"sleeper\" chips=\"€3\" dealer=\"0\" win=\"€0\" bet=\"€0\" />\n"
                                "      </players>");
    auto hand = game_read_one(text);
    ASSERT_TRUE(hand.has_value()) << hand.error().reason;
    // Seat 10 in the file is the last seat of a six-seat table, so it becomes seat 6, and the
    // label follows the new number.
    EXPECT_EQ(hand->seats.back(), (hands::Seat{6, "Seat 6", 300, true}));
    EXPECT_EQ(hand->dealt_in(), (std::vector<std::string>{"hero", "Seat 2"}));
}

// Without a level in the file, the distinct big blinds of the session are put in rising order and
// numbered from 1. Here 20, 30 and 40 become levels 1, 2 and 3, whatever order the games come in.
TEST(GameReader, NumbersTournamentLevelsByTheSessionsBigBlinds) {
    std::string game_20 = std::string(tournament_game);
    std::string game_40 = replaced(replaced(game_20, "<bigblind>20</bigblind>", "<bigblind>40</bigblind>"),
                                   "gamecode=\"2002\"", "gamecode=\"2003\"");
    std::string game_30 = replaced(replaced(game_20, "<bigblind>20</bigblind>", "<bigblind>30</bigblind>"),
                                   "gamecode=\"2002\"", "gamecode=\"2004\"");
    // The games run 40, 20, 30, 40, so numbering by first appearance would give 1, 2, 3, 1 and
    // fail. The last game repeats the first, game number included, and still gets a result of its
    // own.
    std::string games = game_40 + "\n" + game_20 + "\n" + game_30 + "\n" + game_40;
    auto results = hands::partypoker::parse_file(session(tournament_general, games));
    std::vector<std::uint32_t> levels;
    for (const auto& result : results) {
        ASSERT_TRUE(result.has_value()) << result.error().reason;
        levels.push_back(result->tournament->level);
    }
    EXPECT_EQ(levels, (std::vector<std::uint32_t>{3, 1, 2, 3}));

    // A level written in the game wins over the ranking, which would give 1 here, and the spaces
    // around the number are ignored.
    auto named = game_read_one(replaced(tournament_session(), "<bigblind>20</bigblind>",
                                   "<bigblind>20</bigblind><level> 12 </level>"));
    ASSERT_TRUE(named.has_value());
    EXPECT_EQ(named->tournament->level, 12u);
}

TEST(GameReader, TournamentBuyInsWithoutMoney) {
    // Both the total and its parts are set to zero. The tournament is then called a freeroll with
    // a buy-in of 0 and no currency, although the session still names USD.
    auto free = game_read_one(replaced(replaced(tournament_session(), "<totalbuyin>$11</totalbuyin>",
                                           "<totalbuyin>0</totalbuyin>"),
                                  "<buyin>$10 + $1</buyin>", "<buyin>$0 + $0</buyin>"));
    ASSERT_TRUE(free.has_value());
    EXPECT_EQ(free->tournament, (hands::Tournament{555666, "Freeroll", 1, 0, std::nullopt}));
    // A total that does not read is no reason to refuse the hand: the amount and its currency are
    // left empty, which differs from the known 0 of a freeroll.
    auto unread = game_read_one(replaced(tournament_session(), "<totalbuyin>$11</totalbuyin>",
                                    "<totalbuyin>eleven</totalbuyin>"));
    ASSERT_TRUE(unread.has_value());
    EXPECT_EQ(unread->tournament->buyInCents, std::nullopt);
    EXPECT_EQ(unread->tournament->currency, std::nullopt);
}

TEST(GameReader, BoardCardsGoInTheOrderOfTheirElements) {
    // The flop is moved from its own round to just before the river, so the turn card now comes
    // first in the file. The board must follow that order and not sort by the type attribute.
    std::string text = replaced(tournament_session(), "<cards type=\"Flop\" player=\"\">S2 D7 C9</cards>", "");
    text = replaced(text, "<cards type=\"River\" player=\"\">SJ</cards>",
                    "<cards type=\"Flop\" player=\"\">S2 D7 C9</cards><cards type=\"River\" player=\"\">SJ</cards>");
    auto hand = game_read_one(text);
    ASSERT_TRUE(hand.has_value());
    EXPECT_EQ(hand->board, (std::vector<Card>{card("3h"), card("2s"), card("7d"), card("9c"), card("Js")}));
}

// One altered session and the refusal it must give. The name only labels a failed check, while the
// reason is compared word for word.
struct Refusal {
    std::string name;
    std::string text;
    std::string reason;
    std::string line;  // the refused line, trimmed; empty to leave unchecked
};

// A case that unexpectedly reads as a hand ends the whole list, because its error cannot be looked
// at; cases after it are then not run. A wrong reason or line is reported and the loop goes on.
void expect_refusals(const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
        auto hand = game_read_one(c.text);
        ASSERT_FALSE(hand.has_value()) << c.name;
        EXPECT_EQ(hand.error().reason, c.reason) << c.name;
        if (!c.line.empty()) {
            EXPECT_EQ(hand.error().text, c.line) << c.name;
        }
        // The quoted text must be found in the input as it stands, so that a user can search for
        // it. An empty text is found too, which leaves the reason check to catch the error that
        // game_read_one makes itself.
        auto at = c.text.find(hand.error().text);
        EXPECT_NE(at, std::string::npos) << c.name;
    }
}

TEST(GameReader, RefusesSessionFactsItCannotUse) {
    const std::string cash = cash_session();
    const std::string tournament = tournament_session();
    // A fact missing from the session or not reading there is quoted by the opening tag of the
    // general part, whereas a blind that does not read in the game is quoted by its own line. The
    // table size of 256 is one more than eight bits can hold.
    expect_refusals({
        {"pot limit", replaced(cash, "Holdem NL €0.01/€0.02", "Holdem PL €0.01/€0.02"),
         "a game other than No Limit Hold'em", "<general>"},
        {"letter after NL", replaced(cash, "Holdem NL €0.01/€0.02", "Holdem NLx"),
         "a game other than No Limit Hold'em", ""},
        {"no game type", replaced(cash, "<gametype>Holdem NL €0.01/€0.02</gametype>", ""),
         "no gametype in the session", "<general>"},
        {"odd mode", replaced(cash, "<mode>real</mode>", "<mode>fun</mode>"), "a mode other than real or play money", ""},
        {"no mode", replaced(cash, "<mode>real</mode>", ""), "no mode in the session", ""},
        {"lower-case currency", replaced(cash, "<tablecurrency>EUR", "<tablecurrency>eur"), "a currency not read yet", ""},
        {"no currency", replaced(cash, "<tablecurrency>EUR</tablecurrency>", ""), "no tablecurrency in the session", ""},
        {"no table name", replaced(cash, "<tablename>Alpha, 12345</tablename>", ""), "no tablename in the session", ""},
        {"table size", replaced(cash, "<tablesize>6", "<tablesize>six"), "a table size that does not read", ""},
        {"table size too big", replaced(cash, "<tablesize>6", "<tablesize>256"), "a table size that does not read", ""},
        {"no nickname", replaced(cash, "<nickname>hero</nickname>", ""), "no nickname in the session", ""},
        {"no small blind anywhere", replaced(cash, "<smallblind>€0.01</smallblind>", ""),
         "no smallblind in the session", ""},
        {"session blind", replaced(cash, "<bigblind>€0.02", "<bigblind>two"), "an amount that does not read",
         "<general>"},
        {"game blind", replaced(tournament, "<smallblind>10</smallblind>", "<smallblind>1.5</smallblind>"),
         "an amount that does not read", "<smallblind>1.5</smallblind>"},
        {"tournament number", replaced(tournament, "<tournamentcode>555666", "<tournamentcode>T555666"),
         "a tournament number that does not read", ""},
        {"level", replaced(tournament, "<bigblind>20</bigblind>", "<bigblind>20</bigblind><level>high</level>"),
         "a level that does not read", "<general>"},
    });
}

TEST(GameReader, RefusesGamesItCannotRead) {
    const std::string cash = cash_session();
    // The session has a general part too, and it comes first. The search text therefore includes
    // the start date that follows in the game's own part, and both tags are renamed so that the
    // XML stays well formed.
    expect_refusals({
        {"number", replaced(cash, "gamecode=\"1001\"", "gamecode=\"-1\""), "a game without its number",
         "<game gamecode=\"-1\">"},
        {"no number", replaced(cash, "gamecode=\"1001\"", "code=\"1001\""), "a game without its number", ""},
        {"no general part",
         replaced(replaced(cash, "<general>\n      <startdate>", "<facts>\n      <startdate>"),
                  "</players>\n    </general>", "</players>\n    </facts>"),
         "a game without its general part", ""},
        {"no start", replaced(cash, "<startdate>2024-03-07 21:05:09</startdate>", ""), "a game without its start", ""},
        {"start", replaced(cash, "2024-03-07 21:05:09", "tonight"), "a start that does not read", ""},
        {"no players",
         replaced(replaced(cash, "<players>", "<seated>"), "</players>", "</seated>"), "a game without its players", ""},
    });
}

TEST(GameReader, RefusesPlayersItCannotRead) {
    const std::string cash = cash_session();
    // This must match the fixture's player line character for character, since every case below
    // swaps that line for a changed one.
    const std::string villain = "<player seat=\"3\" name=\"villain\" chips=\"€1.50\" dealer=\"0\" win=\"€0\" bet=\"€0.06\" />";
    auto with_villain = [&](std::string_view line) { return replaced(cash, villain, line); };
    // The rake amount may be absent, as it is on the original line, but must read when present.
    // The last two cases are about the players as a group, so they quote the players element
    // instead of one line.
    expect_refusals({
        {"no name", with_villain("<player seat=\"3\" chips=\"€1.50\" dealer=\"0\" win=\"€0\" bet=\"€0.06\" />"),
         "a player missing a field", ""},
        {"name that does not unescape",
         with_villain("<player seat=\"3\" name=\"a&nbsp;b\" chips=\"€1.50\" dealer=\"0\" win=\"€0\" bet=\"€0.06\" />"),
         "a player missing a field", ""},
        {"no seat", with_villain("<player name=\"villain\" chips=\"€1.50\" dealer=\"0\" win=\"€0\" bet=\"€0.06\" />"),
         "a player missing a field", ""},
        {"seat", with_villain("<player seat=\"three\" name=\"villain\" chips=\"€1.50\" dealer=\"0\" win=\"€0\" bet=\"€0.06\" />"),
         "a seat that does not read", ""},
        {"no chips", with_villain("<player seat=\"3\" name=\"villain\" dealer=\"0\" win=\"€0\" bet=\"€0.06\" />"),
         "a player missing a field", ""},
        {"chips", with_villain("<player seat=\"3\" name=\"villain\" chips=\"lots\" dealer=\"0\" win=\"€0\" bet=\"€0.06\" />"),
         "an amount that does not read", ""},
        {"no dealer", with_villain("<player seat=\"3\" name=\"villain\" chips=\"€1.50\" win=\"€0\" bet=\"€0.06\" />"),
         "a player missing a field", ""},
        {"no bet", with_villain("<player seat=\"3\" name=\"villain\" chips=\"€1.50\" dealer=\"0\" win=\"€0\" />"),
         "a player missing a field", ""},
        {"no win", with_villain("<player seat=\"3\" name=\"villain\" chips=\"€1.50\" dealer=\"0\" bet=\"€0.06\" />"),
         "a player missing a field", ""},
        {"rake", with_villain("<player seat=\"3\" name=\"villain\" chips=\"€1.50\" dealer=\"0\" win=\"€0\" bet=\"€0.06\" rakeamount=\"x\" />"),
         "an amount that does not read", ""},
        {"seat seven of six", replaced(cash, "seat=\"3\"", "seat=\"7\""), "seats numbered as no table seen yet",
         "<players>"},
        {"same name", replaced_all(cash, "\"villain\"", "\"hero\""), "two players of the same name", "<players>"},
    });
}

TEST(GameReader, RefusesTwoPlayersUnderOneName) {
    const std::string cash = cash_session();
    // Both would be "Seat 1": chips would be replayed against the wrong one.
    expect_refusals({
        {"one seat", replaced(cash, "seat=\"3\"", "seat=\"1\""), "two players in one seat", "<players>"},
        {"one seat, other numbering", replaced(replaced(cash, "<tablesize>6", "<tablesize>10"), "seat=\"3\"", "seat=\"1\""),
         "two players in one seat", "<players>"},
        {"the user named as the other's seat", replaced_all(cash, "hero", "Seat 2"),
         "a player named like another player's seat", "<players>"},
    });
    // The same players in two seats of their own read.
    EXPECT_TRUE(game_read_one(replaced(cash, "seat=\"3\"", "seat=\"5\"")).has_value());
}

TEST(GameReader, RefusesRoundsItCannotRead) {
    const std::string cash = cash_session();
    // Round numbers are matched as written, so "01" is not taken for 1. "X" is accepted for a
    // pocket card but not on the board, and a ten must be "10", which makes "S1" unreadable. A
    // missing player and an unknown one give different reasons, for cards and actions alike.
    expect_refusals({
        {"round 5", replaced(cash, "<round no=\"2\">", "<round no=\"5\">"), "a round that does not read",
         "<round no=\"5\">"},
        {"round 01", replaced(cash, "<round no=\"2\">", "<round no=\"01\">"), "a round that does not read", ""},
        {"round x", replaced(cash, "<round no=\"2\">", "<round no=\"x\">"), "a round that does not read", ""},
        {"round without number", replaced(cash, "<round no=\"2\">", "<round>"), "a round that does not read", ""},
        {"other part", replaced(cash, "<round no=\"2\">", "<round no=\"2\"><note/>"), "a part of a round not read yet", ""},
        {"cards", replaced(cash, "HA S10", "HA S1"), "cards that do not read",
         "<cards type=\"Pocket\" player=\"hero\">HA S1</cards>"},
        {"pocket of nobody", replaced(cash, "<cards type=\"Pocket\" player=\"hero\">", "<cards type=\"Pocket\">"),
         "cards of nobody", ""},
        {"pocket of a stranger", replaced(cash, "<cards type=\"Pocket\" player=\"hero\">",
                                          "<cards type=\"Pocket\" player=\"ghost\">"),
         "a player not at the table", ""},
        {"hidden flop", replaced(cash, "D2 C7 HK", "X X X"), "a board card not shown", ""},
        {"other kind", replaced(cash, "type=\"Flop\"", "type=\"Burn\""), "cards of a kind not read yet", ""},
        {"no kind", replaced(cash, "type=\"Flop\" ", ""), "cards of a kind not read yet", ""},
        {"action number", replaced(cash, "action no=\"5\"", "action no=\"-1\""), "an action without its number", ""},
        {"empty action number", replaced(cash, "action no=\"5\"", "action no=\"\""), "an action without its number", ""},
        {"action of nobody", replaced(cash, "player=\"villain\" type=\"4\"", "type=\"4\""), "an action of nobody", ""},
        {"action without sum", replaced(cash, "type=\"4\" sum=\"€0\"", "type=\"4\""), "an action without its sum", ""},
        {"action sum", replaced(cash, "type=\"4\" sum=\"€0\"", "type=\"4\" sum=\"nil\""), "an amount that does not read", ""},
        {"action without type", replaced(cash, "type=\"4\" sum=\"€0\"", "sum=\"€0\""), "an action without its type", ""},
        {"action of a stranger", replaced(cash, "player=\"villain\" type=\"4\"", "player=\"ghost\" type=\"4\""),
         "a player not at the table", ""},
    });
}

}  // namespace
