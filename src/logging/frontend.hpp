// Errors and warnings the web front-end reports, written to the log under
// target "frontend" with their texts bounded before they are formatted, and
// the grouping key an error report made from such an event gets. Safe from
// any thread.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logging/log.hpp"

namespace logging {

// The level the front-end names: "error" or "warning".
enum class FrontendLevel { error, warning };

inline constexpr std::size_t frontend_what_bytes = 256;
inline constexpr std::size_t frontend_detail_bytes = 8192;

// The level a front-end level name stands for; nothing for any other text.
std::optional<FrontendLevel> frontend_level_from_name(std::string_view name);

// The longest start of `text` of at most `max_bytes` bytes that does not split
// a UTF-8 character.
std::string_view cut_at_char_boundary(std::string_view text, std::size_t max_bytes);

// Logs one event of target "frontend": `what` (cut to 256 bytes) as message,
// `detail` (cut to 8192 bytes) as the text field "detail".
void from_frontend(FrontendLevel level, std::string_view what, std::string_view detail);

// The grouping key of an error report made from a "frontend" event:
// "frontend", the event's message and the first line of its text field
// "detail" (empty without one), so that different errors behind the same
// `what` land in different groups.
std::array<std::string, 3> frontend_fingerprint(std::string_view message, const std::vector<Field>& fields);

}  // namespace logging
