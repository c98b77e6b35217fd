// Session rows: the stored lists, writing and reading back, merging.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "db/sessions/session.hpp"
#include "store_support.hpp"

namespace {

using db::sessions::Finish;
using db::sessions::Session;
using db::sessions::Stakes;

// The tests take sessions through their stored form and back: lists to JSON text and from it,
// whole rows written and read, and one session merged into another. This sample fills the
// tournament fields and leaves id, currency and stakes unset, so the row tests also cover absent
// values. Writing it without an id makes a new row; writing it with the id that came back updates
// that row. Reading is lenient, so a damaged list or tournament column costs its own value and not
// the row.
Session tournament_session() {
    Session s;
    s.site = "pokerstars";
    s.format = stats::GameFormat::tournament;
    s.tournament_id = 42;
    s.tournament = db::sessions::TournamentFacts{"$10+$1", 1100, hands::Currency::usd, 3, 0};
    s.started_ms = 1000;
    s.ended_ms = 5000;
    s.hands = 2;
    s.net = -300;
    s.net_bb = -1.5;
    s.bounties = 500;
    s.tables = {"T 1"};
    s.max_seats = {9};
    s.finishes = {{5000, 3, 12500}};
    return s;
}

// Gives nothing both when no row has the id and when the row does not read; only the second also
// fails an expectation.
std::optional<Session> read_back(db::sqlite::Connection& connection, std::int64_t id) {
    auto statement = connection.prepare(fmt::format("SELECT {} FROM sessions WHERE id = ?1", db::sessions::COLUMNS));
    EXPECT_TRUE(statement);
    EXPECT_TRUE(statement->bind(id));
    if (!*statement->step())
        return std::nullopt;
    auto session = db::sessions::read(*statement);
    EXPECT_TRUE(session) << (session ? "" : session.error().text());
    return session ? std::optional(*session) : std::nullopt;
}

TEST(SessionLists, StoredAsCompactJson) {
    // The order given is kept, here with the larger stakes first.
    EXPECT_EQ(db::sessions::stakes_json({{50, 100}, {25, 50}}),
              R"([{"smallBlind":50,"bigBlind":100},{"smallBlind":25,"bigBlind":50}])");
    EXPECT_EQ(db::sessions::max_seats_json({9, 6}), "[9,6]");
    // A missing place or prize is written as null, not left out.
    EXPECT_EQ(db::sessions::finishes_json({{1719856800000, 3, 12500}, {1, std::nullopt, std::nullopt}}),
              R"([{"ms":1719856800000,"place":3,"prize":12500},{"ms":1,"place":null,"prize":null}])");
    EXPECT_EQ(db::sessions::tables_json({"A \"b\""}), R"(["A \"b\""])");
}

TEST(SessionLists, ATextThatDoesNotReadGivesAnEmptyList) {
    // A key that is not known is passed over and the entry still counts.
    EXPECT_EQ(db::sessions::stakes_from(R"([{"smallBlind":1,"bigBlind":2,"extra":true}])"),
              (std::vector<Stakes>{{1, 2}}));
    EXPECT_TRUE(db::sessions::stakes_from("not json").empty());
    // One bad entry empties the whole list: the complete first entry is not kept either.
    EXPECT_TRUE(db::sessions::stakes_from(R"([{"smallBlind":1,"bigBlind":2},{"smallBlind":1}])").empty());
    // A key given twice spoils its entry, so neither 2 nor 3 is taken.
    EXPECT_TRUE(db::sessions::stakes_from(R"([{"smallBlind":1,"bigBlind":2,"bigBlind":3}])").empty());
    // Place and prize may be missing from a finish, but its time may not, as the next check shows.
    EXPECT_EQ(db::sessions::finishes_from(R"([{"ms":7}])"), (std::vector<Finish>{{7, std::nullopt, std::nullopt}}));
    EXPECT_TRUE(db::sessions::finishes_from(R"([{"place":1}])").empty());
    // Seats are held in eight bits, so 300 is past the limit of 255. The list comes back empty
    // rather than as 9 alone or a wrapped number.
    EXPECT_TRUE(db::sessions::max_seats_from("[9,300]").empty());
    EXPECT_TRUE(db::sessions::tables_from(R"(["a",1])").empty());
}

TEST(SessionRows, WriteThenReadGivesTheSessionBack) {
    db_test::TempFolder folder;
    auto connection = store_test::migrated(folder);
    Session s = tournament_session();
    auto id = db::sessions::write(connection, s);
    ASSERT_TRUE(id);
    s.id = *id;
    s.tournament->level_ms = s.ended_ms;  // not stored: read back as the session's end
    EXPECT_EQ(read_back(connection, *id), s);
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT currency IS NULL FROM sessions"), 1);
}

TEST(SessionRows, AnUpdateKeepsTheSessionsIdentity) {
    db_test::TempFolder folder;
    auto connection = store_test::migrated(folder);
    Session s = tournament_session();
    s.id = *db::sessions::write(connection, s);
    // The changes are of two kinds. Site, tournament id and buy-in say which session this is, and
    // an update leaves them as first written; level and hands move on as play does, and are
    // replaced.
    Session changed = s;
    changed.site = "winamax";
    changed.tournament_id = 7;
    changed.tournament->buy_in = "other";
    changed.tournament->level = 9;
    changed.hands = 3;
    ASSERT_EQ(db::sessions::write(connection, changed).value(), *s.id);
    auto back = read_back(connection, *s.id);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->site, "pokerstars");
    EXPECT_EQ(back->tournament_id, 42u);
    EXPECT_EQ(back->tournament->buy_in, "$10+$1");
    EXPECT_EQ(back->tournament->level, 9u);
    EXPECT_EQ(back->hands, 3u);
}

TEST(SessionRows, BadListsAndTournamentColumnsNeverFailARow) {
    db_test::TempFolder folder;
    auto connection = store_test::migrated(folder);
    // The row goes in by plain SQL, since the session's own types could not hold values such as
    // 'many' or 'high'.
    db_test::exec(connection,
                  "INSERT INTO sessions (id, site, format, currency, started_ms, ended_ms, hands, net, net_bb, "
                  "tables, stakes, max_seats, finishes, buy_in, buy_in_cents, buy_in_currency, level) VALUES "
                  "(5, 'pokerstars', 'cash', 'usd', 1, 2, 1, 0, 0.0, '[\"T\"]', 'oops', '[6]', '[{\"ms\":\"x\"}]', "
                  "'5', 'many', 'XYZ', 'high')");
    auto back = read_back(connection, 5);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->tables, std::vector<std::string>{"T"});
    EXPECT_TRUE(back->stakes.empty());
    EXPECT_TRUE(back->finishes.empty());
    EXPECT_EQ(back->currency, hands::Currency::usd);
    ASSERT_TRUE(back->tournament);
    // Cents and currency that do not read come back as absent; the level, which is not optional,
    // comes back as 0.
    EXPECT_EQ(back->tournament->buy_in_cents, std::nullopt);
    EXPECT_EQ(back->tournament->buy_in_currency, std::nullopt);
    EXPECT_EQ(back->tournament->level, 0u);
}

TEST(SessionMerge, AbsorbKeepsTheKeepersIdentity) {
    Session keeper;
    keeper.id = 1;
    keeper.site = "pokerstars";
    keeper.currency = hands::Currency::eur;
    keeper.started_ms = 100;
    keeper.ended_ms = 200;
    keeper.hands = 2;
    keeper.net = 10;
    keeper.tables = {"A", "B"};
    keeper.stakes = {{50, 100}};
    keeper.max_seats = {6};
    keeper.finishes = {{150, 2, std::nullopt}};
    keeper.hand_rowids = {1, 2};
    // Being a copy, the other session brings the same hands and net, so the sums below are 2 + 2 =
    // 4 and 10 + 10 = 20.
    Session other = keeper;
    other.id = 2;
    other.site = "winamax";
    other.started_ms = 50;
    other.ended_ms = 300;
    other.tables = {"C", "A"};
    other.stakes = {{25, 50}, {50, 100}, {100, 100}};
    other.max_seats = {9, 6};
    other.finishes = {{100, std::nullopt, 500}, {150, 1, 900}};
    other.hand_rowids = {3};
    keeper.absorb(other);
    EXPECT_EQ(keeper.id, 1);
    EXPECT_EQ(keeper.site, "pokerstars");
    // The merged session spans both: the earlier start, 50, and the later end, 300.
    EXPECT_EQ(keeper.started_ms, 50);
    EXPECT_EQ(keeper.ended_ms, 300);
    EXPECT_EQ(keeper.hands, 4u);
    EXPECT_EQ(keeper.net, 20);
    EXPECT_EQ(keeper.tables, (std::vector<std::string>{"A", "B", "C"}));
    // The shared 50/100 appears once, and the larger big blinds come first although the other
    // session lists 25/50 first.
    EXPECT_EQ(keeper.stakes, (std::vector<Stakes>{{50, 100}, {100, 100}, {25, 50}}));
    EXPECT_EQ(keeper.max_seats, (std::vector<std::uint8_t>{9, 6}));
    // Finishes are ordered by time and not merged when their times are equal: at 150 both stay,
    // the keeper's second place ahead of the other's first.
    EXPECT_EQ(keeper.finishes, (std::vector<Finish>{{100, std::nullopt, 500}, {150, 2, std::nullopt}, {150, 1, 900}}));
    EXPECT_EQ(keeper.hand_rowids, (std::vector<std::int64_t>{1, 2, 3}));
}

}  // namespace
