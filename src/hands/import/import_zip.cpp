// Zip archives are read in place, one entry at a time, each decompressed
// straight into memory through the size limit: no entry is ever written to
// disk (so no entry name can reach outside a folder), at most one entry's
// text is held at a time, and only the archive's central directory is kept
// open by libzip.
#include <memory>
#include <ranges>
#include <string_view>

#include <zip.h>

#include "hands/import/import_text.hpp"
#include "support/try.hpp"

namespace hands::import {

namespace {

// Entries the user never put there on purpose: a hidden part anywhere in the
// name (".DS_Store", "._HH.txt"), the Finder's "__MACOSX" folder, folders
// themselves, and anything not a ".txt" file.
bool is_entry_passed_over(std::string_view name) {
    if (name.empty() || name.ends_with('/') || name.ends_with('\\'))
        return true;
    for (auto part : std::views::split(name, '/')) {
        const std::string_view text(part.begin(), part.end());
        if (!text.empty() && (text.front() == '.' || text == "__MACOSX"))
            return true;
    }
    const std::size_t slash = name.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    return !has_extension(std::filesystem::path(std::string(last)), "txt");
}

struct CloseZipArchive {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct CloseZipEntry {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

}  // namespace

std::expected<void, ImportError> import_zip(const StoreWith& with, const std::filesystem::path& path,
                                            ImportReport& report) {
    const std::string archive_name = display_name(path);
    int error = 0;
    std::unique_ptr<zip_t, CloseZipArchive> archive(zip_open(path.c_str(), ZIP_RDONLY, &error));
    if (!archive) {
        const bool not_a_zip = error == ZIP_ER_NOZIP || error == ZIP_ER_INCONS;
        report.skipped.push_back({archive_name, not_a_zip ? SkipReason::not_hand_history : SkipReason::unreadable});
        return {};
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    const zip_uint64_t entries = count < 0 ? 0 : std::min<zip_uint64_t>(static_cast<zip_uint64_t>(count), most_entries);
    std::uint64_t text_so_far = 0;
    for (zip_uint64_t index = 0; index < entries; ++index) {
        const char* raw_name = zip_get_name(archive.get(), index, 0);
        if (raw_name == nullptr || is_entry_passed_over(raw_name))
            continue;
        std::unique_ptr<zip_file_t, CloseZipEntry> entry(zip_fopen_index(archive.get(), index, 0));
        if (!entry)
            continue;
        TextRead read = read_text(
            [&](char* buffer, std::size_t size) -> std::int64_t { return zip_fread(entry.get(), buffer, size); },
            largest_text);
        entry.reset();
        if (const auto* text = std::get_if<std::string>(&read))
            text_so_far += text->size();
        TRY(import_text(with, entry_display_name(archive_name, raw_name), std::move(read), report));
        if (text_so_far > largest_archive_text) {
            report.skipped.push_back({archive_name, SkipReason::too_big});
            break;
        }
    }
    return {};
}

}  // namespace hands::import
