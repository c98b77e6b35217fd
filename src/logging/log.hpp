// The back end's one log pipeline, as seen by code that logs. Any thread may
// log; formatting happens on the caller's thread and the file writer never
// blocks it. Until logging::init runs, events reach only the sinks that were
// added (tests add a capture sink to check what was logged).
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace logging {

enum class Level { trace, debug, info, warn, error };

// Targets with special treatment: never reported, never in the log tail.
inline constexpr std::string_view local_only = "local_only";
inline constexpr std::string_view panic_target = "panic";
inline constexpr std::string_view frontend_target = "frontend";

// A named value of an event. Text fields are written in double quotes with
// escapes; other values in their display form.
struct Field {
    std::string name;
    std::string value;
    bool is_text = false;
};

// A text field, written quoted: detail="a \"b\"".
inline Field text(std::string_view name, std::string_view value) {
    return Field{std::string(name), std::string(value), true};
}

// A field written in its display form: count=5, site=Winamax.
template <typename T>
Field field(std::string_view name, const T& value) {
    return Field{std::string(name), fmt::format("{}", value), false};
}

struct Event {
    Level level;
    std::string target;
    std::string message;
    std::vector<Field> fields;
};

// Receives every event that passes the filter (and, before init, every event).
class Sink {
public:
    virtual ~Sink() = default;
    virtual void on_event(const Event& event) = 0;
};

void add_sink(std::shared_ptr<Sink> sink);
void remove_sink(const std::shared_ptr<Sink>& sink);

// Whether an event of this level and target would be written anywhere.
bool enabled(Level level, std::string_view target);

void log(Level level, std::string_view target, std::string_view message, std::vector<Field> fields = {});

inline void error(std::string_view target, std::string_view message, std::vector<Field> fields = {}) {
    log(Level::error, target, message, std::move(fields));
}
inline void warn(std::string_view target, std::string_view message, std::vector<Field> fields = {}) {
    log(Level::warn, target, message, std::move(fields));
}
inline void info(std::string_view target, std::string_view message, std::vector<Field> fields = {}) {
    log(Level::info, target, message, std::move(fields));
}
inline void debug(std::string_view target, std::string_view message, std::vector<Field> fields = {}) {
    log(Level::debug, target, message, std::move(fields));
}

// A sink that keeps every event, for tests.
class Capture : public Sink {
public:
    void on_event(const Event& event) override;
    std::vector<Event> events() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Event> events_;
};

}  // namespace logging
