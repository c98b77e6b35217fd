/*
 * Builds the failure text and passes it to the log function stored last, kept in an atomic pointer
 * so that one thread may set it while others report failures.
 */
#include "support/failed.hpp"

#include <atomic>

namespace support {

namespace {

constinit std::atomic<FailureLog> failure_log = nullptr;

}  // namespace

void set_failure_log(FailureLog log) {
    failure_log.store(log, std::memory_order_release);
}

std::string failed(std::string_view what, std::string_view cause, std::string_view target) {
    std::string message = fmt::format("{}: {}", what, cause);
    if (FailureLog log = failure_log.load(std::memory_order_acquire))
        log(target, message);
    return message;
}

}  // namespace support
