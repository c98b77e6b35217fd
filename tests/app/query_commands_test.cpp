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

#include "db/fresh_database.hpp"
#include "app/commands/all.hpp"
#include "app/dispatcher.hpp"
#include "db/backups.hpp"
#include "db/database.hpp"
#include "rates/exchange_rates.hpp"
#include "settings/settings_store.hpp"
#include "support/files.hpp"
#include "watcher/library_folders.hpp"

namespace {

using json::Value;
namespace fs = std::filesystem;

// The filter that leaves nothing out, pasted as raw JSON into the arguments of the hand lists.
constexpr std::string_view query_default_filter =
    R"({"period": "all", "game": "all", "stakes": "all", "position": "any", "players": "any", "seats": "any",
        "result": "any", "showdown": "any", "heroCards": "", "source": "all"})";

// The poker clients running, as the test sets them.
class RunningClients : public watcher::SiteLookups {
public:
    std::vector<sites::SiteCheck> detect_all(const settings::Settings&) override { return {}; }
    std::vector<sites::SiteId> running_now(const settings::Settings&) override { return running; }
    // Read again at each running_now call, so a test can change it while the dispatcher is up.
    std::vector<sites::SiteId> running;
};

// SetUp only clears the folder; each test calls start itself, because some need a database that
// did not open. call needs the dispatcher that start makes, so it comes after.
class QueryCommands : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
    }
    void TearDown() override {
        // Ends the dispatcher before its files go. The error code form of remove_all keeps a
        // failed delete from throwing out of the teardown.
        dispatcher_.reset();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Builds a new state and dispatcher over the same folder. With open false the database object
    // is still managed, but holds a problem in place of a connection, so the commands find it and
    // report that it is not open, instead of failing on a missing state. It can be called again
    // within a test once the dispatcher is reset.
    void start(bool open = true) {
        auto state = std::make_shared<runtime::SharedState>();
        state->manage(std::shared_ptr<settings::SettingsStore>(
            settings::SettingsStore::open_sharing(root_ / "config", std::make_shared<std::atomic<bool>>(false))));
        const fs::path file = root_ / "data" / db::database_file_name;
        if (open)
            state->manage(std::make_shared<db::Database>(file, db_test::open_fresh(file), db::time::Zone()));
        else
            state->manage(std::make_shared<db::Database>(
                file, std::unexpected(db::DatabaseProblem{}), db::time::Zone()));
        rates_ = std::make_shared<rates::ExchangeRates>(root_ / "data" / "exchange-rates.csv", nullptr);
        state->manage(rates_);
        // Managed under the interface's type, while the fixture keeps the same object as
        // RunningClients to set its list.
        state->manage<watcher::SiteLookups>(clients_);
        dispatcher_ = std::make_unique<app::Dispatcher>(app::all_commands(), state, 2);
    }

    // Waits for the answer on a future, so it serves commands that answer at once and those that
    // answer from another thread. The promise is shared with the callback to outlive whichever of
    // the two ends first.
    app::Outcome call(std::string command, std::string_view args = "{}") {
        auto answer = std::make_shared<std::promise<app::Outcome>>();
        auto future = answer->get_future();
        EXPECT_TRUE(dispatcher_->dispatch({std::move(command), "main", Value::parse(args), std::nullopt},
                                          [answer](app::Outcome outcome) { answer->set_value(std::move(outcome)); }));
        return future.get();
    }

    // Not the folder of the query answers test, which may be built into the same program.
    fs::path root_ = fs::path(testing::TempDir()) / "tarsk-query-commands";
    std::shared_ptr<rates::ExchangeRates> rates_;
    // Made with the fixture and not in start, so a test can set the running clients before or
    // after starting, and they stay the same across a second start.
    std::shared_ptr<RunningClients> clients_ = std::make_shared<RunningClients>();
    std::unique_ptr<app::Dispatcher> dispatcher_;
};

// Pins the shape of each answer when there is nothing to tell: lists are empty and single records
// are null, and neither is an error. The texts are compared whole, so the order of keys counts as
// well.
TEST_F(QueryCommands, AnswerOnAnEmptyDatabase) {
    start();
    EXPECT_EQ(*call("sites_played"), "[]");
    EXPECT_EQ(*call("currencies_played"), "[]");
    // Neither this call nor the one for hand_ids gives a clock; the commands answer without it.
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
    // An id that isn't stored is answered with null, so a page can ask for a session that has
    // gone.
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
    // Checks only that the command answers, not what it says.
    auto sessions = call("sessions_page",
                         R"({"filter": ["all", "all", "all", null, "any", "any", null, null],
                             "order": {"sort": "when", "descending": true}, "page": 0, "size": 20})");
    ASSERT_TRUE(sessions) << sessions.error();
    // Money is shown as played while no currency is chosen.
    EXPECT_EQ(*call("shown_rate", R"({"id": 5})"), "null");
}

// The database is open here, so the errors can come from nothing but the arguments. Each names the
// argument and the command, in front of the reason.
TEST_F(QueryCommands, RefuseBadArgumentsBeforeReading) {
    start();
    auto negative = call("hands_page", fmt::format(R"({{"filter": {}, "order": "newest", "page": -1, "size": 1}})",
                                                   query_default_filter));
    ASSERT_FALSE(negative);
    EXPECT_TRUE(negative.error().starts_with("invalid args `page` for command `hands_page`: ")) << negative.error();
    // 4294967296 is 2^32, one more than the largest unsigned 32-bit number: it must be refused,
    // not cut down to page 0.
    auto too_big = call("hands_page", fmt::format(R"({{"filter": {}, "order": "newest", "page": 4294967296,
                                                      "size": 1}})",
                                                  query_default_filter));
    ASSERT_FALSE(too_big);
    // Given no arguments at all, the command names period; clock may be missing, as the calls with
    // a period alone show.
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

// The arguments are valid, so each call gets past reading them and stops at the database. Each
// command puts its own sentence before the same cause.
TEST_F(QueryCommands, SayTheDatabaseIsNotOpen) {
    start(false);
    EXPECT_EQ(call("sites_played").error(), "Could not read the sites played: the database is not open");
    EXPECT_EQ(call("dashboard", R"({"period": "all"})").error(),
              "Could not read the dashboard: the database is not open");
    EXPECT_EQ(call("players_counters", R"({"players": ["x"]})").error(),
              "Could not read the players' stats: the database is not open");
}

TEST_F(QueryCommands, ReportCommandsAnswerOnAnEmptyDatabase) {
    start();
    constexpr std::string_view clock = R"([1772600000000, "2026-03-04"])";
    auto statistics = call("hero_statistics", fmt::format(R"({{"game": "all", "most": true, "period": "7d",
                                                            "sites": [], "clock": {}}})",
                                                          clock));
    ASSERT_TRUE(statistics) << statistics.error();
    const Value answer = Value::parse(*statistics);
    // The totals are there with zero hands, so a page can read them without checking for a missing
    // record.
    EXPECT_EQ(answer["overall"]["hands"], 0);
    EXPECT_TRUE(answer["seats"].is_null());
    EXPECT_EQ(answer["moneyKinds"], Value::array());
    auto report = call("report", fmt::format(R"({{"scope": ["cash", "all", null, null], "grouping": "position",
                                                "clock": {}}})",
                                            clock));
    ASSERT_TRUE(report) << report.error();
    // The form of the numbers is part of the answer: net is the whole number 0, while netBb and
    // evBb are written 0.0.
    EXPECT_EQ(*report, R"({"rows":[],"total":{"key":"total","hands":0,"net":0,"netBb":0.0,"evBb":0.0,"sawFlop":0,)"
                       R"("showdowns":0,"wonAtShowdown":0},"pendingAllIns":0,"tableSizes":[],"moneyKinds":[]})");
    // The scope is an object here and an array in the report call above; both forms are read, with
    // null for a part that sets no limit.
    auto builder = call("report_builder", R"({"scope": {"game": "tournament", "period": "30d", "seats": null,
                                                       "money": null},
                                             "builder": ["session", "position", [], null]})");
    ASSERT_TRUE(builder) << builder.error();
    EXPECT_EQ(Value::parse(*builder)["sessions"], Value::array());
    // With no hands the chart still has one point, all zeros and with no time or session, so a
    // line has somewhere to start.
    EXPECT_EQ(*call("results_chart", R"({"scope": ["cash", "today", 6, "eur"]})"),
              R"([{"hands":0,"net":0.0,"ev":0.0,"showdown":0.0,"nonShowdown":0.0,"at":null,"session":null,)"
              R"("evByPosition":[0.0,0.0,0.0,0.0,0.0,0.0]}])");
    auto habits = call("habits", R"({"scope": ["cash", "all"], "stretches": [["2026-03-01", "2026-03-04"],
                                                                             [null, "2026-02-28"]]})");
    ASSERT_TRUE(habits) << habits.error();
    // The spots are listed even when no hand was played in them, so their number doesn't depend on
    // the database.
    EXPECT_EQ(Value::parse(*habits)["spots"].size(), 19u);
    EXPECT_EQ(*call("all_ins_pending", R"({"limit": 50})"), "[]");
    // The pair is a hand's id with its worth. Hand 1 is not stored, and the call still succeeds
    // with null.
    EXPECT_EQ(*call("keep_all_in_ev", R"({"worth": [[1, 2.5]]})"), "null");
    // Set after start: the commands ask for the running clients at each call and don't remember an
    // earlier answer.
    clients_->running = {sites::SiteId::winamax};
    EXPECT_EQ(*call("all_ins_pending", R"({"limit": 50})"), "[]");
    // Refused although there is nothing to keep, so the running client is enough by itself. The
    // sentence names all three clients whichever of them is open. Reading the pending hands, one
    // line up, is still allowed.
    EXPECT_EQ(call("keep_all_in_ev", R"({"worth": []})").error(), "No equity while Winamax, Party Poker or GGPoker is open");
}

TEST_F(QueryCommands, ReportCommandsRefuseBadArgumentsAndAClosedDatabase) {
    start();
    auto grouping = call("report", R"({"scope": ["cash", "all", null, null], "grouping": "colour"})");
    ASSERT_FALSE(grouping);
    EXPECT_TRUE(grouping.error().starts_with("invalid args `grouping` for command `report`: unknown variant `colour`"))
        << grouping.error();
    // Lacks most, which has no default: the same command with most given gets as far as the
    // database below.
    EXPECT_FALSE(call("hero_statistics", R"({"game": "all"})"));
    // The pair has an id but no worth, unlike the [1, 2.5] that is accepted.
    EXPECT_FALSE(call("keep_all_in_ev", R"({"worth": [[1]]})"));
    // Lets go of the first state and its open database before start builds another over the same
    // file.
    dispatcher_.reset();
    start(false);
    // The report and the report builder share one sentence, so the text alone doesn't tell which
    // of them failed.
    EXPECT_EQ(call("report", R"({"scope": ["cash", "all", null, null], "grouping": "day"})").error(),
              "Could not make the report: the database is not open");
    EXPECT_EQ(call("report_builder", R"({"scope": ["cash", "all", null, null], "builder": ["day", null, []]})").error(),
              "Could not make the report: the database is not open");
    EXPECT_EQ(call("hero_statistics", R"({"game": "cash", "most": false})").error(),
              "Could not count the hero statistics: the database is not open");
    EXPECT_EQ(call("results_chart", R"({"scope": ["cash", "all", null, null]})").error(),
              "Could not make the results chart: the database is not open");
    EXPECT_EQ(call("habits", R"({"scope": ["cash", "all"]})").error(),
              "Could not count your habits: the database is not open");
    EXPECT_EQ(call("all_ins_pending", R"({"limit": 5})").error(),
              "Could not read the all-in hands: the database is not open");
    // No client is running in this test, so the refusal for an open client cannot come before the
    // database's.
    EXPECT_EQ(call("keep_all_in_ev", R"({"worth": []})").error(),
              "Could not keep the all-in EV: the database is not open");
}

}  // namespace
