// How site detection compares and takes apart paths: component by component,
// each component's bytes compared as they are, so that "/a/b/" and "/a//b"
// name the same folder as "/a/b" and lists of folders sort the same way on
// every machine. Pure functions of their arguments; safe from any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sites {

// The root "/" first when the path has one, then every name; empty names
// (repeated or trailing separators) and "." are dropped, except a leading "."
// of a relative path.
std::vector<std::string> components_of(const std::filesystem::path& path);

// The path made again from its components: no repeated separators, no "."
// parts and no trailing separator.
std::filesystem::path cleaned(const std::filesystem::path& path);

// Whether `a` sorts before `b`, comparing component by component.
bool path_less(const std::filesystem::path& a, const std::filesystem::path& b);

// Whether the two paths have the same components.
bool same_path(const std::filesystem::path& a, const std::filesystem::path& b);

// Sorts paths component by component.
void sort_paths(std::vector<std::filesystem::path>& paths);

// The last component's bytes; nothing for the root, an empty path or one
// that ends in "..".
std::optional<std::string> last_name(const std::filesystem::path& path);

// The last component as UTF-8 text (invalid bytes as U+FFFD); empty when there
// is none.
std::string name_text(const std::filesystem::path& path);

// The folder that holds the path; nothing for the root or an empty path.
std::optional<std::filesystem::path> parent_of(const std::filesystem::path& path);

// The whole path as UTF-8 text, invalid bytes as U+FFFD.
std::string path_text(const std::filesystem::path& path);

}  // namespace sites
