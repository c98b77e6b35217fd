/*
 * Runs the SQLite wrapper against a real database file: binding values and reading them back by
 * type, reusing cached statements, returning errors as values, and undoing savepoints and
 * transactions. The fixture makes a table t for each test, with an integer, a text and a real
 * column. Parameters are numbered from 1 when bound, while columns are read from 0. Wrapper calls
 * give a result that is false on failure, so the tests assert it before they take the value out.
 */
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "db/sqlite.hpp"
#include "db_test_support.hpp"

namespace {

using db::sqlite::Connection;
using db_test::exec;
using db_test::TempFolder;

class Sqlite : public ::testing::Test {
protected:
    Sqlite() : connection_(db_test::open_plain(folder_ / "t.sqlite")) {
        exec(connection_, "CREATE TABLE t (a INTEGER, b TEXT, c REAL)");
    }

    // Declared before the connection because members are built in this order and destroyed in
    // reverse: the folder must exist when the file is opened, and the connection is gone before
    // the folder.
    TempFolder folder_;
    Connection connection_;
};

TEST_F(Sqlite, BindsAndReadsBackEveryKindOfValue) {
    // SQLite integers are signed 64-bit, so 2^62 still fits although its C++ type is unsigned.
    ASSERT_TRUE(connection_.execute("INSERT INTO t VALUES (?1, ?2, ?3)", std::uint64_t{1} << 62, "x", 0.25));
    // An empty optional, nullopt and nullptr are three ways to bind NULL.
    ASSERT_TRUE(connection_.execute("INSERT INTO t VALUES (?1, ?2, ?3)", std::optional<int>(), std::nullopt, nullptr));
    ASSERT_TRUE(connection_.execute("INSERT INTO t VALUES (?1, ?2, ?3)", true, std::string("é"), 3));

    auto statement = connection_.prepare("SELECT a, b, c FROM t ORDER BY rowid");
    ASSERT_TRUE(statement);
    ASSERT_TRUE(*statement->step());
    EXPECT_EQ(*statement->get<std::uint64_t>(0), std::uint64_t{1} << 62);
    EXPECT_EQ(*statement->get<std::string>(1), "x");
    EXPECT_EQ(*statement->get<double>(2), 0.25);
    ASSERT_TRUE(*statement->step());
    EXPECT_EQ(*statement->get<std::optional<std::int64_t>>(0), std::nullopt);
    EXPECT_EQ(*statement->get<std::optional<std::string>>(1), std::nullopt);
    ASSERT_TRUE(*statement->step());
    EXPECT_EQ(*statement->get<bool>(0), true);
    EXPECT_EQ(*statement->get<std::string>(1), "é");
    EXPECT_EQ(*statement->get<double>(2), 3.0);  // an integer widens
    // The star takes the value out of the result: false there means no more rows, while a failed
    // step would make the result itself false.
    EXPECT_FALSE(*statement->step());
}

TEST_F(Sqlite, RefusesValuesThatDoNotFit) {
    // 2^64 - 1 is above the signed maximum of 2^63 - 1. The refusal comes as an error and no row
    // is written, so the first row read below is the one holding -1.
    auto too_big = connection_.execute("INSERT INTO t (a) VALUES (?1)", std::numeric_limits<std::uint64_t>::max());
    ASSERT_FALSE(too_big);
    EXPECT_EQ(too_big.error().text(), "the integer 18446744073709551615 is too large for the database");

    // The cast relabels the byte ff as text without checking it, and that byte never occurs in
    // valid UTF-8. The 300 is there to exceed the 255 a uint8_t can hold.
    exec(connection_, "INSERT INTO t VALUES (-1, 'text', 1.5); INSERT INTO t VALUES (300, CAST(x'ff' AS TEXT), 0)");
    auto statement = connection_.prepare("SELECT a, b, c FROM t ORDER BY rowid");
    ASSERT_TRUE(statement);
    ASSERT_TRUE(*statement->step());
    // -1 is a fine SQLite integer but has no unsigned value, so it is refused instead of wrapping
    // to a huge number.
    EXPECT_EQ(statement->get<std::uint64_t>(0).error().text(), "integral value out of range at index 0, name a");
    EXPECT_EQ(statement->get<std::int64_t>(1).error().text(), "invalid column type Text at index 1, name b");
    EXPECT_EQ(statement->get<std::string>(2).error().text(), "invalid column type Real at index 2, name c");
    // The query has three columns, so index 7 must give an error and not a NULL or a zero.
    EXPECT_FALSE(statement->get<std::int64_t>(7));
    ASSERT_TRUE(*statement->step());
    EXPECT_EQ(statement->get<std::uint8_t>(0).error().text(), "integral value out of range at index 0, name a");
    EXPECT_EQ(statement->get<std::string>(1).error().text(), "invalid UTF-8 text at index 1, name b");
}

TEST_F(Sqlite, ReusesCachedStatementsAndCopesWithNestedUse) {
    exec(connection_, "INSERT INTO t (a) VALUES (1), (2), (3)");
    constexpr std::string_view sql = "SELECT a FROM t WHERE a >= ?1 ORDER BY a";

    // The same text prepared again while the first is stepping gets its own
    // statement, so neither disturbs the other.
    {
    auto outer = connection_.prepare(sql);
    // With 2 bound, the outer statement has the rows 2 and 3 to give.
    ASSERT_TRUE(outer && outer->bind(2));
    ASSERT_TRUE(*outer->step());
    {
        // The outer statement is still in mid-step here. Sharing it would rebind ?1 to 1 and move
        // its row.
        auto inner = connection_.prepare(sql);
        ASSERT_TRUE(inner && inner->bind(1));
        ASSERT_TRUE(*inner->step());
        EXPECT_EQ(*inner->get<int>(0), 1);
    }
    // The outer statement still stands on its own row 2 and goes on to 3, untouched by the inner
    // one's binding and step.
    EXPECT_EQ(*outer->get<int>(0), 2);
    ASSERT_TRUE(*outer->step());
    EXPECT_EQ(*outer->get<int>(0), 3);
    }

    // Once given back, the cached statement starts afresh with no bindings.
    auto again = connection_.query_value<std::int64_t>("SELECT count(*) FROM t WHERE a IS ?1");
    // An unbound ?1 is NULL, and IS, unlike =, matches NULL with NULL. The rows hold 1, 2 and 3,
    // so none is counted.
    ASSERT_TRUE(again);
    EXPECT_EQ(**again, 0);
    // The same text as in the block above, now with 3 bound: a binding left over from there would
    // give 1 or 2 as the first row.
    auto first = connection_.query_value<int>(sql, 3);
    ASSERT_TRUE(first);
    EXPECT_EQ(**first, 3);
}

// A statement kept and run again after a reset, its texts bound in place
// from new buffers each time, stores each run's own values; a reset clears
// what the run before bound.
TEST_F(Sqlite, AKeptStatementRunsAgainWithTextsBoundInPlace) {
    auto insert = connection_.prepare("INSERT INTO t VALUES (?1, ?2, ?3)");
    ASSERT_TRUE(insert);
    for (int run = 1; run <= 2; ++run) {
        // The reset comes before the binding, as SQLite refuses to bind to a statement that has
        // been stepped and not reset.
        insert->reset();
        // Run 1 fills the text with 'b' and run 2 with 'c', so the rows show which buffer each run
        // stored. The buffer lives until the end of the loop body, past the run that reads it.
        const std::string long_text(3000, static_cast<char>('a' + run));
        ASSERT_TRUE(insert->bind_text_in_place(2, long_text));
        // Only the first run binds ?1 and ?3, so the second row shows whether its reset cleared
        // them.
        if (run == 1) {
            const db::sqlite::Value values[] = {std::int64_t{run}};
            ASSERT_TRUE(insert->bind_list(1, values, db::sqlite::Statement::Texts::in_place));
            const db::sqlite::Value real[] = {std::string("not a number")};
            ASSERT_TRUE(insert->bind_list(3, real, db::sqlite::Statement::Texts::in_place));
        }
        ASSERT_TRUE(insert->run());
    }
    auto rows = connection_.prepare("SELECT a, b, c FROM t ORDER BY rowid");
    ASSERT_TRUE(rows);
    ASSERT_TRUE(*rows->step());
    EXPECT_EQ(*rows->get<int>(0), 1);
    EXPECT_EQ(*rows->get<std::string>(1), std::string(3000, 'b'));
    EXPECT_EQ(*rows->get<std::string>(2), "not a number");
    ASSERT_TRUE(*rows->step());
    EXPECT_TRUE(rows->is_null(0));  // the reset left nothing of the first run
    EXPECT_EQ(*rows->get<std::string>(1), std::string(3000, 'c'));
    EXPECT_TRUE(rows->is_null(2));
}

TEST_F(Sqlite, ReportsSqliteErrorsAsValues) {
    // SQLite looks up table names while preparing, so the error comes before any step.
    auto bad = connection_.prepare("SELECT x FROM nowhere");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().text(), "no such table: nowhere");

    // A prepared statement holds a single SQL statement, so a second one is refused and not
    // silently dropped; batch takes several.
    auto two = connection_.prepare("SELECT 1; SELECT 2");
    ASSERT_FALSE(two);

    auto batch = connection_.batch("INSERT INTO t (a) VALUES (1); INSERT INTO missing VALUES (1)");
    ASSERT_FALSE(batch);
    EXPECT_EQ(batch.error().text(), "no such table: missing");
}

// A migration or a removal can change tens of megabytes of existing pages in
// one savepoint or statement; its journal must reach the disk and undo them.
// The application's files keep a write-ahead log.
TEST_F(Sqlite, ASavepointThatChangesTensOfMegabytesIsUndoneWhole) {
    exec(connection_, "PRAGMA journal_mode = WAL");
    exec(connection_, "CREATE TABLE big (x BLOB)");
    // The recursive query counts from 1 to 3000, giving 3000 rows of 8000 zero bytes, about 24 MB.
    exec(connection_, "WITH n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                      "INSERT INTO big SELECT zeroblob(8000) FROM n");
    exec(connection_, "BEGIN");
    exec(connection_, "SAVEPOINT wide");
    ASSERT_TRUE(connection_.batch("UPDATE big SET x = randomblob(8000)")) << "24 MB changed in one savepoint";
    // ROLLBACK TO undoes the changes but leaves the savepoint open. RELEASE then closes it, and
    // COMMIT ends the transaction around it.
    exec(connection_, "ROLLBACK TO wide");
    exec(connection_, "RELEASE wide");
    exec(connection_, "COMMIT");
    // A row left with its random bytes would not equal the zero blob, so a partial undo gives
    // fewer than 3000.
    EXPECT_EQ(db_test::value<std::int64_t>(connection_, "SELECT count(*) FROM big WHERE x = zeroblob(8000)"), 3000);
}

TEST_F(Sqlite, TransactionRollsBackUnlessCommitted) {
    {
        auto transaction = db::sqlite::Transaction::begin(connection_);
        ASSERT_TRUE(transaction);
        exec(connection_, "INSERT INTO t (a) VALUES (1)");
    }
    // Autocommit is on only when no transaction is open, so leaving the block did end it and not
    // merely hide the row.
    EXPECT_TRUE(connection_.autocommit());
    EXPECT_EQ(db_test::value<std::int64_t>(connection_, "SELECT count(*) FROM t"), 0);
    {
        // The second argument replaces the opening statement; BEGIN IMMEDIATE takes the write lock
        // at once, not at the first write.
        auto transaction = db::sqlite::Transaction::begin(connection_, "BEGIN IMMEDIATE");
        ASSERT_TRUE(transaction);
        exec(connection_, "INSERT INTO t (a) VALUES (1)");
        ASSERT_TRUE(transaction->commit());
    }
    // One row and not two: the insert rolled back above has not come back.
    EXPECT_EQ(db_test::value<std::int64_t>(connection_, "SELECT count(*) FROM t"), 1);
}

}  // namespace
