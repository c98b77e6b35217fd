#include "hands/import/run.hpp"

#include <chrono>

#include <fmt/chrono.h>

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

// UTC now, as SQLite's datetime('now') writes it.
std::string utc_now() {
    return fmt::format("{:%Y-%m-%d %H:%M:%S}",
                       std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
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
    if (!with.database.is_open())
        return std::unexpected(ImportError(NotOpen{}));
    // A stop while the folders are walked reads nothing of what was found.
    auto walk_stopped = [&] { return report.cancelled = with.cancel.load(); };
    const std::vector<std::filesystem::path> files =
        files_to_read(paths, report, with.left_out, with.marker_file, walk_stopped);
    ImportRecord record{import_files_json(files), utc_now(), std::nullopt};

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
    const StoreWith store{with.database, with.accounts, with.zone, std::move(clients_open), record, &with.cancel, entry_done};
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
    // Texts stored before a failure stay under this import, whose row counts
    // them, so the import can still be removed.
    report.importId = record.id;
    if (!outcome)
        return outcome;
    log_import_finished(report);
    return {};
}

}  // namespace hands::import
