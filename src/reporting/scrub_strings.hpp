// Scrubbing of a whole report or breadcrumb before it leaves: every text
// value, at any depth, goes through reporting::scrub::scrub; object keys,
// numbers, booleans and nulls stay as they are. Pure, safe from any thread.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace reporting {

// Replaces every text value of `value` by its scrubbed form.
void scrub_strings(nlohmann::json& value, std::optional<std::string_view> home);

}  // namespace reporting
