/*
 * Holds the process list in a mutex-guarded pointer. A query copies the pointer under the lock and
 * calls through the copy afterwards, so a long query does not hold up an install and a replaced
 * list lives until its running calls end.
 */
#include "overlay/platform/processes.hpp"

#include <mutex>
#include <utility>

namespace overlay::platform {

namespace {

std::mutex installed_mutex;
std::shared_ptr<const Processes> installed;

std::shared_ptr<const Processes> current() {
    std::lock_guard lock(installed_mutex);
    return installed;
}

}  // namespace

std::shared_ptr<const Processes> install_processes(std::shared_ptr<const Processes> processes) {
    // The previous list is handed back instead of being destroyed here under the lock.
    std::lock_guard lock(installed_mutex);
    return std::exchange(installed, std::move(processes));
}

std::optional<std::vector<std::filesystem::path>> running_executables() {
    auto processes = current();
    return processes ? processes->running_executables() : std::nullopt;
}

std::optional<std::filesystem::path> executable_of(std::int32_t process) {
    auto processes = current();
    return processes ? processes->executable_of(process) : std::nullopt;
}

}  // namespace overlay::platform
