#include "db/database.hpp"

#include <fmt/format.h>

#include "db/backups.hpp"
#include "db/log_target.hpp"
#include "logging/log.hpp"
#include "logging/paths.hpp"

namespace db {

namespace fs = std::filesystem;

namespace {

constexpr int read_write_flags =
    sqlite::open_read_write | sqlite::open_create | sqlite::open_uri | sqlite::open_no_mutex;
constexpr int read_flags = sqlite::open_read_only | sqlite::open_no_mutex;

constexpr std::string_view set_up_sql = "PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON;";

// A new file's page size, set before anything is written to it (an existing
// file keeps its own). A stored hand's row is about 2.4 KB: a 4 KB page held
// one row and left 1.7 KB of it empty, so every hand cost a whole page in the
// table and in the log; an 8 KB page holds three. Storing took about 15 %
// less processor time on the cash-game corpus.
constexpr std::string_view new_file_sql = "PRAGMA page_size = 8192;";

// The writer's own settings; they live with the connection and change
// nothing in the file.
// - synchronous NORMAL: with write-ahead logging a commit is then written
//   to the log but not flushed to the disk; the log is flushed at each
//   checkpoint. A commit survives the application crashing or being killed
//   (the operating system holds the write); only a power cut or a crash of
//   the system itself can lose the last commits, and never damages the
//   file. Hands lost so are read again from their files, whose records
//   went with them. It spares a disk flush per stored file.
// - wal_autocheckpoint 10000 pages (80 MB of log at a new file's page size):
//   pages written again and again between checkpoints (the counters, the
//   players index, the indexes' ends) are copied back once per checkpoint
//   rather than every thousand pages.
// - cache_size 64 MB: the pages a stored file touches all over the players
//   index and the counters stay in memory between files.
constexpr std::string_view writer_settings_sql =
    "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 10000; PRAGMA cache_size = -65536;";

constexpr std::string_view cannot_be_written =
    "The database cannot be written: new hands are not stored until it can";
constexpr std::string_view locked_by_another =
    "The database is locked by another program: new hands wait until it lets go";
constexpr std::string_view written_again = "The database can be written again";
constexpr std::string_view damaged_file = "The database file is damaged: nothing more is written to it";
constexpr std::string_view vanished_file =
    "The database file was deleted or moved while open: nothing more is written to it";

// Logs "Could not <phrase> the database: <cause>" and gives the problem.
DatabaseProblem could_not(std::string_view phrase, std::string_view cause) {
    logging::error(log_target, fmt::format("Could not {} the database: {}", phrase, cause));
    return DatabaseProblem::could_not_open();
}

// Logs "Could not <step>: <cause>" and gives the problem.
DatabaseProblem step_failed(std::string_view step, std::string_view cause) {
    logging::error(log_target, fmt::format("Could not {}: {}", step, cause));
    return DatabaseProblem::could_not_open();
}

// Runs migration `version` and records it in the same transaction.
std::expected<void, sqlite::Error> run_migration(sqlite::Connection& connection, std::uint32_t version,
                                                 sqlite::Transaction transaction) {
    TRY(connection.batch(migrations()[version - 1]));
    TRY(connection.batch(fmt::format("PRAGMA user_version = {}", version)));
    return transaction.commit();
}

std::expected<void, DatabaseProblem> migrate(sqlite::Connection& connection, std::uint32_t from) {
    for (std::uint32_t version = from + 1; version <= schema_version; ++version) {
        auto transaction = sqlite::Transaction::begin(connection, "BEGIN DEFERRED");
        if (!transaction)
            return std::unexpected(step_failed("start updating the database", transaction.error().text()));
        auto migrated = run_migration(connection, version, std::move(*transaction));
        if (!migrated)
            return std::unexpected(
                step_failed(fmt::format("update the database to version {}", version), migrated.error().text()));
        logging::info(log_target, "Database updated", {logging::field("version", version)});
    }
    return {};
}

}  // namespace

std::expected<sqlite::Connection, DatabaseProblem> open_and_migrate(const fs::path& path) {
    if (fs::path folder = path.parent_path(); !folder.empty()) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) {
            logging::error(log_target, fmt::format("Could not create the folder for the database: {}", error.message()),
                           {logging::text("folder", logging::shown_path(folder))});
            return std::unexpected(DatabaseProblem::could_not_open());
        }
    }

    tidy_backups(path);
    auto opened = sqlite::Connection::open(path, read_write_flags);
    if (!opened)
        return std::unexpected(could_not("open", opened.error().text()));
    sqlite::Connection connection = std::move(*opened);

    if (auto set_up = connection.batch(new_file_sql); !set_up)
        return std::unexpected(could_not("set up", set_up.error().text()));
    if (auto set_up = connection.batch(set_up_sql); !set_up)
        return std::unexpected(could_not("set up", set_up.error().text()));
    if (auto settings = connection.batch(writer_settings_sql); !settings)
        return std::unexpected(could_not("set up", settings.error().text()));

    auto read_version = connection.query_value<std::uint32_t>("PRAGMA user_version");
    if (!read_version)
        return std::unexpected(step_failed("read the database version", read_version.error().text()));
    std::uint32_t version = read_version->value_or(0);

    if (version > schema_version) {
        logging::warn(log_target, "The database is from a newer version of the app",
                      {logging::field("found", version), logging::field("supported", schema_version)});
        return std::unexpected(DatabaseProblem::newer_version(version, schema_version));
    }
    if (version == schema_version)
        return connection;

    if (version > 0) {
        auto backed_up = back_up_as(connection, path, fmt::format("v{}", version));
        if (!backed_up)
            return std::unexpected(step_failed("back up the database before updating it", backed_up.error().text()));
    }
    TRY(migrate(connection, version));
    return connection;
}

std::expected<sqlite::Connection, sqlite::Error> open_reader(const fs::path& path) {
    sqlite::Connection connection = TRY(sqlite::Connection::open(path, read_flags));
    TRY(connection.batch("PRAGMA foreign_keys = ON;"));
    return connection;
}

Database::Database(fs::path path, std::expected<sqlite::Connection, DatabaseProblem> opened, time::Zone zone)
    : path_(std::move(path)), zone_(zone) {
    set_state(std::move(opened));
}

Database Database::open(fs::path path, time::Zone zone) {
    auto opened = open_and_migrate(path);
    return Database(std::move(path), std::move(opened), zone);
}

void Database::set_state(std::expected<sqlite::Connection, DatabaseProblem> opened) {
    write_problem_.reset();
    if (!opened) {
        state_ = opened.error();
        open_.store(false);
        publish();
        return;
    }
    // SQLite opens a write-protected file for reading without failing.
    if (opened->read_only()) {
        logging::error(log_target, cannot_be_written);
        write_problem_ = DatabaseProblem::cannot_write();
    }
    state_ = std::move(*opened);
    open_.store(true);
    publish();
}

sqlite::Connection* Database::writer() {
    auto* connection = std::get_if<sqlite::Connection>(&state_);
    if (connection == nullptr)
        return nullptr;
    if (connection->file_moved()) {
        close_for(DatabaseProblem::vanished(), vanished_file);
        return nullptr;
    }
    if (!write_problem_ || write_problem_->kind != DatabaseProblem::Kind::cannot_write || !connection->read_only())
        return connection;
    // The file may have been made writable since: only a new connection sees it.
    auto opened = sqlite::Connection::open(path_, read_write_flags);
    if (opened && !opened->read_only() && opened->batch(set_up_sql) && opened->batch(writer_settings_sql))
        *connection = std::move(*opened);
    return connection;
}

bool Database::after_writing(sqlite::Connection& connection, std::int64_t changes_before) {
    const sqlite::Trouble trouble = connection.take_trouble();
    if (connection.file_moved()) {
        close_for(DatabaseProblem::vanished(), vanished_file);
        return false;
    }
    switch (trouble) {
    case sqlite::Trouble::damaged: close_for(DatabaseProblem::damaged(), damaged_file); break;
    case sqlite::Trouble::cannot_write:
        if (!write_problem_ || write_problem_->kind != DatabaseProblem::Kind::cannot_write)
            logging::error(log_target, cannot_be_written);
        write_problem_ = DatabaseProblem::cannot_write();
        break;
    case sqlite::Trouble::locked:
        if (!write_problem_ || write_problem_->kind != DatabaseProblem::Kind::locked)
            logging::warn(log_target, locked_by_another);
        write_problem_ = DatabaseProblem::locked();
        break;
    case sqlite::Trouble::none:
        if (write_problem_ && !connection.read_only() && connection.total_changes() > changes_before) {
            logging::info(log_target, written_again);
            write_problem_.reset();
        }
        break;
    }
    publish();
    return true;
}

void Database::after_reading(sqlite::Connection& connection) const {
    if (connection.take_trouble() != sqlite::Trouble::damaged)
        return;
    std::lock_guard lock(mutex_);
    if (std::holds_alternative<sqlite::Connection>(state_))
        close_for(DatabaseProblem::damaged(), damaged_file);
}

void Database::recheck() {
    std::lock_guard lock(mutex_);
    auto* connection = std::get_if<sqlite::Connection>(&state_);
    if (connection == nullptr)
        return;
    if (connection->file_moved()) {
        close_for(DatabaseProblem::vanished(), vanished_file);
        return;
    }
    if (!write_problem_ || write_problem_->kind != DatabaseProblem::Kind::locked)
        return;
    // One try at the write lock, without waiting for it.
    connection->set_busy_timeout(0);
    const bool free = connection->batch("BEGIN IMMEDIATE").has_value();
    if (free)
        (void)connection->batch("ROLLBACK");
    connection->set_busy_timeout(sqlite::busy_timeout_ms);
    (void)connection->take_trouble();
    if (!free)
        return;
    logging::info(log_target, written_again);
    write_problem_.reset();
    publish();
}

void Database::close_for(DatabaseProblem problem, std::string_view message) const {
    logging::error(log_target, message);
    state_ = problem;
    open_.store(false);
    write_problem_.reset();
    publish();
}

void Database::publish() const {
    std::optional<DatabaseProblem> now = write_problem_;
    if (auto* problem = std::get_if<DatabaseProblem>(&state_))
        now = *problem;
    std::lock_guard lock(published_mutex_);
    published_ = now;
}

void Database::close() {
    std::lock_guard lock(mutex_);
    auto* connection = std::get_if<sqlite::Connection>(&state_);
    if (connection == nullptr)
        return;
    if (!connection->read_only() && !connection->file_moved()) {
        if (auto moved = connection->batch("PRAGMA wal_checkpoint(TRUNCATE)"); !moved)
            logging::warn(log_target,
                          fmt::format("Could not move the write-ahead log into the database: {}", moved.error().text()));
    }
    // Closing the last connection also removes the emptied log.
    state_ = Closed{};
    open_.store(false);
    write_problem_.reset();
    publish();
}

std::optional<sqlite::Connection> Database::reader() const {
    if (!is_open())
        return std::nullopt;
    auto connection = open_reader(path_);
    if (!connection) {
        logging::error(log_target, fmt::format("Could not open the database to read: {}", connection.error().text()));
        return std::nullopt;
    }
    return std::move(*connection);
}

std::optional<DatabaseProblem> Database::problem() const {
    std::lock_guard lock(published_mutex_);
    return published_;
}

bool Database::is_open() const { return open_.load(); }

std::expected<void, IoError> Database::keep_copy(std::string_view label) {
    std::lock_guard lock(mutex_);
    if (auto* connection = std::get_if<sqlite::Connection>(&state_))
        return back_up_as(*connection, path_, label);
    // A file that did not open (a newer version, a damaged file) is still
    // the user's data: before anything replaces it, its bytes are kept; a
    // damaged one under a kind of its own, never in the place of a sound copy.
    return copy_as(path_, is_damaged(path_) ? damaged_label : label);
}

namespace {

// Copies `from` over `to` when `from` exists; a missing file is no error.
std::expected<void, IoError> copy_if_present(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (!fs::exists(from, error))
        return {};
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error)
        return std::unexpected(IoError::from(error));
    return {};
}

}  // namespace

std::expected<void, IoError> Database::back_up_into(const fs::path& folder) {
    fs::path destination = folder / database_file_name;
    std::lock_guard lock(mutex_);
    if (auto* connection = std::get_if<sqlite::Connection>(&state_))
        return vacuum_into(*connection, destination);
    TRY(copy_if_present(path_, destination));
    return copy_if_present(with_suffix(path_, "-wal"), with_suffix(destination, "-wal"));
}

std::uint64_t Database::size() const {
    auto size_of = [](const fs::path& file) -> std::uint64_t {
        std::error_code error;
        auto bytes = fs::file_size(file, error);
        return error ? 0 : static_cast<std::uint64_t>(bytes);
    };
    return size_of(path_) + size_of(with_suffix(path_, "-wal"));
}

}  // namespace db
