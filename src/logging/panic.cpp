/*
 * Logs the failure that is ending the process, waits for the log file to take the line, then
 * passes control to the terminate handler that was there before.
 */
#include "logging/panic.hpp"

#include <atomic>
#include <cstdlib>
#include <exception>

#include "logging/log.hpp"
#include "logging/pipeline.hpp"

namespace logging {
namespace {

constexpr std::string_view no_exception = "terminate called without an active exception";
// An exception carries no place it was thrown from.
constexpr std::string_view unknown_location = "unknown";
constexpr std::chrono::milliseconds flush_wait{1000};

std::atomic<std::terminate_handler> replaced_handler = nullptr;

}  // namespace

std::string current_failure_text() {
    std::exception_ptr failure = std::current_exception();
    if (!failure)
        return std::string(no_exception);
    try {
        // Rethrowing is the way to learn the type behind an exception_ptr; the handlers below turn
        // each known type into text.
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (const std::string& text) {
        return text;
    } catch (const char* text) {
        // A thrown char pointer may be null, and a std::string must not be made from null.
        return text != nullptr ? std::string(text) : std::string(payload_not_text);
    } catch (...) {
        return std::string(payload_not_text);
    }
}

void log_panics() {
    try {
        if (enabled(Level::error, panic_target)) {
            error(panic_target, current_failure_text(), {field("location", unknown_location)});
            // The line may still sit in the writer's queue, and ending the process would lose it,
            // so the wait is bounded to one second.
            if (const Pipeline* pipeline = installed_pipeline())
                pipeline->flush_for(flush_wait);
        }
    } catch (...) {
    }
    if (std::terminate_handler replaced = replaced_handler.load())
        replaced();
    // Reached when no handler was replaced or the replaced one returned; a terminate handler must
    // not return.
    std::abort();
}

void install_panic_hook() {
    std::terminate_handler previous = std::set_terminate(log_panics);
    // On a repeated install the previous handler is log_panics itself; storing it would make it
    // call itself without end.
    if (previous != log_panics)
        replaced_handler.store(previous);
}

}  // namespace logging
