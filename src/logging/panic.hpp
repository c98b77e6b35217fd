// The crash hook: a thread that fails beyond recovery (an exception nothing
// caught, or std::terminate called) logs one error of target "panic" before
// the process ends, then the handler installed before runs as it would have.
#pragma once

#include <string>

namespace logging {

// The message logged for a failure whose payload is not text.
inline constexpr std::string_view payload_not_text = "panicked with a payload that is not text";

// The terminate handler: logs the failure, writes out the log file (the
// process ends right after), then calls the handler it replaced.
[[noreturn]] void log_panics();

// Installs log_panics as the terminate handler, keeping the one it replaces.
// Installing it twice keeps the first handler it replaced.
void install_panic_hook();

// The text of the exception being handled: what() of a standard exception, a
// thrown string itself, else payload_not_text.
std::string current_failure_text();

}  // namespace logging
