// The table simulator process: one window in a poker client's table
// proportions showing the simulator page, a hand-history file that grows by
// one made-up hand at a time, and the window list that tells the
// application which window is the table. Implemented by the shell (it needs
// the window system); called by the executable's entry point.
#pragma once

#include <span>
#include <string>

namespace table_sim {

// Runs the simulator with the arguments after "--table-sim"; ends the
// process with status 0 (window closed, application gone), 1 (a folder
// cannot be made or marked), 2 (a refused command line or no hands) or 101
// (no window, web view or thread).
[[noreturn]] void main(std::span<const std::string> args);

}  // namespace table_sim
