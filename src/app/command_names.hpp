// The names of every command of the back end, in one list that the window
// permissions are built from. Constants, safe from any thread.
#pragma once

#include <span>
#include <string_view>

namespace app {

// Every application command's name (121 of them).
std::span<const std::string_view> command_names();

}  // namespace app
