// Folder synchronisation: a hand-history folder brought into the database
// reading only what changed since the last pass. `files_read` remembers each
// file read with its size, modification time and the site's parser number;
// a file is read again, whole, when any of them differs. Each file is
// stored together with its record, in a savepoint of a transaction that
// holds the files of up to a quarter second (store_batch.hpp), so neither a
// failure nor a crash leaves a file half stored or stored without its
// record; a crash loses the files of the open transaction, read again at
// the next pass. A file over
// `hands::library::largest_hand_history_file` is recorded unread, as one that
// is not UTF-8 text is. A pass may be taken a slice at a time
// (`FolderPass`), so that the writer connection is held for a bounded time
// and other writers go between slices. Runs on the caller's thread with the
// writer connection, outside any transaction.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/hands/store.hpp"
#include "db/hands/store_batch.hpp"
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

// One pass over a folder, taken in slices: the folder is listed once,
// outside any lock, then each slice stores the next new or changed files,
// each with its record, in transactions of a quarter second at most that
// end with the slice, until its time is up (at
// least one file per slice). What the files were when listed decides which
// are read; a file that changes meanwhile is read again at the next pass.
class FolderPass {
public:
    // Lists the folder, reading the file system only; a folder `left_out`
    // names gives a pass with nothing to store.
    static std::expected<FolderPass, StoreError> list(const std::filesystem::path& folder, const IsLeftOut& left_out);

    // Stores files of the listing until `budget` has passed; true while some
    // remain.
    std::expected<bool, StoreError> store_some(sqlite::Connection& connection, sites::SiteId site,
                                               const std::vector<std::string>& names, const time::Zone& zone,
                                               const IsLeftOut& left_out, std::chrono::milliseconds budget);

    // What the slices so far stored.
    const Synced& synced() const { return synced_; }

private:
    struct Known {
        std::int64_t size = 0;
        std::string mtime;
    };

    FolderPass(std::filesystem::path folder, std::vector<::hands::library::FileStamp> stamps)
        : folder_(std::move(folder)), stamps_(std::move(stamps)) {}

    // What the database knew when the first slice began.
    std::expected<void, StoreError> learn_known(sqlite::Connection& connection, sites::SiteId site);
    // Stores one listed file unless it is known as it is; whether it was read.
    std::expected<bool, StoreError> store_next(StoreBatch& batch, sqlite::Connection& connection, sites::SiteId site,
                                               const std::vector<std::string>& names, const time::Zone& zone,
                                               const IsLeftOut& left_out);

    std::filesystem::path folder_;
    std::vector<::hands::library::FileStamp> stamps_;
    std::size_t next_ = 0;
    std::optional<std::unordered_map<std::string, Known>> known_files_;
    std::set<std::string> known_names_;
    Synced synced_;
};

// Stores every new or changed file of the folder, a quarter second per transaction,
// passing over what `left_out` names: a whole pass in one slice.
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
