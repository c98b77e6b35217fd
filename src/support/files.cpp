#include "support/files.hpp"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace support::files {

namespace {

std::error_code last_error() {
    return std::error_code(errno, std::generic_category());
}

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and reports the failure of closing.
    std::expected<void, std::error_code> close() {
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            return std::unexpected(last_error());
        return {};
    }

private:
    int fd_;
};

}  // namespace

std::expected<std::string, std::error_code> read_file(const std::filesystem::path& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        return std::unexpected(last_error());
    std::string content;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::unexpected(last_error());
        }
        if (got == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    return content;
}

std::expected<void, std::error_code> write_synced(const std::filesystem::path& path, std::string_view content) {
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
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    // Without this a crash soon after the rename can leave an empty or partly
    // written settings file behind the new name.
    if (::fsync(file.get()) != 0)
        return std::unexpected(last_error());
    return file.close();
}

std::expected<void, std::error_code> replace_through(const std::filesystem::path& target,
                                                     const std::filesystem::path& sibling, std::string_view content) {
    if (auto written = write_synced(sibling, content); !written)
        return written;
    std::error_code error;
    std::filesystem::rename(sibling, target, error);
    if (error)
        return std::unexpected(error);
    sync_folder(target.parent_path());
    return {};
}

void sync_folder(const std::filesystem::path& folder) {
    Descriptor entries(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (entries.get() >= 0)
        ::fsync(entries.get());
}

std::filesystem::path sibling(const std::filesystem::path& path, std::string_view extension) {
    std::filesystem::path result = path;
    result.replace_extension(extension);
    return result;
}

}  // namespace support::files
