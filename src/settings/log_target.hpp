// The target that names this module in log lines.
#pragma once

#include <string_view>

namespace settings {

inline constexpr std::string_view log_target = "settings";

}  // namespace settings
