// The user's data as a whole: the application's config and data folders
// (the log folder kept apart), copied into a backup folder the user chose,
// taken back from such a folder, or deleted. The database never travels as
// a raw file while it is open: it goes through its handle, which closes it
// while its file is replaced or deleted and opens it again afterwards.
// A DataFolders is a plain value; its operations run on the calling thread
// and lock only through the database handle and the settings store.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "db/io_error.hpp"

namespace db {
class Database;
}
namespace settings {
class SettingsStore;
}

namespace data {

// Why a folder is refused for a restore.
struct NotABackup {
    friend bool operator==(const NotABackup&, const NotABackup&) = default;
};
struct Newer {
    std::uint32_t found = 0;
    std::uint32_t supported = 0;
    friend bool operator==(const Newer&, const Newer&) = default;
};
struct Damaged {
    friend bool operator==(const Damaged&, const Damaged&) = default;
};
using RestoreProblem = std::variant<NotABackup, Newer, Damaged>;

// What the restore command answers.
struct Restored {};
struct Cancelled {};
struct Refused {
    RestoreProblem problem;
};
using RestoreOutcome = std::variant<Restored, Cancelled, Refused>;

// An I/O error that stopped a restore, and whether the user's data had been
// replaced by then (the old database then survives only as its copy under
// "before-restore").
struct RestoreFailure {
    db::IoError error;
    bool data_replaced = false;
};

// A restore's failure: a refusal made before anything changed, or a failure.
using RestoreError = std::variant<RestoreProblem, RestoreFailure>;

inline constexpr std::string_view backup_folder_name = "Tarsk HUD backup";
inline constexpr std::string_view inside_own_folders = "a backup cannot go into the app's own data folder";

class DataFolders {
public:
    // The config folder first, then the data folder when it is another path;
    // the log folder is kept beside the list, never part of it.
    DataFolders(std::filesystem::path config, std::filesystem::path data, std::filesystem::path log);

    // The listed folders, never empty.
    const std::vector<std::filesystem::path>& folders() const { return folders_; }
    const std::filesystem::path& log() const { return log_; }

    // Copies every listed folder into a new folder "Tarsk HUD backup <stamp>"
    // made inside `destination` (" (2)", " (3)" ... when taken), the database
    // written through its handle; the new folder's path.
    std::expected<std::filesystem::path, db::IoError> back_up(const std::filesystem::path& destination,
                                                              std::string_view stamp, db::Database& database) const;

    // Takes the database and the settings back from a backup folder, after
    // checking them and keeping a copy of the current database.
    std::expected<void, RestoreError> restore(const std::filesystem::path& backup, db::Database& database,
                                              settings::SettingsStore& store) const;

    // Deletes everything inside the listed folders but the log folder. Run it
    // while the database is closed (inside db::Database::reopen_after).
    std::expected<void, db::IoError> delete_all() const;

private:
    std::vector<std::filesystem::path> folders_;
    std::filesystem::path log_;
};

// Copies `source` into `destination` recursively, skipping `skip`, symbolic
// links and, with `leave_out_database`, the database's own files at the top
// level. A missing source copies nothing.
std::expected<void, db::IoError> copy_folder(const std::filesystem::path& source, const std::filesystem::path& destination,
                                             const std::filesystem::path& skip, bool leave_out_database);

// The stamp's spaces, hyphens and ASCII digits, trimmed.
std::string clean_stamp(std::string_view stamp);

}  // namespace data
