// One file's or archive entry's text read into memory through the size
// limit: the text, or why it was not read. The reader is any function that
// fills a buffer, so files and archive entries are read the same way and
// nothing beyond the limit is ever held. Only regular files are read, opened
// without waiting, so a FIFO named like a hand history can never hold an
// import. Safe from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <string>
#include <variant>

namespace hands::import {

// Why a text was not read.
enum class NotRead : std::uint8_t {
    too_big,         // more than the limit
    not_utf8,        // read whole, but not UTF-8 text
    unreadable,      // the file could not be opened or read, or is no regular file
    damaged,         // an archive entry whose bytes do not unpack
    encrypted,       // an archive entry locked with a password
    nested_archive,  // a zip archive inside the archive, not opened
};

using TextRead = std::variant<std::string, NotRead>;

// Fills up to `size` bytes at `buffer`; gives the bytes filled (0 at the
// end) or -1 on a read error.
using ReadSome = std::function<std::int64_t(char* buffer, std::size_t size)>;

// Reads through `read` at most `limit` + 1 bytes: more than `limit` is too
// big; a text of exactly `limit` bytes is read.
TextRead read_text(const ReadSome& read, std::uint64_t limit);

// The file's text through the limit; a file that cannot be opened, or that
// is no regular file, is unreadable.
TextRead read_file_text(const std::filesystem::path& path, std::uint64_t limit);

// Whether the path's extension (after the last point of its last
// component, not the first character) is valid UTF-8, three bytes long and
// equal to `extension` ignoring ASCII case.
bool has_extension(const std::filesystem::path& path, std::string_view extension);

// The most files one import reads, and the most entries of one archive it
// looks at.
inline constexpr std::size_t most_files = 20'000;
inline constexpr std::size_t most_entries = 20'000;
// The largest text of one file or entry, and the most bytes one archive's
// entries may unpack to together.
inline constexpr std::uint64_t largest_text = 52'428'800;
inline constexpr std::uint64_t largest_archive_text = 2'147'483'648;

}  // namespace hands::import
