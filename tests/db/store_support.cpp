/*
 * Turns the contents of a database into lists of text, so that two states can be compared as plain
 * values and their differences printed. Each row becomes one line, and the lines are gathered in a
 * map by table name, which differences then walks for two states at once. Row ids of sessions are
 * kept out of the lines, since they depend on the order in which sessions were made. The fixture's
 * calls report errors as test failures and return an empty value, so a test runs on after one.
 */
#include "store_support.hpp"

#include <algorithm>
#include <iterator>
#include <set>

#include <fmt/format.h>

#include "db/fresh_database.hpp"
#include "db/migrations.hpp"

namespace store_test {

db::sqlite::Connection migrated(const db_test::TempFolder& folder, std::string_view name) {
    db_test::copy_made_once(
        "store-migrated.sqlite",
        [](const std::filesystem::path& made) {
            auto connection = db_test::open_plain(made);
            // One transaction holds every migration and its version number, so schema and
            // user_version are committed together. Migration n is at index n - 1 and brings the
            // file to version n.
            db_test::exec(connection, "BEGIN");
            for (std::size_t n = 1; n <= db::migrations().size(); ++n) {
                db_test::exec(connection, db::migrations()[n - 1]);
                db_test::exec(connection, fmt::format("PRAGMA user_version = {}", n));
            }
            db_test::exec(connection, "COMMIT");
        },
        folder / name);
    auto connection = db_test::open_plain(folder / name);
    // SQLite keeps this setting per connection, not in the file, and ignores it inside a
    // transaction, so it is set here on the connection that is returned.
    db_test::exec(connection, "PRAGMA foreign_keys = ON");
    return connection;
}

std::vector<std::string> rows(db::sqlite::Connection& connection, std::string_view table,
                              const std::vector<std::string>& skip) {
    std::vector<std::string> parts;
    // The type is asked of each value, not of the column. Reals are rounded first, and adding 0.0
    // turns a negative zero into a plain one: a leftover of -0.0000001 reads 0.000000, not
    // -0.000000. quote() keeps the integer 1 apart from the text '1', and writes null as NULL,
    // where a bare null would make the whole joined row null.
    for (const std::string& column : db_test::columns_of(connection, table))
        if (std::ranges::find(skip, column) == skip.end())
            parts.push_back(fmt::format(
                "CASE typeof({0}) WHEN 'real' THEN printf('%.6f', round({0}, 6) + 0.0) ELSE quote({0}) END", column));
    std::string sql = fmt::format("SELECT {} FROM {}", fmt::join(parts, " || '|' || "), table);
    std::vector<std::string> out;
    auto statement = connection.prepare(sql);
    EXPECT_TRUE(statement.has_value()) << sql;
    if (!statement)
        return out;
    while (true) {
        auto more = statement->step();
        EXPECT_TRUE(more.has_value()) << (more ? "" : more.error().text());
        if (!more || !*more)
            break;
        out.push_back(statement->get<std::string>(0).value_or("?"));
    }
    std::ranges::sort(out);
    return out;
}

std::map<std::string, std::vector<std::string>> snapshot(db::sqlite::Connection& connection,
                                                         const std::vector<std::string>& tables) {
    std::map<std::string, std::vector<std::string>> out;
    for (const std::string& table : tables)
        out[table] = rows(connection, table);
    return out;
}

}  // namespace store_test

namespace store_test {

db::hands::Stored StoreFixture::store(std::string_view text, const std::vector<std::string>& names,
                                      std::optional<std::int64_t> import_id, sites::SiteId site) {
    // The transaction has to be open before store_hands runs. When storing fails, the function
    // returns before the commit.
    auto transaction = db::sqlite::Transaction::begin(connection);
    EXPECT_TRUE(transaction);
    auto stored = db::hands::store_hands(connection, text, site, names, zone, import_id);
    EXPECT_TRUE(stored) << (stored ? "" : stored.error().text());
    if (!stored)
        return {};
    EXPECT_TRUE(transaction->commit());
    return std::move(*stored);
}

void StoreFixture::add_import(std::int64_t id) {
    auto done = connection.execute("INSERT INTO imports (id, imported_at, files, hands) VALUES (?1, '2024-01-01', '[]', 0)", id);
    EXPECT_TRUE(done);
}

std::string StoreFixture::version() {
    auto text = db::hands::version(connection);
    EXPECT_TRUE(text);
    return text ? *text : "";
}

std::vector<std::string> sessions(db::sqlite::Connection& connection) {
    // The table names in sorted order: sessions grouped again after a removal
    // list them in time order, not in the order the files first showed them.
    std::vector<std::string> out;
    // Columns that may be null go through quote(). A null in one of the others would make the
    // whole line null, and it would be listed as "?".
    auto listed = connection.prepare(
        "SELECT site || '|' || format || '|' || quote(currency) || '|' || quote(tournament_id) || '|' || started_ms "
        "|| '|' || ended_ms || '|' || hands || '|' || net || '|' || printf('%.6f', round(net_bb, 6) + 0.0) || '|' || "
        "(SELECT json_group_array(value) FROM (SELECT value FROM json_each(tables) ORDER BY value)) || '|' || stakes "
        "|| '|' || max_seats || '|' || finishes || '|' || bounties || '|' || quote(buy_in) || '|' || "
        "quote(buy_in_cents) || '|' || quote(buy_in_currency) || '|' || level FROM sessions");
    EXPECT_TRUE(listed);
    while (listed && listed->step().value_or(false))
        out.push_back(listed->get<std::string>(0).value_or("?"));
    std::ranges::sort(out);
    std::vector<std::string> members;
    // A hand names its session by site and start time instead of by id, as in "pokerstars 5 in
    // pokerstars 1000". The left join keeps hands without a session, listed as "in none".
    auto statement = connection.prepare(
        "SELECT hands.site || ' ' || hands.id || ' in ' || coalesce(sessions.site || ' ' || sessions.started_ms, 'none') "
        "FROM hands LEFT JOIN sessions ON sessions.id = hands.session_id");
    EXPECT_TRUE(statement);
    while (statement && statement->step().value_or(false))
        members.push_back(statement->get<std::string>(0).value_or("?"));
    std::ranges::sort(members);
    out.insert(out.end(), members.begin(), members.end());
    return out;
}

std::map<std::string, std::vector<std::string>> everything(db::sqlite::Connection& connection) {
    auto out = snapshot(connection);
    // session_id is left out because its numbers differ between builds; which session a hand
    // belongs to is compared through the lines of sessions().
    out["hands"] = rows(connection, "hands", {"session_id"});
    out["sessions"] = sessions(connection);
    return out;
}

}  // namespace store_test

namespace store_test {

std::string differences(const std::map<std::string, std::vector<std::string>>& first,
                        const std::map<std::string, std::vector<std::string>>& second) {
    std::string out;
    std::set<std::string> tables;
    for (const auto& [table, rows] : first)
        tables.insert(table);
    for (const auto& [table, rows] : second)
        tables.insert(table);
    static const std::vector<std::string> none;
    // The names come from both maps, so a table found in just one is compared with an empty list
    // and its rows count as differences.
    for (const std::string& table : tables) {
        auto a = first.contains(table) ? first.at(table) : none;
        auto b = second.contains(table) ? second.at(table) : none;
        std::vector<std::string> only_a, only_b;
        std::ranges::set_difference(a, b, std::back_inserter(only_a));
        std::ranges::set_difference(b, a, std::back_inserter(only_b));
        // Cuts only what is printed; the comparison above used the whole rows, so two lines cut at
        // 300 bytes can look the same.
        auto shorten = [](const std::string& row) { return row.size() > 300 ? row.substr(0, 300) + "..." : row; };
        // With 5 and 4 differing rows this prints three "-" lines, three "+" lines and then the
        // totals, as 9 is more than 6. The limit cannot hide a table, since its first differing
        // row is printed.
        for (std::size_t i = 0; i < only_a.size() && i < 3; ++i)
            out += table + " - " + shorten(only_a[i]) + "\n";
        for (std::size_t i = 0; i < only_b.size() && i < 3; ++i)
            out += table + " + " + shorten(only_b[i]) + "\n";
        if (only_a.size() + only_b.size() > 6)
            out += fmt::format("{} ... {} and {} rows differ in all\n", table, only_a.size(), only_b.size());
    }
    return out;
}

}  // namespace store_test
