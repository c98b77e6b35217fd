// Windows paths of poker clients run under Wine, turned into the paths of the
// same files on this machine: drive C: is the prefix's "drive_c", drive Z: is
// the root folder, other drives are the prefix's "dosdevices" entries. Names
// are matched to existing entries case-insensitively, as Windows would.
// Reads folder listings only; safe from any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace sites::wine {

// The local path of the Windows path `text` under the Wine prefix; nothing
// when the text does not begin with a drive letter, a colon and a separator.
std::optional<std::filesystem::path> unix_path(const std::filesystem::path& prefix, std::string_view text);

// The folder's entry named `piece` exactly, else the first whose lower-cased
// name equals the lower-cased piece, else the folder joined with the piece as
// written.
std::filesystem::path child(const std::filesystem::path& folder, std::string_view piece);

}  // namespace sites::wine
