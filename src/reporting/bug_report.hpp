// Bug reports: the user's description and the end of the log, scrubbed,
// sent as one report through the error-report client with the same consent
// as every report. The answer says how it went; "sent" only when the service
// accepted the envelope. Blocks the calling worker while it waits (at most 8
// seconds). Safe from any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string_view>

#include "reporting/gate.hpp"

namespace reporting {

// Written for the pages as "sent", "reportsOff", "unavailable", "notDelivered".
enum class BugReportOutcome { sent, reports_off, unavailable, not_delivered };

inline constexpr std::size_t description_bytes = 4096;
inline constexpr std::size_t log_tail_bytes = 24576;
inline constexpr std::chrono::milliseconds bug_report_wait{8000};

namespace bug_report_event {
// The bug reports built in this run, each one's number in its grouping key.
inline std::atomic<std::uint64_t> COUNT{0};
}  // namespace bug_report_event

// The bug report built from the (already scrubbed and cut) texts, at
// `nanoseconds` since the Unix epoch, numbered `number`.
Report bug_report(std::string_view description, std::string_view log_tail, std::uint64_t nanoseconds,
                  std::uint64_t number);

// Sends the description and the log tail through the process's current
// client; waits at most `wait` for the service's answer.
BugReportOutcome send_bug_report(Gate& gate, std::string_view description, std::string_view log_tail,
                                 std::chrono::milliseconds wait = bug_report_wait);

}  // namespace reporting
