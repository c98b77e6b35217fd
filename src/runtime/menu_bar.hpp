// A window's menu bar as the page describes it: menus of items, each an item
// of the application (an id the page is told of when it is chosen, its text
// and an optional shortcut), a standard item whose work the shell knows
// (quitting, closing or minimising the window, editing commands), or a
// separator. Plain values.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace runtime {

enum class StandardItem { about, quit, close_window, minimize, maximize, full_screen, undo, redo, cut, copy, paste, select_all };

struct MenuItem {
    enum class Kind { item, standard, separator };
    Kind kind = Kind::item;
    std::string id;                      // items of the application
    std::optional<std::string> text;     // the standard item's own text when none
    std::optional<std::string> shortcut; // "CmdOrCtrl+O"
    StandardItem standard = StandardItem::about;
};

struct Menu {
    std::string title;
    std::vector<MenuItem> items;
};

struct MenuBar {
    std::vector<Menu> menus;
};

}  // namespace runtime
