// Folder watches on Linux through inotify. inotify sees one folder at a
// time, so a watch adds every folder below the watched one and each new
// folder as it is created. One thread per watch reads the events and calls
// back once per batch read; a full event queue counts as a change too.
#pragma once

#include "watcher/folder_watch.hpp"

namespace platform {

class InotifyWatches : public watcher::FolderWatches {
public:
    std::expected<std::unique_ptr<watcher::FolderWatch>, std::string> create(std::function<void()> on_change) override;
};

}  // namespace platform
