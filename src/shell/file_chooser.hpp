// The file dialogs on GTK: GtkFileChooserNative, which uses the desktop's own
// dialog through the portal where there is one and GTK's dialog elsewhere.
// The dialog is modal to its window and does not block the main loop.
// Main thread only.
#pragma once

#include <string>
#include <string_view>

#include <gtk/gtk.h>

#include "runtime/file_dialog.hpp"

namespace shell {

// Shows `dialog` over `parent` (may be null); `answer` gets the chosen paths
// once, on the main thread, empty when the dialog was cancelled.
void show_file_chooser(GtkWindow* parent, const runtime::FileDialog& dialog, runtime::FileDialogAnswer answer);

// The file pattern that matches `extension` in any letter case: "txt" gives
// "*.[tT][xX][tT]"; pattern characters in it match only themselves.
std::string extension_pattern(std::string_view extension);

}  // namespace shell
