// What site detection reads of the disk, in the one forgiving way every
// detector uses: a folder that cannot be listed holds nothing, an entry that
// cannot be read is passed over, a file that cannot be read is missing, and
// links are followed. Nothing here reports an error. Safe from any thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace sites {

// The paths of the folder's entries in listing order; none when the folder
// cannot be listed. The listing ends early at an entry that cannot be read.
std::vector<std::filesystem::path> entries_of(const std::filesystem::path& folder);

// Whether the path is an existing folder (links followed); false when that
// cannot be told.
bool is_folder(const std::filesystem::path& path);

// At most `limit` bytes from the start of the file; nothing when it cannot be
// opened or read.
std::optional<std::string> read_bytes(const std::filesystem::path& file,
                                      std::size_t limit = std::numeric_limits<std::size_t>::max());

// The file's text with invalid UTF-8 replaced by U+FFFD; nothing when it
// cannot be read.
std::optional<std::string> read_text(const std::filesystem::path& file);

}  // namespace sites
