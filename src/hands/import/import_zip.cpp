#include "hands/import/import_text.hpp"
#include "hands/import/zip_texts.hpp"

namespace hands::import {

std::expected<void, ImportError> import_zip(const StoreWith& with, const std::filesystem::path& path,
                                            ImportReport& report) {
    const std::string archive_name = display_name(path);
    std::expected<void, ImportError> stored;
    const ZipReading reading = read_zip_texts(path, [&](std::string_view entry_name, TextRead read) {
        stored = import_text(with, entry_display_name(archive_name, entry_name), std::move(read), report);
        return stored.has_value();
    });
    switch (reading.opening) {
    case ZipOpening::not_a_zip: report.skipped.push_back({archive_name, SkipReason::not_hand_history}); return {};
    case ZipOpening::unreadable: report.skipped.push_back({archive_name, SkipReason::unreadable}); return {};
    case ZipOpening::read: break;
    }
    if (!stored)
        return stored;
    if (reading.too_much_text)
        report.skipped.push_back({archive_name, SkipReason::too_big});
    return {};
}

}  // namespace hands::import
