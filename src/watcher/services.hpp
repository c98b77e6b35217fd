// What the watcher's thread is given to work with besides the shared state:
// where the hand histories are, which poker clients run, how folders are
// watched, and its waits. The application passes the real ones; tests pass
// their own.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hands/library/library.hpp"
#include "settings/settings.hpp"
#include "sites/site_id.hpp"
#include "watcher/folder_watch.hpp"
#include "watcher/library_folders.hpp"

namespace watcher {

// The folders to read and watch, each with its site, in reading order.
using Folders = hands::library::SiteFolders;

struct Services {
    // The folders for a settings snapshot (detection looks at the disk anew).
    std::function<Folders(const settings::Settings&)> folders_to_read;
    // Which poker clients run now; none: every folder is read whatever runs.
    std::shared_ptr<SiteLookups> lookups;
    // Makes file-system watches; none: the folders are only read by the clock.
    std::shared_ptr<FolderWatches> watches;
    // The longest wait between two passes.
    std::chrono::milliseconds pass_every{30'000};
    // The pause after a look, so that a burst of changes makes one pass.
    std::chrono::milliseconds settle{500};
    // The longest hold of the database's writer by a folder pass before it
    // lets other writers in (it stores at least one file per hold).
    std::chrono::milliseconds slice{250};
};

}  // namespace watcher
