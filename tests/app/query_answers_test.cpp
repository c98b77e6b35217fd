// The answers of the page commands over the hand histories of the hand
// suite's fixtures, byte for byte: each call's answer text is kept as a
// fingerprint in query_answers.txt, so that a change in how an answer is
// written (a key, its order, a number's form) fails here even where no other
// test looks. The pages rely on all three. After a change that is meant to
// alter an answer, write the file again with
//   TARSK_WRITE_QUERY_ANSWERS=1 build/test/tests_app --gtest_filter='QueryAnswers.*'
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/commands/all.hpp"
#include "app/dispatcher.hpp"
#include "app/hand_library.hpp"
#include "app/machine_lookups.hpp"
#include "corpus/store_corpus.hpp"
#include "db/backups.hpp"
#include "db/database.hpp"
#include "db/fresh_database.hpp"
#include "db/hands/store.hpp"
#include "hands/dispatch.hpp"
#include "rates/exchange_rates.hpp"
#include "settings/settings_store.hpp"

namespace {

using json::Value;
namespace fs = std::filesystem;

// TARSK_QUERY_FIXTURES names another folder of hand histories to look at
// once, with answers kept beside the test's own.
const fs::path fixtures = std::getenv("TARSK_QUERY_FIXTURES") != nullptr
                              ? fs::path(std::getenv("TARSK_QUERY_FIXTURES"))
                              : fs::path(TARSK_SOURCE_DIR) / "tests" / "hands" / "fixtures";
// With TARSK_QUERY_FIXTURES set, the answers go to gtest's temporary folder, so a look at another
// folder can neither be compared with the kept file nor overwrite it. The first such run finds no
// answers there: each call is reported as having no fingerprint until a run with
// TARSK_WRITE_QUERY_ANSWERS has written them.
const fs::path answers_file = std::getenv("TARSK_QUERY_FIXTURES") != nullptr
                                  ? fs::path(testing::TempDir()) / "query_answers.txt"
                                  : fs::path(TARSK_SOURCE_DIR) / "tests" / "app" / "query_answers.txt";

// A fixed "now" for the commands that count back from today: without it the answers for "30d" or
// "today" would change with the day the test runs. Read as Unix milliseconds the number is
// 04:53:20 UTC on the date beside it, so the two parts agree. It is pasted as raw JSON into the
// arguments below.
constexpr std::string_view clock = R"([1772600000000, "2026-03-04"])";
constexpr std::string_view every_hand =
    R"({"period": "all", "game": "all", "stakes": "all", "position": "any", "players": "any", "seats": "any",
        "result": "any", "showdown": "any", "heroCards": "", "source": "all"})";

// Reports no poker client, so that no answer depends on what happens to run on the machine of the
// test.
class NoClients : public watcher::SiteLookups {
public:
    std::vector<sites::SiteCheck> detect_all(const settings::Settings&) override { return {}; }
    std::vector<sites::SiteId> running_now(const settings::Settings&) override { return {}; }
};

// FNV-1a over the answer's bytes, with its length: enough to tell any change.
std::string fingerprint(std::string_view text) {
    // The bytes are taken as unsigned char: where char is signed, a byte above 0x7f, as in an
    // accented name, would be sign-extended and change the upper bits too, giving another hash on
    // another platform.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        // The product wraps modulo 2^64, which unsigned arithmetic defines, so the result is the
        // same everywhere.
        hash *= 1099511628211ull;
    }
    // Neither part holds a space, because read_fingerprints splits at the first two spaces of a
    // line. An empty answer gives "cbf29ce484222325 0". The "error-" mark is joined to the hash,
    // so a command that starts to fail can be told from one whose answer changed.
    return fmt::format("{}{:016x} {}", text.starts_with("error: ") ? "error-" : "", hash, text.size());
}

class QueryAnswers : public ::testing::Test {
protected:
    // Builds the whole state before the dispatcher exists, so no command can run over a
    // half-filled database. A failed ASSERT or the skip leaves this method early; gtest then
    // passes over the test's body but still calls TearDown, which copes with a null dispatcher and
    // a missing folder.
    void SetUp() override {
        if (!fs::is_directory(fixtures))
            GTEST_SKIP() << "no real hand histories at " << fixtures;
        // A run that was broken off may have left its folder behind, and its hands would be
        // counted in this run's answers.
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        const fs::path file = root_ / "data" / db::database_file_name;
        auto state = std::make_shared<runtime::SharedState>();
        auto store = std::shared_ptr<settings::SettingsStore>(
            settings::SettingsStore::open_sharing(root_ / "config", std::make_shared<std::atomic<bool>>(false)));
        // The zone is pinned to the one store_fixtures stores the hands with; the machine's own
        // zone would move hands to another day or session.
        ASSERT_TRUE(store->change([](settings::Settings& settings) { settings.time_zone = "Europe/Paris"; }));
        state->manage(store);
        auto database = std::make_shared<db::Database>(file, db_test::open_fresh(file), db::time::Zone());
        // An ASSERT inside returns from store_fixtures only, so the lines below still run; gtest
        // sees the fatal failure after SetUp and doesn't start the test.
        store_fixtures(*database);
        state->manage(database);
        state->manage(std::make_shared<rates::ExchangeRates>(root_ / "data" / "exchange-rates.csv", nullptr));
        // The type is spelled out so that the object is managed as the interface and not as
        // NoClients, the type that would be deduced.
        state->manage<watcher::SiteLookups>(std::make_shared<NoClients>());
        state->emplace<app::HandLibrary>();
        dispatcher_ = std::make_unique<app::Dispatcher>(app::all_commands(), state, 2);
    }
    void TearDown() override {
        // The dispatcher goes first, with the state it was given, so that the database file is let
        // go before its folder is deleted.
        dispatcher_.reset();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Every hand history of the fixtures, each site's heroes as the user's names.
    static void store_fixtures(db::Database& database) {
        const auto zone = db::time::Zone::named("Europe/Paris");
        std::vector<std::string> texts;
        // Gathered over all files before the first is stored, since each store_hands call gets the
        // full list of names. The set drops repeated names and gives them in sorted order,
        // whatever order the files come in.
        std::set<std::string> heroes;
        for (const fs::path& path : hand_corpus::files_under({fixtures})) {
            std::string text = hand_corpus::read_file(path);
            // An entry of the parse can be empty, and a hand can lack a hero; neither adds a name
            // here.
            for (const auto& hand : hands::parse_file(hands::site_of_text(text), text))
                if (hand && hand->hero)
                    heroes.insert(hand->hero->player);
            texts.push_back(std::move(text));
        }
        const std::vector<std::string> names(heroes.begin(), heroes.end());
        // The result has two layers: the outer one tells whether the connection could be used, the
        // inner one whether the storing worked. Both are checked below, the outer first, since the
        // inner exists only when it holds.
        auto stored = database.with([&](db::sqlite::Connection& connection) -> std::expected<void, std::string> {
            for (const std::string& text : texts) {
                // One transaction for each file: a return before the commit leaves that file's
                // hands uncommitted, while the files before it stay stored.
                auto transaction = db::sqlite::Transaction::begin(connection);
                if (!transaction)
                    return std::unexpected(transaction.error().text());
                auto one = db::hands::store_hands(connection, text, hands::site_of_text(text), names, zone, std::nullopt);
                if (!one)
                    return std::unexpected(one.error().text());
                if (auto committed = transaction->commit(); !committed)
                    return std::unexpected(committed.error().text());
            }
            return {};
        });
        ASSERT_TRUE(stored);
        ASSERT_TRUE(*stored) << stored->error();
    }

    // The answer, or the error prefixed with "error: ".
    std::string call(const std::string& command, const std::string& args) {
        // Shared with the callback, so the promise lives until both are done with it, whichever
        // thread gives the answer. The future below makes the call wait, so commands run one after
        // another and the order in the test is the order of their effects.
        auto answer = std::make_shared<std::promise<app::Outcome>>();
        auto future = answer->get_future();
        EXPECT_TRUE(dispatcher_->dispatch({command, "main", Value::parse(args), std::nullopt},
                                          [answer](app::Outcome outcome) { answer->set_value(std::move(outcome)); }));
        app::Outcome outcome = future.get();
        return outcome ? *outcome : "error: " + outcome.error();
    }

    // Calls and keeps the answer's fingerprint under "command args".
    std::string ask(const std::string& command, const std::string& args = "{}") {
        std::string text = call(command, args);
        // Parsing and dumping the arguments removes the line breaks and indents of the raw
        // strings. The answers file holds one call a line, so a key with a line break could not be
        // read back. The arguments {"id": 7} of get_hand give the key get_hand {"id":7}.
        Value compact = Value::parse(args);
        fingerprints_[command + " " + compact.dump()] = fingerprint(text);
        return text;
    }

    fs::path root_ = fs::path(testing::TempDir()) / "tarsk-query-answers";
    std::unique_ptr<app::Dispatcher> dispatcher_;
    // Sorted by command and arguments, so the written file keeps its order when calls are moved
    // about in the test. A call made twice with the same arguments keeps its last print only.
    std::map<std::string, std::string> fingerprints_;
};

// Reads back what the test writes, keyed by the call. For "cbf29ce484222325 0 sites_played {}" the
// spaces found are at 16 and 18, so the key is "sites_played {}" and the rest before it is the
// print. A file that isn't there gives an empty map.
std::map<std::string, std::string> read_fingerprints() {
    std::map<std::string, std::string> read;
    std::ifstream in(answers_file);
    std::string line;
    while (std::getline(in, line)) {
        // "<hash> <length> <command> <args>"
        const auto first = line.find(' ');
        // Only the first two spaces divide the line; later ones belong to the arguments. When
        // there is no space at all, first + 1 wraps to 0 and this search finds nothing either, so
        // the check below catches both cases.
        const auto second = line.find(' ', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        read[line.substr(second + 1)] = line.substr(0, second);
    }
    return read;
}

// Each ask adds one fingerprint, and the end either writes them all or compares them all. Ids and
// names for the later calls are taken from earlier answers, so a changed list can also show up as
// calls for which no fingerprint is kept.
TEST_F(QueryAnswers, AreWrittenAsBefore) {
    const std::string all = std::string(every_hand);
    const std::string cash = R"({"period": "all", "game": "cash", "stakes": "all", "position": "any",
        "players": "any", "seats": "any", "result": "any", "showdown": "any", "heroCards": "", "source": "all"})";
    ask("currencies_played");
    ask("sites_played");
    ask("hands_by_site");
    for (const char* order : {"newest", "oldest", "biggestWins", "biggestLosses"})
        ask("hands_page", fmt::format(R"({{"filter": {}, "order": "{}", "page": 0, "size": 25, "clock": {}}})", all,
                                      order, clock));
    // A page after the first, with its own size and filter, so the offset into the list is covered
    // too.
    ask("hands_page", fmt::format(R"({{"filter": {}, "order": "newest", "page": 1, "size": 40, "clock": {}}})", cash,
                                  clock));
    const Value ids = Value::parse(ask("hand_ids", fmt::format(R"({{"filter": {}, "order": "oldest", "limit": 2000,
                                                                    "clock": {}}})",
                                                               all, clock)));
    ASSERT_TRUE(ids.is_array());
    // With no ids the loop below would ask nothing, and the single-hand commands would go untested
    // without notice.
    ASSERT_FALSE(ids.empty()) << "the fixtures store no hand";
    // Takes a spread of hands instead of all: 100 ids give a step of 8 and 13 hands, from index 0
    // to 96. With fewer than 12 ids the division gives 0; the step of at least 1 then takes every
    // hand and keeps the loop moving.
    for (std::size_t index = 0; index < ids.size(); index += std::max<std::size_t>(1, ids.size() / 12)) {
        const std::string id = fmt::format(R"({{"id": {}}})", ids[index].get<std::uint64_t>());
        ask("get_hand", id);
        ask("get_mucked", id);
        ask("shown_rate", id);
    }
    const Value sessions = Value::parse(ask("sessions_page", R"({"filter": ["all", "all", "all", null, "any", "any",
                                                                  null, null],
                                                                  "order": {"sort": "when", "descending": true},
                                                                  "page": 0, "size": 50})"));
    // The other sort direction with a small page, so that a cut-off list is covered as well.
    ask("sessions_page", R"({"filter": ["all", "cash", "all", null, "any", "any", null, null],
                             "order": {"sort": "when", "descending": false}, "page": 0, "size": 5})");
    if (sessions.contains("sessions"))
        for (const Value& session : sessions["sessions"])
            ask("get_session", fmt::format(R"({{"id": {}}})", session["id"].get<std::int64_t>()));
    for (const char* period : {"all", "30d", "7d", "today"})
        ask("dashboard", fmt::format(R"({{"period": "{}", "clock": {}}})", period, clock));
    ask("tournaments", fmt::format(R"({{"period": "all", "clock": {}}})", clock));
    for (const char* game : {"all", "cash", "tournament"})
        for (const char* position : {"all", "btn", "bb"})
            ask("hand_matrix", fmt::format(R"({{"game": "{}", "position": "{}", "sites": []}})", game, position));

    const Value players = Value::parse(ask("players_page", R"({"query": ["", 0, "hands", true], "page": 0,
                                                               "size": 100})"));
    // The query comes as an object here and as a plain array above; the command takes both forms.
    ask("players_page", R"({"query": {"search": "a", "minHands": 2, "sort": "vpip", "descending": false},
                            "format": "cash", "seats": 6, "page": 0, "size": 20})");
    std::vector<std::string> names;
    if (players.contains("players"))
        for (const Value& row : players["players"])
            if (names.size() < 6)
                names.push_back(row["name"].get<std::string>());
    for (const std::string& name : names) {
        // Dumped as a JSON string, with quotes and escapes, so a name holding a quote or a
        // backslash still gives valid arguments.
        const std::string quoted = Value(name).dump();
        ask("get_player", fmt::format(R"({{"site": "pokerstars", "name": {}}})", quoted));
        ask("played_together", fmt::format(R"({{"site": "pokerstars", "player": {}}})", quoted));
        ask("get_shown_hands", fmt::format(R"({{"site": "pokerstars", "player": {}}})", quoted));
    }
    ask("players_counters", fmt::format(R"({{"players": {}}})", Value(names).dump()));
    ask("players_counters", fmt::format(R"({{"players": {}, "format": "cash", "seats": 6}})", Value(names).dump()));

    for (const char* game : {"all", "cash", "tournament"})
        ask("hero_statistics", fmt::format(R"({{"game": "{}", "most": true, "period": "all", "sites": [],
                                               "clock": {}}})",
                                           game, clock));
    // Leaves out period and sites, which the calls above give, to cover what the command does by
    // default.
    ask("hero_statistics", fmt::format(R"({{"game": "cash", "seats": 6, "most": false, "clock": {}}})", clock));
    for (const char* grouping : {"position", "day", "tableSize", "stakes", "session"})
        ask("report", fmt::format(R"({{"scope": ["cash", "all", null, null], "grouping": "{}", "clock": {}}})",
                                  grouping, clock));
    ask("report_builder", fmt::format(R"({{"scope": ["cash", "all", null, null],
                                          "builder": ["position", null, [], null], "clock": {}}})",
                                      clock));
    // The builder has three elements here and four above: the last may be left out.
    ask("report_builder", fmt::format(R"({{"scope": ["cash", "all", null, null], "builder": ["day", null, []],
                                          "clock": {}}})",
                                      clock));
    ask("results_chart", fmt::format(R"({{"scope": ["cash", "all", null, null], "clock": {}}})", clock));
    ask("habits", fmt::format(R"({{"scope": ["cash", "all"], "clock": {}}})", clock));
    // Two stretches that meet without overlapping: the second has no start and ends on the day
    // before the first begins.
    ask("habits", fmt::format(R"({{"scope": ["cash", "all"], "stretches": [["2020-01-01", "2026-03-04"],
                                                                           [null, "2019-12-31"]],
                                   "clock": {}}})",
                              clock));
    ask("player_labels");
    ask("get_player_notes");
    ask("list_imports");
    // Last: it settles the all-in hands on the writer connection.
    ask("all_ins_pending", R"({"limit": 50})");

    std::ostringstream written;
    for (const auto& [call, print] : fingerprints_)
        written << print << ' ' << call << '\n';
    // A writing run ends as skipped, not passed, since it compared nothing. The stream is a
    // temporary, closed at the end of its statement, so the file is complete before the skip
    // returns.
    if (std::getenv("TARSK_WRITE_QUERY_ANSWERS") != nullptr) {
        std::ofstream(answers_file) << written.str();
        GTEST_SKIP() << "wrote " << answers_file;
    }
    const auto kept = read_fingerprints();
    // Goes on after a difference, so one run lists every answer that changed and not just the
    // first.
    for (const auto& [call, print] : fingerprints_) {
        auto found = kept.find(call);
        if (found == kept.end())
            ADD_FAILURE() << "no fingerprint kept for " << call;
        else
            EXPECT_EQ(found->second, print) << call;
    }
    // The loop finds calls that have no kept line; this finds the reverse, kept lines whose call
    // is no longer made.
    EXPECT_EQ(kept.size(), fingerprints_.size());
}

}  // namespace
