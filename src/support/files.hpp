// Small file operations that keep files whole: reading a whole file, writing
// a file and flushing it to disk, copying one file to another through a
// flushed sibling, and flushing a folder's entries. Files are read only when
// they are regular files, opened without waiting: a FIFO or a device named
// like a file can never hold a reader. Errors are the platform's error codes,
// whose messages never carry a path. Safe from any thread; no locking of
// their own.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace support::files {

// An open file descriptor, closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();

    int get() const { return fd_; }
    // Gives the descriptor up: the caller closes it from now on.
    int release() { return std::exchange(fd_, -1); }
    // Closes now and reports the failure of closing.
    std::expected<void, std::error_code> close();

private:
    int fd_;
};

// The error of a path that is there but is no regular file (a FIFO, a
// device, a socket, a folder): "Not a regular file".
std::error_code not_a_regular_file();

// Opens a regular file for reading. The open itself never waits (a FIFO
// would wait for a writer for good), and anything but a regular file is
// refused with not_a_regular_file() before a byte is read.
std::expected<Descriptor, std::error_code> open_regular_file(const std::filesystem::path& path);

// The whole content of a regular file.
std::expected<std::string, std::error_code> read_file(const std::filesystem::path& path);

// The content of a file of at most `limit` bytes; a longer one is refused
// with "File too large" after reading no more than one byte past the limit.
std::expected<std::string, std::error_code> read_file(const std::filesystem::path& path, std::size_t limit);

// Creates or truncates `path`, writes `content` and flushes it to disk before
// closing; nothing, or the first error.
std::expected<void, std::error_code> write_synced(const std::filesystem::path& path, std::string_view content);

// Writes `content` to `sibling`, flushes it and renames it over `target` in
// one step, so `target` holds either its old content or the new one in full.
// On failure the sibling is removed.
std::expected<void, std::error_code> replace_through(const std::filesystem::path& target,
                                                     const std::filesystem::path& sibling, std::string_view content);

// Flushes the entries of a folder (a rename inside it) to disk; best effort.
void sync_folder(const std::filesystem::path& folder);

// Flushes a file's content to disk; nothing, or the error.
std::expected<void, std::error_code> sync_file(const std::filesystem::path& path);

// Renames `from` to `to` unless something stands at `to` already ("File
// exists" then), in one step where the file system can.
std::expected<void, std::error_code> rename_unless_taken(const std::filesystem::path& from,
                                                         const std::filesystem::path& to);

// `path` with its extension replaced: "settings.json" and "json.bad" give
// "settings.json.bad".
std::filesystem::path sibling(const std::filesystem::path& path, std::string_view extension);

}  // namespace support::files
