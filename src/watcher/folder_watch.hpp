// File-system change events for the hand-history folders, as the watcher
// needs them: some call, soon after any change below a watched folder. The
// platform provides the implementation (registered in the shared state);
// tests use a fake. A watch's callback runs on the watch's own thread.
#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace watcher {

// One live watch over some folders and everything below them. Dropping it
// stops the events; no callback runs after the destructor returns.
class FolderWatch {
public:
    virtual ~FolderWatch() = default;

    // Adds `folder` and every folder below it, now and as they appear; the
    // error when the folder itself cannot be watched.
    virtual std::expected<void, std::string> watch(const std::filesystem::path& folder) = 0;
};

class FolderWatches {
public:
    virtual ~FolderWatches() = default;

    // A new watch, with no folder yet, that calls `on_change` after changes;
    // the error when none can be made.
    virtual std::expected<std::unique_ptr<FolderWatch>, std::string> create(std::function<void()> on_change) = 0;
};

}  // namespace watcher
