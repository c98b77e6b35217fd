#include "hands/import/run.hpp"

#include "hands/import/import_text.hpp"
#include "hands/refusal_log.hpp"
#include "logging/log.hpp"
#include "support/try.hpp"

namespace hands::import {

namespace {

std::string import_files_json(const std::vector<std::filesystem::path>& files) {
    json::Writer out;
    out.begin_array();
    for (const std::filesystem::path& file : files)
        out.value(display_name(file));
    out.end_array();
    return out.take();
}

std::expected<std::int64_t, ImportError> open_import(db::Database& database, const std::string& files) {
    auto opened = database.with([&](db::sqlite::Connection& connection) -> std::expected<std::int64_t, db::sqlite::Error> {
        TRY(connection.execute("INSERT INTO imports (imported_at, files, hands) VALUES (datetime('now'), ?1, 0)", files));
        return connection.last_insert_rowid();
    });
    if (!opened)
        return std::unexpected(ImportError(NotOpen{}));
    if (!*opened)
        return std::unexpected(ImportError(db::hands::StoreError(opened->error())));
    return **opened;
}

// Keeps the row with its hand count when hands were stored, else deletes it.
std::expected<void, ImportError> close_import(db::Database& database, std::int64_t id, ImportReport& report) {
    auto closed = database.with([&](db::sqlite::Connection& connection) -> std::expected<void, db::sqlite::Error> {
        if (report.imported > 0)
            TRY(connection.execute("UPDATE imports SET hands = ?1 WHERE id = ?2",
                                   static_cast<std::int64_t>(report.imported), id));
        else
            TRY(connection.execute("DELETE FROM imports WHERE id = ?1", id));
        return {};
    });
    if (!closed)
        return std::unexpected(ImportError(NotOpen{}));
    if (!*closed)
        return std::unexpected(ImportError(db::hands::StoreError(closed->error())));
    if (report.imported > 0)
        report.importId = id;
    return {};
}

void log_import_finished(const ImportReport& report) {
    logging::info(log_target, "Import finished",
                  {logging::field("files", report.filesRead), logging::field("imported", report.imported),
                   logging::field("duplicates", report.duplicates), logging::field("not_yours", report.notYours),
                   logging::field("refused", report.refused.size()), logging::field("summaries", report.summaries),
                   logging::field("summaries_skipped", report.summariesSkipped),
                   logging::field("skipped", report.skipped.size()), logging::field("cancelled", report.cancelled)});
}

}  // namespace

std::expected<void, ImportError> run(const RunWith& with, const std::vector<std::string>& paths, ImportReport& report) {
    // A stop while the folders are walked reads nothing of what was found.
    auto walk_stopped = [&] { return report.cancelled = with.cancel.load(); };
    const std::vector<std::filesystem::path> files =
        files_to_read(paths, report, with.left_out, with.marker_file, walk_stopped);
    const std::int64_t id = TRY(open_import(with.database, import_files_json(files)));

    std::vector<sites::SiteId> clients_open;
    if (!files.empty() && with.clients_open)
        clients_open = with.clients_open();
    const auto total = static_cast<std::uint32_t>(files.size());
    std::uint32_t done = 0;
    // Inside an archive the progress goes on entry by entry, so that a long
    // one shows its hands coming in.
    auto entry_done = [&] {
        if (with.progress)
            with.progress({done, total, report.imported});
    };
    const StoreWith store{with.database, with.accounts, with.zone, std::move(clients_open), id, &with.cancel, entry_done};
    std::expected<void, ImportError> outcome;
    // A stop is heeded before each file, and inside one (an archive's
    // entries, a text being stored), which then marks the report itself.
    for (; done < total && !report.cancelled; ++done) {
        if (with.cancel.load()) {
            report.cancelled = true;
            break;
        }
        outcome = import_file(store, files[done], report);
        if (!outcome || report.cancelled)
            break;
        if (with.progress)
            with.progress({done + 1, total, report.imported});
    }
    // A failure part way leaves earlier texts stored under this import: its
    // row is closed with their number so the import can still be removed.
    auto closed = close_import(with.database, id, report);
    if (!outcome)
        return outcome;
    TRY(std::move(closed));
    log_import_finished(report);
    return {};
}

}  // namespace hands::import
