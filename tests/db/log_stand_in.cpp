// Until the logging module's implementation is in the tree, the tests of this
// module link these small stand-ins: every event reaches the added sinks. They
// are weak, so the real implementation replaces them once it is linked.
#include <algorithm>
#include <mutex>
#include <vector>

#include "logging/log.hpp"

namespace logging {

namespace {
std::mutex sinks_mutex;
std::vector<std::shared_ptr<Sink>>& sinks() {
    static std::vector<std::shared_ptr<Sink>> list;
    return list;
}
}  // namespace

[[gnu::weak]] void add_sink(std::shared_ptr<Sink> sink) {
    std::lock_guard lock(sinks_mutex);
    sinks().push_back(std::move(sink));
}

[[gnu::weak]] void remove_sink(const std::shared_ptr<Sink>& sink) {
    std::lock_guard lock(sinks_mutex);
    std::erase(sinks(), sink);
}

[[gnu::weak]] bool enabled(Level, std::string_view) { return true; }

[[gnu::weak]] void log(Level level, std::string_view target, std::string_view message, std::vector<Field> fields) {
    Event event{level, std::string(target), std::string(message), std::move(fields)};
    std::lock_guard lock(sinks_mutex);
    for (auto& sink : sinks())
        sink->on_event(event);
}

[[gnu::weak]] void Capture::on_event(const Event& event) {
    std::lock_guard lock(mutex_);
    events_.push_back(event);
}

[[gnu::weak]] std::vector<Event> Capture::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

[[gnu::weak]] void Capture::clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

}  // namespace logging
