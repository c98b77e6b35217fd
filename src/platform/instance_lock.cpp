/*
 * Lets one process at a time hold a folder, through an flock on a file whose content says who
 * holds it. `take` tries the lock without blocking and, while it is refused, reads that content to
 * choose between giving up with the holder's id and trying again. Once locked, the file carries
 * this process's id until `mark_closing` replaces it.
 */
#include "platform/instance_lock.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>
#include <thread>

namespace platform {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::string_view closing_mark = "closing";
constexpr auto poll_every = 50ms;
// How long a holder may take between taking the lock and writing its id.
constexpr auto id_wait = 2s;

std::string error_text(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// What the holder wrote into the file: its id, the closing mark, or nothing yet.
std::string read_all(int fd) {
    std::string text;
    char buffer[64];
    ssize_t got = 0;
    off_t at = 0;
    while ((got = ::pread(fd, buffer, sizeof buffer, at)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
    return text;
}

void replace_content(int fd, std::string_view text) {
    // Emptied first so that a shorter text leaves no tail of the old one. A reader between the two
    // steps sees an empty file, which `take` treats as an id not yet written.
    if (::ftruncate(fd, 0) != 0)
        return;
    (void)::pwrite(fd, text.data(), text.size(), 0);
}

bool try_lock(int fd) {
    // On failure errno stays as flock set it; `take` reads it to tell a held lock from a real
    // error.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

}  // namespace

std::expected<InstanceLock, std::variant<InstanceLock::HeldBy, std::string>> InstanceLock::take(
    const fs::path& folder, std::chrono::milliseconds closing_wait) {
    std::error_code made;
    fs::create_directories(folder, made);
    if (made)
        return std::unexpected(made.message());
    // Close-on-exec: a child that outlived this process must not keep the lock.
    const int fd = ::open((folder / instance_lock_file_name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return std::unexpected(error_text(errno));

    const auto started = std::chrono::steady_clock::now();
    while (!try_lock(fd)) {
        if (errno != EWOULDBLOCK) {
            std::string error = error_text(errno);
            ::close(fd);
            return std::unexpected(std::move(error));
        }
        const std::string content = read_all(fd);
        const auto waited = std::chrono::steady_clock::now() - started;
        pid_t holder = 0;
        // "4242\n" gives 4242, as parsing stops at the line end; "closing\n" and an empty file
        // give no id.
        const bool has_id =
            std::from_chars(content.data(), content.data() + content.size(), holder).ec == std::errc() && holder > 0;
        const bool closing = content.starts_with(closing_mark);
        // An id ends the wait at once. Without one, the lock is tried every 50 ms until
        // `closing_wait` has passed for a closing holder, or 2 s otherwise; the holder is then
        // reported as 0.
        if (has_id || (closing && waited >= closing_wait) || (!closing && waited >= id_wait)) {
            ::close(fd);
            return std::unexpected(HeldBy{has_id ? holder : 0});
        }
        std::this_thread::sleep_for(poll_every);
    }
    replace_content(fd, std::to_string(::getpid()) + "\n");
    return InstanceLock(fd);
}

// The moved-from lock gives up the descriptor, so its destructor cannot close it and drop the
// lock.
InstanceLock::InstanceLock(InstanceLock&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

void InstanceLock::mark_closing() {
    if (fd_ >= 0)
        replace_content(fd_, std::string(closing_mark) + "\n");
}

// An id of 0, which `take` reports for an unknown holder, is refused: `kill` would signal this
// process's whole group.
bool ask_to_come_forward(pid_t holder) {
    return holder > 0 && ::kill(holder, SIGUSR2) == 0;
}

}  // namespace platform
