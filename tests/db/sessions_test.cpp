// Sessions: a hand joining or starting one, the in-memory index of the
// rebuild, placing hands as they are stored, and grouping again after a
// removal, all agreeing on the same groups.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "db/hands/remove.hpp"
#include "db/hands/store.hpp"
#include "db/hero/results.hpp"
#include "db/rebuild/rebuild.hpp"
#include "db/sessions/session.hpp"
#include "hand_texts.hpp"
#include "hands/pokerstars/hand_text.hpp"
#include "store_support.hpp"

namespace {

using db::columns::HandRow;
using db::sessions::Session;
using db::sessions::Stakes;
using store_test::cash_hand;
using store_test::tournament_hand;

HandRow cash_row(std::int64_t ms, std::uint64_t small_blind = 50, std::uint64_t big_blind = 100,
                 std::uint8_t seats = 6, std::string table = "T") {
    HandRow row;
    row.played_at_ms = ms;
    row.table = std::move(table);
    row.small_blind = small_blind;
    row.big_blind = big_blind;
    row.max_seats = seats;
    row.currency = hands::Currency::usd;
    return row;
}

TEST(Session, AddingKeepsTheListsInTheirOrders) {
    Session session = Session::of("pokerstars", cash_row(1000));
    EXPECT_EQ(session.stakes, (std::vector<Stakes>{{50, 100}}));
    session.add(cash_row(2000, 25, 50));
    EXPECT_EQ(session.stakes, (std::vector<Stakes>{{50, 100}, {25, 50}}));
    session.add(cash_row(500, 50, 100, 9, "U"));
    EXPECT_EQ(session.stakes, (std::vector<Stakes>{{50, 100}, {25, 50}}));
    EXPECT_EQ(session.max_seats, (std::vector<std::uint8_t>{9, 6}));
    EXPECT_EQ(session.tables, (std::vector<std::string>{"T", "U"}));
    EXPECT_EQ(session.started_ms, 500);
    EXPECT_EQ(session.ended_ms, 2000);
    EXPECT_EQ(session.hands, 3u);
    EXPECT_EQ(session.net, 0);  // no hand had a hero
}

TEST(Session, TheHerosResultsAndFinishesAddUp) {
    HandRow first = cash_row(1000);
    first.tournament = hands::Tournament{5, "$1", 3, 100, hands::Currency::usd};
    first.is_tournament = true;
    first.hero = db::columns::HeroPart{};
    first.hero->net = -40;
    first.hero->net_bb = -0.4;
    first.hero->bounties = 250;
    first.hero->finish = hands::library::HeroFinish{4, std::nullopt};
    HandRow second = first;
    second.played_at_ms = 900;
    second.tournament->level = 2;
    second.hero->finish = hands::library::HeroFinish{3, 500};

    Session session = Session::of("pokerstars", first);
    session.add(second);
    EXPECT_EQ(session.currency, std::nullopt);
    EXPECT_TRUE(session.stakes.empty());
    EXPECT_EQ(session.net, -80);
    EXPECT_EQ(session.bounties, 500u);
    ASSERT_EQ(session.finishes.size(), 2u);
    EXPECT_EQ(session.finishes[0].ms, 900);
    EXPECT_EQ(session.finishes[0].prize, 500u);
    EXPECT_EQ(session.finishes[1].prize, std::nullopt);
    EXPECT_EQ(session.tournament->level, 3u);  // the older hand leaves the level alone
}

// Hands given as minutes after 20:00; each case lists the groups of hand
// numbers it must give, whatever order the hands are stored in.
struct GroupCase {
    std::string name;
    std::vector<std::string> texts;
    std::set<std::set<std::uint64_t>> groups;
};

std::string at(std::uint64_t id, int minutes, int seconds = 0, const std::string& money = "USD") {
    int hour = 20 + minutes / 60;
    return cash_hand(id, fmt::format("2024/01/01 {:02}:{:02}:{:02}", hour, minutes % 60, seconds), "T", "anna", money);
}

std::vector<GroupCase> group_cases() {
    return {
        {"a hand thirty minutes after joins, one second later starts anew",
         {at(1, 0), at(2, 30), at(3, 60, 1)},
         {{1, 2}, {3}}},
        {"a hand thirty minutes before the first joins and becomes its start", {at(1, 40), at(2, 10)}, {{1, 2}}},
        {"a hand between two sessions bridges them", {at(3, 40), at(1, 0), at(2, 20)}, {{1, 2, 3}}},
        {"moneys never share a session",
         {at(1, 0), at(2, 0, 0, "EUR"), at(3, 1, 0, ""), at(4, 2), at(5, 3, 0, "EUR")},
         {{1, 4}, {2, 5}, {3}}},
        {"a tournament spans any break",
         {tournament_hand(1, 9, "2024/01/01 20:00:00"), tournament_hand(2, 9, "2024/01/02 08:00:00"), at(3, 0)},
         {{1, 2}, {3}}},
        {"hands out of order bridge several sessions",
         {at(5, 100), at(1, 0), at(3, 50), at(2, 25), at(4, 75), at(6, 160), at(7, 130)},
         {{1, 2, 3, 4, 5, 6, 7}}},
    };
}

std::set<std::set<std::uint64_t>> groups_in(db::sqlite::Connection& connection) {
    std::map<std::int64_t, std::set<std::uint64_t>> by_session;
    auto rows = connection.prepare("SELECT session_id, id FROM hands");
    EXPECT_TRUE(rows);
    while (rows->step().value_or(false))
        by_session[rows->get<std::int64_t>(0).value_or(-1)].insert(rows->get<std::uint64_t>(1).value_or(0));
    std::set<std::set<std::uint64_t>> out;
    for (auto& [session, ids] : by_session)
        out.insert(ids);
    return out;
}

class SessionGroups : public store_test::StoreFixture, public testing::WithParamInterface<GroupCase> {};

TEST_P(SessionGroups, AreTheSameStoredOneByOneInOneTextIndexedOrRebuilt) {
    const GroupCase& c = GetParam();
    db::sessions::Index index;
    std::string whole_text;
    for (const std::string& text : c.texts) {
        store(text);
        whole_text += text;
        auto hand = hands::pokerstars::parse_hand(text);
        ASSERT_TRUE(hand);
        index.place("pokerstars", HandRow::of(*hand, zone), static_cast<std::int64_t>(hand->id));
    }
    EXPECT_EQ(groups_in(connection), c.groups) << "stored one by one";

    // One file holding them all: its sessions are kept in memory while its
    // hands are placed, and must end as the same rows.
    db::sqlite::Connection whole = store_test::migrated(folder, "whole.sqlite");
    {
        auto transaction = db::sqlite::Transaction::begin(whole);
        ASSERT_TRUE(transaction);
        auto stored = db::hands::store_hands(whole, whole_text, sites::SiteId::pokerstars, {"anna"}, zone, {});
        ASSERT_TRUE(stored);
        ASSERT_EQ(stored->added, c.texts.size());
        ASSERT_TRUE(transaction->commit());
    }
    EXPECT_EQ(groups_in(whole), c.groups) << "stored in one text";
    EXPECT_EQ(store_test::rows(whole, "sessions", {"id"}), store_test::rows(connection, "sessions", {"id"}));

    std::set<std::set<std::uint64_t>> indexed;
    for (const Session& session : std::move(index).into_sessions())
        indexed.insert(std::set<std::uint64_t>(session.hand_rowids.begin(), session.hand_rowids.end()));
    EXPECT_EQ(indexed, c.groups) << "indexed";

    ASSERT_TRUE(db::rebuild::rebuild(connection, zone, nullptr));
    EXPECT_EQ(groups_in(connection), c.groups) << "rebuilt";
}

INSTANTIATE_TEST_SUITE_P(Cases, SessionGroups, testing::ValuesIn(group_cases()),
                         [](const testing::TestParamInfo<GroupCase>& info) { return std::to_string(info.index); });

class Sessions : public store_test::StoreFixture {
protected:
    std::int64_t session_of(std::uint64_t id) {
        return db_test::value<std::int64_t>(connection, fmt::format("SELECT session_id FROM hands WHERE id = {}", id));
    }
    std::int64_t count() { return db_test::value<std::int64_t>(connection, "SELECT count(*) FROM sessions"); }
};

TEST_F(Sessions, ABridgingHandKeepsTheEarlierSession) {
    store(at(1, 0));
    store(at(3, 40));
    const std::int64_t earlier = session_of(1);
    const std::int64_t later = session_of(3);
    ASSERT_NE(earlier, later);
    store(at(2, 20));
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(session_of(1), earlier);
    EXPECT_EQ(session_of(2), earlier);
    EXPECT_EQ(session_of(3), earlier);
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT hands FROM sessions"), 3);
}

// A text of more hands than one insert takes, whose last hand bridges its
// own first session and a stored one that its later hands joined: the
// bridged session's hands, stored before, inserted already or still waiting
// for their insert, all end in the kept session, and the tables filed by
// session hold each hand once, as summing the stored hands again gives.
TEST_F(Sessions, ALateBridgeInALongTextMovesStoredInsertedAndWaitingHandsAlike) {
    store(at(100, 98));
    std::string text;
    std::set<std::uint64_t> all = {100};
    for (std::uint64_t id = 1; id <= 39; ++id) {
        text += at(id, id <= 20 ? static_cast<int>(id) - 1 : 79 + static_cast<int>(id) - 21);
        all.insert(id);
    }
    text += at(40, 49);  // thirty minutes after the first session, before the second
    all.insert(40);
    ASSERT_EQ(store(text).added, 40u);

    EXPECT_EQ(groups_in(connection), std::set<std::set<std::uint64_t>>{all});
    EXPECT_EQ(count(), 1);
    const std::vector<std::string> by_session = {"hero_chart_by_quarter", "hero_sessions_by_quarter"};
    const auto filed = store_test::snapshot(connection, by_session);
    ASSERT_TRUE(db::hero::refill_results(connection, db::hero::Tables::by_session));
    EXPECT_EQ(filed, store_test::snapshot(connection, by_session));
}

// A file's hands are placed against the stored sessions around each of
// them, however far apart they lie in the file.
TEST_F(Sessions, AFilesHandsHoursApartEachJoinTheStoredSessionAroundThem) {
    const auto hand = [](std::uint64_t id, const char* time) {
        return cash_hand(id, fmt::format("2024/01/01 {}", time), "T", "anna", "USD");
    };
    store(hand(1, "08:00:00"));
    store(hand(2, "20:00:00"));
    store(hand(3, "08:20:00") + hand(4, "20:20:00") + hand(5, "14:00:00") + hand(6, "07:40:00"));
    EXPECT_EQ(groups_in(connection), (std::set<std::set<std::uint64_t>>{{1, 3, 6}, {2, 4}, {5}}));
    EXPECT_EQ(count(), 3);
}

TEST_F(Sessions, RemovingTheMiddleHandSplitsTheSession) {
    store(at(1, 0) + at(2, 20) + at(3, 40));
    ASSERT_TRUE(db::hands::remove_hands(connection, "id = ?1", {std::int64_t{2}}, zone));
    EXPECT_EQ(count(), 2);
    EXPECT_NE(session_of(1), session_of(3));
    EXPECT_EQ(groups_in(connection), (std::set<std::set<std::uint64_t>>{{1}, {3}}));
}

TEST_F(Sessions, RegroupingASessionWithoutHandsDeletesIt) {
    store(at(1, 0));
    const std::int64_t session = session_of(1);
    ASSERT_TRUE(db::hands::remove_hands(connection, "id = ?1", {std::int64_t{1}}, zone));
    EXPECT_EQ(count(), 0);
    ASSERT_TRUE(db::sessions::regroup(connection, {}, zone));
    ASSERT_TRUE(db::sessions::regroup(connection, {session}, zone));
    EXPECT_EQ(count(), 0);
}

// A removal may touch more sessions than SQLite takes parameters in one
// statement; the list goes in as one JSON value.
TEST_F(Sessions, RegroupingTakesAnyNumberOfSessions) {
    store(at(1, 0) + at(2, 60) + at(3, 120));
    std::vector<std::int64_t> ids;
    for (std::int64_t id = 1; id <= 40'000; ++id)
        ids.push_back(id);
    auto done = db::sessions::regroup(connection, ids, zone);
    ASSERT_TRUE(done) << done.error().text();
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(groups_in(connection), (std::set<std::set<std::uint64_t>>{{1}, {2}, {3}}));
}

TEST_F(Sessions, ATournamentSessionKeepsTheLatestLevelAndItsBuyIn) {
    store(tournament_hand(2, 9, "2024/01/02 08:00:00", "IX"));
    store(tournament_hand(1, 9, "2024/01/01 20:00:00", "II"));
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT level FROM sessions"), 9);
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT currency IS NULL FROM sessions"), 1);
    EXPECT_EQ(db_test::value<std::string>(connection, "SELECT buy_in_currency FROM sessions"), "usd");
    store(tournament_hand(3, 9, "2024/01/02 09:00:00", "X"));
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT level FROM sessions"), 10);
}

}  // namespace
