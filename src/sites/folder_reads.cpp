/*
 * Wraps directory and file reads so that failures come back as an empty list, false or no value
 * instead of an exception from the filesystem calls.
 */
#include "sites/folder_reads.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "text/text.hpp"

namespace sites {

std::vector<std::filesystem::path> entries_of(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries;
    std::error_code error;
    std::filesystem::directory_iterator listing(folder, error);
    if (error)
        return entries;
    // A failed increment turns the iterator into the end iterator, so the loop stops by itself and
    // the entries gathered so far are kept.
    for (auto end = std::filesystem::directory_iterator(); listing != end; listing.increment(error)) {
        entries.push_back(listing->path());
    }
    return entries;
}

bool is_folder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

std::optional<std::string> read_bytes(const std::filesystem::path& file, std::size_t limit) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes;
    char buffer[16384];
    while (bytes.size() < limit) {
        std::size_t wanted = std::min(sizeof buffer, limit - bytes.size());
        in.read(buffer, static_cast<std::streamsize>(wanted));
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        // A short read sets the end and the failure flags together, so the end must be tested
        // first. Failure without the end is a real read error, and the bytes read so far are
        // dropped.
        if (in.eof())
            return bytes;
        if (!in)
            return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> read_text(const std::filesystem::path& file) {
    auto bytes = read_bytes(file);
    if (!bytes)
        return std::nullopt;
    return text::decode_lossy(*bytes);
}

}  // namespace sites
