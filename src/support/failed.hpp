// The one failure path of commands: "what failed: cause", logged at error
// level and returned as the command's error text. Support stands below the
// logging module, which hands its error log in (set_failure_log) as the
// program starts; any thread.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

namespace support {

// Logs one failure's text at error level under a log target.
using FailureLog = void (*)(std::string_view target, std::string_view message);

// Makes `log` the log of every failure from now on; until a log is set,
// failures are only returned.
void set_failure_log(FailureLog log);

// Joins `what` (a "Could not ..." sentence), ": " and `cause`, logs the text
// at error level under the target of the code that failed, and returns it.
std::string failed(std::string_view what, std::string_view cause, std::string_view target = "app");

inline std::string failed(std::string_view what, const std::string& cause, std::string_view target = "app") {
    return failed(what, std::string_view(cause), target);
}
inline std::string failed(std::string_view what, const char* cause, std::string_view target = "app") {
    return failed(what, std::string_view(cause), target);
}
inline std::string failed(std::string_view what, const std::error_code& cause, std::string_view target = "app") {
    return failed(what, cause.message(), target);
}

// Any cause with a text form (an error type with a fmt formatter).
template <typename Cause>
    requires fmt::is_formattable<Cause>::value
std::string failed(std::string_view what, const Cause& cause, std::string_view target = "app") {
    return failed(what, fmt::format("{}", cause), target);
}

}  // namespace support
