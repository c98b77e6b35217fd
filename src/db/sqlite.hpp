// A thin owner of SQLite connections and statements. Errors are values
// carrying SQLite's own message; values are bound only as positional
// parameters; every statement a connection prepares is kept and reused for the
// connection's life. A Connection is used by one thread at a time (it is opened
// without SQLite's own mutex); move it between threads freely.
#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "support/try.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace db::sqlite {

// A failure reported by SQLite (or by the wrapper, for a value that does not
// fit its column): the extended result code and the message.
struct Error {
    int code = 0;
    std::string message;

    // The message alone, as SQLite words it ("file is not a database").
    const std::string& text() const { return message; }
};

// Open flags, as SQLite numbers them.
inline constexpr int open_read_write = 0x00000002;
inline constexpr int open_read_only = 0x00000001;
inline constexpr int open_create = 0x00000004;
inline constexpr int open_uri = 0x00000040;
inline constexpr int open_no_mutex = 0x00008000;

inline constexpr int busy_timeout_ms = 5000;

// What a failure says about the file itself: nothing, that another
// connection (another program) holds its lock past the busy timeout, that it
// cannot be written now (a read-only file or folder, a full disk, an
// input/output error), or that it is damaged (corrupt, or not a database at
// all). Ordered from the least to the worst.
enum class Trouble { none, locked, cannot_write, damaged };

// The trouble an (extended) SQLite result code tells of.
Trouble trouble_of(int code);

class Connection;

// One SQL value of any kind, for statements whose values are gathered in a
// list first: NULL, an integer (an unsigned one up to 2^63 - 1), a real or a
// text.
using Value = std::variant<std::nullptr_t, std::int64_t, std::uint64_t, double, std::string>;

// Whether two values are the same SQL value: the same kind (the two integer
// kinds counting as one) and the same content.
bool same_value(const Value& a, const Value& b);

// A prepared statement borrowed from its connection's cache (or, when the
// cached one is already in use further up the stack, a private copy). On
// destruction it is reset and its bindings cleared, ready for the next user.
// It must not outlive its connection.
class Statement {
public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    ~Statement();

    // Binds the arguments to the parameters ?1, ?2 ... in order. Accepted:
    // integers (unsigned ones up to 2^63 - 1), bool, double, texts,
    // nullptr / std::nullopt, and std::optional of those (empty binds NULL).
    template <typename... Args>
    std::expected<void, Error> bind(const Args&... args) {
        return bind_from(1, args...);
    }

    // The same from ?first on, for a statement that holds several rows.
    template <typename... Args>
    std::expected<void, Error> bind_from(int first, const Args&... args) {
        int index = first - 1;
        std::expected<void, Error> result;
        ((result.has_value() ? (result = bind_one(++index, args), 0) : 0), ...);
        return result;
    }

    // Binds `values` to the parameters ?first, ?first + 1, ... in order.
    // With Texts::in_place the texts are not copied: they must stay where
    // they are, unchanged, until the statement has run (for the long texts
    // of a statement run once per hand).
    enum class Texts { copied, in_place };
    std::expected<void, Error> bind_list(int first, std::span<const Value> values, Texts texts = Texts::copied);

    // Binds one text to ?index in place, as Texts::in_place does.
    std::expected<void, Error> bind_text_in_place(int index, std::string_view text);

    // Steps once: true when a row is ready to read, false when done.
    std::expected<bool, Error> step();

    // Steps until done, ignoring any rows.
    std::expected<void, Error> run();

    // Makes the statement ready to be bound and run again, as it is when
    // borrowed anew, without looking it up in the cache by its text.
    void reset();

    // The same, keeping the values bound, for a statement whose every
    // parameter is bound again before each run: clearing the hundreds of a
    // wide insert run again and again cost as much as binding them.
    void reset_keeping_bindings();

    // The value of column `index` (0-based) of the current row, checked
    // against T: integers must be INTEGER and in T's range, double accepts
    // INTEGER and REAL, std::string needs valid UTF-8 TEXT, std::optional<T>
    // reads NULL as empty.
    template <typename T>
    std::expected<T, Error> get(int index) const;

    // The value of column `index` (0-based) of the current row as it is
    // stored: NULL, an integer, a real or a text (a blob's bytes as text).
    Value value(int index) const;

    // The text of column `index` of the current row without a copy, valid
    // until the next step; none when the value is not a TEXT.
    std::optional<std::string_view> text_view(int index) const;

    bool is_null(int index) const;
    int column_count() const;
    // The number of parameters the statement's text holds.
    int parameter_count() const;

private:
    friend class Connection;
    struct CacheEntry;
    Statement(sqlite3* db, sqlite3_stmt* owned, Trouble* trouble);
    Statement(sqlite3* db, CacheEntry* borrowed, Trouble* trouble);

    std::expected<void, Error> bind_one(int index, std::nullptr_t);
    std::expected<void, Error> bind_one(int index, std::nullopt_t) { return bind_one(index, nullptr); }
    std::expected<void, Error> bind_one(int index, bool value) { return bind_int(index, value ? 1 : 0); }
    std::expected<void, Error> bind_one(int index, double value);
    std::expected<void, Error> bind_one(int index, std::string_view value);
    std::expected<void, Error> bind_one(int index, const std::string& value) { return bind_one(index, std::string_view(value)); }
    std::expected<void, Error> bind_one(int index, const char* value) { return bind_one(index, std::string_view(value)); }
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    std::expected<void, Error> bind_one(int index, T value) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
            if (value > static_cast<T>(INT64_MAX))
                return std::unexpected(too_large(value));
        }
        return bind_int(index, static_cast<std::int64_t>(value));
    }
    template <typename T>
    std::expected<void, Error> bind_one(int index, const std::optional<T>& value) {
        return value ? bind_one(index, *value) : bind_one(index, nullptr);
    }
    std::expected<void, Error> bind_int(int index, std::int64_t value);
    static Error too_large(std::uint64_t value);

    std::expected<std::int64_t, Error> get_int(int index) const;
    std::expected<double, Error> get_real(int index) const;
    std::expected<std::string, Error> get_text(int index) const;
    Error out_of_range(int index) const;
    Error failure(int code) const;

    sqlite3* db_;
    sqlite3_stmt* stmt_;
    CacheEntry* borrowed_;  // null when the statement is owned
    Trouble* trouble_;      // the connection's record of the worst trouble met
};

// One open database connection with its statement cache.
class Connection {
public:
    // Opens `path` with SQLite open flags; extended result codes are switched
    // on and the busy timeout set to 5000 ms. Gives the connection or the
    // error that stopped the opening (the handle is closed then).
    static std::expected<Connection, Error> open(const std::filesystem::path& path, int flags);

    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    ~Connection();

    // The cached statement for this SQL text, prepared on first use. The
    // text must be one statement and must never be built from outside input.
    std::expected<Statement, Error> prepare(std::string_view sql);

    // Runs one or more statements without parameters, ignoring rows.
    std::expected<void, Error> batch(std::string_view sql);

    // Prepares, binds and runs one statement; gives the rows it changed.
    template <typename... Args>
    std::expected<std::int64_t, Error> execute(std::string_view sql, const Args&... args) {
        Statement statement = TRY(prepare(sql));
        TRY(statement.bind(args...));
        TRY(statement.run());
        return changes();
    }

    // The first column of the first row as T, or empty when there is no row.
    template <typename T, typename... Args>
    std::expected<std::optional<T>, Error> query_value(std::string_view sql, const Args&... args) {
        Statement statement = TRY(prepare(sql));
        TRY(statement.bind(args...));
        if (!TRY(statement.step()))
            return std::optional<T>();
        return std::optional<T>(TRY(statement.get<T>(0)));
    }

    std::int64_t changes() const;
    // The rows changed by every statement since the connection opened.
    std::int64_t total_changes() const;
    std::int64_t last_insert_rowid() const;
    // Whether SQLite opened the file for reading only (it does so, without
    // failing, when a file asked for writing is write-protected).
    bool read_only() const;
    // The worst trouble any statement of this connection met since the last
    // call; the record starts over.
    Trouble take_trouble();
    // Closes the connection now; it is unusable afterwards.
    void close();
    // Whether no transaction is open.
    bool autocommit() const;
    // Whether the file this connection opened was deleted, or another file
    // now stands at its path: the connection then writes to a file nobody
    // will ever open again.
    bool file_moved() const;
    // The file of the main database; empty for one held in memory or in a
    // temporary file.
    std::filesystem::path file() const;
    // How long a statement waits for another connection's lock before it
    // fails with "database is locked".
    void set_busy_timeout(int milliseconds);
    sqlite3* handle() const { return db_; }

private:
    struct Cache;
    explicit Connection(sqlite3* db);
    Error failure(int code) const;

    sqlite3* db_ = nullptr;
    std::unique_ptr<Cache> cache_;
};

// A transaction on a connection, rolled back when it ends without commit.
class Transaction {
public:
    // Begins with `begin_sql` ("BEGIN DEFERRED" or "BEGIN IMMEDIATE").
    static std::expected<Transaction, Error> begin(Connection& connection, std::string_view begin_sql = "BEGIN DEFERRED");

    Transaction(Transaction&& other) noexcept : connection_(other.connection_) { other.connection_ = nullptr; }
    Transaction& operator=(Transaction&&) = delete;
    ~Transaction() { rollback(); }

    // Commits; the transaction is over whether that succeeded or not.
    std::expected<void, Error> commit();
    // Rolls back when still open; errors are ignored (SQLite may have rolled
    // back already on its own).
    void rollback();

private:
    explicit Transaction(Connection& connection) : connection_(&connection) {}
    Connection* connection_;
};

// While it lives, the connection's statements stop with SQLITE_INTERRUPT as
// soon as `stop` is set: SQLite looks at it every thousand steps of its
// machine, so a long write ends within moments of being stopped, its
// transaction rolled back. One per connection at a time.
class InterruptWhen {
public:
    InterruptWhen(Connection& connection, const std::atomic<bool>& stop);
    InterruptWhen(const InterruptWhen&) = delete;
    InterruptWhen& operator=(const InterruptWhen&) = delete;
    ~InterruptWhen();

private:
    Connection& connection_;
};

// Whether the error is a statement stopped by InterruptWhen.
bool is_interrupted(const Error& error);

namespace detail {
template <typename T>
struct is_optional : std::false_type {};
template <typename T>
struct is_optional<std::optional<T>> : std::true_type {};
}  // namespace detail

template <typename T>
std::expected<T, Error> Statement::get(int index) const {
    if constexpr (detail::is_optional<T>::value) {
        if (is_null(index))
            return T();
        return T(TRY(get<typename T::value_type>(index)));
    } else if constexpr (std::same_as<T, bool>) {
        return TRY(get_int(index)) != 0;
    } else if constexpr (std::integral<T>) {
        std::int64_t value = TRY(get_int(index));
        if (!std::in_range<T>(value))
            return std::unexpected(out_of_range(index));
        return static_cast<T>(value);
    } else if constexpr (std::same_as<T, double>) {
        return get_real(index);
    } else {
        static_assert(std::same_as<T, std::string>, "a column reads as an integer, bool, double, text or optional");
        return get_text(index);
    }
}

}  // namespace db::sqlite
