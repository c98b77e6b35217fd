// Telling the table simulator's made-up hand histories apart: its work
// folder holds a marker file, and nothing under it is ever stored. Reads the
// file system only; safe from any thread.
#pragma once

#include <filesystem>
#include <string_view>

namespace overlay::sim {

// The marker file's name in the simulator's work folder.
inline constexpr std::string_view marker_file = ".tarsk-hud-simulator";

// Whether `path` itself or one of its ancestors holds the marker file.
bool is_the_simulators(const std::filesystem::path& path);

}  // namespace overlay::sim
