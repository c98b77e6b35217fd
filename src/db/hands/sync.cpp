#include "db/hands/sync.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <unordered_map>

#include <fmt/format.h>

#include "db/hands/lookups.hpp"
#include "db/hands/paths.hpp"
#include "db/log_target.hpp"
#include "logging/log.hpp"
#include "text/text.hpp"

namespace db::hands {

namespace {

namespace fs = std::filesystem;

struct Record {
    std::int64_t size = 0;
    std::string mtime;
};

std::expected<std::unordered_map<std::string, Record>, StoreError> records(sqlite::Connection& connection,
                                                                           std::int64_t parser) {
    std::unordered_map<std::string, Record> out;
    sqlite::Statement rows = TRY(connection.prepare("SELECT path, size, mtime FROM files_read WHERE parser = ?1"));
    TRY(rows.bind(parser));
    while (TRY(rows.step()))
        out.insert_or_assign(TRY(rows.get<std::string>(0)),
                             Record{TRY(rows.get<std::int64_t>(1)), TRY(rows.get<std::string>(2))});
    return out;
}

// The whole file, or the error that kept it from being read.
std::expected<std::string, std::error_code> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::unexpected(std::error_code(errno ? errno : EIO, std::generic_category()));
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::unexpected(std::error_code(EIO, std::generic_category()));
    return bytes;
}

std::string heroes_json(const std::set<std::string>& heroes) {
    json::Writer out;
    out.begin_array();
    for (const std::string& name : heroes)
        out.value(name);
    out.end_array();
    return out.take();
}

struct FileToStore {
    const std::string& path;
    std::int64_t size;
    const std::string& mtime;
    std::string_view text;
};

std::expected<Stored, StoreError> store_file(sqlite::Connection& connection, const FileToStore& file,
                                             sites::SiteId site, const std::vector<std::string>& names,
                                             const time::Zone& zone) {
    sqlite::Transaction transaction = TRY(sqlite::Transaction::begin(connection));
    Stored stored = TRY(store_hands(connection, file.text, site, names, zone, std::nullopt));
    TRY(connection.execute(
        "INSERT OR REPLACE INTO files_read (path, size, mtime, heroes, parser) VALUES (?1, ?2, ?3, ?4, ?5)",
        file.path, file.size, file.mtime, heroes_json(stored.heroes), parser_number(site)));
    TRY(transaction.commit());
    return stored;
}

}  // namespace

std::int64_t parser_number(sites::SiteId site) {
    switch (site) {
    case sites::SiteId::pokerstars: return 13;
    case sites::SiteId::winamax: return 4;
    case sites::SiteId::partypoker: return 1;
    case sites::SiteId::ggpoker: return 1;
    }
    return 0;
}

std::string mtime_text(const std::optional<::hands::library::FileTime>& time) {
    if (!time || time->seconds < 0)
        return "";
    return fmt::format("{}.{:09}", time->seconds, time->nanoseconds);
}

std::expected<Synced, StoreError> sync_folder(sqlite::Connection& connection, const fs::path& folder,
                                              sites::SiteId site, const std::vector<std::string>& names,
                                              const time::Zone& zone, const IsLeftOut& left_out) {
    const auto known_files = TRY(records(connection, parser_number(site)));
    const auto known_list = TRY(heroes(connection, std::nullopt));
    std::set<std::string> known_names(known_list.begin(), known_list.end());

    Synced synced;
    if (left_out(folder))
        return synced;
    auto stamps = ::hands::library::stamp_folder(folder);
    if (!stamps)
        return std::unexpected(StoreError(IoError::from(stamps.error())));

    for (const auto& stamp : *stamps) {
        const std::string path = text::decode_lossy(stamp.path.native());
        const std::string mtime = mtime_text(stamp.modified);
        const auto size = static_cast<std::int64_t>(stamp.size);
        if (auto known = known_files.find(path);
            known != known_files.end() && known->second.size == size && known->second.mtime == mtime)
            continue;
        if (left_out(stamp.path))
            continue;
        auto bytes = read_file(stamp.path);
        if (!bytes) {
            logging::warn(log_target,
                          fmt::format("Could not read a hand history file, tried again later: {}", bytes.error().message()));
            continue;
        }
        std::string_view text = *bytes;
        if (!text::is_valid_utf8(text)) {
            logging::warn(log_target, "A hand history file is not UTF-8 text, left until it changes");
            text = {};
        }
        Stored stored = TRY(store_file(connection, {path, size, mtime, text}, site, names, zone));
        for (const std::string& name : stored.heroes)
            if (known_names.insert(name).second)
                ++synced.new_names;
        synced.files += 1;
        synced.added += stored.added;
        synced.not_own += stored.not_own;
        synced.refused += stored.refused.size();
        synced.summaries += stored.summaries;
        synced.summaries_skipped += stored.summaries_skipped;
    }
    return synced;
}

std::expected<void, StoreError> read_everything_again(sqlite::Connection& connection) {
    TRY(connection.execute("DELETE FROM files_read"));
    return {};
}

std::expected<std::size_t, StoreError> forget_files_read_under(sqlite::Connection& connection,
                                                               const std::vector<fs::path>& folders) {
    std::vector<std::string> paths;
    {
        sqlite::Statement rows = TRY(connection.prepare("SELECT path FROM files_read"));
        while (TRY(rows.step()))
            paths.push_back(TRY(rows.get<std::string>(0)));
    }
    std::size_t deleted = 0;
    for (const std::string& path : paths)
        if (std::ranges::any_of(folders, [&](const fs::path& folder) { return lies_under(fs::path(path), folder); }))
            deleted += static_cast<std::size_t>(TRY(connection.execute("DELETE FROM files_read WHERE path = ?1", path)));
    return deleted;
}

}  // namespace db::hands
