#include "watcher/same_folders.hpp"

#include <algorithm>

namespace watcher {

namespace {

// The path without the empty last component a trailing separator leaves.
std::filesystem::path without_trailing_separator(const std::filesystem::path& path) {
    if (!path.has_filename() && path.has_relative_path())
        return path.parent_path();
    return path;
}

}  // namespace

bool same_folder(const std::filesystem::path& a, const std::filesystem::path& b) {
    return without_trailing_separator(a) == without_trailing_separator(b);
}

bool same_folders(const std::vector<std::filesystem::path>& a, const std::vector<std::filesystem::path>& b) {
    return std::ranges::equal(a, b, same_folder);
}

}  // namespace watcher
