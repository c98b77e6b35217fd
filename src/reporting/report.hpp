// A report: one event of the Sentry protocol, kept in its JSON form from the
// moment it is built, so that the before-send step scrubs exactly what is
// sent. The functions here build and read the attributes the report layer,
// the gate and the client use. Plain values, safe to move between threads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace reporting {

enum class Level { debug, info, warning, error, fatal };

// The level's name in the protocol: "debug", "info", "warning", "error", "fatal".
std::string_view level_name(Level level);

// The one entry of the grouping key a report has by default.
inline constexpr std::string_view default_fingerprint = "{{ default }}";

struct Report {
    nlohmann::json event = nlohmann::json::object();
};

// A report of this level with this message and, when given, logger.
Report make_report(Level level, std::string_view message, std::optional<std::string_view> logger);

// Sets the report's grouping key.
void set_fingerprint(Report& report, const std::vector<std::string>& entries);

// Sets one extra value (text).
void set_extra(Report& report, std::string_view name, std::string_view value);

// Sets one tag.
void set_tag(Report& report, std::string_view name, std::string_view value);

// Adds an exception of this type and, when given, value.
void add_exception(Report& report, std::string_view type, std::optional<std::string_view> value);

// The 64-bit key that tells reports apart: the grouping key's entries when
// it holds any but the default one; else the level, logger, message and
// each exception's type and value (an absent part differs from an empty one).
std::uint64_t report_key(const Report& report);

// The same key for a report of the report layer (default grouping key, no
// exception), computed from its parts without building it.
std::uint64_t report_key(Level level, std::optional<std::string_view> logger, std::string_view message);

// The same key for a report whose grouping key is `fingerprint` (which holds
// an entry other than the default one).
std::uint64_t report_key(const std::vector<std::string>& fingerprint);

// The present time as the protocol writes it: seconds since the Unix epoch.
double seconds_now();

// A breadcrumb as the protocol writes it, at the time `timestamp` (seconds
// since the Unix epoch); `data` is an object of named values or null.
nlohmann::json make_breadcrumb(double timestamp, Level level, std::string_view category, std::string_view message,
                               nlohmann::json data);

}  // namespace reporting
