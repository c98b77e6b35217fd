// The files one import reads: the chosen paths, folders walked through all
// their sub-folders, kept when they are ".txt" or ".zip" files. Reads the
// file system only; safe from any thread.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "hands/import/report.hpp"

namespace hands::import {

// Whether a path lies where the files hold made-up hands (the table
// simulator's work folder); the caller knows.
using IsLeftOut = std::function<bool(const std::filesystem::path&)>;

// Asked before each folder is listed: true ends the walk (the user stopped
// the import).
using StopWalking = std::function<bool()>;

// The files to read, sorted by path component by component, each once, at
// most `most_files` ("tooManyFiles" set when more were found). A chosen path
// that cannot be read, or that is neither a folder nor a regular file (a
// FIFO, a device), is skipped as "unreadable", a chosen file that is no
// ".txt" or ".zip" as "notHandHistory". In folders, hidden entries, names
// that are not UTF-8, links, special files, other files and folders that
// cannot be read are passed over silently, and so is the simulator's work
// folder, whether `left_out` names it or it holds `marker_file`.
std::vector<std::filesystem::path> files_to_read(const std::vector<std::string>& paths, ImportReport& report,
                                                 const IsLeftOut& left_out, std::string_view marker_file,
                                                 const StopWalking& stop = {});

}  // namespace hands::import
