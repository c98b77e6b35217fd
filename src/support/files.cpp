/*
 * Wraps Linux file calls so that a failure comes back as an error code and a descriptor is closed
 * on every way out. Reading goes through open_regular_file, which checks what was opened before
 * any content is read. Replacing a file chains write_synced, a rename and sync_folder, in that
 * order, so the new content is on disk before the target's name points to it.
 */
#include "support/files.hpp"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/try.hpp"

namespace support::files {

namespace {

// Must be called right after the failed call, before another one can change errno. In the returns
// below it runs before the Descriptor's destructor closes the file.
std::error_code last_error() {
    return std::error_code(errno, std::generic_category());
}

// The category of the one error of this module's own.
class FileErrors : public std::error_category {
public:
    const char* name() const noexcept override { return "files"; }
    std::string message(int) const override { return "Not a regular file"; }
};

}  // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    // Moving onto itself would otherwise close the descriptor it is meant to keep.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

Descriptor::~Descriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::expected<void, std::error_code> Descriptor::close() {
    // Given up before closing, so the destructor does not close the same number again, even when
    // this close reports an error.
    int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0)
        return std::unexpected(last_error());
    return {};
}

std::error_code not_a_regular_file() {
    // An error code refers to its category by address, so there must be a single object that
    // outlives every code made from it.
    static const FileErrors category;
    return std::error_code(1, category);
}

std::expected<Descriptor, std::error_code> open_regular_file(const std::filesystem::path& path) {
    // O_NOCTTY keeps a terminal opened by mistake from becoming the process's controlling
    // terminal, and O_CLOEXEC keeps the descriptor out of programs started later.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return std::unexpected(last_error());
    struct stat info {};
    // Asks about the open descriptor and not the path, so the answer holds even if the path is
    // replaced meanwhile.
    if (::fstat(file.get(), &info) != 0)
        return std::unexpected(last_error());
    if (!S_ISREG(info.st_mode))
        return std::unexpected(not_a_regular_file());
    // Reads of a regular file never wait anyway; the flag only had to keep the open from waiting.
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);
    return file;
}

std::expected<std::string, std::error_code> read_file(const std::filesystem::path& path) {
    // One below the maximum, so that `limit + 1` in the other overload cannot overflow.
    return read_file(path, std::string().max_size() - 1);
}

std::expected<std::string, std::error_code> read_file(const std::filesystem::path& path, std::size_t limit) {
    Descriptor file = TRY(open_regular_file(path));
    std::string content;
    char buffer[65536];
    for (;;) {
        // One byte past the limit tells a file of exactly `limit` bytes from a longer one.
        const std::size_t wanted = std::min(sizeof buffer, limit + 1 - content.size());
        // With a limit of 10 the first read asks for 11 bytes. If it gets 10, the next asks for 1:
        // end of file accepts the content, one more byte refuses it.
        ssize_t got = ::read(file.get(), buffer, wanted);
        if (got < 0) {
            // A signal interrupted the call before it read anything, so it is simply repeated.
            if (errno == EINTR)
                continue;
            return std::unexpected(last_error());
        }
        if (got == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
        if (content.size() > limit)
            return std::unexpected(std::make_error_code(std::errc::file_too_large));
    }
    return content;
}

std::expected<void, std::error_code> write_synced(const std::filesystem::path& path, std::string_view content) {
    // The mode applies only when the file is created, and the process's umask still narrows it.
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.get() < 0)
        return std::unexpected(last_error());
    while (!content.empty()) {
        ssize_t written = ::write(file.get(), content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return std::unexpected(last_error());
        }
        // A write may take only part of the content, so the loop goes on with the rest.
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    // Without this a crash soon after the rename can leave an empty or partly
    // written settings file behind the new name.
    if (::fsync(file.get()) != 0)
        return std::unexpected(last_error());
    // Closing can report an error too, so success is returned only after it.
    return file.close();
}

std::expected<void, std::error_code> replace_through(const std::filesystem::path& target,
                                                     const std::filesystem::path& sibling, std::string_view content) {
    // A sibling that never took the target's place is only left over.
    auto drop_sibling = [&](std::error_code error) -> std::expected<void, std::error_code> {
        std::error_code ignored;
        // A failed removal goes into `ignored`, so the caller gets the error that stopped the
        // replacement.
        std::filesystem::remove(sibling, ignored);
        return std::unexpected(error);
    };
    if (auto written = write_synced(sibling, content); !written)
        return drop_sibling(written.error());
    std::error_code error;
    std::filesystem::rename(sibling, target, error);
    if (error)
        return drop_sibling(error);
    // The target already holds the new content, so a failure here is not reported.
    sync_folder(target.parent_path());
    return {};
}

void sync_folder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    Descriptor entries(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (entries.get() >= 0)
        ::fsync(entries.get());
}

std::expected<void, std::error_code> sync_file(const std::filesystem::path& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        return std::unexpected(last_error());
    if (::fsync(file.get()) != 0)
        return std::unexpected(last_error());
    return file.close();
}

std::expected<void, std::error_code> rename_unless_taken(const std::filesystem::path& from,
                                                         const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    // These two codes mean that the flag or the call is not supported. Others, such as the one for
    // a taken name, go back to the caller.
    if (errno != EINVAL && errno != ENOSYS)
        return std::unexpected(last_error());
    // A file system without the one-step form (some of those on USB sticks):
    // looked at first, then renamed.
    std::error_code error;
    // Looks at the link itself and does not follow it, so a symbolic link to nothing also counts
    // as taken.
    if (std::filesystem::exists(std::filesystem::symlink_status(to, error)))
        return std::unexpected(std::make_error_code(std::errc::file_exists));
    std::filesystem::rename(from, to, error);
    if (error)
        return std::unexpected(error);
    return {};
}

std::filesystem::path sibling(const std::filesystem::path& path, std::string_view extension) {
    std::filesystem::path result = path;
    result.replace_extension(extension);
    return result;
}

}  // namespace support::files
