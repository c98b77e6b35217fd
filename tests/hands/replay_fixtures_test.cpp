// The fixture files the front-end's replay tests step through: the Party Poker
// and Winamax files are the suites' own written fixtures saved as files, and
// the front-end's committed dump of the repository's fixtures is exactly what
// the readers make of them today.
#include <filesystem>

#include <gtest/gtest.h>

#include "hand_json_lines.hpp"
#include "hands/fixture_text.hpp"
#include "hands/partypoker/fixtures.hpp"
#include "hands/winamax_fixtures.hpp"

namespace {

namespace fs = std::filesystem;

using hands_test::read_text;

const fs::path replay_source_dir = TARSK_SOURCE_DIR;

TEST(ReplayFixtures, FilesHoldTheWrittenFixtures) {
    const fs::path folder = replay_source_dir / "tests/hands/fixtures";
    const std::vector<std::pair<std::string, std::string>> files = {
        {"partypoker/cash_session.xml", partypoker_fixtures::cash_session()},
        {"partypoker/tournament_session.xml", partypoker_fixtures::tournament_session()},
        {"winamax/cash_game.txt", winamax_fixtures::cash_game},
        {"winamax/escape.txt", winamax_fixtures::escape},
        {"winamax/tournament.txt", winamax_fixtures::tournament},
        {"winamax/older_cash_game.txt", winamax_fixtures::older_cash_game},
    };
    for (const auto& [file, written] : files)
        EXPECT_EQ(read_text(folder / file), written) << file;
}

TEST(ReplayFixtures, CommittedDumpIsWhatTheReadersMake) {
    // The paths in the dump are as the tool was given them, from the repository's root.
    const fs::path previous = fs::current_path();
    fs::current_path(replay_source_dir);
    const std::string made = hand_json_lines::lines({"tests/hands/fixtures", "tests/hands/ggpoker/fixtures"});
    fs::current_path(previous);
    EXPECT_EQ(read_text(replay_source_dir / "frontend/src/replay/model/fixtureHands.jsonl"), made)
        << "write it again: build/test/tarsk_hand_json tests/hands/fixtures tests/hands/ggpoker/fixtures "
           "> frontend/src/replay/model/fixtureHands.jsonl";
}

}  // namespace
