// Helpers of the hand store's tests: a freshly migrated database file, and a
// snapshot of the tables that stored hands change, to compare whole states.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "db/sqlite.hpp"
#include "db_test_support.hpp"

namespace store_test {

// The counters tables, the pre-summed results, the hand index and the
// last-seen times. The results chart's table is filed by session id, which a
// rebuild numbers anew; the hero results tests compare it.
inline const std::vector<std::string> derived_tables = {
    "counters",      "hero_counters", "hero_counters_by_day", "hero_counters_by_quarter", "hero_totals",
    "hero_holdings", "player_tournaments", "players_seen", "hand_players", "hero_results_by_quarter",
    "hero_results_by_day", "hero_habits_by_quarter", "hero_habits_by_day", "hero_held_by_day",
    "hero_held_by_four_weeks",
};

// A file in `folder` brought to the newest schema, with foreign keys on.
db::sqlite::Connection migrated(const db_test::TempFolder& folder, std::string_view name = "hands.sqlite");

// Every row of `table`, each as one text ("NULL" for null; reals to six
// decimals, so sums that went up and down compare equal), sorted. Columns
// named in `skip` are left out.
std::vector<std::string> rows(db::sqlite::Connection& connection, std::string_view table,
                              const std::vector<std::string>& skip = {});

// rows() of each of `tables`.
std::map<std::string, std::vector<std::string>> snapshot(db::sqlite::Connection& connection,
                                                         const std::vector<std::string>& tables = derived_tables);

// The sessions without their ids, and each hand with its session's start,
// so that sessions built apart compare equal.
std::vector<std::string> sessions(db::sqlite::Connection& connection);

// Every table the hand store writes, sessions compared as above.
std::map<std::string, std::vector<std::string>> everything(db::sqlite::Connection& connection);

}  // namespace store_test

#include <optional>

#include "db/hands/store.hpp"
#include "db/time.hpp"

namespace store_test {

// A migrated file and the user's clock, with the hand store's calls as
// the folder synchronisation and the import make them: one transaction per
// text.
class StoreFixture : public testing::Test {
protected:
    db::hands::Stored store(std::string_view text, const std::vector<std::string>& names = {"anna"},
                            std::optional<std::int64_t> import_id = std::nullopt,
                            sites::SiteId site = sites::SiteId::pokerstars);

    // An imports row, so that hands can point at it.
    void add_import(std::int64_t id);

    std::string version();

    std::vector<std::string> sessions() { return store_test::sessions(connection); }
    std::map<std::string, std::vector<std::string>> everything() { return store_test::everything(connection); }

    db_test::TempFolder folder;
    db::sqlite::Connection connection = migrated(folder);
    db::time::Zone zone = db::time::Zone::named("Europe/Paris");
};

}  // namespace store_test

namespace store_test {

// The rows in which two snapshots differ, table by table ("-" only in the
// first, "+" only in the second), at most a few per table; empty when equal.
std::string differences(const std::map<std::string, std::vector<std::string>>& first,
                        const std::map<std::string, std::vector<std::string>>& second);

}  // namespace store_test
