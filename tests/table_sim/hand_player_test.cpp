/*
 * Checks the table simulator from hand texts to the file it writes. The sample hands of a site are
 * loaded, renamed where a numbered copy of the table is wanted, and then used for the file name,
 * history folder and window title. play writes them to a file, which is compared byte for byte and
 * parsed again. The last tests cover the scripted window movements and the page addresses. Each
 * test loads or builds its own hands, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "table_sim/hand_player.hpp"
#include "table_sim/steps.hpp"

namespace {

using namespace table_sim;

// Loads the hands that are played when nothing but the site is chosen.
HandsToPlay sample(sites::SiteId site) {
    Options options;
    options.site = site;
    auto hands = hands_to_play(options);
    EXPECT_TRUE(hands) << hands.error();
    return std::move(*hands);
}

struct Table {
    sites::SiteId site;
    // Empty for the sample as it stands; a number asks for that copy of the table.
    std::optional<std::uint32_t> copy;
    std::string file_name;
    std::string folder;  // below the work folder
    std::string title;
    std::string table_line;  // the opening every hand's table line has
};

class PlayedTables : public testing::TestWithParam<Table> {};

// Runs once per Table below. The folder and title are taken from the first hand, while the table
// line is checked in each hand, so a copy that renamed only some of them fails.
TEST_P(PlayedTables, HaveTheClientsFileTitleAndTableLines) {
    const Table& wanted = GetParam();
    HandsToPlay hands = sample(wanted.site);
    if (wanted.copy)
        hands = copied(std::move(hands), *wanted.copy);
    EXPECT_EQ(hands.file_name, wanted.file_name);
    const hands::Hand& first = hands.hands.front().hand;
    EXPECT_EQ(hand_history_folder("/w", first), std::filesystem::path("/w") / wanted.folder);
    EXPECT_EQ(title_of(first), wanted.title);
    for (const PlayedHand& played : hands.hands) {
        // The message shows just the first 200 characters, as a whole hand would bury the failure.
        EXPECT_NE(played.text.find(wanted.table_line), std::string::npos) << played.text.substr(0, 200);
        // The closing quote is part of the search, so 'Tarsk Dojo 2' does not match. The plain
        // name must be found in the uncopied PokerStars sample and nowhere else, which shows that
        // copying leaves no old name behind.
        EXPECT_EQ(played.text.find("Table '" + std::string("Tarsk Dojo'")) != std::string::npos,
                  wanted.site == sites::SiteId::pokerstars && !wanted.copy);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Samples, PlayedTables,
    testing::Values(
        Table{sites::SiteId::pokerstars, std::nullopt, "table-6.txt", "HandHistory/Tarsk Hero",
              "Tarsk Dojo - No Limit Hold'em 100/200 Play Money - Logged In as Tarsk Hero", "Table 'Tarsk Dojo' 6-max"},
        Table{sites::SiteId::pokerstars, 2, "table-6 - table 2.txt", "HandHistory/Tarsk Hero",
              "Tarsk Dojo 2 - No Limit Hold'em 100/200 Play Money - Logged In as Tarsk Hero",
              "Table 'Tarsk Dojo 2' 6-max"},
        Table{sites::SiteId::winamax, std::nullopt, "table-winamax-6.txt", "WinamaxHistory/Tarsk Hero",
              "Kyoto - €0.05-0.10 - No Limit Holdem", "Table: 'Kyoto' 6-max"},
        Table{sites::SiteId::winamax, 3, "table-winamax-6 - table 3.txt", "WinamaxHistory/Tarsk Hero",
              "Kyoto 3 - €0.05-0.10 - No Limit Holdem", "Table: 'Kyoto 3' 6-max"}));

TEST(HandPlayer, TheSamplesHoldTheirHandsWithTheUserDealtIn) {
    HandsToPlay pokerstars = sample(sites::SiteId::pokerstars);
    ASSERT_EQ(pokerstars.hands.size(), 2u);
    const hands::Hand& first = pokerstars.hands.front().hand;
    EXPECT_EQ(first.id, 100000000001u);
    EXPECT_EQ(first.maxSeats, 6);
    EXPECT_EQ(first.buttonSeat, 4);
    // The figures belong together: the pot of 800 less the rake of 44 leaves the 756 collected.
    EXPECT_EQ(first.totalPot, 800u);
    EXPECT_EQ(first.rake, 44u);
    ASSERT_EQ(first.collected.size(), 1u);
    EXPECT_EQ(first.collected.front().player, "Tarsk Hero");
    EXPECT_EQ(first.collected.front().amount, 756u);
    HandsToPlay winamax = sample(sites::SiteId::winamax);
    // Every hand of the sample reads: none is dropped on the way.
    const std::string_view text = sample_of(sites::SiteId::winamax).second;
    // Hands are counted by their header in the raw text, independently of the parser, so that both
    // counts can be compared. Each search starts one character after the last find, or it would
    // find the same header forever.
    std::size_t blocks = 0;
    for (std::size_t at = text.find("Winamax Poker - "); at != std::string_view::npos;
         at = text.find("Winamax Poker - ", at + 1))
        ++blocks;
    EXPECT_EQ(blocks, 45u);
    // Has to stop the test on failure, because front and back below need at least one hand.
    ASSERT_EQ(winamax.hands.size(), 45u);
    EXPECT_EQ(winamax.hands.front().hand.playedAt.local, "2026-08-21T18:35:34");
    EXPECT_EQ(winamax.hands.back().hand.playedAt.local, "2026-08-21T18:44:07");
    for (const PlayedHand& played : winamax.hands) {
        EXPECT_EQ(hero_of(played.hand), "Tarsk Hero");
        EXPECT_EQ(played.hand.table, "Kyoto");
        EXPECT_EQ(played.hand.seats.size(), 6u);
    }
}

// Builds the least a tournament hand needs for names and titles. It has no hero, so titles and
// folders made from it fall back to the name Hero.
hands::Hand tournament_hand(sites::SiteId site, std::string table) {
    hands::Hand hand;
    hand.site = site;
    hand.table = std::move(table);
    // An empty Tournament is enough: its presence is what marks the hand as a tournament, and a
    // later test resets it to get a cash game.
    hand.tournament = hands::Tournament{};
    hand.smallBlind = 10;
    hand.bigBlind = 20;
    return hand;
}

// For Winamax the part from "#" on is replaced, or added if there is none; for PokerStars the same
// holds for the number after the space. With copy 5, "512 7" and "512" therefore both become "512
// 5".
TEST(HandPlayer, CopiesRenameTournamentTablesByTheClientsRule) {
    struct Case {
        sites::SiteId site;
        std::string table;
        std::string renamed;
        std::string text_before;
        std::string text_after;
    };
    for (const Case& c : {Case{sites::SiteId::winamax, "Expresso(123)#002", "Expresso(123)#5",
                               "Table: 'Expresso(123)#002' 3-max", "Table: 'Expresso(123)#5' 3-max"},
                          Case{sites::SiteId::winamax, "Freeroll", "Freeroll#5", "Table: 'Freeroll' 6-max",
                               "Table: 'Freeroll#5' 6-max"},
                          Case{sites::SiteId::pokerstars, "512 7", "512 5", "Table '512 7' 9-max",
                               "Table '512 5' 9-max"},
                          Case{sites::SiteId::pokerstars, "512", "512 5", "Table '512' 9-max", "Table '512 5' 9-max"}}) {
        // The lines around the table line must come through unchanged. The doubled ending shows
        // that each .txt is taken off before the suffix is added: t.txt.txt becomes "t - table
        // 5.txt".
        HandsToPlay hands{"t.txt.txt", {{"x\n" + c.text_before + "\nSeat 1: a\n", tournament_hand(c.site, c.table)}}};
        HandsToPlay copy = copied(std::move(hands), 5);
        EXPECT_EQ(copy.file_name, "t - table 5.txt");
        EXPECT_EQ(copy.hands.front().hand.table, c.renamed);
        EXPECT_EQ(copy.hands.front().text, "x\n" + c.text_after + "\nSeat 1: a\n");
    }
}

TEST(HandPlayer, TitlesOfTournamentsAndHandsWithoutTheUser) {
    // The table name holds two numbers, which the title shows apart: "3456789 2" is tournament
    // 3456789, table 2.
    hands::Hand pokerstars = tournament_hand(sites::SiteId::pokerstars, "3456789 2");
    EXPECT_EQ(title_of(pokerstars),
              "Tournament 3456789 Table 2 - No Limit Hold'em - Blinds 10/20 - Logged In as Hero");
    // The same hand becomes a fast-fold cash game, so the title now says Zoom and Play Money and
    // takes the name from the hero, ann.
    pokerstars.tournament.reset();
    pokerstars.table = "Alpha";
    pokerstars.format = hands::TableFormat::fastFold;
    pokerstars.hero = hands::HoleCards{"ann", {}};
    EXPECT_EQ(title_of(pokerstars), "Alpha - Zoom No Limit Hold'em 10/20 Play Money - Logged In as ann");
    EXPECT_EQ(title_of(tournament_hand(sites::SiteId::winamax, "Expresso(123)#002")), "Winamax Expresso(123)(#002)");
    EXPECT_EQ(hand_history_folder("/w", tournament_hand(sites::SiteId::pokerstars, "1 2")),
              std::filesystem::path("/w/HandHistory/Hero"));
}

// Text without a hand gives an error that names the file, not an empty list; other tests here call
// front on the result without checking for emptiness.
TEST(HandPlayer, NoHandThatReadsIsAnError) {
    auto read = hands_of_text("x.txt", "no hand here");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), "x.txt holds no hand the parser reads");
}

std::string content_of(const std::filesystem::path& path) {
    // Binary mode keeps the byte order mark and line ends as they are on disk, which the exact
    // comparison below depends on.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HandPlayer, PlayingWritesTheFileAsAClientDoes) {
    auto folder = std::filesystem::path(testing::TempDir()) / "tarsk-play";
    // Removes what an interrupted run may have left, so that old content cannot mix with what is
    // written now.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    HandsToPlay hands = sample(sites::SiteId::pokerstars);
    std::vector<std::pair<bool, std::string>> lines;
    // Three hands are asked for but the sample has two, so playing starts over and the order is
    // first, second, first. The pause of zero keeps the test from waiting between hands.
    play(folder / "table-6.txt", hands.hands, std::chrono::duration<double>(0),
         [&](bool problem, const std::string& line) { lines.emplace_back(problem, line); }, 3);
    const std::string& a = hands.hands[0].text;
    const std::string& b = hands.hands[1].text;
    // The byte order mark comes once, at the start of the file, and four line feeds follow each
    // hand, the last one included.
    EXPECT_EQ(content_of(folder / "table-6.txt"), "\xEF\xBB\xBF" + a + "\n\n\n\n" + b + "\n\n\n\n" + a + "\n\n\n\n");
    EXPECT_EQ(lines, (std::vector<std::pair<bool, std::string>>{
                         {false, "table_sim: hand 1 written"},
                         {false, "table_sim: hand 2 written"},
                         {false, "table_sim: hand 3 written"}}));
    // The file as written reads back as the same hands.
    auto again = hands_of_text("table-6.txt", content_of(folder / "table-6.txt"));
    ASSERT_TRUE(again);
    ASSERT_EQ(again->hands.size(), 3u);
    // The third hand has the id of the first, as the round began again.
    EXPECT_EQ(again->hands[2].hand.id, 100000000001u);
    std::filesystem::remove_all(folder);
}

TEST(HandPlayer, AFileThatCannotBeStartedPlaysNothing) {
    std::vector<std::pair<bool, std::string>> lines;
    play("/nonexistent-folder/x/table.txt", sample(sites::SiteId::pokerstars).hands, std::chrono::duration<double>(0),
         [&](bool problem, const std::string& line) { lines.emplace_back(problem, line); }, 2);
    // Two hands were asked for, yet there is one line: the failure is reported once, flagged as a
    // problem, and nothing more is tried.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines.front().first);
    EXPECT_EQ(lines.front().second,
              "table_sim: cannot write /nonexistent-folder/x/table.txt: No such file or directory");
}

TEST(Steps, PrintedFormsAndTheWanderingScript) {
    // printed keeps at least one decimal, so 15 becomes 15.0, whereas shortest further down writes
    // 997 without one.
    EXPECT_EQ(printed(MoveBy{15, 10}), "MoveBy(15.0, 10.0)");
    EXPECT_EQ(printed(Widen{-30}), "Widen(-30.0)");
    EXPECT_EQ(printed(Widen{2.5}), "Widen(2.5)");
    EXPECT_EQ(printed(Minimise{}), "Minimise");
    EXPECT_EQ(printed(StayInFront{}), "StayInFront");
    auto script = wandering();
    ASSERT_EQ(script.size(), 22u);
    // The script is added up instead of being compared step by step: its pauses last 15680 ms
    // together, the moves end 120 right and 80 down, and the widenings cancel out.
    std::chrono::milliseconds pass{0};
    double dx = 0, dy = 0, dw = 0;
    for (const auto& [pause, step] : script) {
        pass += pause;
        if (auto move = std::get_if<MoveBy>(&step)) {
            dx += move->dx;
            dy += move->dy;
        } else if (auto widen = std::get_if<Widen>(&step)) {
            dw += widen->dw;
        }
    }
    EXPECT_EQ(pass.count(), 15680);
    EXPECT_EQ(dx, 120);
    EXPECT_EQ(dy, 80);
    EXPECT_EQ(dw, 0);
    // 474 - 30 would be 444, below the least width, so the width stays at 474. The height follows
    // the width in a fixed proportion: 1027 gives 708, as 997 gives 687.
    EXPECT_EQ(widened(474, -30), (std::pair<double, double>(474, 327)));
    EXPECT_EQ(widened(997, 30), (std::pair<double, double>(1027, 708)));
    EXPECT_EQ(shortest(997), "997");
    EXPECT_EQ(shortest(687.5), "687.5");
}

TEST(Steps, PageAddressAndAssetKeys) {
    // PokerStars is the default site and is left out of the query.
    EXPECT_EQ(page_query(6, sites::SiteId::pokerstars), "?seats=6");
    EXPECT_EQ(page_query(6, sites::SiteId::winamax), "?seats=6&site=winamax");
    EXPECT_EQ(felt_address("?seats=6&site=winamax"), "tarsksim://localhost/sim.html?seats=6&site=winamax");
    // An empty path and "/" both lead to the main page. Other paths get a leading slash if they
    // lack one, and percent escapes stay undecoded.
    EXPECT_EQ(asset_key(""), "/sim.html");
    EXPECT_EQ(asset_key("/"), "/sim.html");
    EXPECT_EQ(asset_key("/sim.html"), "/sim.html");
    EXPECT_EQ(asset_key("assets/a%20b.js"), "/assets/a%20b.js");
}

}  // namespace
