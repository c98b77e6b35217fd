#include "db/backups.hpp"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "db/log_target.hpp"
#include "db/migrations.hpp"
#include "logging/log.hpp"
#include "support/files.hpp"
#include "text/text.hpp"

namespace db {

namespace fs = std::filesystem;

namespace {

std::int64_t seconds_now() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::seconds>(since).count());
}

bool entry_exists(const fs::path& path) {
    std::error_code error;
    fs::file_status status = fs::symlink_status(path, error);
    return !error && status.type() != fs::file_type::not_found;
}

// A copy being written carries this prefix until it is whole: no name that
// begins so is a backup, so a copy cut short is never counted among the
// kept, and the next opening of the database removes it.
constexpr std::string_view unfinished_prefix = "unfinished-";

fs::path unfinished(const fs::path& backup) {
    return backup.parent_path() / fmt::format("{}{}", unfinished_prefix, backup.filename().native());
}

fs::path free_backup_path(const fs::path& folder, std::string_view label, std::int64_t seconds) {
    for (unsigned counter = 1;; ++counter) {
        std::string name = counter == 1 ? fmt::format("{}.{}.{}", database_file_name, label, seconds)
                                        : fmt::format("{}.{}.{}-{}", database_file_name, label, seconds, counter);
        fs::path candidate = folder / name;
        if (!entry_exists(candidate) && !entry_exists(unfinished(candidate)))
            return candidate;
    }
}

void remove_quietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

// An unfinished copy and the files SQLite or the byte copy left beside it.
void remove_unfinished(const fs::path& copy) {
    for (std::string_view suffix : {"", "-journal", "-wal"})
        remove_quietly(with_suffix(copy, suffix));
}

std::expected<void, IoError> io_failure(const std::error_code& error) {
    return std::unexpected(IoError::from(error));
}

// Flushes the unfinished copy and gives it its own name.
std::expected<void, IoError> make_whole(const fs::path& copy, const fs::path& backup) {
    if (auto synced = support::files::sync_file(copy); !synced)
        return io_failure(synced.error());
    if (auto renamed = support::files::rename_unless_taken(copy, backup); !renamed)
        return io_failure(renamed.error());
    support::files::sync_folder(backup.parent_path());
    return {};
}

// The label inside a backup's file name, or nothing for a file that is no
// backup ("tarsk-hud.sqlite." must begin it).
std::optional<std::string_view> label_of(std::string_view file_name) {
    if (!text::is_valid_utf8(file_name) || !file_name.starts_with(database_file_name))
        return std::nullopt;
    file_name.remove_prefix(database_file_name.size());
    if (!file_name.starts_with('.'))
        return std::nullopt;
    file_name.remove_prefix(1);
    return file_name.substr(0, file_name.find('.'));
}

struct Candidate {
    fs::path path;
    std::optional<fs::file_time_type> modified;
};

// Deletes the oldest backups of the label's kind beyond the number kept.
std::expected<void, IoError> prune(const fs::path& folder, std::string_view label) {
    std::string_view kind = backup_kind(label);
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error)
        return {};

    std::vector<Candidate> same_kind;
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        if (error)
            break;
        std::string name = entries->path().filename().native();
        // A copied write-ahead log goes with the backup it belongs to.
        if (name.ends_with("-wal"))
            continue;
        auto found = label_of(name);
        if (!found || backup_kind(*found) != kind)
            continue;
        // An empty file holds nothing of the data: it never counts as kept.
        std::error_code size_error;
        if (fs::is_regular_file(entries->status(size_error)) && fs::file_size(entries->path(), size_error) == 0 &&
            !size_error) {
            remove_quietly(entries->path());
            continue;
        }
        std::error_code time_error;
        auto modified = fs::last_write_time(entries->path(), time_error);
        same_kind.push_back(Candidate{entries->path(), time_error ? std::nullopt : std::optional(modified)});
    }
    if (same_kind.size() <= backups_kept_per_kind)
        return {};

    // Undated entries sort first (std::optional orders nothing before any value).
    std::stable_sort(same_kind.begin(), same_kind.end(),
                     [](const Candidate& a, const Candidate& b) { return a.modified < b.modified; });
    std::size_t surplus = same_kind.size() - backups_kept_per_kind;
    for (std::size_t i = 0; i < surplus; ++i) {
        fs::remove(same_kind[i].path, error);
        if (error)
            return std::unexpected(IoError::from(error));
        fs::remove(with_suffix(same_kind[i].path, "-wal"), error);
        if (error)
            return std::unexpected(IoError::from(error));
    }
    return {};
}

// A refusal of the backup check: logged with its reason.
DatabaseProblem refuse(std::string_view reason) {
    logging::warn(log_target, fmt::format("A backup's database cannot be restored: {}", reason));
    return DatabaseProblem::could_not_open();
}

}  // namespace

fs::path backups_folder(const fs::path& database_path) {
    return database_path.parent_path() / backups_folder_name;
}

std::string_view backup_kind(std::string_view label) {
    if (label.size() >= 2 && label.front() == 'v' &&
        std::all_of(label.begin() + 1, label.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return "migration";
    return label;
}

std::expected<void, IoError> back_up_as(sqlite::Connection& connection, const fs::path& database_path,
                                        std::string_view label) {
    return back_up_as(connection, database_path, label, seconds_now());
}

std::expected<void, IoError> back_up_as(sqlite::Connection& connection, const fs::path& database_path,
                                        std::string_view label, std::int64_t seconds) {
    fs::path folder = backups_folder(database_path);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return std::unexpected(IoError::from(error));

    const fs::path destination = free_backup_path(folder, label, seconds);
    const fs::path copy = unfinished(destination);
    auto write_whole = [&]() -> std::expected<void, IoError> {
        TRY(vacuum_into(connection, copy));
        return make_whole(copy, destination);
    };
    if (auto whole = write_whole(); !whole) {
        remove_unfinished(copy);
        return whole;
    }
    return prune(folder, label);
}

std::expected<void, IoError> copy_as(const fs::path& database_path, std::string_view label) {
    return copy_as(database_path, label, seconds_now());
}

std::expected<void, IoError> copy_as(const fs::path& database_path, std::string_view label, std::int64_t seconds) {
    std::error_code error;
    if (!fs::exists(database_path, error))
        return error ? std::unexpected(IoError::from(error)) : std::expected<void, IoError>{};
    fs::path folder = backups_folder(database_path);
    fs::create_directories(folder, error);
    if (error)
        return std::unexpected(IoError::from(error));

    const fs::path destination = free_backup_path(folder, label, seconds);
    const fs::path copy = unfinished(destination);
    // An empty log (looking at the file, as `is_damaged` does, leaves one)
    // holds nothing to copy.
    const fs::path wal = with_suffix(database_path, "-wal");
    const bool with_wal = fs::exists(wal, error) && !error && fs::file_size(wal, error) > 0;
    if (error)
        return std::unexpected(IoError::from(error));
    auto copy_whole = [&]() -> std::expected<void, IoError> {
        fs::copy_file(database_path, copy, fs::copy_options::none, error);
        if (error)
            return io_failure(error);
        // A copy without its log may lack the newest writes: none is better.
        if (with_wal) {
            fs::copy_file(wal, with_suffix(copy, "-wal"), fs::copy_options::none, error);
            if (error)
                return io_failure(error);
            // The log takes its name first: a log without its copy is only
            // left over, a copy without its log would pass for whole.
            TRY(make_whole(with_suffix(copy, "-wal"), with_suffix(destination, "-wal")));
        }
        return make_whole(copy, destination);
    };
    if (auto whole = copy_whole(); !whole) {
        remove_unfinished(copy);
        return whole;
    }
    return prune(folder, label);
}

void tidy_backups(const fs::path& database_path) {
    for (std::string_view suffix : {"", "-wal", "-shm", "-journal"})
        remove_quietly(with_suffix(restoring_path(database_path), suffix));

    const fs::path folder = backups_folder(database_path);
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    std::vector<fs::path> doomed;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::path& path = entries->path();
        const std::string name = path.filename().native();
        if (name.starts_with(unfinished_prefix)) {
            doomed.push_back(path);
        } else if (name.ends_with("-journal") && name.starts_with(database_file_name)) {
            // A rollback journal beside a copy: SQLite was still writing it.
            doomed.push_back(path);
            doomed.push_back(folder / name.substr(0, name.size() - std::string_view("-journal").size()));
        } else if (name.ends_with("-wal") && label_of(name) &&
                   !entry_exists(folder / name.substr(0, name.size() - std::string_view("-wal").size()))) {
            doomed.push_back(path);
        }
    }
    std::size_t removed = 0;
    for (const fs::path& path : doomed) {
        std::error_code ignored;
        removed += fs::remove(path, ignored) ? 1 : 0;
    }
    if (removed > 0)
        logging::warn(log_target, "Removed what unfinished backups of the database left",
                      {logging::field("files", removed)});
}

bool is_damaged(const fs::path& path) {
    auto opened = sqlite::Connection::open(path, sqlite::open_read_only);
    if (!opened)
        return sqlite::trouble_of(opened.error().code) == sqlite::Trouble::damaged;
    auto check = opened->query_value<std::string>("PRAGMA integrity_check");
    if (!check)
        return sqlite::trouble_of(check.error().code) == sqlite::Trouble::damaged;
    return check->value_or("") != "ok";
}

std::expected<void, IoError> fold_log(const fs::path& path) {
    {
        auto opened = sqlite::Connection::open(path, sqlite::open_read_write);
        if (!opened)
            return std::unexpected(IoError{opened.error().text()});
        if (auto folded = opened->batch("PRAGMA wal_checkpoint(TRUNCATE)"); !folded)
            return std::unexpected(IoError{folded.error().text()});
    }  // closing the only connection removes the emptied log
    std::error_code error;
    if (fs::exists(with_suffix(path, "-wal"), error) && fs::file_size(with_suffix(path, "-wal"), error) > 0)
        return std::unexpected(IoError{"the database's log could not be moved into it"});
    remove_quietly(with_suffix(path, "-wal"));
    remove_quietly(with_suffix(path, "-shm"));
    return {};
}

fs::path restoring_path(const fs::path& database_path) { return with_suffix(database_path, "-restoring"); }

std::expected<void, IoError> vacuum_into(sqlite::Connection& connection, const fs::path& destination) {
    if (!text::is_valid_utf8(destination.native()))
        return std::unexpected(IoError{"the backup path is not valid UTF-8"});
    // SQLite itself overwrites a destination of a few bytes; a copy must
    // never replace a file.
    if (entry_exists(destination))
        return std::unexpected(IoError{"the backup file already exists"});
    auto copied = connection.execute("VACUUM INTO ?1", destination.native());
    if (!copied)
        return std::unexpected(IoError{copied.error().text()});
    return {};
}

std::expected<void, DatabaseProblem> check_backup(const fs::path& path) {
    auto opened = sqlite::Connection::open(path, sqlite::open_read_only);
    if (!opened)
        return std::unexpected(refuse(opened.error().text()));
    sqlite::Connection& connection = *opened;

    // The full check, not "quick_check": the SQLite of Debian 12 (3.40)
    // reports a NULL in every row of a WITHOUT ROWID table whose key lists
    // its columns in another order (hand_players), so the quick check would
    // refuse every backup that holds a hand.
    auto check = connection.query_value<std::string>("PRAGMA integrity_check");
    if (!check)
        return std::unexpected(refuse(check.error().text()));
    if (check->value_or("") != "ok")
        return std::unexpected(refuse(check->value_or("")));

    auto version = connection.query_value<std::uint32_t>("PRAGMA user_version");
    if (!version)
        return std::unexpected(refuse(version.error().text()));
    std::uint32_t found = version->value_or(0);
    if (found > schema_version)
        return std::unexpected(DatabaseProblem::newer_version(found, schema_version));

    auto foreign = connection.query_value<std::int64_t>(
        "SELECT count(*) FROM sqlite_master WHERE type IN ('trigger', 'view')");
    if (!foreign)
        return std::unexpected(refuse(foreign.error().text()));
    if (foreign->value_or(0) > 0)
        return std::unexpected(refuse("it holds triggers or views the app never makes"));

    if (found == 0)
        return {};

    auto hands = connection.query_value<std::int64_t>(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'hands'");
    if (!hands)
        return std::unexpected(refuse(hands.error().text()));
    if (hands->value_or(0) == 0)
        return std::unexpected(refuse("it has no table of hands"));
    return {};
}

bool is_database_file(std::string_view file_name) {
    static constexpr std::string_view names[] = {
        "tarsk-hud.sqlite", "tarsk-hud.sqlite-wal", "tarsk-hud.sqlite-shm", "tarsk-hud.sqlite-journal", "backups",
    };
    return std::find(std::begin(names), std::end(names), file_name) != std::end(names);
}

fs::path with_suffix(const fs::path& path, std::string_view suffix) {
    std::string text = path.native();
    text += suffix;
    return fs::path(std::move(text));
}

}  // namespace db
