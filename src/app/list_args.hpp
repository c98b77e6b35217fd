// Readers of command arguments that are lists, with the JSON module's
// wording: "invalid type: <value>, expected a sequence", or the element
// reader's own message. Pure functions.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "json/json.hpp"

namespace app {

// A JSON array of texts.
std::expected<std::vector<std::string>, json::Error> text_list(const json::Value& value);

// A JSON array of signed 64-bit integers.
std::expected<std::vector<std::int64_t>, json::Error> i64_list(const json::Value& value);

}  // namespace app
