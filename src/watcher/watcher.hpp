// The handle through which the rest of the application wakes the
// hand-history watcher's thread "hands", registered once as shared state.
// Waking never waits for the thread. Safe from any thread.
#pragma once

#include <memory>
#include <mutex>
#include <thread>

#include "support/channel.hpp"
#include "watcher/wake.hpp"

namespace watcher {

class Watcher {
public:
    explicit Watcher(std::shared_ptr<support::Channel<Wake>> wakes) : wakes_(std::move(wakes)) {}
    ~Watcher();

    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    // Asks for the folders to be read now (after a short wait for more changes).
    void look();

    // Asks for everything derived from the hands to be made again, then the
    // folders read.
    void check();

    // Hands over the thread that answers the wakes, so that `stop` can end it.
    void keep_thread(std::thread thread);

    // Ends the thread once its current pass is done, and waits for it.
    void stop();

private:
    void send(Wake wake);

    std::mutex mutex_;
    std::shared_ptr<support::Channel<Wake>> wakes_;
    std::thread thread_;
};

}  // namespace watcher
