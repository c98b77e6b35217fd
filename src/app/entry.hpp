// How the executable reads its arguments: the first one alone decides
// between the table simulator and the desktop application. Pure functions.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

inline constexpr std::string_view table_sim_flag = "--table-sim";
inline constexpr std::string_view automation_flag = "--automation";

struct Entry {
    bool table_sim = false;
    // For the simulator: the arguments after the flag, in order.
    std::vector<std::string> simulator_args;
    // For the application: whether a WebDriver session may drive it.
    bool automation = false;
};

// Reads the arguments after the program path.
Entry read_entry(std::span<const std::string_view> args);

}  // namespace app
