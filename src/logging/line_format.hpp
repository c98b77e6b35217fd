// How an event is written as one line of the log file and the console:
//   2026-03-03T12:00:00.123456Z  INFO settings: Settings saved path="x" count=5
// Line breaks inside the message or a field are escaped, so one event is
// always one line. Pure functions, safe from any thread.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "logging/log.hpp"

namespace logging {

using TimePoint = std::chrono::system_clock::time_point;

// The UTC time in RFC 3339 form with six fractional digits and "Z".
std::string format_time(TimePoint time);

// The level in upper case, right-aligned in five characters (" INFO").
std::string_view level_label(Level level);

// The text in double quotes, with quotes, backslashes and control characters
// escaped ("a \"b\"\n" -> "\"a \\\"b\\\"\\n\"").
std::string quoted(std::string_view text);

// The event's line without its line feed; with terminal colour codes when
// `colour` is set (the file never gets them).
std::string format_line(const Event& event, TimePoint time, bool colour = false);

}  // namespace logging
