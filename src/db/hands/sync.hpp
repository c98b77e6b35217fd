// Folder synchronisation: a hand-history folder brought into the database
// reading only what changed since the last pass. `files_read` remembers each
// file read with its size, modification time and the site's parser number;
// a file is read again, whole, when any of them differs. Each file is
// stored in its own transaction together with its record, so a failure
// never leaves a file half stored or stored without its record. Runs on the
// caller's thread with the writer connection, outside any transaction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "db/hands/store.hpp"
#include "hands/library/stamp_folder.hpp"

namespace db::hands {

// What one folder pass reports.
struct Synced {
    std::size_t files = 0;  // files read (not UTF-8 ones included)
    std::size_t added = 0;
    std::size_t not_own = 0;
    std::size_t refused = 0;
    std::size_t summaries = 0;
    std::size_t summaries_skipped = 0;
    std::size_t new_names = 0;  // hero names no file read before held

    friend bool operator==(const Synced&, const Synced&) = default;
};

// The parser number of a site's reading; a file read under another number
// is read again.
std::int64_t parser_number(sites::SiteId site);

// The `mtime` text of a file's record: seconds, a point, nine digits of
// nanoseconds; empty when the time is unknown or before the epoch.
std::string mtime_text(const std::optional<::hands::library::FileTime>& time);

// Whether a folder or file is left out of every pass: the caller knows which
// hold made-up hands (the table simulator's work folder).
using IsLeftOut = std::function<bool(const std::filesystem::path&)>;

// Stores every new or changed file of the folder, one transaction per file,
// passing over what `left_out` names.
std::expected<Synced, StoreError> sync_folder(sqlite::Connection& connection, const std::filesystem::path& folder,
                                              sites::SiteId site, const std::vector<std::string>& names,
                                              const time::Zone& zone, const IsLeftOut& left_out);

// Forgets every file read, so the next passes read everything again.
std::expected<void, StoreError> read_everything_again(sqlite::Connection& connection);

// Forgets the files read under any of the folders (whole path components);
// gives the number of records deleted.
std::expected<std::size_t, StoreError> forget_files_read_under(sqlite::Connection& connection,
                                                               const std::vector<std::filesystem::path>& folders);

}  // namespace db::hands
