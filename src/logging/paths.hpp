// How a path is written into a log line. The log's tail goes into bug
// reports, so a path never shows who the user is: the home folder is written
// "~", the Windows user's folder of a Wine prefix becomes "<user>" and a poker
// site's account folder (named after the screen name) becomes "<account>".
// Pure functions, safe from any thread.
#pragma once

#include <filesystem>
#include <string>

namespace logging {

// The path as a log line shows it, with this process's home folder.
std::string shown_path(const std::filesystem::path& path);

// The path as a log line shows it, with `home` as the home folder (empty: none).
std::string shown_path(const std::filesystem::path& path, const std::filesystem::path& home);

// A path inside `folder` as a log line shows it: its place inside the
// folder, with account folders hidden as above, and the folder itself left
// out; only its file name when it does not lie inside the folder.
std::string shown_path_in(const std::filesystem::path& folder, const std::filesystem::path& path);

}  // namespace logging
