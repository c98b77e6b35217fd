/*
 * Walks a folder's listing with one cursor, `next_`, and stores the files whose size or time
 * differs from their record. `store_some` loads the records once, then has `store_next` handle
 * file after file within a batch that it commits before returning. Hands and record go through the
 * same batch step, so a recorded file is one whose text was dealt with. Files that are too big or
 * not UTF-8 take the same route with empty text, while one that cannot be read gets no record and
 * so comes up again.
 */
#include "db/hands/sync.hpp"

#include <algorithm>
#include <set>
#include <unordered_map>

#include <fmt/format.h>

#include "db/hands/lookups.hpp"
#include "db/hands/paths.hpp"
#include "db/log_target.hpp"
#include "logging/log.hpp"
#include "logging/paths.hpp"
#include "support/files.hpp"
#include "text/text.hpp"

namespace db::hands {

namespace {

namespace fs = std::filesystem;

std::string heroes_json(const std::set<std::string>& heroes) {
    json::Writer out;
    out.begin_array();
    for (const std::string& name : heroes)
        out.value(name);
    out.end_array();
    return out.take();
}

// Borrows everything but the size: the path, time and bytes belong to `store_next` and must
// outlive the call that stores them.
struct FileToStore {
    const std::string& path;
    std::int64_t size;
    const std::string& mtime;
    std::string_view text;
};

// A file's hands and its record, together in the batch's transaction.
std::expected<Stored, StoreError> store_file(StoreBatch& batch, sqlite::Connection& connection,
                                             const FileToStore& file, sites::SiteId site,
                                             const std::vector<std::string>& names, const time::Zone& zone) {
    return batch.store([&](StoreSums& sums) -> std::expected<Stored, StoreError> {
        Stored stored = TRY(store_hands(connection, file.text, site, names, zone, std::nullopt, sums));
        TRY(connection.execute(
            "INSERT OR REPLACE INTO files_read (path, size, mtime, heroes, parser) VALUES (?1, ?2, ?3, ?4, ?5)",
            file.path, file.size, file.mtime, heroes_json(stored.heroes), parser_number(site)));
        return stored;
    });
}

}  // namespace

// Changing a site's number makes its older records invisible to `learn_known`, so that site's
// files count as new and are read again. The number must therefore change whenever a site's files
// should be reread.
std::int64_t parser_number(sites::SiteId site) {
    switch (site) {
    case sites::SiteId::pokerstars: return 13;
    case sites::SiteId::winamax: return 4;
    case sites::SiteId::partypoker: return 1;
    case sites::SiteId::ggpoker: return 1;
    }
    return 0;
}

// The nanoseconds are padded to nine digits: 12 seconds and 5 nanoseconds give "12.000000005", not
// "12.5". The text is only compared for equality, so a change of format would make every dated
// file look changed.
std::string mtime_text(const std::optional<::hands::library::FileTime>& time) {
    if (!time || time->seconds < 0)
        return "";
    return fmt::format("{}.{:09}", time->seconds, time->nanoseconds);
}

// The folder itself is tested before it is listed, so one left out is never opened and cannot fail
// here. Files inside it are tested one at a time in `store_next`.
std::expected<FolderPass, StoreError> FolderPass::list(const fs::path& folder, const IsLeftOut& left_out) {
    if (left_out(folder))
        return FolderPass(folder, {});
    auto stamps = ::hands::library::stamp_folder(folder);
    if (!stamps)
        return std::unexpected(StoreError(IoError::from(stamps.error())));
    return FolderPass(folder, std::move(*stamps));
}

// Loads the site's records for all folders, not just this one, since paths are looked up whole.
// `known_files_` is set last: if a query fails it stays unset, and the next slice loads again.
std::expected<void, StoreError> FolderPass::learn_known(sqlite::Connection& connection, sites::SiteId site) {
    std::unordered_map<std::string, Known> files;
    sqlite::Statement rows = TRY(connection.prepare("SELECT path, size, mtime FROM files_read WHERE parser = ?1"));
    TRY(rows.bind(parser_number(site)));
    while (TRY(rows.step()))
        files.insert_or_assign(TRY(rows.get<std::string>(0)),
                               Known{TRY(rows.get<std::int64_t>(1)), TRY(rows.get<std::string>(2))});
    const auto names = TRY(heroes(connection, std::nullopt));
    known_names_ = std::set<std::string>(names.begin(), names.end());
    known_files_ = std::move(files);
    return {};
}

std::expected<bool, StoreError> FolderPass::store_some(sqlite::Connection& connection, sites::SiteId site,
                                                       const std::vector<std::string>& names, const time::Zone& zone,
                                                       const IsLeftOut& left_out, std::chrono::milliseconds budget) {
    if (!known_files_)
        TRY(learn_known(connection, site));
    const auto start = std::chrono::steady_clock::now();
    // Compares elapsed time with the budget instead of working out a deadline, because adding
    // `milliseconds::max()`, which `sync_folder` passes, to the start would overflow.
    const auto within_budget = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start) < budget;
    };
    StoreBatch batch(connection);
    bool read_one = false;
    // Unchanged files do not count as the one file a slice must read. With a budget of 0 and a
    // listing of three unchanged and two changed files, the first slice passes over three, reads
    // the fourth and returns true; the second reads the fifth and returns false.
    while (next_ < stamps_.size() && (!read_one || within_budget())) {
        // The call stands left of `||` so that it runs every time; the other way round, it would
        // be skipped once a file had been read.
        read_one = TRY(store_next(batch, connection, site, names, zone, left_out)) || read_one;
        TRY(batch.commit_when_due());
    }
    TRY(batch.commit());
    return next_ < stamps_.size();
}

std::expected<bool, StoreError> FolderPass::store_next(StoreBatch& batch, sqlite::Connection& connection,
                                                       sites::SiteId site,
                                                       const std::vector<std::string>& names, const time::Zone& zone,
                                                       const IsLeftOut& left_out) {
    // The cursor moves on before anything can fail, so an error does not bring the same file back
    // within this pass.
    const ::hands::library::FileStamp& stamp = stamps_[next_++];
    const std::string path = text::decode_lossy(stamp.path.native());
    const std::string mtime = mtime_text(stamp.modified);
    const auto size = static_cast<std::int64_t>(stamp.size);
    // An unknown time is "" on both sides and matches, which leaves the size alone to decide.
    if (auto known = known_files_->find(path);
        known != known_files_->end() && known->second.size == size && known->second.mtime == mtime)
        return false;
    if (left_out(stamp.path))
        return false;
    // Each warning names the file by its place inside the folder.
    const auto file = [&] { return logging::text("file", logging::shown_path_in(folder_, stamp.path)); };
    // A file too big to be a hand history is not opened: like a file that is
    // no text, it is recorded with no hands and left until it changes, so
    // that it costs neither memory nor a warning at every pass.
    std::string bytes;
    if (stamp.size > ::hands::library::largest_hand_history_file) {
        logging::warn(log_target, "A hand history file is too big to read (over 50 MB), left until it changes",
                      {file()});
    } else {
        auto read = support::files::read_file(stamp.path, ::hands::library::largest_hand_history_file);
        if (!read) {
            logging::warn(log_target,
                          fmt::format("Could not read a hand history file, tried again later: {}",
                                      read.error().message()),
                          {file()});
            // Returns before `store_file`, so no record is written and the file is not in the
            // counts. It still counts as read for the slice, so a run of unreadable files cannot
            // outlast the budget.
            return true;
        }
        bytes = std::move(*read);
    }
    // A view into `bytes`, which has to stay alive until `store_file` returns. For a file that was
    // too big it is empty.
    std::string_view text = bytes;
    if (!text::is_valid_utf8(text)) {
        logging::warn(log_target, "A hand history file is not UTF-8 text, left until it changes", {file()});
        text = {};
    }
    Stored stored = TRY(store_file(batch, connection, {path, size, mtime, text}, site, names, zone));
    // A name is new only at its first insertion, so one found in two files of the pass counts
    // once.
    for (const std::string& name : stored.heroes)
        if (known_names_.insert(name).second)
            ++synced_.new_names;
    synced_.files += 1;
    synced_.added += stored.added;
    synced_.not_own += stored.not_own;
    synced_.refused += stored.refused.size();
    synced_.summaries += stored.summaries;
    synced_.summaries_skipped += stored.summaries_skipped;
    return true;
}

std::expected<Synced, StoreError> sync_folder(sqlite::Connection& connection, const fs::path& folder,
                                              sites::SiteId site, const std::vector<std::string>& names,
                                              const time::Zone& zone, const IsLeftOut& left_out) {
    FolderPass pass = TRY(FolderPass::list(folder, left_out));
    while (TRY(pass.store_some(connection, site, names, zone, left_out, std::chrono::milliseconds::max())))
        ;
    return pass.synced();
}

// Only the records go; the hands stay. A hand met again is found by its site and number and
// counted as a duplicate, not stored twice.
std::expected<void, StoreError> read_everything_again(sqlite::Connection& connection) {
    TRY(connection.execute("DELETE FROM files_read"));
    return {};
}

std::expected<std::size_t, StoreError> forget_files_read_under(sqlite::Connection& connection,
                                                               const std::vector<fs::path>& folders) {
    // The paths are gathered and the query closed before any delete, because SQLite does not
    // define what a running SELECT sees of rows deleted from its table meanwhile.
    std::vector<std::string> paths;
    {
        sqlite::Statement rows = TRY(connection.prepare("SELECT path FROM files_read"));
        while (TRY(rows.step()))
            paths.push_back(TRY(rows.get<std::string>(0)));
    }
    std::size_t deleted = 0;
    // Each path is deleted at most once even when the folders overlap, so the total counts
    // records, not matches.
    for (const std::string& path : paths)
        if (std::ranges::any_of(folders, [&](const fs::path& folder) { return lies_under(fs::path(path), folder); }))
            deleted += static_cast<std::size_t>(TRY(connection.execute("DELETE FROM files_read WHERE path = ?1", path)));
    return deleted;
}

}  // namespace db::hands
