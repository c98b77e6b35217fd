/*
 * Shows a native GTK file dialog and hands the chosen paths to a callback. show_file_chooser sets
 * the dialog up and returns once it is shown, without waiting for the user. on_response later
 * collects the paths, releases the dialog and calls the answer. A heap-allocated Pending carries
 * the answer from one to the other.
 */
#include "shell/file_chooser.hpp"

#include <memory>
#include <optional>
#include <string>

namespace shell {

namespace {

GtkFileChooserAction action_of(runtime::FileDialogKind kind) {
    switch (kind) {
    case runtime::FileDialogKind::folder:
        return GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER;
    case runtime::FileDialogKind::save_file:
        return GTK_FILE_CHOOSER_ACTION_SAVE;
    // Both kinds use the same GTK action; show_file_chooser tells them apart by allowing multiple
    // selection.
    case runtime::FileDialogKind::open_file:
    case runtime::FileDialogKind::open_files:
        break;
    }
    return GTK_FILE_CHOOSER_ACTION_OPEN;
}

void add_filter(GtkFileChooser* chooser, const runtime::FileFilter& filter) {
    GtkFileFilter* gtk_filter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
    // A GTK filter without rules matches nothing, so a filter that lists no extensions gets a
    // pattern for every file.
    if (filter.extensions.empty())
        gtk_file_filter_add_pattern(gtk_filter, "*");
    for (const std::string& extension : filter.extensions)
        gtk_file_filter_add_pattern(gtk_filter, extension_pattern(extension).c_str());
    gtk_file_chooser_add_filter(chooser, gtk_filter);  // takes the floating reference
}

runtime::ChosenPaths chosen_paths(GtkFileChooser* chooser) {
    runtime::ChosenPaths chosen;
    // The caller owns both the list and its strings: each name is copied, then freed, and the list
    // goes last.
    GSList* names = gtk_file_chooser_get_filenames(chooser);
    for (GSList* name = names; name != nullptr; name = name->next) {
        chosen.emplace_back(static_cast<const char*>(name->data));
        g_free(name->data);
    }
    g_slist_free(names);
    return chosen;
}

// Where a save dialog opens when its caller names no folder: the user's
// documents, else the home folder; never the process's working folder, which
// is wherever the application happened to be started from.
std::optional<std::string> save_folder() {
    // The documents folder may be unset, which gives null, or may no longer exist, so each
    // candidate is checked. If neither will do, the dialog picks its own starting folder.
    for (const char* candidate : {g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS), g_get_home_dir()})
        if (candidate != nullptr && g_file_test(candidate, G_FILE_TEST_IS_DIR))
            return std::string(candidate);
    return std::nullopt;
}

struct Pending {
    runtime::FileDialogAnswer answer;
};

void on_response(GtkNativeDialog* native, gint response, gpointer data) {
    // Takes ownership back from the signal data, so the Pending is freed when this returns.
    std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    runtime::ChosenPaths chosen;
    // Any other response, such as cancelling, leaves the list empty.
    if (response == GTK_RESPONSE_ACCEPT)
        chosen = chosen_paths(GTK_FILE_CHOOSER(native));
    // Drops the reference from creation, so the paths must be read before this.
    g_object_unref(native);
    pending->answer(std::move(chosen));
}

}  // namespace

// Each ASCII letter becomes a set of both cases and digits stay as they are: "7z" gives "*.7[zZ]".
// Bytes outside ASCII have no case here, so an accented letter matches only as written.
std::string extension_pattern(std::string_view extension) {
    std::string pattern = "*.";
    for (const char c : extension) {
        const char lower = g_ascii_tolower(c);
        const char upper = g_ascii_toupper(c);
        if (lower != upper) {
            pattern += '[';
            pattern += lower;
            pattern += upper;
            pattern += ']';
        } else if (c == '*' || c == '?' || c == '[') {
            // A set of one makes a pattern character literal: "a*" gives "*.[aA][*]".
            pattern += '[';
            pattern += c;
            pattern += ']';
        } else {
            pattern += c;
        }
    }
    return pattern;
}

void show_file_chooser(GtkWindow* parent, const runtime::FileDialog& dialog, runtime::FileDialogAnswer answer) {
    GtkFileChooserNative* native =
        gtk_file_chooser_native_new(dialog.title.c_str(), parent, action_of(dialog.kind), nullptr, nullptr);
    auto* chooser = GTK_FILE_CHOOSER(native);
    // Answers are plain file names, which only local files are sure to have.
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_file_chooser_set_select_multiple(chooser, dialog.kind == runtime::FileDialogKind::open_files);
    if (dialog.kind == runtime::FileDialogKind::save_file) {
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
        if (!dialog.file_name.empty())
            gtk_file_chooser_set_current_name(chooser, dialog.file_name.c_str());
    }
    // The caller's folder comes first; save_folder() is the fallback for save dialogs only, and
    // open dialogs keep GTK's own choice.
    if (dialog.folder)
        gtk_file_chooser_set_current_folder(chooser, dialog.folder->c_str());
    else if (dialog.kind == runtime::FileDialogKind::save_file)
        if (auto folder = save_folder())
            gtk_file_chooser_set_current_folder(chooser, folder->c_str());
    for (const runtime::FileFilter& filter : dialog.filters)
        add_filter(chooser, filter);

    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), parent != nullptr);
    // The Pending belongs to on_response from here on, so the handler must be connected before the
    // dialog is shown.
    g_signal_connect(native, "response", G_CALLBACK(on_response), new Pending{std::move(answer)});
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(native));
}

}  // namespace shell
