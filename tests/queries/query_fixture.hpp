// A freshly migrated hand database filled row by row with hands, sessions,
// counters and summaries written by hand, so that every answer of the page
// queries can be worked out on paper.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "db/database.hpp"
#include "db/db_test_support.hpp"
#include "db/sqlite.hpp"
#include "hands/library/hand_summary.hpp"

namespace query_test {

struct HandSpec {
    std::string site = "pokerstars";
    std::int64_t id = 1;
    std::int64_t played_at_ms = 0;
    std::string day = "2026-03-04";
    int hour = 0;
    int weekday = 0;
    std::string format = "cash";
    std::optional<std::string> currency = "usd";
    std::int64_t small_blind = 1;
    std::int64_t big_blind = 2;
    int max_seats = 6;
    int players = 6;
    std::optional<std::string> position = "btn";
    std::int64_t net = 0;
    double net_bb = 0;
    int showdown = 0;
    std::optional<std::string> cards;
    std::optional<std::int64_t> tournament_id;
    std::optional<std::int64_t> session_id;
    std::string source = "folder";
    std::string table = "Table A";
    std::int64_t habit_did = 0;
    std::vector<std::string> dealt = {"anna"};
};

struct SessionSpec {
    std::int64_t id = 1;
    std::string site = "pokerstars";
    std::string format = "cash";
    std::optional<std::string> currency = "usd";
    std::optional<std::int64_t> tournament_id;
    std::int64_t started_ms = 0;
    std::int64_t ended_ms = 0;
    std::int64_t hands = 1;
    std::int64_t net = 0;
    double net_bb = 0;
    std::string stakes = R"([{"smallBlind":1,"bigBlind":2}])";
    std::string max_seats = "[6]";
    std::string finishes = "[]";
    std::int64_t bounties = 0;
    std::optional<std::string> buy_in;
    std::optional<std::int64_t> buy_in_cents;
    std::optional<std::string> buy_in_currency;
};

class QueryDatabase : public testing::Test {
public:
    db::sqlite::Connection& connection_for_test() { return connection; }

protected:
    QueryDatabase();

    void add_hand(const HandSpec& hand);
    void add_session(const SessionSpec& session);
    // Sums the user's results again after a test changed hands in place.
    void resum();
    void exec(std::string_view sql);

    db_test::TempFolder folder;
    db::sqlite::Connection connection;
};

}  // namespace query_test
