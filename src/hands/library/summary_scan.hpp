// What the summary reader needs to know about a summary's text beyond its
// parsed value: which member a record reads was given twice (members the
// records do not know may repeat freely, so the JSON reader's own refusal of
// every duplicate is too strict), and where in the text a value ends, so that
// a fault found on the parsed value can be placed at a line and column.
// Internal to the summary reader; pure functions, any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "json/json.hpp"

namespace hands::library::detail {

// A step from a value to one inside it: a member name or an array index.
using PathStep = std::variant<std::string, std::size_t>;
using Path = std::vector<PathStep>;

// The first member that a summary record reads and that its object gives
// twice, as "duplicate field `name`" placed where the text shows it to be a
// duplicate; nothing when there is none before the text stops reading.
std::optional<json::Error> first_known_duplicate(std::string_view text);

// The offset just past the value reached from the root by `path`; the text's
// length when the text holds no such value.
std::size_t end_of(std::string_view text, const Path& path);

}  // namespace hands::library::detail
