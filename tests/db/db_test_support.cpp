#include "db_test_support.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace db_test {

namespace {

using Rows = std::vector<std::vector<std::string>>;

// All rows of a query, every value as text ("NULL" for null).
Rows rows_of(db::sqlite::Connection& connection, const std::string& sql) {
    Rows rows;
    auto statement = connection.prepare(sql);
    EXPECT_TRUE(statement.has_value()) << (statement ? "" : statement.error().text()) << "\n" << sql;
    // EXPECT_TRUE records a failure without stopping, so this return keeps the missing statement
    // from being used below.
    if (!statement)
        return rows;
    while (true) {
        auto more = statement->step();
        EXPECT_TRUE(more.has_value()) << (more ? "" : more.error().text());
        if (!more || !*more)
            break;
        std::vector<std::string> row;
        for (int i = 0; i < statement->column_count(); ++i) {
            // Null is tested first; after that the first getter that yields a value decides,
            // integer before real.
            if (statement->is_null(i)) {
                row.push_back("NULL");
            } else if (auto text = statement->get<std::string>(i)) {
                row.push_back(*text);
            } else if (auto number = statement->get<std::int64_t>(i)) {
                row.push_back(std::to_string(*number));
            } else if (auto real = statement->get<double>(i)) {
                row.push_back(fmt::format("{}", *real));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string joined(const std::vector<std::string>& row) {
    std::string out;
    for (const auto& cell : row)
        out += (out.empty() ? "" : "|") + cell;
    return out;
}

}  // namespace

std::vector<std::string> schema_of(db::sqlite::Connection& connection) {
    std::vector<std::string> lines;
    // Automatic indexes are skipped here but still show up under their table through index_list.
    Rows objects = rows_of(connection,
                           "SELECT type, name, tbl_name, coalesce(sql, '') FROM sqlite_master "
                           "WHERE name NOT LIKE 'sqlite_autoindex%' ORDER BY type, name");
    for (const auto& object : objects) {
        lines.push_back(joined(object));
        const std::string& name = object[1];
        if (object[0] == "table") {
            // table_xinfo also lists hidden and generated columns, which table_info leaves out.
            for (const auto& column : rows_of(connection, fmt::format("PRAGMA table_xinfo('{}')", name)))
                lines.push_back("  column " + joined(column));
            for (const auto& key : rows_of(connection, fmt::format("PRAGMA foreign_key_list('{}')", name)))
                lines.push_back("  foreign " + joined(key));
            for (const auto& index : rows_of(connection, fmt::format("PRAGMA index_list('{}')", name))) {
                // Drops the leading sequence number, so the line starts with the index name.
                lines.push_back("  index " + joined(std::vector(index.begin() + 1, index.end())));
                for (const auto& part : rows_of(connection, fmt::format("PRAGMA index_xinfo('{}')", index[1])))
                    lines.push_back("    part " + joined(part));
            }
        }
    }
    return lines;
}

std::vector<std::string> columns_of(db::sqlite::Connection& connection, std::string_view table) {
    std::vector<std::string> names;
    // The name is the second field, after the column number; an unknown table gives no rows and so
    // an empty list.
    for (const auto& column : rows_of(connection, fmt::format("PRAGMA table_info('{}')", table)))
        names.push_back(column[1]);
    return names;
}

}  // namespace db_test
