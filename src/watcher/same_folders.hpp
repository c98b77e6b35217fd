// Comparing lists of folders as the file system sees them: component by
// component, so that a trailing separator makes no difference.
#pragma once

#include <filesystem>
#include <vector>

namespace watcher {

// Whether the two paths name the same folder, a trailing separator aside.
bool same_folder(const std::filesystem::path& a, const std::filesystem::path& b);

// Whether the lists are as long and equal folder by folder, in order.
bool same_folders(const std::vector<std::filesystem::path>& a, const std::vector<std::filesystem::path>& b);

}  // namespace watcher
