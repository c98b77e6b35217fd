/*
 * Turns a path into an upload in a fixed order: ask the size, read the bytes under the same limit,
 * build the upload record and hand it to idea_attach. Each failing step returns a sentence for the
 * user and ends the work, so nothing reaches the board unless the read succeeded.
 */
#include "ideas/attach_file.hpp"

#include <array>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "ideas/operations.hpp"
#include "support/files.hpp"
#include "text/text.hpp"

namespace ideas {

namespace {

// What users attach to an idea or a bug report: pictures, short videos,
// logs and the odd archive.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> media_types{{
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".gif", "image/gif"},
    {".webp", "image/webp"},
    {".bmp", "image/bmp"},
    {".txt", "text/plain"},
    {".log", "text/plain"},
    {".json", "application/json"},
    {".pdf", "application/pdf"},
    {".mp4", "video/mp4"},
    {".webm", "video/webm"},
    {".mov", "video/quicktime"},
    {".zip", "application/zip"},
    {".csv", "text/csv"},
}};

std::string unreadable(const std::error_code& error) {
    return fmt::format("That file could not be read: {}.", error.message());
}

}  // namespace

std::string_view media_type_of(const std::filesystem::path& path) {
    // Only the last extension counts, in lower case: "SHOT.PNG" is image/png, while "a.tar.gz" is
    // looked up as ".gz" and falls through to the default.
    const std::string extension = text::lower(path.extension().string());
    for (const auto& [known, type] : media_types)
        if (extension == known)
            return type;
    return "application/octet-stream";
}

std::expected<Attachment, std::string> attach_file(const std::filesystem::path& path, const IdeasBoard& board) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return std::unexpected(unreadable(error));
    // A file of exactly the limit passes.
    if (size > attachment_limit)
        return std::unexpected(std::string(file_too_large_sentence));
    // The file may have grown since: the read stops one byte past the limit.
    auto bytes = support::files::read_file(path, attachment_limit);
    if (!bytes && bytes.error() == std::errc::file_too_large)
        return std::unexpected(std::string(file_too_large_sentence));
    if (!bytes)
        return std::unexpected(unreadable(bytes.error()));
    const std::string name = text::percent_encoded(path.filename().string());
    // The record holds a pointer to the local bytes, so it must not be used after this function
    // returns.
    const Upload upload{.bytes = &*bytes, .file_name = name, .file_type = media_type_of(path)};
    return idea_attach(upload, board);
}

}  // namespace ideas
