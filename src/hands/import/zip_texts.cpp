#include "hands/import/zip_texts.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <ranges>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <zip.h>

#include "support/files.hpp"

namespace hands::import {

namespace {

struct DiscardZipArchive {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct CloseZipEntry {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using ZipArchive = std::unique_ptr<zip_t, DiscardZipArchive>;
using ZipEntry = std::unique_ptr<zip_file_t, CloseZipEntry>;

// The bytes every zip archive that holds a file begins with: a local file header.
constexpr std::string_view local_header_signature = "PK\x03\x04";
// The smallest local file header, which comes before every entry's bytes.
constexpr zip_uint64_t local_header_size = 30;

// Why an archive did not open. A file without the directory at its end is
// no zip archive, unless it begins as one: then the directory was cut off.
ZipOpening zip_opening_failure(int error, std::string_view first_bytes) {
    switch (error) {
    case ZIP_ER_NOZIP:
        return first_bytes.starts_with(local_header_signature) ? ZipOpening::damaged : ZipOpening::not_a_zip;
    case ZIP_ER_INCONS:
    case ZIP_ER_MULTIDISK:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_EOF:
    case ZIP_ER_COMPRESSED_DATA: return ZipOpening::damaged;
    default: return ZipOpening::unreadable;
    }
}

// Why an entry could not be opened or unpacked.
NotRead entry_failure(int error) {
    switch (error) {
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_ENCRNOTSUPP: return NotRead::encrypted;
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_OPEN:
    case ZIP_ER_MEMORY: return NotRead::unreadable;
    default: return NotRead::damaged;
    }
}

// Whether the entries' compressed bytes, each after its local header, fit in
// the archive. Entries that do not overlap always fit; entries that share
// their bytes (one stream unpacked again and again) claim more than the
// archive holds.
bool entries_fit(zip_t* archive, zip_uint64_t count, zip_uint64_t archive_size) {
    zip_uint64_t claimed = 0;
    for (zip_uint64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_COMP_SIZE) == 0)
            continue;
        claimed += local_header_size;
        if (stat.comp_size > archive_size || claimed > archive_size - std::min(archive_size, stat.comp_size))
            return false;
        claimed += stat.comp_size;
    }
    return true;
}

// Reads the entries of an open archive, counting every byte unpacked.
class EntryReader {
public:
    EntryReader(zip_t* archive, const EachText& each, const StopReading& stop)
        : archive_(archive), each_(each), stop_(stop) {}

    ZipReading read_all(zip_uint64_t count) {
        const zip_uint64_t looked_at = std::min<zip_uint64_t>(count, most_entries);
        for (zip_uint64_t index = 0; index < looked_at; ++index) {
            if (stopped()) {
                reading_.stopped = true;
                return reading_;
            }
            if (!hand_on(index))
                return reading_;
            if (unpacked_ > largest_archive_text) {
                reading_.too_much_text = true;
                return reading_;
            }
        }
        reading_.too_many_entries = count > most_entries;
        return reading_;
    }

private:
    bool stopped() const { return stop_ && stop_(); }

    // Hands the entry on when the import takes it; false to stop reading.
    bool hand_on(zip_uint64_t index) {
        const char* name = zip_get_name(archive_, index, 0);
        if (name == nullptr)
            return each_("", NotRead::damaged);
        switch (entry_kind(name)) {
        case EntryKind::passed_over: return true;
        case EntryKind::nested_archive: return each_(name, NotRead::nested_archive);
        case EntryKind::text: break;
        }
        TextRead read = read_entry(index);
        if (reading_.stopped)
            return false;
        return each_(name, std::move(read));
    }

    TextRead read_entry(zip_uint64_t index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive_, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 &&
            stat.encryption_method != ZIP_EM_NONE)
            return NotRead::encrypted;
        ZipEntry entry(zip_fopen_index(archive_, index, 0));
        if (!entry)
            return entry_failure(zip_error_code_zip(zip_get_error(archive_)));
        TextRead read = read_text(
            [&](char* buffer, std::size_t size) -> std::int64_t {
                if (stopped()) {
                    reading_.stopped = true;
                    return -1;
                }
                const zip_int64_t got = zip_fread(entry.get(), buffer, size);
                if (got > 0)
                    unpacked_ += static_cast<std::uint64_t>(got);
                return got;
            },
            largest_text);
        if (read == TextRead(NotRead::unreadable))
            return entry_failure(zip_error_code_zip(zip_file_get_error(entry.get())));
        return read;
    }

    zip_t* archive_;
    const EachText& each_;
    const StopReading& stop_;
    ZipReading reading_;
    std::uint64_t unpacked_ = 0;  // every byte unpacked so far, whatever became of its entry
};

ZipReading read_open_archive(zip_t* archive, zip_uint64_t archive_size, const EachText& each, const StopReading& stop) {
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    const zip_uint64_t count = entries < 0 ? 0 : static_cast<zip_uint64_t>(entries);
    if (!entries_fit(archive, count, archive_size))
        return {ZipOpening::damaged};
    return EntryReader(archive, each, stop).read_all(count);
}

// Opens the archive from its source (which it then owns) and reads it.
ZipReading read_source(zip_source_t* source, std::string_view first_bytes, zip_uint64_t archive_size,
                       const EachText& each, const StopReading& stop) {
    zip_error_t error;
    zip_error_init(&error);
    ZipArchive archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(source);
        return {zip_opening_failure(code, first_bytes)};
    }
    return read_open_archive(archive.get(), archive_size, each, stop);
}

}  // namespace

EntryKind entry_kind(std::string_view name) {
    if (name.empty() || name.ends_with('/') || name.ends_with('\\'))
        return EntryKind::passed_over;
    for (auto part : std::views::split(name, '/')) {
        const std::string_view text(part.begin(), part.end());
        if (text == "." || text == "..")
            continue;
        if (!text.empty() && (text.front() == '.' || text == "__MACOSX"))
            return EntryKind::passed_over;
    }
    const std::size_t slash = name.rfind('/');
    const std::filesystem::path last(std::string(slash == std::string_view::npos ? name : name.substr(slash + 1)));
    if (has_extension(last, "txt"))
        return EntryKind::text;
    if (has_extension(last, "zip"))
        return EntryKind::nested_archive;
    return EntryKind::passed_over;
}

ZipReading read_zip_texts(const std::filesystem::path& path, const EachText& each, const StopReading& stop) {
    auto file = support::files::open_regular_file(path);
    if (!file)
        return {ZipOpening::unreadable};
    struct stat info {};
    char first[4] = {};
    const ssize_t got = ::pread(file->get(), first, sizeof first, 0);
    if (::fstat(file->get(), &info) != 0 || got < 0)
        return {ZipOpening::unreadable};
    // The descriptor goes to the stream, and the stream to the archive, which
    // closes it; it keeps its close-on-exec flag, which libzip's own opening
    // would drop.
    std::FILE* stream = ::fdopen(file->get(), "rb");
    if (stream == nullptr)
        return {ZipOpening::unreadable};
    file->release();
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_filep_create(stream, 0, -1, &error);
    if (source == nullptr) {
        std::fclose(stream);
        zip_error_fini(&error);
        return {ZipOpening::unreadable};
    }
    return read_source(source, std::string_view(first, static_cast<std::size_t>(got)), static_cast<zip_uint64_t>(info.st_size), each, stop);
}

ZipReading read_zip_texts(std::string_view bytes, const EachText& each, const StopReading& stop) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_error_fini(&error);
    if (source == nullptr)
        return {ZipOpening::unreadable};
    return read_source(source, bytes.substr(0, local_header_signature.size()), bytes.size(), each, stop);
}

}  // namespace hands::import
