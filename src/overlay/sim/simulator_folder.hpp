// The table simulator's work folder: the marker file that declares a folder
// the simulator's (nothing under it is ever imported or stored), the place of
// each simulator process's window list, and the hand-history folders the
// simulator writes. Reads and writes the file system only; safe from any
// thread.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace overlay::sim {

// The marker file's name in the simulator's work folder.
inline constexpr std::string_view marker_file = ".tarsk-hud-simulator";

// What the marker file holds; readers look only at its presence.
inline constexpr std::string_view marker_text =
    "The Tarsk HUD table simulator's: made-up hands, never imported, deleted when it starts again.\n";

// Whether `path` itself or one of its ancestors (taken from the path as
// written) holds the marker as a regular file; errors count as no.
bool is_the_simulators(const std::filesystem::path& path);

// Whether `folder` itself holds the marker as a regular file.
bool holds_the_marker(const std::filesystem::path& folder);

// Makes `folder` with its missing parents and writes the marker into it;
// the first error.
std::expected<void, std::error_code> mark(const std::filesystem::path& folder);

// <folder>/windows/<process>.json: one simulator process's window list.
std::filesystem::path windows_file(const std::filesystem::path& folder, std::uint32_t process);

}  // namespace overlay::sim
