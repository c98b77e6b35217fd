// Storing hands: what a text reports, what it writes, and that reading a
// text again writes nothing.
#include <gtest/gtest.h>

#include "db/hands/lookups.hpp"
#include "db/hands/store.hpp"
#include "hand_texts.hpp"
#include "store_support.hpp"
#include "../hands/fixture_text.hpp"

namespace {

using store_test::cash_hand;
using store_test::tournament_hand;

class StoreHands : public store_test::StoreFixture {};

// Two cash hands and a tournament hand, one minute apart, so that tests can tell what is filed by
// format from what counts all hands.
std::string three_hands() {
    return cash_hand(101, "2024/01/01 21:04:05") + cash_hand(102, "2024/01/01 21:05:05") +
           tournament_hand(103, 900, "2024/01/01 21:06:05");
}

TEST_F(StoreHands, AnEmptyTextStoresNothing) {
    auto stored = store("");
    EXPECT_EQ(stored.added + stored.not_own + stored.duplicates + stored.refused.size(), 0u);
    // The change counter stays at its start, as nothing was written.
    EXPECT_EQ(version(), "db:0");
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT count(*) FROM hands"), 0);
}

TEST_F(StoreHands, StoresTheUsersHandsWithEverythingDerived) {
    auto stored = store(three_hands());
    EXPECT_EQ(stored.added, 3u);
    EXPECT_EQ(stored.heroes, std::set<std::string>{"anna"});
    EXPECT_EQ(version(), "db:1");
    EXPECT_EQ(db_test::value<std::string>(connection, "SELECT source || ' ' || hero || ' ' || played_at FROM hands WHERE id = 101"),
              "folder anna 2024-01-01T21:04:05");
    // Three hands with three players dealt in to each give nine rows.
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT count(*) FROM hand_players"), 9);
    // The two cash hands share a session and the tournament has its own, although all three lie
    // within two minutes.
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT count(*) FROM sessions"), 2);
    // Carol was dealt in to all three hands, but the tournament hand is not counted under the cash
    // format.
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT hands FROM counters WHERE player = 'carol' AND format = 'cash'"), 2);
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT sum(hands) FROM hero_totals"), 3);
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT hands FROM player_tournaments WHERE player = 'bob'"), 1);
    EXPECT_EQ(db_test::value<std::string>(connection, "SELECT hero_cards FROM hero_holdings WHERE format = 'cash'"), "AKo");
    // The time of her latest hand, the tournament one, so this table looks across formats.
    EXPECT_EQ(db_test::value<std::string>(connection, "SELECT played_at FROM players_seen WHERE player = 'carol'"),
              "2024-01-01T21:06:05");
}

TEST_F(StoreHands, ReadingATextAgainWritesNothing) {
    store(three_hands());
    // A snapshot of the stored rows, compared whole below: a duplicate that was added to a running
    // total again would show even if no new hand row appeared.
    auto before = everything();
    const std::string counter = version();
    auto again = store(three_hands());
    EXPECT_EQ(again.added, 0u);
    EXPECT_EQ(again.duplicates, 3u);
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(version(), counter);
}

TEST_F(StoreHands, OnlyTheUsersOwnHandsAreStored) {
    // Three heroes, two of which differ only in the case of one letter.
    const std::string text = cash_hand(1, "2024/01/01 21:04:05", "T", "anna") +
                             cash_hand(2, "2024/01/01 21:05:05", "T", "Anna") +
                             cash_hand(4, "2024/01/01 21:07:05", "T", "zed");
    // With no names given no hand counts as the user's own. The heroes are still reported, so both
    // sets hold all three names.
    auto none = store(text, {});
    EXPECT_EQ(none.added, 0u);
    EXPECT_EQ(none.not_own, 3u);
    EXPECT_EQ(none.heroes, none.not_own_names);
    EXPECT_EQ(none.heroes, (std::set<std::string>{"Anna", "anna", "zed"}));
    EXPECT_EQ(version(), "db:0");

    // Names are compared exactly: "anna" does not take in "Anna", and "zed " with its trailing
    // space does not match "zed". One hand of three is stored.
    auto own = store(text, {"anna", "zed "});
    EXPECT_EQ(own.added, 1u);
    EXPECT_EQ(own.not_own_names, (std::set<std::string>{"Anna", "zed"}));
}

TEST_F(StoreHands, ARefusedHandDoesNotStopTheOthers) {
    db_test::LogCapture log;
    std::string broken = cash_hand(5, "2024/01/01 21:04:05");
    // The 10 is the length of "bob: folds", so only that action changes, into one the parser does
    // not know. If the text lacked it, find would give npos and replace would throw.
    broken.replace(broken.find("bob: folds"), 10, "bob: dances");
    // The broken hand lies between two good ones, so the hand after it is stored only if reading
    // goes on past the refusal.
    auto stored = store(cash_hand(4, "2024/01/01 21:03:05") + broken + cash_hand(6, "2024/01/01 21:05:05"));
    EXPECT_EQ(stored.added, 2u);
    ASSERT_EQ(stored.refused.size(), 1u);
    EXPECT_EQ(log.count("The parser refused a hand"), 1u);
}

TEST_F(StoreHands, ASummaryIsStoredOnlyWhenItChanged) {
    const std::string summary = hands_test::fixture("pokerstars/summary_english.txt");
    const std::vector<std::string> names = {"bob"};
    auto first = store(summary, names);
    // summaries_read counts the summaries understood, and summaries those written. The second pass
    // below reads one, writes none and leaves the change counter alone.
    EXPECT_EQ(first.summaries_read, 1u);
    EXPECT_EQ(first.summaries, 1u);
    EXPECT_EQ(version(), "db:1");
    auto second = store(summary, names);
    EXPECT_EQ(second.summaries_read, 1u);
    EXPECT_EQ(second.summaries, 0u);
    EXPECT_EQ(version(), "db:1");

    // The German summary is counted as skipped, not as refused, and adds no row.
    auto other_language = store(hands_test::fixture("pokerstars/summary_german.txt"), names);
    EXPECT_EQ(other_language.summaries_skipped, 1u);
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT count(*) FROM tournament_summaries"), 1);
}

TEST_F(StoreHands, TheChangeCounterRisesOncePerTextThatAddedHands) {
    store(cash_hand(1, "2024/01/01 21:04:05"));
    store(cash_hand(2, "2024/01/01 21:05:05"));
    // Hand 2 again: this text adds nothing, so four texts raise the counter only to 3.
    store(cash_hand(2, "2024/01/01 21:05:05"));
    store(cash_hand(3, "2024/01/01 21:06:05"));
    EXPECT_EQ(version(), "db:3");
    EXPECT_EQ(db::hands::site_from("ggpoker"), sites::SiteId::ggpoker);
    // The match is exact and lower case. Other spellings, and an empty name, fall back to
    // pokerstars without an error.
    EXPECT_EQ(db::hands::site_from("GGPoker"), sites::SiteId::pokerstars);
    EXPECT_EQ(db::hands::site_from(""), sites::SiteId::pokerstars);
}

TEST_F(StoreHands, ImportedHandsCarryTheirImport) {
    // The import's row is made first, so that the hand stored under number 7 has an import to be
    // listed with.
    add_import(7);
    store(cash_hand(1, "2024/01/01 21:04:05"), {"anna"}, 7);
    // The source turns to "imported" because an import number was given; hands stored without one
    // say "folder".
    EXPECT_EQ(db_test::value<std::string>(connection, "SELECT source || ' ' || import_id FROM hands"), "imported 7");
    auto imports = db::hands::imports(connection);
    ASSERT_TRUE(imports);
    ASSERT_EQ(imports->size(), 1u);
    // The listing gives the number of hands with each import, here the one just stored.
    EXPECT_EQ((*imports)[0].hands, 1u);
}

// The players index is written many rows a statement, with the names bound
// where they lie: texts whose rows fill whole statements and leave a part of
// one, with names short and long, must index each hand's dealt-in names,
// no more and no fewer.
TEST_F(StoreHands, ThePlayersIndexHoldsEveryNameDealtInOfEveryHand) {
    // Names that sort apart only by letter case, by a longer name sharing a
    // prefix, or by bytes past ASCII: the index's order is SQLite's byte order.
    const std::vector<std::string> villains = {"carol",  "a rather long screen name", "x", "dora the explorer 1999",
                                               "Carol",  "carol2", "\xc3\x87" "a va", "\xce\xa9" "mega"};
    // The villain changes with each hand and the names repeat after eight, so the 15 hands of the
    // first text use each of them at least once. The minute comes from the hand's place in the
    // text, which keeps a text below 60 hands.
    const auto text_of = [&](std::uint64_t first, int hands) {
        std::string text;
        for (int i = 0; i < hands; ++i)
            text += cash_hand(first + i, fmt::format("2024/01/02 10:{:02}:00", i), "Kepler II", "anna", "USD",
                              villains[static_cast<std::size_t>(i) % villains.size()]);
        return text;
    };
    // json_each turns the list of names in a hand's row into one row per name, in the same column
    // order as the index, so the two queries can be compared directly.
    const std::string dealt_in_rows =
        "SELECT names.value, hands.played_at_ms, hands.site, hands.id FROM hands, json_each(hands.dealt_in) AS names";
    const std::string index_rows = "SELECT player, dealt_at_ms, site, hand_id FROM hand_players";
    // The texts give 45, 33 and 3 index rows. Their numbers do not overlap, but their times start
    // over, so the hands 100, 200 and 300 share time and names and differ only by number.
    for (const auto& [first, hands] : {std::pair<std::uint64_t, int>{100, 15}, {200, 11}, {300, 1}}) {
        SCOPED_TRACE(hands);
        EXPECT_EQ(store(text_of(first, hands)).added, static_cast<std::size_t>(hands));
        // Rows the index lacks. The query below runs the other way and finds rows it has too many;
        // both look at the whole table, earlier texts included.
        EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT count(*) FROM (" + dealt_in_rows + " EXCEPT " +
                                                               index_rows + ")"),
                  0);
        EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT count(*) FROM (" + index_rows + " EXCEPT " +
                                                               dealt_in_rows + ")"),
                  0);
    }
    // EXCEPT compares distinct rows and would not notice one indexed twice. The total does: 27
    // hands of three players make 81.
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT count(*) FROM hand_players"), 3 * (15 + 11 + 1));
}

}  // namespace
