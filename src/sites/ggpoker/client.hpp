// Recognising the GGPoker client app when the user points at one. Nothing
// searches the disk for GGPoker: its hand histories are never read from a
// folder. Reads the disk only; safe from any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sites::ggpoker {

// Whether the path is a folder whose lower-cased name begins with "ggpoker",
// "ggpcom", "natural8" or "pokerok" and ends with ".app".
bool is_client(const std::filesystem::path& path);

// Nothing when the path is a GGPoker client app; else why not.
std::optional<std::string> check_client(const std::filesystem::path& path);

}  // namespace sites::ggpoker
