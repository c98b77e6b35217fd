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

}  // namespace hands::import
