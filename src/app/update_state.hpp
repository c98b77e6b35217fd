// The shared state of updates: what the last check found and the package
// downloaded for it (PendingUpdate, whose lock is held only for short copies
// and never across a request), whether the running version is below the
// newest release's minimum (UpdateRequired, which only ever turns true), and
// the program to start again once the application has ended
// (RestartAfterExit). All three are safe from any thread.
#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "updater/manifest.hpp"
#include "updater/updater.hpp"

namespace app {

struct DownloadedPackage {
    std::string version;  // the version text it was downloaded for
    updater::Package bytes;
};

struct PendingUpdate {
    std::mutex mutex;
    std::optional<updater::Release> found;
    std::optional<DownloadedPackage> downloaded;
};

struct UpdateRequired {
    std::atomic<bool> required{false};
};

class RestartAfterExit {
public:
    // Asks that `program` be started in place of this process once it has ended.
    void ask(std::filesystem::path program) {
        std::lock_guard lock(mutex_);
        program_ = std::move(program);
    }

    // The program asked for, if any.
    std::optional<std::filesystem::path> asked() const {
        std::lock_guard lock(mutex_);
        return program_;
    }

private:
    mutable std::mutex mutex_;
    std::optional<std::filesystem::path> program_;
};

}  // namespace app
