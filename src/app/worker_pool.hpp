// A fixed set of worker threads that run the asynchronous commands, in the
// order they were posted, as many at once as there are workers. Post from any
// thread. Destroying the pool lets the workers finish what was queued and
// joins them.
#pragma once

#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

#include "support/channel.hpp"

namespace app {

class WorkerPool {
public:
    explicit WorkerPool(std::size_t workers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues `work` for the next free worker; false once the pool is closing.
    bool post(std::function<void()> work);

    // The pool size used for the application: the processor count, within 4 and 16.
    static std::size_t default_size();

private:
    void work_loop();

    support::Channel<std::function<void()>> queue_;
    std::vector<std::thread> workers_;
};

}  // namespace app
