#include "logging/log.hpp"

#include <algorithm>
#include <atomic>

#include "logging/pipeline.hpp"
#include "support/failed.hpp"

namespace logging {
namespace {

using SinkList = std::vector<std::shared_ptr<Sink>>;

// The process's logging state. Made once and never destroyed, so code that
// logs while the process ends (static destructors, other threads) never
// reaches a destroyed object.
struct Registry {
    std::atomic<const Pipeline*> pipeline = nullptr;
    std::shared_ptr<Pipeline> owner;  // keeps `pipeline` alive; set once

    // Copy on write: a logging thread takes the current list and calls the
    // sinks without holding the lock, so a sink may itself log.
    std::mutex sinks_mutex;
    std::shared_ptr<const SinkList> sinks = std::make_shared<SinkList>();

    std::shared_ptr<const SinkList> current_sinks() {
        std::lock_guard lock(sinks_mutex);
        return sinks;
    }
};

Registry& registry() {
    static Registry* instance = new Registry;
    return *instance;
}

// support::failed logs through this module: its error log is handed down as
// the program starts, in every program that links the logging module.
[[maybe_unused]] const bool failures_logged = [] {
    support::set_failure_log([](std::string_view target, std::string_view message) { error(target, message); });
    return true;
}();

}  // namespace

std::expected<void, std::string> install(std::shared_ptr<Pipeline> pipeline) {
    Registry& state = registry();
    std::lock_guard lock(state.sinks_mutex);
    if (state.owner)
        return std::unexpected(std::string("a logger was installed already"));
    state.owner = std::move(pipeline);
    state.pipeline.store(state.owner.get(), std::memory_order_release);
    return {};
}

const Pipeline* installed_pipeline() {
    return registry().pipeline.load(std::memory_order_acquire);
}

void add_sink(std::shared_ptr<Sink> sink) {
    Registry& state = registry();
    std::lock_guard lock(state.sinks_mutex);
    auto sinks = std::make_shared<SinkList>(*state.sinks);
    sinks->push_back(std::move(sink));
    state.sinks = std::move(sinks);
}

void remove_sink(const std::shared_ptr<Sink>& sink) {
    Registry& state = registry();
    std::lock_guard lock(state.sinks_mutex);
    auto sinks = std::make_shared<SinkList>(*state.sinks);
    std::erase(*sinks, sink);
    state.sinks = std::move(sinks);
}

bool enabled(Level level, std::string_view target) {
    if (const Pipeline* pipeline = installed_pipeline())
        return pipeline->allows(level, target);
    return !registry().current_sinks()->empty();
}

void log(Level level, std::string_view target, std::string_view message, std::vector<Field> fields) {
    const Pipeline* pipeline = installed_pipeline();
    if (pipeline != nullptr && !pipeline->allows(level, target))
        return;
    auto sinks = registry().current_sinks();
    if (pipeline == nullptr && sinks->empty())
        return;
    // Logging is no one's failure path: nothing it meets (out of memory, a
    // sink that throws) may reach the code that logged.
    try {
        Event event{level, std::string(target), std::string(message), std::move(fields)};
        if (pipeline != nullptr)
            pipeline->write(event);
        for (const auto& sink : *sinks)
            sink->on_event(event);
    } catch (...) {
    }
}

void Capture::on_event(const Event& event) {
    std::lock_guard lock(mutex_);
    events_.push_back(event);
}

std::vector<Event> Capture::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

void Capture::clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

}  // namespace logging
