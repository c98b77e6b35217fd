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

fs::path free_backup_path(const fs::path& folder, std::string_view label, std::int64_t seconds) {
    for (unsigned counter = 1;; ++counter) {
        std::string name = counter == 1 ? fmt::format("{}.{}.{}", database_file_name, label, seconds)
                                        : fmt::format("{}.{}.{}-{}", database_file_name, label, seconds, counter);
        fs::path candidate = folder / name;
        if (!entry_exists(candidate))
            return candidate;
    }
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
    fs::path folder = backups_folder(database_path);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return std::unexpected(IoError::from(error));

    fs::path destination = free_backup_path(folder, label, seconds_now());
    TRY(vacuum_into(connection, destination));
    return prune(folder, label);
}

std::expected<void, IoError> copy_as(const fs::path& database_path, std::string_view label) {
    std::error_code error;
    if (!fs::exists(database_path, error))
        return error ? std::unexpected(IoError::from(error)) : std::expected<void, IoError>{};
    fs::path folder = backups_folder(database_path);
    fs::create_directories(folder, error);
    if (error)
        return std::unexpected(IoError::from(error));

    fs::path destination = free_backup_path(folder, label, seconds_now());
    fs::copy_file(database_path, destination, fs::copy_options::none, error);
    if (error)
        return std::unexpected(IoError::from(error));
    const fs::path wal = with_suffix(database_path, "-wal");
    if (fs::exists(wal, error)) {
        fs::copy_file(wal, with_suffix(destination, "-wal"), fs::copy_options::none, error);
        if (error) {
            // A copy without its log may lack the newest writes: none is better.
            std::error_code ignored;
            fs::remove(destination, ignored);
            return std::unexpected(IoError::from(error));
        }
    } else if (error) {
        return std::unexpected(IoError::from(error));
    }
    return prune(folder, label);
}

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
