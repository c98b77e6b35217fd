// The one shared handle to the hand database file "tarsk-hud.sqlite". It owns
// the only read-write connection and hands it to one caller at a time
// (`with`, under its mutex); each read gets a fresh read-only connection of
// its own (`read`), which runs beside the writer thanks to write-ahead
// logging. A file that did not open leaves its problem in the handle, and
// every operation then finds the handle not open and does nothing. Safe to
// share between threads; never call `with`, `keep_copy`, `back_up_into` or
// `reopen_after` from inside a function given to `with` or `reopen_after`
// (the mutex is not re-entrant).
#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "db/database_problem.hpp"
#include "db/io_error.hpp"
#include "db/migrations.hpp"
#include "db/sqlite.hpp"
#include "db/time.hpp"

namespace db {

// Opens the database file (creating it and its folder when missing) and
// brings it to the newest schema, backing up an older file first. Gives the
// read-write connection, or the problem (every failure is logged).
std::expected<sqlite::Connection, DatabaseProblem> open_and_migrate(const std::filesystem::path& path);

// Opens a read-only connection to the file; the error is SQLite's.
std::expected<sqlite::Connection, sqlite::Error> open_reader(const std::filesystem::path& path);

class Database {
public:
    // A handle in the state `opened` (the outcome of open_and_migrate).
    Database(std::filesystem::path path, std::expected<sqlite::Connection, DatabaseProblem> opened, time::Zone zone);

    // Opens and migrates the file at `path` and keeps the outcome.
    static Database open(std::filesystem::path path, time::Zone zone);

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs `f(sqlite::Connection&)` with the read-write connection under the
    // mutex; gives its result, or nothing when the database is not open.
    // What `f` met is kept: a file that cannot be written or that another
    // program holds locked becomes the problem until a later write succeeds;
    // a damaged file is closed and stays the problem (nothing more is written
    // to it). A file deleted or moved away is closed before `f` runs, or, when
    // it went while `f` ran, after it, and then `f`'s result is dropped:
    // nothing it wrote will ever be read again.
    template <typename F>
    auto with(F&& f) -> std::optional<std::invoke_result_t<F&, sqlite::Connection&>> {
        using Result = std::invoke_result_t<F&, sqlite::Connection&>;
        static_assert(!std::is_void_v<Result> && !std::is_reference_v<Result>,
                      "the function given to with() must return a value");
        std::lock_guard lock(mutex_);
        auto* connection = writer();
        if (connection == nullptr)
            return std::nullopt;
        const std::int64_t changes_before = connection->total_changes();
        auto result = std::optional<Result>(std::invoke(f, *connection));
        if (!after_writing(*connection, changes_before))
            return std::nullopt;
        return result;
    }

    // Runs `f(sqlite::Connection&)` with a fresh read-only connection, outside
    // the mutex; gives its result, or nothing when the database is not open
    // or the read connection cannot be opened (logged). A damaged file met
    // while reading is closed as in `with`.
    template <typename F>
    auto read(F&& f) const -> std::optional<std::invoke_result_t<F&, sqlite::Connection&>> {
        using Result = std::invoke_result_t<F&, sqlite::Connection&>;
        static_assert(!std::is_void_v<Result> && !std::is_reference_v<Result>,
                      "the function given to read() must return a value");
        auto connection = reader();
        if (!connection)
            return std::nullopt;
        auto result = std::optional<Result>(std::invoke(f, *connection));
        after_reading(*connection);
        return result;
    }

    // Closes the file, runs `f()` (which may delete or replace it), then opens
    // and migrates the file again, all under the mutex; gives f's result. The
    // state afterwards is open or the new problem, whatever `f` did.
    template <typename F>
    auto reopen_after(F&& f) -> std::invoke_result_t<F&> {
        std::lock_guard lock(mutex_);
        state_ = Closed{};
        open_.store(false);
        write_problem_.reset();
        publish();
        if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
            std::invoke(f);
            set_state(open_and_migrate(path_));
        } else {
            auto result = std::invoke(f);
            set_state(open_and_migrate(path_));
            return result;
        }
    }

    // The reason the database is not open or cannot be written now, or
    // nothing when it is open and writing works. Never waits for a writer.
    std::optional<DatabaseProblem> problem() const;

    // Looks at the file again without waiting: a file deleted or moved away
    // is closed (the problem "vanished"), and a lock another program held is
    // tried once more, the problem "locked" going when it was let go. For a
    // thread that writes nothing for a while but keeps the problem told.
    void recheck();

    // For a clean exit: moves everything in the write-ahead log into the
    // database file and closes the read-write connection, so the file alone
    // holds every hand. Later operations find the database not open.
    void close();

    // Whether the read-write connection is open now. Takes no lock, so that
    // readers never wait for a long write to learn it.
    bool is_open() const;

    // A backup under `label` in the backups folder, taken under the mutex:
    // a consistent copy when open, else the file and its "-wal" byte for
    // byte (nothing when there is no file).
    std::expected<void, IoError> keep_copy(std::string_view label);

    // Writes the database into `folder` as "tarsk-hud.sqlite": a consistent
    // copy when open, else the file (and its "-wal") byte for byte when it
    // exists. Holds the mutex throughout.
    std::expected<void, IoError> back_up_into(const std::filesystem::path& folder);

    // The size of the file plus its "-wal" file in bytes (0 for one that
    // cannot be read). Takes no lock.
    std::uint64_t size() const;

    const std::filesystem::path& path() const { return path_; }
    const time::Zone& zone() const { return zone_; }

private:
    struct Closed {};
    using State = std::variant<Closed, sqlite::Connection, DatabaseProblem>;

    void set_state(std::expected<sqlite::Connection, DatabaseProblem> opened);
    std::optional<sqlite::Connection> reader() const;
    // The read-write connection, or null when not open; while the file could
    // not be written through a connection SQLite opened read-only, first a
    // new one is tried. Under the mutex.
    sqlite::Connection* writer();
    // Keeps what a function given to `with` met; false when the file went
    // away meanwhile (it is closed then). Under the mutex.
    bool after_writing(sqlite::Connection& connection, std::int64_t changes_before);
    // Keeps what a function given to `read` met.
    void after_reading(sqlite::Connection& connection) const;
    // Closes the file for good, keeping why. Under the mutex.
    void close_for(DatabaseProblem problem, std::string_view message) const;
    // Makes the problem `problem()` gives match the state. Under the mutex.
    void publish() const;

    const std::filesystem::path path_;
    const time::Zone zone_;
    mutable std::mutex mutex_;
    // A reader that meets damage closes the file too, hence mutable.
    mutable State state_;
    // Why writing fails now, while the file is open for reading.
    mutable std::optional<DatabaseProblem> write_problem_;
    // Whether state_ holds the connection, kept beside it for is_open.
    mutable std::atomic<bool> open_ = false;
    // The problem as last published, under a lock of its own, so that asking
    // for it (the main thread does) never waits for a long write.
    mutable std::mutex published_mutex_;
    mutable std::optional<DatabaseProblem> published_;
};

}  // namespace db
