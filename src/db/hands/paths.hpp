// Whether a stored path lies under a folder, compared by whole components.
// Internal to the hand store; pure function.
#pragma once

#include <algorithm>
#include <filesystem>

namespace db::hands {

// True for the folder itself and everything below it; a sibling whose name
// merely begins with the folder's name is not under it.
inline bool lies_under(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const std::filesystem::path base = folder.has_filename() ? folder : folder.parent_path();
    return std::ranges::mismatch(base, path).in1 == base.end();
}

}  // namespace db::hands
