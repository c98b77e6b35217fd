/*
 * Wraps the SQLite C interface so that connections, statements and transactions clean up after
 * themselves and failures come back as values. Connection::prepare lends out a compiled statement
 * from a cache keyed by its text; the Statement binds, steps and reads columns, and its destructor
 * hands the compiled statement back. A borrowed Statement points into its connection's cache, so
 * it must be gone before that connection closes. Failures of prepare, bind, step and batch also
 * leave their kind in a record kept beside the cache, which take_trouble reads and clears.
 */
#include "db/sqlite.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include <sqlite3.h>

#include <fmt/format.h>

#include "text/text.hpp"

namespace db::sqlite {

// One compiled statement owned by the cache. While in_use is set a Statement holds it, and prepare
// must not lend it again, because two users would reset each other's rows and bindings.
struct Statement::CacheEntry {
    sqlite3_stmt* stmt = nullptr;
    bool in_use = false;
};

// Statement texts run to kilobytes and are looked up once per row written,
// so the cache hashes their length and three short samples (start, middle,
// end) rather than every byte; texts that share a hash are still told apart
// by comparing them whole.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        constexpr std::size_t sample = 32;
        const std::hash<std::string_view> hash;
        if (text.size() <= 3 * sample)
            return hash(text);
        std::size_t mixed = text.size();
        // Texts of up to 96 bytes were hashed whole above, so the subtractions cannot go below
        // zero. A text of 1000 bytes is sampled at 0, 484 and 968.
        for (std::size_t at : {std::size_t{0}, (text.size() - sample) / 2, text.size() - sample})
            mixed = mixed * 0x100000001B3 ^ hash(text.substr(at, sample));
        return mixed;
    }
};

// Held by pointer in the Connection, so the address of trouble that each Statement keeps stays
// valid when the Connection is moved.
struct Connection::Cache {
    std::unordered_map<std::string, std::unique_ptr<Statement::CacheEntry>, TextHash, std::equal_to<>> entries;
    Trouble trouble = Trouble::none;
};

// The low byte of an extended result code is its primary code: SQLITE_IOERR_WRITE is 778, and 778
// & 0xff is 10, SQLITE_IOERR. Codes not listed, such as a constraint failure, count as no trouble.
Trouble trouble_of(int code) {
    switch (code & 0xff) {
    case SQLITE_BUSY: return Trouble::locked;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return Trouble::damaged;
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM: return Trouble::cannot_write;
    default: return Trouble::none;
    }
}

namespace {

// Keeps the worse of what the record holds and what `code` tells of.
void note(Trouble* record, int code) {
    // A moved-from connection has no record, hence the null check. The ranking of troubles is the
    // order of the enumerators, since std::max compares them.
    if (record != nullptr)
        *record = std::max(*record, trouble_of(code));
}

// The connection's message describes its latest failed call, so it has to be copied here before
// anything else runs on that connection. Without a connection only the general text for the code
// is available.
Error error_of(sqlite3* db, int code) {
    const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return Error{code, message != nullptr ? message : sqlite3_errstr(code)};
}

const char* type_name(int type) {
    switch (type) {
    case SQLITE_INTEGER: return "Integer";
    case SQLITE_FLOAT: return "Real";
    case SQLITE_TEXT: return "Text";
    case SQLITE_BLOB: return "Blob";
    default: return "Null";
    }
}

// Tells whether anything follows the first statement. Semicolons and white space do not count, but
// a trailing SQL comment does.
bool only_blanks(const char* tail) {
    for (; tail != nullptr && *tail != '\0'; ++tail)
        if (*tail != ' ' && *tail != '\n' && *tail != '\t' && *tail != '\r' && *tail != ';')
            return false;
    return true;
}

}  // namespace

// --- Statement ---------------------------------------------------------

Statement::Statement(sqlite3* db, sqlite3_stmt* owned, Trouble* trouble)
    : db_(db), stmt_(owned), borrowed_(nullptr), trouble_(trouble) {}

Statement::Statement(sqlite3* db, CacheEntry* borrowed, Trouble* trouble)
    : db_(db), stmt_(borrowed->stmt), borrowed_(borrowed), trouble_(trouble) {
    borrowed_->in_use = true;
}

// The source loses its statement, so its destructor does nothing. The in_use mark stays set, as
// the loan passes to the new object.
Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), borrowed_(other.borrowed_), trouble_(other.trouble_) {
    other.stmt_ = nullptr;
    other.borrowed_ = nullptr;
}

Statement::~Statement() {
    if (stmt_ == nullptr)
        return;
    if (borrowed_ != nullptr) {
        // The reset ends a read that was left half way, and clearing the bindings keeps old values
        // from reaching the next borrower, who may bind fewer.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        borrowed_->in_use = false;
    } else {
        sqlite3_finalize(stmt_);
    }
}

Error Statement::failure(int code) const {
    note(trouble_, code);
    return error_of(db_, code);
}

// SQLite integers are signed 64-bit, so an unsigned value above 9223372036854775807 has no stored
// form and is refused rather than wrapped.
Error Statement::too_large(std::uint64_t value) {
    return Error{SQLITE_TOOBIG, fmt::format("the integer {} is too large for the database", value)};
}

std::expected<void, Error> Statement::bind_one(int index, std::nullptr_t) {
    if (int rc = sqlite3_bind_null(stmt_, index); rc != SQLITE_OK)
        return std::unexpected(failure(rc));
    return {};
}

std::expected<void, Error> Statement::bind_one(int index, double value) {
    if (int rc = sqlite3_bind_double(stmt_, index, value); rc != SQLITE_OK)
        return std::unexpected(failure(rc));
    return {};
}

std::expected<void, Error> Statement::bind_one(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's text may go away
    // before the statement runs.
    int rc = sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK)
        return std::unexpected(failure(rc));
    return {};
}

// Binds the values to consecutive parameters, which SQLite numbers from 1: with first at 3, two
// values fill ?3 and ?4. After a failure the earlier ones stay bound.
std::expected<void, Error> Statement::bind_list(int first, std::span<const Value> values, Texts texts) {
    int index = first;
    for (const Value& value : values) {
        const auto* text = std::get_if<std::string>(&value);
        if (text != nullptr && texts == Texts::in_place) {
            TRY(bind_text_in_place(index, *text));
        } else {
            TRY(std::visit([&](const auto& held) { return bind_one(index, held); }, value));
        }
        ++index;
    }
    return {};
}

// SQLITE_STATIC makes SQLite keep the pointer without a copy. The text must stay alive and
// unchanged until the parameter is bound again or cleared, or the statement is finalized.
std::expected<void, Error> Statement::bind_text_in_place(int index, std::string_view text) {
    int rc = sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc != SQLITE_OK)
        return std::unexpected(failure(rc));
    return {};
}

std::expected<void, Error> Statement::bind_int(int index, std::int64_t value) {
    if (int rc = sqlite3_bind_int64(stmt_, index, value); rc != SQLITE_OK)
        return std::unexpected(failure(rc));
    return {};
}

// True means a row is ready to read, false that the statement has finished.
std::expected<bool, Error> Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    return std::unexpected(failure(rc));
}

// Steps to the end and discards rows on the way, so a statement that also returns rows still does
// all its work.
std::expected<void, Error> Statement::run() {
    while (TRY(step())) {
    }
    return {};
}

// Clearing is a separate call because sqlite3_reset leaves bindings in place, which
// reset_keeping_bindings relies on to run again with the same values.
void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

void Statement::reset_keeping_bindings() { sqlite3_reset(stmt_); }

bool Statement::is_null(int index) const { return sqlite3_column_type(stmt_, index) == SQLITE_NULL; }

// The view points into SQLite's own memory and ends with the next step or reset, or when the
// Statement goes. Unlike get_text it does not check the UTF-8.
std::optional<std::string_view> Statement::text_view(int index) const {
    if (sqlite3_column_type(stmt_, index) != SQLITE_TEXT)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    return std::string_view(bytes != nullptr ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index)));
}

// Text and blobs both come back as a string of raw bytes. SQLite gives a null pointer for an empty
// blob, hence the fallback to an empty literal.
Value Statement::value(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_INTEGER: return std::int64_t{sqlite3_column_int64(stmt_, index)};
    case SQLITE_FLOAT: return sqlite3_column_double(stmt_, index);
    case SQLITE_NULL: return nullptr;
    default: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, index));
        return std::string(bytes != nullptr ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index)));
    }
    }
}

namespace {

// An unsigned integer that fits is the signed one SQLite stores.
Value as_stored(const Value& value) {
    if (const auto* unsigned_value = std::get_if<std::uint64_t>(&value);
        unsigned_value != nullptr && *unsigned_value <= static_cast<std::uint64_t>(INT64_MAX))
        return static_cast<std::int64_t>(*unsigned_value);
    return value;
}

}  // namespace

// Lets an unsigned 5 equal a signed 5, as both are stored alike. An unsigned value above the
// signed range stays unsigned and equals no signed one, and an integer does not equal a real.
bool same_value(const Value& a, const Value& b) {
    if (a.index() == b.index())
        return a == b;
    return as_stored(a) == as_stored(b);
}

int Statement::column_count() const { return sqlite3_column_count(stmt_); }

int Statement::parameter_count() const { return sqlite3_bind_parameter_count(stmt_); }

Error Statement::out_of_range(int index) const {
    const char* name = sqlite3_column_name(stmt_, index);
    return Error{SQLITE_RANGE, fmt::format("integral value out of range at index {}, name {}", index, name ? name : "")};
}

namespace {

Error wrong_type(sqlite3_stmt* stmt, int index, int type) {
    const char* name = sqlite3_column_name(stmt, index);
    return Error{SQLITE_MISMATCH,
                 fmt::format("invalid column type {} at index {}, name {}", type_name(type), index, name ? name : "")};
}

// Asked before a column is touched, because SQLite leaves the result of reading an index outside
// the row undefined.
bool column_exists(sqlite3_stmt* stmt, int index) { return index >= 0 && index < sqlite3_column_count(stmt); }

Error no_column(int index) { return Error{SQLITE_RANGE, fmt::format("invalid column index {}", index)}; }

}  // namespace

// Takes only a stored integer. SQLite itself would convert the text "5" or give 0 for NULL, so the
// type is looked at first and anything else is an error.
std::expected<std::int64_t, Error> Statement::get_int(int index) const {
    if (!column_exists(stmt_, index))
        return std::unexpected(no_column(index));
    int type = sqlite3_column_type(stmt_, index);
    if (type != SQLITE_INTEGER)
        return std::unexpected(wrong_type(stmt_, index, type));
    return sqlite3_column_int64(stmt_, index);
}

// A stored integer is accepted as well, so 3 reads as 3.0; text, blobs and NULL are errors.
std::expected<double, Error> Statement::get_real(int index) const {
    if (!column_exists(stmt_, index))
        return std::unexpected(no_column(index));
    int type = sqlite3_column_type(stmt_, index);
    if (type == SQLITE_INTEGER)
        return static_cast<double>(sqlite3_column_int64(stmt_, index));
    if (type != SQLITE_FLOAT)
        return std::unexpected(wrong_type(stmt_, index, type));
    return sqlite3_column_double(stmt_, index);
}

std::expected<std::string, Error> Statement::get_text(int index) const {
    if (!column_exists(stmt_, index))
        return std::unexpected(no_column(index));
    int type = sqlite3_column_type(stmt_, index);
    if (type != SQLITE_TEXT)
        return std::unexpected(wrong_type(stmt_, index, type));
    // The text is fetched before its byte count, since fetching may convert the value and change
    // its length. Using the count keeps zero bytes inside the text.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    std::string value(bytes != nullptr ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index)));
    if (!text::is_valid_utf8(value)) {
        const char* name = sqlite3_column_name(stmt_, index);
        return std::unexpected(Error{SQLITE_MISMATCH, fmt::format("invalid UTF-8 text at index {}, name {}", index,
                                                                  name ? name : "")});
    }
    return value;
}

// --- Connection --------------------------------------------------------

Connection::Connection(sqlite3* db) : db_(db), cache_(std::make_unique<Cache>()) {}

Connection::Connection(Connection&& other) noexcept : db_(other.db_), cache_(std::move(other.cache_)) {
    other.db_ = nullptr;
}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        // This connection's own handle and statements are released first; overwritten, the handle
        // would leak.
        close();
        db_ = other.db_;
        cache_ = std::move(other.cache_);
        other.db_ = nullptr;
    }
    return *this;
}

Connection::~Connection() { close(); }

// Cached statements are finalized before the handle is closed. Private copies may still be alive,
// and sqlite3_close_v2 then puts off the real close until they are finalized. Clearing both
// members makes a second call do nothing.
void Connection::close() {
    if (cache_) {
        for (auto& [sql, entry] : cache_->entries)
            sqlite3_finalize(entry->stmt);
        cache_->entries.clear();
    }
    if (db_ != nullptr)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

Error Connection::failure(int code) const {
    note(cache_ ? &cache_->trouble : nullptr, code);
    return error_of(db_, code);
}

namespace {

// SQLite counts the memory it takes under a lock shared by every
// connection, for statistics nothing here reads; that lock would be taken at
// each of its allocations. Configuring must come before SQLite's first use.
//
// The threshold at which savepoint journals move to a file stays SQLite's
// own: this SQLite writes a journal moved from memory in pieces of at most
// 128 KB, and one held in memory past that size fails to move with "database
// or disk is full". Storing keeps its journals in memory its own way.
void configure_once() {
    // A static local is initialized once even when several threads open connections at the same
    // time.
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
}

}  // namespace

std::expected<Connection, Error> Connection::open(const std::filesystem::path& path, int flags) {
    configure_once();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails. The message is read from it
        // first, and then it must still be closed.
        Error error = error_of(db, rc);
        sqlite3_close_v2(db);
        return std::unexpected(std::move(error));
    }
    // From here on calls return extended codes, which is why trouble_of and is_interrupted look
    // only at the low byte.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busy_timeout_ms);
    return Connection(db);
}

// Gives the cached statement when it is free, compiles and caches a text not met before, or
// compiles a private copy that its Statement finalizes. Different texts each keep an entry until
// the connection closes, so values belong in bindings rather than in the text.
std::expected<Statement, Error> Connection::prepare(std::string_view sql) {
    auto found = cache_->entries.find(sql);
    if (found != cache_->entries.end() && !found->second->in_use)
        return Statement(db_, found->second.get(), &cache_->trouble);

    // A statement already in use (a caller stepping it while it prepares the
    // same text again) gets a private copy, so neither resets the other.
    bool cache_it = found == cache_->entries.end();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                                cache_it ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, &tail);
    if (rc != SQLITE_OK)
        return std::unexpected(failure(rc));
    // No statement comes back for an empty text or one with only a comment. Text after the first
    // statement would otherwise be silently ignored.
    if (stmt == nullptr || !only_blanks(tail)) {
        sqlite3_finalize(stmt);
        return std::unexpected(Error{SQLITE_MISUSE, "a statement must hold exactly one SQL statement"});
    }
    if (!cache_it)
        return Statement(db_, stmt, &cache_->trouble);
    auto entry = std::make_unique<Statement::CacheEntry>();
    entry->stmt = stmt;
    // The pointer is taken before the entry moves into the map; the entry itself stays where it is
    // on the heap.
    auto* borrowed = entry.get();
    cache_->entries.emplace(std::string(sql), std::move(entry));
    return Statement(db_, borrowed, &cache_->trouble);
}

// Runs one or more statements in order and stops at the first failure; without a surrounding
// transaction, those already done stay done. The text is copied because sqlite3_exec needs a
// terminating zero.
std::expected<void, Error> Connection::batch(std::string_view sql) {
    std::string text(sql);
    char* message = nullptr;
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        Error error{sqlite3_extended_errcode(db_), message != nullptr ? message : sqlite3_errstr(rc)};
        // The message was allocated by SQLite and must go back through sqlite3_free, after the
        // Error has copied it.
        sqlite3_free(message);
        note(&cache_->trouble, error.code);
        return std::unexpected(std::move(error));
    }
    return {};
}

std::int64_t Connection::changes() const { return sqlite3_changes64(db_); }

std::int64_t Connection::total_changes() const { return sqlite3_total_changes64(db_); }

std::int64_t Connection::last_insert_rowid() const { return sqlite3_last_insert_rowid(db_); }

bool Connection::read_only() const { return db_ != nullptr && sqlite3_db_readonly(db_, "main") == 1; }

// Reading also clears the record, so a trouble is reported once.
Trouble Connection::take_trouble() {
    return cache_ ? std::exchange(cache_->trouble, Trouble::none) : Trouble::none;
}

bool Connection::autocommit() const { return sqlite3_get_autocommit(db_) != 0; }

namespace {

// A result other than 0 makes SQLite stop the running statement with SQLITE_INTERRUPT. Relaxed
// order is enough, since only the flag itself is read.
int stop_when_set(void* stop) {
    return static_cast<const std::atomic<bool>*>(stop)->load(std::memory_order_relaxed) ? 1 : 0;
}

}  // namespace

// SQLite asks the flag about every 1000 steps of its virtual machine, so a stop takes effect
// shortly after it is set. The flag must outlive this object. A connection has one progress
// handler: a second object on it replaces the first, and the end of either removes the handler.
InterruptWhen::InterruptWhen(Connection& connection, const std::atomic<bool>& stop) : connection_(connection) {
    sqlite3_progress_handler(connection_.handle(), 1000, &stop_when_set,
                             const_cast<void*>(static_cast<const void*>(&stop)));
}

InterruptWhen::~InterruptWhen() {
    sqlite3_progress_handler(connection_.handle(), 0, nullptr, nullptr);
}

bool is_interrupted(const Error& error) { return (error.code & 0xff) == SQLITE_INTERRUPT; }

// A database in memory or a temporary one has no file and gives an empty path.
std::filesystem::path Connection::file() const {
    const char* name = sqlite3_db_filename(db_, "main");
    return name != nullptr ? std::filesystem::path(name) : std::filesystem::path();
}

// False also covers the case where SQLite cannot tell.
bool Connection::file_moved() const {
    int moved = 0;
    if (db_ == nullptr || sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
        return false;
    return moved != 0;
}

void Connection::set_busy_timeout(int milliseconds) {
    if (db_ != nullptr)
        sqlite3_busy_timeout(db_, milliseconds);
}

// --- Transaction -------------------------------------------------------

std::expected<Transaction, Error> Transaction::begin(Connection& connection, std::string_view begin_sql) {
    TRY(connection.batch(begin_sql));
    return Transaction(connection);
}

std::expected<void, Error> Transaction::commit() {
    Connection* connection = connection_;
    // Given up before the COMMIT, so a later rollback on this object finds nothing to do. A commit
    // therefore needs an open transaction and may be called once.
    connection_ = nullptr;
    auto committed = connection->batch("COMMIT");
    // A COMMIT that fails, for instance because another connection holds a lock, can leave the
    // transaction open. It is rolled back here, and the caller still gets the error of the COMMIT.
    if (!committed && !connection->autocommit())
        connection->batch("ROLLBACK");
    return committed;
}

void Transaction::rollback() {
    if (connection_ == nullptr)
        return;
    // Some errors, such as a full disk, may make SQLite roll back by itself. Autocommit is then on
    // again and a further ROLLBACK would fail.
    if (!connection_->autocommit())
        (void)connection_->batch("ROLLBACK");
    connection_ = nullptr;
}

}  // namespace db::sqlite
