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
#include <optional>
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

// The settings as `read` gives them, and, when the file did not read in
// full and its copy "settings.json.bad" was kept, that copy's path: some or
// all of the settings went back to their defaults, and the user is told.
struct ReadSettings {
    Settings settings;
    std::optional<std::filesystem::path> kept_copy;
};
ReadSettings read_keeping(const std::filesystem::path& file);

// The theme the file names, read as the settings reader would (the same
// size limit, a byte-order mark skipped, the last of a key named twice) but
// without building anything of the rest; nothing when the file is missing,
// too big, does not read as JSON or names no theme it knows.
std::optional<ThemeMode> theme_mode_in(const std::filesystem::path& file);

// Removes "settings.json.partial" left by a write that never finished (the
// application stopped between writing it and renaming it); for the store's
// opening, when no write can be under way.
void remove_unfinished_write(const std::filesystem::path& file);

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
