/*
 * Every worker runs the same loop, taking work from one shared queue.
 */
#include "app/worker_pool.hpp"

#include <algorithm>

namespace app {

WorkerPool::WorkerPool(std::size_t workers) {
    workers_.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i)
        workers_.emplace_back([this] { work_loop(); });
}

WorkerPool::~WorkerPool() {
    // Closing comes before joining: it ends the wait of idle workers, which `join` would otherwise
    // never see finish.
    queue_.close();
    for (auto& worker : workers_)
        worker.join();
}

bool WorkerPool::post(std::function<void()> work) {
    return queue_.send(std::move(work));
}

std::size_t WorkerPool::default_size() {
    // `hardware_concurrency` may answer 0, which becomes 4 here.
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 4, 16);
}

void WorkerPool::work_loop() {
    while (auto work = queue_.receive())
        (*work)();
}

}  // namespace app
