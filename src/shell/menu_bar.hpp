// A GTK menu bar built from the page's description: one menu per entry,
// items with their shortcuts in an accelerator group, standard items with
// the platform's texts and keys. Texts follow the menu notation: "&" marks
// the next letter as the mnemonic and "&&" is a plain ampersand. Main
// thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <gtk/gtk.h>

#include "runtime/menu_bar.hpp"

namespace shell {

struct MenuActions {
    std::function<void(const std::string& id)> chosen;
    std::function<void(runtime::StandardItem item)> standard;
};

// The GTK form of a menu text: "&" before a letter makes it the mnemonic,
// "&&" an ampersand, and underscores are kept as they are.
std::string mnemonic_text(std::string_view text);

// The key and modifiers of a shortcut in the menu notation ("CmdOrCtrl+O",
// "CmdOrCtrl+,", "Shift+CmdOrCtrl+Z", "F11"); none when it does not read.
std::optional<std::pair<guint, GdkModifierType>> parse_shortcut(std::string_view shortcut);

// The menu bar; its shortcuts go into `accelerators`.
GtkWidget* build_menu_bar(const runtime::MenuBar& bar, GtkAccelGroup* accelerators, MenuActions actions);

}  // namespace shell
