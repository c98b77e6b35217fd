// Live tables from hand-history files: which files are live, what a table
// holds, one table per key, and the cache that reads a file once.
#include <gtest/gtest.h>

#include <fstream>

#include "logging/temp_folder.hpp"
#include "overlay/hand_files.hpp"
#include "overlay/tables/live_tables.hpp"

namespace overlay::tables {
namespace {

using logging::testing_support::TempFolder;
using overlay::testing::cash_hand;
using overlay::testing::tournament_hand;
using Clock = std::chrono::system_clock;

// The accounts a reader needs to recognise the user in these files: a single screen name, equal to
// the one the hands are dealt to by default.
settings::Accounts anna() {
    settings::Settings settings;
    settings.screen_names = {"anna"};
    return settings::Accounts(settings);
}

// Writes a file whose modification time is `at`.
void write(const std::filesystem::path& file, const std::string& content, Clock::time_point at) {
    // Lets a test name a file in a subfolder that does not exist yet.
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream is closed before the time is set below; a write flushed later would move
    // the modification time to the present. Binary mode keeps the newlines as they are on every
    // platform.
    std::ofstream(file, std::ios::binary) << content;
    // The file system counts time on its own clock, whose epoch may differ from the system
    // clock's, so the time point is converted first.
    auto file_time = std::chrono::file_clock::from_sys(at);
    std::filesystem::last_write_time(file, file_time);
}

class LiveTablesTest : public ::testing::Test {
protected:
    // Reads the test's folder as of `at`, so ages are measured against a chosen moment and not the
    // real clock. A failed read is reported by the EXPECT and then counts as no tables, which lets
    // the test go on without touching an empty result.
    std::vector<LiveTable> current(Clock::time_point at) {
        auto got = tables.current_all({folder.path()}, anna(), false, at);
        EXPECT_TRUE(got.has_value());
        return got.value_or(std::vector<LiveTable>{});
    }

    TempFolder folder;
    // One object for the whole test, so what it has cached by one call to current is still there
    // for the next.
    LiveTables tables;
    // Cut to whole seconds because the boundary checks pass whole seconds and zero nanoseconds: a
    // fraction left in `now` would make a file aged exactly 600 seconds look slightly older.
    Clock::time_point now = std::chrono::floor<std::chrono::seconds>(Clock::now());
};

TEST_F(LiveTablesTest, ACashTableFromTheNewestHandOfALiveFile) {
    // Two hands at one table in one file: a single table must come out, carrying the id of the
    // second hand.
    write(folder.path() / "a.txt", cash_hand(1, "Kepler") + cash_hand(2, "Kepler"), now - std::chrono::seconds(5));
    auto got = current(now);
    ASSERT_EQ(got.size(), 1u);
    const LiveTable& table = got[0];
    // Money is counted in cents: blinds of $0.05/$0.10 become 5-10 in the key, and the $10 stack
    // below becomes 1000.
    EXPECT_EQ(table.key, "PokerStars/Kepler/5-10");
    EXPECT_EQ(table.hand_id, 2u);
    EXPECT_EQ(table.hero_seat, 1);
    EXPECT_EQ(table.hero_stack, 1000u);
    EXPECT_EQ(table.max_seats, 6);
    EXPECT_EQ(table.currency, hands::Currency::usd);
    EXPECT_FALSE(table.in_tournament);
    EXPECT_FALSE(table.hero_out);
    // Seat 3 is empty in the hand and carol keeps number 4, so seats are the site's own numbers
    // and not positions in the list.
    EXPECT_EQ(table.seats, (std::vector<TableSeat>{{"anna", 1}, {"bob", 2}, {"carol", 4}}));
    EXPECT_EQ(tables.cached(), 1u);
}

TEST_F(LiveTablesTest, OnlyFilesChangedWithinSixHundredSecondsAreLive) {
    using std::chrono::nanoseconds;
    using std::chrono::seconds;
    const auto modified = now - seconds(600);
    EXPECT_TRUE(is_live({std::chrono::duration_cast<seconds>(modified.time_since_epoch()).count(), 0}, now));
    // One nanosecond past 600 seconds is already too old, so the limit itself is included and
    // nothing is rounded.
    EXPECT_FALSE(is_live({std::chrono::duration_cast<seconds>(modified.time_since_epoch()).count(), 0},
                         now + nanoseconds(1)));
    // A modification time ahead of the clock counts as live.
    EXPECT_TRUE(is_live({std::chrono::duration_cast<seconds>((now + seconds(60)).time_since_epoch()).count(), 0}, now));

    write(folder.path() / "old.txt", cash_hand(1, "Kepler"), now - seconds(601));
    write(folder.path() / "future.txt", cash_hand(2, "Halley"), now + seconds(60));
    auto got = current(now);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].table, "Halley");
    // The file that is too old leaves nothing in the cache, so the count is one although the
    // folder holds two files.
    EXPECT_EQ(tables.cached(), 1u);
}

TEST_F(LiveTablesTest, HandsThatGiveNoTable) {
    struct Case {
        std::string_view what;
        std::string text;
    };
    std::string fast_fold = cash_hand(1, "Kepler");
    // 15 is the length of "PokerStars Hand". Only the header changes, so the hand is otherwise the
    // same one that gives a table elsewhere.
    fast_fold.replace(fast_fold.find("PokerStars Hand"), 15, "PokerStars Zoom Hand");
    const Case cases[] = {
        {"another user", cash_hand(1, "Kepler", "zoe")},
        {"fast fold", fast_fold},
        {"no hand", "nothing here\n"},
        {"refused", "PokerStars Hand #1: Omaha\n"},
    };
    for (const auto& c : cases) {
        write(folder.path() / "t.txt", c.text, now);
        EXPECT_TRUE(current(now).empty()) << c.what;
    }
}

TEST_F(LiveTablesTest, OneTablePerKeyFromTheNewestFileAndCashKeysHoldTheBlinds) {
    write(folder.path() / "a.txt", cash_hand(1, "Kepler"), now - std::chrono::seconds(30));
    // The first two files share a key, and this one wins with an age of 10 seconds against 30.
    write(folder.path() / "b.txt", cash_hand(2, "Kepler"), now - std::chrono::seconds(10));
    write(folder.path() / "c.txt", cash_hand(3, "Kepler", "anna", "$0.10/$0.25"), now - std::chrono::seconds(20));
    auto got = current(now);
    ASSERT_EQ(got.size(), 2u);
    // The 10-25 table comes first although its file is older than b.txt: the order fits the keys
    // compared as text, where "10" sorts before "5".
    EXPECT_EQ(got[0].key, "PokerStars/Kepler/10-25");
    EXPECT_EQ(got[1].key, "PokerStars/Kepler/5-10");
    EXPECT_EQ(got[1].hand_id, 2u);
}

TEST_F(LiveTablesTest, ATournamentTableAndTheUsersLastHandInIt) {
    write(folder.path() / "t.txt", tournament_hand(5, 3100000001, 7), now);
    auto got = current(now);
    ASSERT_EQ(got.size(), 1u);
    // A tournament key holds the tournament and table numbers without blinds, so rising levels do
    // not turn one table into another.
    EXPECT_EQ(got[0].key, "PokerStars/3100000001 7");
    EXPECT_EQ(got[0].tournament, 3100000001u);
    // Read from the "Level IV" of the hand's header.
    EXPECT_EQ(got[0].level, 4u);
    EXPECT_FALSE(got[0].hero_out);

    // The same path is written again with a time one second later and asked about at that later
    // moment, so the new content has to replace what was read before.
    write(folder.path() / "t.txt", tournament_hand(5, 3100000001, 7) + tournament_hand(6, 3100000001, 7, true),
          now + std::chrono::seconds(1));
    got = current(now + std::chrono::seconds(1));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].hero_out);
    // The user is still listed in the seats of the hand that knocked them out; hero_out is what
    // tells that they are gone.
    EXPECT_EQ(got[0].seats, (std::vector<TableSeat>{{"anna", 1}, {"bob", 2}}));
}

TEST_F(LiveTablesTest, FolderErrorsCountOnlyWhenEveryFolderFails) {
    write(folder.path() / "a.txt", cash_hand(1, "Kepler"), now);
    auto missing = folder.path() / "missing";
    // With the only folder unreadable the call gives an error, not an empty list, so a caller can
    // tell "no tables" from "could not look".
    EXPECT_FALSE(tables.current_all({missing}, anna(), false, now).has_value());
    auto some = tables.current_all({missing, folder.path()}, anna(), false, now);
    ASSERT_TRUE(some.has_value());
    EXPECT_EQ(some->size(), 1u);
}

TEST(TournamentTable, SplitsTheNameAndTheLabel) {
    using Split = std::pair<std::optional<std::string>, std::optional<std::string>>;
    // The name ends at the bracket and the label is what follows it. The 12 in brackets need not
    // match the tournament number 9.
    EXPECT_EQ(tournament_table("Freeroll(12)#3", 9), (Split{"Freeroll", "#3"}));
    EXPECT_EQ(tournament_table("(12)#3", 9), (Split{std::nullopt, "#3"}));
    EXPECT_EQ(tournament_table("3100000001 7", 3100000001), (Split{std::nullopt, "7"}));
    // The leading number is split off only when it equals the given tournament. With another
    // number, or with none as in the next case, the whole text stays the name.
    EXPECT_EQ(tournament_table("3100000001 7", 5), (Split{"3100000001 7", std::nullopt}));
    EXPECT_EQ(tournament_table("3100000001 7", std::nullopt), (Split{"3100000001 7", std::nullopt}));
    EXPECT_EQ(tournament_table("Kepler", 5), (Split{"Kepler", std::nullopt}));
}

TEST(OpenTables, PlaceholdersLeftOutTournamentsFirstAndEveryKeyWritten) {
    LiveTable cash;
    cash.table = "Kepler";
    cash.site = sites::SiteId::winamax;
    LiveTable waiting;
    waiting.waiting = true;
    LiveTable tournament;
    tournament.table = "3100000001 7";
    tournament.tournament = 3100000001;
    tournament.in_tournament = true;
    // More seats than an eight-bit count can hold, so the players come out as 255 and do not wrap
    // round to 44.
    tournament.seats.resize(300);
    // The tournament is passed last and must come out first, while the placeholder in the middle
    // disappears.
    auto open = open_tables({cash, waiting, tournament});
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].tournament_id, 3100000001u);
    EXPECT_EQ(open[0].table, "7");
    EXPECT_EQ(open[0].players, 255);
    EXPECT_EQ(open[1].name, "Kepler");
    EXPECT_FALSE(open[1].tournament_id);
}

}  // namespace
}  // namespace overlay::tables
