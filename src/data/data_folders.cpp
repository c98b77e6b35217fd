#include "data/data_folders.hpp"

#include <algorithm>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "db/backups.hpp"
#include "db/database.hpp"
#include "db/hands/lookups.hpp"
#include "json/json.hpp"
#include "logging/log.hpp"
#include "settings/settings_file.hpp"
#include "settings/settings_store.hpp"
#include "support/files.hpp"
#include "support/try.hpp"
#include "text/text.hpp"

namespace data {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view log_target = "data";
constexpr std::string_view settings_file_name = "settings.json";

// Written first into a backup folder being made and deleted once the copy is
// whole, so that a backup cut short (a crash, a full disk, a pulled stick) is
// never taken for a backup by a restore.
constexpr std::string_view unfinished_marker = ".tarsk-hud-backup-unfinished";
// Ends the name of a backup folder until the backup is whole.
constexpr std::string_view unfinished_suffix = " (unfinished)";

db::IoError io_error(const std::error_code& error) { return db::IoError::from(error); }

std::optional<fs::path> canonical_of(const fs::path& path) {
    std::error_code error;
    fs::path canonical = fs::canonical(path, error);
    if (error)
        return std::nullopt;
    return canonical;
}

// Whether `path` is `folder` or lies inside it, compared whole component by component.
bool is_within(const fs::path& path, const fs::path& folder) {
    auto [folder_end, path_at] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    if (folder_end == folder.end())
        return true;
    // A trailing separator gives an empty last component.
    return std::next(folder_end) == folder.end() && folder_end->empty();
}

bool is_file_here(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::optional<fs::path> regular_file(const fs::path& path) {
    if (is_file_here(path))
        return path;
    return std::nullopt;
}

// Deletes a file; one that is not there is fine.
std::expected<void, db::IoError> remove_if_present(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
    if (error && error != std::errc::no_such_file_or_directory)
        return std::unexpected(io_error(error));
    return {};
}

// Where a backup is made: a folder whose name says it is unfinished, beside
// the name it takes once it is whole.
struct BackupPlace {
    fs::path unfinished;
    fs::path whole;
};

fs::path whole_name(const fs::path& destination, const std::string& name, unsigned n) {
    return destination / (n == 1 ? name : fmt::format("{} ({})", name, n));
}

bool entry_exists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

// Makes the one folder of the backup: the name, then " (2)", " (3)" ...
// while taken, each made first under the same name followed by
// " (unfinished)".
std::expected<BackupPlace, db::IoError> make_backup_folder(const fs::path& destination, const std::string& name) {
    for (unsigned n = 1;; ++n) {
        const fs::path whole = whole_name(destination, name, n);
        if (entry_exists(whole))
            continue;
        const fs::path candidate = fmt::format("{}{}", whole.native(), unfinished_suffix);
        std::error_code error;
        if (fs::create_directory(candidate, error))
            return BackupPlace{candidate, whole};
        if (!error || error == std::errc::file_exists)
            continue;
        return std::unexpected(io_error(error));
    }
}

// Gives a whole backup its name: the one chosen, or, when something took it
// meanwhile, the next free one.
std::expected<fs::path, db::IoError> name_whole(const BackupPlace& place, const fs::path& destination,
                                                const std::string& name) {
    fs::path whole = place.whole;
    for (unsigned n = 2;; ++n) {
        auto renamed = support::files::rename_unless_taken(place.unfinished, whole);
        if (renamed) {
            support::files::sync_folder(destination);
            return whole;
        }
        if (renamed.error() != std::errc::file_exists && renamed.error() != std::errc::directory_not_empty)
            return std::unexpected(io_error(renamed.error()));
        whole = whole_name(destination, name, n);
    }
}

// Puts the backup's database in the target's place in one rename, so the
// target is always either the old database or the backup's whole: the
// backup's file (its log folded in) is written and flushed beside the target
// first. Without a backup database, the target is deleted. Runs while the
// handle has the database closed.
std::expected<void, db::IoError> replace_database(const fs::path& target, const std::optional<fs::path>& backup) {
    if (!backup) {
        for (std::string_view suffix : {"", "-wal", "-shm"})
            TRY(remove_if_present(db::with_suffix(target, suffix)));
        return {};
    }
    const fs::path incoming = db::restoring_path(target);
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (error)
        return std::unexpected(io_error(error));
    fs::copy_file(*backup, incoming, fs::copy_options::overwrite_existing, error);
    if (error)
        return std::unexpected(io_error(error));
    const fs::path wal = db::with_suffix(*backup, "-wal");
    if (is_file_here(wal)) {
        fs::copy_file(wal, db::with_suffix(incoming, "-wal"), fs::copy_options::overwrite_existing, error);
        if (error)
            return std::unexpected(io_error(error));
        TRY(db::fold_log(incoming));
    }
    if (auto synced = support::files::sync_file(incoming); !synced)
        return std::unexpected(io_error(synced.error()));
    // The old database was closed whole: its log, if any is left, belongs to
    // it and must not meet the new file.
    for (std::string_view suffix : {"-wal", "-shm"})
        TRY(remove_if_present(db::with_suffix(target, suffix)));
    fs::rename(incoming, target, error);
    if (error)
        return std::unexpected(io_error(error));
    support::files::sync_folder(target.parent_path());
    return {};
}

}  // namespace

std::string clean_stamp(std::string_view stamp) {
    std::string kept;
    for (char c : stamp)
        if (c == ' ' || c == '-' || text::is_ascii_digit(c))
            kept += c;
    return std::string(text::trim(kept));
}

DataFolders::DataFolders(fs::path config, fs::path data, fs::path log) : log_(std::move(log)) {
    folders_.push_back(config);
    if (data.lexically_normal() != config.lexically_normal())
        folders_.push_back(std::move(data));
}

std::expected<fs::path, db::IoError> DataFolders::back_up(const fs::path& destination, std::string_view stamp,
                                                          db::Database& database) const {
    if (auto chosen = canonical_of(destination)) {
        for (const fs::path& folder : folders_) {
            auto own = canonical_of(folder);
            if (own && is_within(*chosen, *own))
                return std::unexpected(db::IoError{std::string(inside_own_folders)});
        }
    }

    const std::string cleaned = clean_stamp(stamp);
    const std::string name = cleaned.empty() ? std::string(backup_folder_name) : fmt::format("{} {}", backup_folder_name, cleaned);
    const BackupPlace place = TRY(make_backup_folder(destination, name));
    const fs::path& backup = place.unfinished;
    const fs::path marker = backup / unfinished_marker;
    if (auto marked = support::files::write_synced(marker, "This backup was not finished; it cannot be restored.\n");
        !marked)
        return std::unexpected(io_error(marked.error()));

    for (std::size_t k = 0; k < folders_.size(); ++k) {
        const fs::path place_of_folder = k == 0 ? backup : backup / fmt::format("data-{}", k);
        TRY(copy_folder(folders_[k], place_of_folder, log_, true));
        if (k + 1 == folders_.size()) {
            std::error_code error;
            fs::create_directories(place_of_folder, error);
            if (error)
                return std::unexpected(io_error(error));
            TRY(database.back_up_into(place_of_folder));
        }
    }

    std::error_code error;
    fs::remove(marker, error);
    if (error)
        return std::unexpected(io_error(error));
    support::files::sync_folder(backup);
    const fs::path whole = TRY(name_whole(place, destination, name));
    logging::info(log_target, "Data backed up");
    return whole;
}

std::expected<void, RestoreError> DataFolders::restore(const fs::path& backup, db::Database& database,
                                                       settings::SettingsStore& store) const {
    if (auto chosen = canonical_of(backup)) {
        for (const fs::path& folder : folders_) {
            auto own = canonical_of(folder);
            if (own && *own == *chosen)
                return std::unexpected(RestoreProblem{NotABackup{}});
        }
    }
    std::error_code marker_error;
    if (fs::exists(backup / unfinished_marker, marker_error))
        return std::unexpected(RestoreProblem{NotABackup{}});

    std::optional<fs::path> backup_database = regular_file(backup / db::database_file_name);
    if (!backup_database)
        backup_database = regular_file(backup / "data-1" / db::database_file_name);
    std::optional<fs::path> backup_settings = regular_file(backup / settings_file_name);
    if (backup_settings && !settings::is_settings_file(*backup_settings)) {
        logging::warn(log_target, "A backup's settings cannot be read as settings");
        return std::unexpected(RestoreProblem{Damaged{}});
    }
    if (!backup_database && !backup_settings)
        return std::unexpected(RestoreProblem{NotABackup{}});

    if (backup_database) {
        if (auto checked = db::check_backup(*backup_database); !checked) {
            const db::DatabaseProblem& problem = checked.error();
            if (problem.kind == db::DatabaseProblem::Kind::newer_version)
                return std::unexpected(RestoreProblem{Newer{problem.found, problem.supported}});
            return std::unexpected(RestoreProblem{Damaged{}});
        }
    }

    if (auto kept = database.keep_copy("before-restore"); !kept)
        return std::unexpected(RestoreFailure{kept.error(), false});
    auto failed_after_replacing = [](db::IoError error) { return std::unexpected(RestoreFailure{std::move(error), true}); };

    const fs::path target = folders_.back() / db::database_file_name;
    auto replaced = database.reopen_after([&] { return replace_database(target, backup_database); });
    if (!replaced)
        return failed_after_replacing(replaced.error());

    if (auto taken = store.replace_from(backup_settings); !taken)
        return failed_after_replacing(io_error(taken.error()));

    std::vector<std::string> accounts;
    auto read = database.with([](db::sqlite::Connection& connection) { return db::hands::accounts(connection); });
    if (read) {
        if (!*read)
            return failed_after_replacing(db::IoError{read->error().text()});
        accounts = std::move(**read);
    }
    auto held = store.hold_restored_accounts(accounts);
    if (!held)
        return failed_after_replacing(io_error(held.error()));

    logging::info(log_target, "Data restored from a backup",
                  {logging::field("with_database", backup_database.has_value()),
                   logging::field("accounts", held->restored_accounts.size())});
    return {};
}

std::expected<void, db::IoError> DataFolders::delete_all() const {
    for (const fs::path& folder : folders_) {
        std::error_code error;
        fs::directory_iterator entries(folder, error);
        if (error == std::errc::no_such_file_or_directory)
            continue;
        if (error)
            return std::unexpected(io_error(error));
        std::vector<fs::path> doomed;
        for (; entries != fs::directory_iterator(); entries.increment(error)) {
            if (error)
                return std::unexpected(io_error(error));
            if (entries->path() == log_)
                continue;
            doomed.push_back(entries->path());
        }
        if (error)
            return std::unexpected(io_error(error));
        for (const fs::path& path : doomed) {
            const bool is_folder = fs::is_directory(fs::symlink_status(path, error));
            if (error)
                return std::unexpected(io_error(error));
            if (is_folder)
                fs::remove_all(path, error);
            else
                fs::remove(path, error);
            if (error)
                return std::unexpected(io_error(error));
        }
    }
    logging::info(log_target, "All data deleted");
    return {};
}

std::expected<void, db::IoError> copy_folder(const fs::path& source, const fs::path& destination, const fs::path& skip,
                                             bool leave_out_database) {
    std::error_code error;
    fs::directory_iterator entries(source, error);
    if (error == std::errc::no_such_file_or_directory)
        return {};
    if (error)
        return std::unexpected(io_error(error));
    fs::create_directories(destination, error);
    if (error)
        return std::unexpected(io_error(error));

    // The web engine keeps writing its own files in these folders while the
    // application runs, so an entry can go between being listed and being
    // copied: it is no longer part of the data, and is passed over.
    const auto gone = [](const std::error_code& e) { return e == std::errc::no_such_file_or_directory; };
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        if (error)
            return std::unexpected(io_error(error));
        const fs::path& path = entries->path();
        const fs::file_status status = entries->symlink_status(error);
        if (gone(error)) {
            error.clear();
            continue;
        }
        if (error)
            return std::unexpected(io_error(error));
        const std::string name = path.filename().native();
        if (path == skip || fs::is_symlink(status))
            continue;
        if (leave_out_database && text::is_valid_utf8(name) && db::is_database_file(name))
            continue;
        if (fs::is_directory(status)) {
            TRY(copy_folder(path, destination / name, skip, false));
            continue;
        }
        fs::copy_file(path, destination / name, fs::copy_options::overwrite_existing, error);
        if (std::error_code probe; gone(error) && !fs::exists(path, probe)) {
            error.clear();
            continue;
        }
        if (error)
            return std::unexpected(io_error(error));
    }
    if (error)
        return std::unexpected(io_error(error));
    return {};
}

}  // namespace data
