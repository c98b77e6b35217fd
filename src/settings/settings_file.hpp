// The settings file, "settings.json" in the application's config folder:
// reading that never fails and salvages a damaged file key by key, writing
// through the sibling "settings.json.partial" renamed over the file, and the
// check a restore makes on a backup's copy. No locking of their own: the
// settings store calls them under its lock, so no two writes of one file run
// at once (they share the sibling's name).
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "settings/settings.hpp"

namespace settings {

inline constexpr std::string_view file_name = "settings.json";

// The largest file `is_settings_file` accepts and `read` reads: 8 MiB.
inline constexpr std::uintmax_t largest_settings_file = 8 * 1024 * 1024;

// The settings in the file: the defaults when it is missing (silently),
// larger than `largest_settings_file` or cannot be read as UTF-8 text (with
// a warning, the file left as it is); a file that does not read strictly is
// copied to "settings.json.bad" and salvaged key by key.
Settings read(const std::filesystem::path& file);

// Writes the settings whole; nothing, or the error of creating the folder,
// forming the text, writing and flushing the sibling, or renaming it.
std::expected<void, std::error_code> write(const std::filesystem::path& file, const Settings& settings);

// Whether the file is at most 8 MiB of UTF-8 text that reads strictly as
// settings (a byte-order mark is not skipped).
bool is_settings_file(const std::filesystem::path& file);

// The salvage of a text that did not read strictly: every key that reads on
// its own is kept, every other one keeps its default and is named in a
// warning; a text that is no JSON object gives the defaults.
Settings setting_by_setting(std::string_view text);

}  // namespace settings
