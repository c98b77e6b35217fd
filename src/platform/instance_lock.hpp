// One copy of the application per data folder. The first copy holds an
// exclusive lock on "tarsk-hud.lock" in the data folder for its whole life
// and writes its process id into the file; a second copy finds the lock held,
// reads who holds it, and hands over to it. The kernel drops the lock when
// the holder ends in any way, so a lock left by a dead process never blocks
// a start. Not thread-safe; taken once, at start.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

inline constexpr std::string_view instance_lock_file_name = "tarsk-hud.lock";

class InstanceLock {
public:
    // Another copy runs and holds the lock; `holder` is its process id.
    struct HeldBy {
        pid_t holder = 0;
    };

    // Takes the lock in `folder` (made when missing). When another copy holds
    // it, gives that copy's id; a copy that is closing is waited for (up to
    // `closing_wait`) and the lock taken after it. The error text says why the
    // lock file could not be used at all.
    static std::expected<InstanceLock, std::variant<HeldBy, std::string>> take(
        const std::filesystem::path& folder, std::chrono::milliseconds closing_wait = std::chrono::seconds(10));

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&&) = delete;
    InstanceLock(const InstanceLock&) = delete;
    ~InstanceLock();

    // Says in the file that this copy is closing, so that a copy started now
    // waits for the lock instead of handing over to a copy about to end.
    void mark_closing();

private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// Asks the copy `holder` to bring its main window forward; false when the
// request could not be sent.
bool ask_to_come_forward(pid_t holder);

}  // namespace platform
