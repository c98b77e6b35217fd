// What the back end asks of a file dialog: pick one file, several files or a
// folder, or choose where to save, with a title, file-type filters and where
// to start. The shell shows the dialog on the main thread and answers once
// with the chosen paths; runtime::show_file_dialog and runtime::wait_for_file_dialog
// (shell.hpp) reach it from any thread. Plain data, no GUI toolkit.
//
//   runtime::FileDialog dialog{.kind = runtime::FileDialogKind::open_files, .title = "Import hands",
//                              .filters = {{"Hand histories", {"txt", "zip"}}}};
//   runtime::ChosenPaths chosen = runtime::wait_for_file_dialog(dialog);  // on a worker; empty when cancelled
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace runtime {

enum class FileDialogKind {
    open_file,   // one existing file
    open_files,  // one or more existing files
    folder,      // one folder
    save_file,   // a path to save to (the file may not exist yet)
};

// One choice of the dialog's file-type list: its name and the extensions it
// shows (without the point, matched in any letter case). No extensions: every file.
struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;
    bool operator==(const FileFilter&) const = default;
};

struct FileDialog {
    FileDialogKind kind = FileDialogKind::open_file;
    std::string title;
    std::vector<FileFilter> filters;           // the first one is selected
    std::optional<std::filesystem::path> folder;  // where the dialog opens
    std::string file_name;                     // the name a save dialog suggests
    std::string parent = "main";               // label of the window the dialog belongs to
    bool operator==(const FileDialog&) const = default;
};

// The chosen paths: one for a file, a folder or a save path, one or more for
// several files; empty when the dialog was cancelled.
using ChosenPaths = std::vector<std::filesystem::path>;

// Receives the answer, once, on the main thread.
using FileDialogAnswer = std::function<void(ChosenPaths chosen)>;

}  // namespace runtime
