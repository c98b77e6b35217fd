/*
 * Passes the texts of one archive to import_text and then adds what befell the archive as a whole
 * to the same report. The callback carries a store failure out through `stored` and ends the
 * reading by returning false.
 */
#include "hands/import/import_text.hpp"
#include "hands/import/zip_texts.hpp"

namespace hands::import {

namespace {

// What the report names when a whole archive is left out.
std::optional<SkipReason> archive_skip(ZipOpening opening) {
    switch (opening) {
    case ZipOpening::not_a_zip: return SkipReason::not_hand_history;
    case ZipOpening::damaged: return SkipReason::damaged;
    case ZipOpening::unreadable: return SkipReason::unreadable;
    case ZipOpening::read: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::expected<void, ImportError> import_zip(const StoreWith& with, const std::filesystem::path& path,
                                            ImportReport& report) {
    const std::string archive_name = display_name(path);
    // Starts as success, so an archive without entries is no failure.
    std::expected<void, ImportError> stored;
    auto each = [&](std::string_view entry_name, TextRead read) {
        stored = import_text(with, entry_display_name(archive_name, entry_name), std::move(read), report);
        // Called for skipped and failed entries too, so progress moves on with every entry handed
        // over.
        if (with.entry_done)
            with.entry_done();
        return stored.has_value() && !report.cancelled;
    };
    auto stop = [&] { return with.cancel != nullptr && with.cancel->load(); };
    const ZipReading reading = read_zip_texts(path, each, stop);
    // An archive that is left out gets one skip under its own name, and the flags below are not
    // looked at.
    if (auto why = archive_skip(reading.opening)) {
        report.skipped.push_back({archive_name, *why});
        return {};
    }
    if (!stored)
        return stored;
    // The flags are combined with their old values because the report spans the whole import: an
    // earlier file may have set them already.
    report.cancelled = report.cancelled || reading.stopped;
    if (reading.too_much_text)
        report.skipped.push_back({archive_name, SkipReason::too_big});
    // Entries past the limit are not looked at: said as for too many files.
    report.tooManyFiles = report.tooManyFiles || reading.too_many_entries;
    return {};
}

}  // namespace hands::import
