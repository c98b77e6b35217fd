// Copies of the hand database file: the rotating backups kept in the
// "backups" folder beside the database (before a migration, before a
// restore), the consistent copy of an open database through "VACUUM INTO",
// and the check a restore makes of a backup's database before using it.
// Functions that take a connection run on the caller's thread with that
// connection; the others take no lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string_view>

#include "db/database_problem.hpp"
#include "db/io_error.hpp"
#include "db/sqlite.hpp"

namespace db {

// The fixed name of the database file, also the prefix of every backup.
inline constexpr std::string_view database_file_name = "tarsk-hud.sqlite";
inline constexpr std::string_view backups_folder_name = "backups";
inline constexpr std::size_t backups_kept_per_kind = 5;

// The "backups" folder beside the database file.
std::filesystem::path backups_folder(const std::filesystem::path& database_path);

// The kind a label counts under: "migration" for "v" and digits, else the
// label itself.
std::string_view backup_kind(std::string_view label);

// The label a copy of a damaged database file is kept under: a kind of its
// own, so that it never takes the place of a sound copy.
inline constexpr std::string_view damaged_label = "damaged";

// Writes a copy of the open database into the backups folder as
// "tarsk-hud.sqlite.<label>.<seconds>" (then "-2", "-3" ... when taken), and
// deletes the oldest of the label's kind beyond the 5 newest. The copy is
// written under a name that marks it unfinished and takes its own name only
// once it is whole and on the disk. `seconds` (the Unix time) names it; the
// first form takes the clock's.
std::expected<void, IoError> back_up_as(sqlite::Connection& connection, const std::filesystem::path& database_path,
                                        std::string_view label);
std::expected<void, IoError> back_up_as(sqlite::Connection& connection, const std::filesystem::path& database_path,
                                        std::string_view label, std::int64_t seconds);

// For a database that is not open: copies the file byte for byte (and its
// "-wal" beside the copy) into the backups folder under the same name,
// unfinished marking and pruning as `back_up_as`. A missing file is no
// error: nothing is copied.
std::expected<void, IoError> copy_as(const std::filesystem::path& database_path, std::string_view label);
std::expected<void, IoError> copy_as(const std::filesystem::path& database_path, std::string_view label,
                                     std::int64_t seconds);

// Removes what copies cut short left in the backups folder (unfinished
// copies, a copy beside its rollback journal, a write-ahead log without its
// copy) and the restore's unfinished file beside the database. For the
// opening of the database, before anything else uses these files.
void tidy_backups(const std::filesystem::path& database_path);

// Whether a database file that is not open is damaged: SQLite finds it no
// database, or its integrity check fails. A file that cannot be looked at
// for any other reason (a lock, a missing folder) is not called damaged.
bool is_damaged(const std::filesystem::path& path);

// Folds the write-ahead log lying beside a database file that is not open
// into the file, so that the file alone holds everything; nothing, or the
// error.
std::expected<void, IoError> fold_log(const std::filesystem::path& path);

// Where a restore writes the backup's database before it takes the
// database's place in one rename.
std::filesystem::path restoring_path(const std::filesystem::path& database_path);

// Writes a complete, compacted copy of the open database to `destination`,
// which must not exist yet.
std::expected<void, IoError> vacuum_into(sqlite::Connection& connection, const std::filesystem::path& destination);

// Whether a backup's database file can be restored: nothing when fine, else
// "newerVersion" (found, 26) or "couldNotOpen" (logged with its reason).
std::expected<void, DatabaseProblem> check_backup(const std::filesystem::path& path);

// Whether a file name is one of the database's own files (the database, its
// "-wal", "-shm" and "-journal" files, and the "backups" folder).
bool is_database_file(std::string_view file_name);

// The path with `suffix` appended to its last component ("-wal", "-shm").
std::filesystem::path with_suffix(const std::filesystem::path& path, std::string_view suffix);

}  // namespace db
