#include "hands/import/zip_texts.hpp"

#include <algorithm>
#include <memory>
#include <ranges>
#include <string>

#include <zip.h>


namespace hands::import {

namespace {

struct DiscardZipArchive {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct CloseZipEntry {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using ZipArchive = std::unique_ptr<zip_t, DiscardZipArchive>;

ZipOpening zip_opening_failure(int error) {
    return error == ZIP_ER_NOZIP || error == ZIP_ER_INCONS ? ZipOpening::not_a_zip : ZipOpening::unreadable;
}

ZipReading read_zip_entries(zip_t* archive, const EachText& each) {
    ZipReading reading;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    const zip_uint64_t entries =
        count < 0 ? 0 : std::min<zip_uint64_t>(static_cast<zip_uint64_t>(count), most_entries);
    std::uint64_t text_so_far = 0;
    for (zip_uint64_t index = 0; index < entries; ++index) {
        const char* name = zip_get_name(archive, index, 0);
        if (name == nullptr || is_entry_passed_over(name))
            continue;
        std::unique_ptr<zip_file_t, CloseZipEntry> entry(zip_fopen_index(archive, index, 0));
        if (!entry)
            continue;
        TextRead read = read_text(
            [&](char* buffer, std::size_t size) -> std::int64_t { return zip_fread(entry.get(), buffer, size); },
            largest_text);
        entry.reset();
        if (const auto* text = std::get_if<std::string>(&read))
            text_so_far += text->size();
        if (!each(name, std::move(read)))
            return reading;
        if (text_so_far > largest_archive_text) {
            reading.too_much_text = true;
            return reading;
        }
    }
    return reading;
}

}  // namespace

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

ZipReading read_zip_texts(const std::filesystem::path& path, const EachText& each) {
    int error = 0;
    ZipArchive archive(zip_open(path.c_str(), ZIP_RDONLY, &error));
    if (!archive)
        return {zip_opening_failure(error)};
    return read_zip_entries(archive.get(), each);
}

ZipReading read_zip_texts(std::string_view bytes, const EachText& each) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        zip_error_fini(&error);
        return {ZipOpening::unreadable};
    }
    ZipArchive archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(source);
        return {zip_opening_failure(code)};
    }
    return read_zip_entries(archive.get(), each);
}

}  // namespace hands::import
