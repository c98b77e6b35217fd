// Adds a Capture sink for the length of a test.
#pragma once

#include <memory>

#include "logging/log.hpp"

namespace logging::testing_support {

class CaptureScope {
public:
    CaptureScope() { add_sink(capture_); }
    ~CaptureScope() { remove_sink(capture_); }
    CaptureScope(const CaptureScope&) = delete;
    CaptureScope& operator=(const CaptureScope&) = delete;

    std::vector<Event> events() const { return capture_->events(); }

private:
    std::shared_ptr<Capture> capture_ = std::make_shared<Capture>();
};

}  // namespace logging::testing_support
