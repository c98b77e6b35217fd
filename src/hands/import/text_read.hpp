// One file's or archive entry's text read into memory through the size
// limit: the text, too big, or a read failure (bytes that are not UTF-8 are
// a failure of their own kind). The reader is any function that fills a
// buffer, so files and archive entries are read the same way and nothing
// beyond the limit is ever held. Safe from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <string>
#include <variant>

namespace hands::import {

struct TooBig {};
struct ReadFailure {
    bool invalid_data = false;  // the bytes were read but are not UTF-8
};
using TextRead = std::variant<std::string, TooBig, ReadFailure>;

// Fills up to `size` bytes at `buffer`; gives the bytes filled (0 at the
// end) or -1 on a read error.
using ReadSome = std::function<std::int64_t(char* buffer, std::size_t size)>;

// Reads through `read` at most `limit` + 1 bytes: more than `limit` is too
// big; a text of exactly `limit` bytes is read.
TextRead read_text(const ReadSome& read, std::uint64_t limit);

// The file's text through the limit; a file that cannot be opened is a read failure.
TextRead read_file_text(const std::filesystem::path& path, std::uint64_t limit);

// Whether the path's extension (after the last point of its last
// component, not the first character) is valid UTF-8, three bytes long and
// equal to `extension` ignoring ASCII case.
bool has_extension(const std::filesystem::path& path, std::string_view extension);

// The most files one import reads, and the most entries of one archive it
// looks at.
inline constexpr std::size_t most_files = 20'000;
inline constexpr std::size_t most_entries = 20'000;
// The largest text of one file or entry, and of one archive's entries together.
inline constexpr std::uint64_t largest_text = 52'428'800;
inline constexpr std::uint64_t largest_archive_text = 2'147'483'648;

}  // namespace hands::import
