#include "watcher/watcher.hpp"

namespace watcher {

Watcher::~Watcher() {
    stop();
}

void Watcher::look() {
    send(Wake::look);
}

void Watcher::check() {
    send(Wake::check);
}

void Watcher::send(Wake wake) {
    std::lock_guard lock(mutex_);
    // A closed channel means the thread is gone: nobody is left to wake.
    wakes_->send(wake);
}

void Watcher::keep_thread(std::thread thread) {
    std::lock_guard lock(mutex_);
    thread_ = std::move(thread);
}

void Watcher::stop() {
    std::thread ending;
    {
        std::lock_guard lock(mutex_);
        wakes_->close();
        ending = std::move(thread_);
    }
    if (ending.joinable())
        ending.join();
}

}  // namespace watcher
