// The page commands through the dispatcher: arguments read in order, the
// database read on a connection of its own, answers as JSON and failures as
// the command's sentence with the cause.
#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/commands/all.hpp"
#include "app/dispatcher.hpp"
#include "db/backups.hpp"
#include "db/database.hpp"
#include "rates/exchange_rates.hpp"
#include "settings/settings_store.hpp"
#include "support/files.hpp"

namespace {

using json::Value;
namespace fs = std::filesystem;

constexpr std::string_view query_default_filter =
    R"({"period": "all", "game": "all", "stakes": "all", "position": "any", "players": "any", "seats": "any",
        "result": "any", "showdown": "any", "heroCards": "", "source": "all"})";

class QueryCommands : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
    }
    void TearDown() override {
        dispatcher_.reset();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    void start(bool open = true) {
        auto state = std::make_shared<app::SharedState>();
        state->manage(std::shared_ptr<settings::SettingsStore>(
            settings::SettingsStore::open_sharing(root_ / "config", std::make_shared<std::atomic<bool>>(false))));
        const fs::path file = root_ / "data" / db::database_file_name;
        if (open)
            state->manage(std::make_shared<db::Database>(file, db::open_and_migrate(file), db::time::Zone()));
        else
            state->manage(std::make_shared<db::Database>(
                file, std::unexpected(db::DatabaseProblem{}), db::time::Zone()));
        rates_ = std::make_shared<rates::ExchangeRates>(root_ / "data" / "exchange-rates.csv", nullptr);
        state->manage(rates_);
        dispatcher_ = std::make_unique<app::Dispatcher>(app::all_commands(), state, 2);
    }

    app::Outcome call(std::string command, std::string_view args = "{}") {
        auto answer = std::make_shared<std::promise<app::Outcome>>();
        auto future = answer->get_future();
        EXPECT_TRUE(dispatcher_->dispatch({std::move(command), "main", Value::parse(args), std::nullopt},
                                          [answer](app::Outcome outcome) { answer->set_value(std::move(outcome)); }));
        return future.get();
    }

    fs::path root_ = fs::path(testing::TempDir()) / "tarsk-query-commands";
    std::shared_ptr<rates::ExchangeRates> rates_;
    std::unique_ptr<app::Dispatcher> dispatcher_;
};

TEST_F(QueryCommands, AnswerOnAnEmptyDatabase) {
    start();
    EXPECT_EQ(*call("sites_played"), "[]");
    EXPECT_EQ(*call("currencies_played"), "[]");
    auto page = call("hands_page", fmt::format(R"({{"filter": {}, "order": "newest", "page": 0, "size": 1,
                                                   "within": null}})",
                                               query_default_filter));
    ASSERT_TRUE(page) << page.error();
    EXPECT_EQ(*page, R"({"total":0,"all":0,"hands":[],"shownCurrency":null,"stakes":[],"anyImported":false,)"
                     R"("anyTournament":false,"anyCash":false,"tournamentTitle":null})");
    EXPECT_EQ(*call("hand_ids", fmt::format(R"({{"filter": {}, "order": "oldest", "limit": 10}})", query_default_filter)),
              "[]");
    EXPECT_EQ(*call("dashboard", R"({"period": "30d", "clock": [1772600000000, "2026-03-04"]})"),
              R"({"cash":[],"tournaments":[],"anyCash":false,"anyTournaments":false,"recentCash":false,)"
              R"("recentTournaments":false})");
    EXPECT_EQ(*call("get_session", R"({"id": 3})"), "null");
    EXPECT_EQ(*call("hand_matrix", R"({"game": "all", "position": "all", "sites": []})"), "[]");
    EXPECT_EQ(*call("tournaments", R"({"period": "all", "site": "winamax"})"), "[]");
    EXPECT_EQ(*call("players_counters", R"({"players": []})"), "{}");
    EXPECT_EQ(*call("get_player", R"({"site": "pokerstars", "name": "anna"})"), "null");
    EXPECT_EQ(*call("played_together", R"({"site": "pokerstars", "player": "anna"})"),
              R"({"tables":[],"tournaments":[]})");
    EXPECT_EQ(*call("players_page", R"({"query": ["", 0, "hands", true], "page": 0, "size": 100})"),
              R"({"total":0,"players":[],"handsBySeats":[],"shelves":{"everyone":0,"withNotes":0,)"
              R"("recentlyNoted":0,"labels":[]}})");
    auto sessions = call("sessions_page",
                         R"({"filter": ["all", "all", "all", null, "any", "any", null, null],
                             "order": {"sort": "when", "descending": true}, "page": 0, "size": 20})");
    ASSERT_TRUE(sessions) << sessions.error();
    // Money is shown as played while no currency is chosen.
    EXPECT_EQ(*call("shown_rate", R"({"id": 5})"), "null");
}

TEST_F(QueryCommands, RefuseBadArgumentsBeforeReading) {
    start();
    auto negative = call("hands_page", fmt::format(R"({{"filter": {}, "order": "newest", "page": -1, "size": 1}})",
                                                   query_default_filter));
    ASSERT_FALSE(negative);
    EXPECT_TRUE(negative.error().starts_with("invalid args `page` for command `hands_page`: ")) << negative.error();
    auto too_big = call("hands_page", fmt::format(R"({{"filter": {}, "order": "newest", "page": 4294967296,
                                                      "size": 1}})",
                                                  query_default_filter));
    ASSERT_FALSE(too_big);
    auto missing = call("dashboard");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(),
              "invalid args `period` for command `dashboard`: command dashboard missing required key period");
    auto order = call("hands_page", fmt::format(R"({{"filter": {}, "order": "random", "page": 0, "size": 1}})",
                                                query_default_filter));
    ASSERT_FALSE(order);
    EXPECT_TRUE(order.error().starts_with("invalid args `order` for command `hands_page`: unknown variant `random`"))
        << order.error();
}

TEST_F(QueryCommands, SayTheDatabaseIsNotOpen) {
    start(false);
    EXPECT_EQ(call("sites_played").error(), "Could not read the sites played: the database is not open");
    EXPECT_EQ(call("dashboard", R"({"period": "all"})").error(),
              "Could not read the dashboard: the database is not open");
    EXPECT_EQ(call("players_counters", R"({"players": ["x"]})").error(),
              "Could not read the players' stats: the database is not open");
}

}  // namespace
