// The one failure path of commands: "what failed: cause", logged at error
// level and returned as the command's error text.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

namespace support {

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
