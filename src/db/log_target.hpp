// The target that names this module in log lines.
#pragma once

#include <string_view>

namespace db {

inline constexpr std::string_view log_target = "db";

}  // namespace db
