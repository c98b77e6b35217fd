// Stored hand lookups and the HUD's counter reads.
#include <gtest/gtest.h>

#include "db/hands/counter_reads.hpp"
#include "db/hands/lookups.hpp"
#include "hand_texts.hpp"
#include "store_support.hpp"

namespace {

using store_test::cash_hand;
using store_test::tournament_hand;

class Lookups : public store_test::StoreFixture {
protected:
    // The same hand number stored for Winamax too, at another table.
    void share_id_with_winamax(std::uint64_t id) {
        // Copies the row and changes only the site and the table named in the raw text. The
        // table_name column still says Kepler II, so a hand that answers "Other Table" was read
        // from its text.
        db_test::exec(connection, fmt::format(
            "INSERT INTO hands (site, id, played_at, table_name, small_blind, big_blind, hero, raw_text, source, summary) "
            "SELECT 'winamax', id, played_at, table_name, small_blind, big_blind, hero, "
            "replace(raw_text, 'Kepler II', 'Other Table'), source, summary FROM hands WHERE id = {}", id));
    }
};

TEST_F(Lookups, AnIdSharedBySitesAnswersTheSameRowEveryTime) {
    store(cash_hand(5, "2024/01/01 20:00:00"));
    share_id_with_winamax(5);

    // Without a site both rows match, and the PokerStars one has to be chosen each time.
    auto any = db::hands::hand(connection, 5);
    ASSERT_TRUE(any && *any);
    EXPECT_EQ((*any)->table, "Kepler II");
    auto winamax = db::hands::hand(connection, 5, sites::SiteId::winamax);
    ASSERT_TRUE(winamax && *winamax);
    EXPECT_EQ((*winamax)->table, "Other Table");

    auto text = db::hands::hand_text(connection, 5);
    ASSERT_TRUE(text && *text);
    EXPECT_NE(text->value().find("Kepler II"), std::string::npos);
    auto winamax_text = db::hands::hand_text(connection, 5, sites::SiteId::winamax);
    ASSERT_TRUE(winamax_text);
    EXPECT_EQ(*winamax_text, std::nullopt);  // never leaves the application
    EXPECT_EQ(db::hands::hand(connection, 5, sites::SiteId::ggpoker).value(), std::nullopt);
}

TEST_F(Lookups, AHandThatNoLongerParsesIsNoneAndLogged) {
    store(cash_hand(5, "2024/01/01 20:00:00"));
    // The row stays but its text is no hand any more.
    db_test::exec(connection, "UPDATE hands SET raw_text = 'nothing' WHERE id = 5");
    db_test::LogCapture log;
    EXPECT_EQ(db::hands::hand(connection, 5).value(), std::nullopt);
    // Hand 6 was never stored: it is none as well, but logs nothing. The three calls together
    // leave one log entry.
    EXPECT_EQ(db::hands::hand(connection, 6).value(), std::nullopt);
    EXPECT_EQ(db::hands::mucked(connection, 5).value(), std::vector<std::string>{});
    EXPECT_EQ(log.count("A stored hand no longer parses"), 1u);
}

TEST_F(Lookups, HeroesAreRankedByFilesThenName) {
    // Ann and Bob are each in two files and tie, so the name decides; Cid is in one.
    db_test::exec(connection, "INSERT INTO files_read (path, size, mtime, heroes, parser) VALUES "
                              "('/h/a/1.txt', 1, '', '[\"Ann\",\"Bob\"]', 13), ('/h/a/2.txt', 1, '', '[\"Bob\"]', 13), "
                              "('/h/ab/3.txt', 1, '', '[\"Cid\",\"Ann\"]', 13)");
    EXPECT_EQ(db::hands::heroes(connection, std::nullopt).value(), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    // The folder is matched as a whole name: /h/ab/3.txt is not inside /h/a. That leaves Bob with
    // two files and Ann with one.
    EXPECT_EQ(db::hands::heroes(connection, std::filesystem::path("/h/a")).value(),
              (std::vector<std::string>{"Bob", "Ann"}));
    // A heroes column that is not a JSON list fails the whole read rather than being skipped.
    db_test::exec(connection, "INSERT INTO files_read (path, size, mtime, heroes, parser) VALUES ('/x', 1, '', '{}', 13)");
    EXPECT_FALSE(db::hands::heroes(connection, std::nullopt).has_value());
}

TEST_F(Lookups, SessionsTextJoinsTheHandsOldestFirst) {
    // Stored with the later hand in front, so the order of the result comes from the times played.
    store(cash_hand(2, "2024/01/01 20:10:00") + cash_hand(1, "2024/01/01 20:00:00"));
    // Reads a single id: the hands, ten minutes apart at one table, share a session.
    const auto session = db_test::value<std::int64_t>(connection, "SELECT id FROM sessions");
    auto text = db::hands::sessions_text(connection, {session});
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->starts_with("PokerStars Hand #1:"));
    // The first hand's own line end and two more: two empty lines stand between hands.
    EXPECT_NE(text->find("Flop\n\n\nPokerStars Hand #2:"), std::string::npos);
    EXPECT_TRUE(text->ends_with("Flop\n"));
    EXPECT_EQ(db::hands::sessions_text(connection, {}).value(), "");
}

TEST_F(Lookups, CountersForSumOnlyWhatTheFiltersLetThrough) {
    store(cash_hand(1, "2024/01/01 20:00:00") + tournament_hand(2, 9, "2024/01/01 20:05:00"));
    // A player without hands gets no entry, hence two entries for three names.
    auto all = db::hands::counters_for(connection, {"carol", "bob", "nobody"}, std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(all) << all.error().text();
    EXPECT_EQ(all->size(), 2u);
    EXPECT_EQ(all->at("carol").hands, 2u);
    // The cash filter drops the tournament hand, which leaves hand 1 of carol's two.
    auto cash = db::hands::counters_for(connection, {"carol"}, stats::GameFormat::cash, 6, sites::SiteId::pokerstars);
    EXPECT_EQ(cash->at("carol").hands, 1u);
    EXPECT_EQ(cash->at("carol").vpip, (stats::Counter{1, 1}));
    // When the filters let nothing through, the map is empty; carol does not appear with zeros.
    auto nine = db::hands::counters_for(connection, {"carol"}, stats::GameFormat::cash, 9, std::nullopt);
    EXPECT_TRUE(nine->empty());
}

TEST_F(Lookups, TournamentCountersAreCountedAgainOnlyWhenTheTournamentChanged) {
    store(tournament_hand(1, 9, "2024/01/01 20:00:00") + tournament_hand(2, 9, "2024/01/01 20:05:00"));
    db::hands::TournamentCounters cache;
    auto first = cache.get(connection, sites::SiteId::pokerstars, 9, {"anna", "bob", "nobody"});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), 2u);
    EXPECT_EQ(first->at("anna").hands, 2u);

    // A changed text is not seen while the stamp is unchanged.
    db_test::exec(connection, "UPDATE hands SET raw_text = 'nothing' WHERE id = 1");
    EXPECT_EQ(cache.get(connection, sites::SiteId::pokerstars, 9, {"anna"})->at("anna").hands, 2u);
    // A new hand changes the tournament's stamp, so the next read counts again. Hand 1 no longer
    // parses and hand 3 is new, so the total is 2 as before; the log entry is what shows that the
    // hands were read again.
    store(tournament_hand(3, 9, "2024/01/01 20:10:00"));
    db_test::LogCapture log;
    EXPECT_EQ(cache.get(connection, sites::SiteId::pokerstars, 9, {"anna"})->at("anna").hands, 2u);
    EXPECT_EQ(log.count("A stored hand no longer parses"), 1u);

    // Tournament 9 is in the cache already, so the last of these rounds goes one over the
    // capacity. The cache is emptied and then holds that last tournament alone. Asking for no
    // players still stores an entry.
    for (std::uint64_t t = 100; t < 100 + db::hands::TournamentCounters::capacity; ++t)
        ASSERT_TRUE(cache.get(connection, sites::SiteId::pokerstars, t, {}));
    EXPECT_EQ(cache.size(), 1u);  // the 65th emptied the cache
    EXPECT_EQ(db::hands::counters_in_tournament(connection, sites::SiteId::pokerstars, 9, "nobody").value(),
              std::nullopt);
}

}  // namespace
