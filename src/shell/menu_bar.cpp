/*
 * Turns a menu description into GTK widgets whose activation calls back into the caller's
 * functions. The builder walks menus and items, converts their texts to GTK's notation, parses
 * shortcuts into the accelerator group and ties a heap record to the signal of each item that can
 * be chosen. Those records share one set of actions owned by the bar.
 */
#include "shell/menu_bar.hpp"

#include <cctype>
#include <memory>

namespace shell {

namespace {

struct StandardLook {
    const char* text;
    const char* shortcut;  // none: nullptr
};

StandardLook standard_look(runtime::StandardItem item) {
    using runtime::StandardItem;
    switch (item) {
        case StandardItem::about: return {"About", nullptr};
        case StandardItem::quit: return {"Quit", "CmdOrCtrl+Q"};
        case StandardItem::close_window: return {"Close Window", "CmdOrCtrl+W"};
        case StandardItem::minimize: return {"Minimize", nullptr};
        case StandardItem::maximize: return {"Maximize", nullptr};
        case StandardItem::full_screen: return {"Full Screen", "F11"};
        case StandardItem::undo: return {"Undo", "CmdOrCtrl+Z"};
        case StandardItem::redo: return {"Redo", "Shift+CmdOrCtrl+Z"};
        case StandardItem::cut: return {"Cut", "CmdOrCtrl+X"};
        case StandardItem::copy: return {"Copy", "CmdOrCtrl+C"};
        case StandardItem::paste: return {"Paste", "CmdOrCtrl+V"};
        case StandardItem::select_all: return {"Select All", "CmdOrCtrl+A"};
    }
    // Reached only by a value outside the cases above; the item then gets no default text or key.
    return {"", nullptr};
}

// What an item does when chosen, kept alive as long as its menu item.
struct Chosen {
    // Borrowed: the bar's object data owns it, so this record must not delete it.
    MenuActions* actions;
    // A copy, so the caller's description may go away once the bar is built.
    runtime::MenuItem item;
};

void on_activate(GtkMenuItem*, gpointer data) {
    auto* chosen = static_cast<Chosen*>(data);
    if (chosen->item.kind == runtime::MenuItem::Kind::standard) {
        // Either callback may be empty; choosing the item then does nothing.
        if (chosen->actions->standard)
            chosen->actions->standard(chosen->item.standard);
    } else if (chosen->actions->chosen) {
        chosen->actions->chosen(chosen->item.id);
    }
}

// A missing or unreadable shortcut leaves the item usable, just without a key.
void add_shortcut(GtkWidget* widget, GtkAccelGroup* accelerators, const std::optional<std::string>& shortcut) {
    if (!shortcut)
        return;
    if (auto parsed = parse_shortcut(*shortcut))
        gtk_widget_add_accelerator(widget, "activate", accelerators, parsed->first, parsed->second, GTK_ACCEL_VISIBLE);
}

}  // namespace

// For example, "&Save_as && go" becomes "_Save__as & go".
std::string mnemonic_text(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '_') {
            // GTK takes a single underscore as the mnemonic mark, so a literal one is doubled.
            out += "__";
        } else if (c == '&' && i + 1 < text.size() && text[i + 1] == '&') {
            out += '&';
            // Steps over the second ampersand, which would otherwise be read as a mnemonic mark.
            ++i;
        } else if (c == '&') {
            out += '_';
        } else {
            out += c;
        }
    }
    return out;
}

// Strips modifiers from the front until only the key is left: "Shift+CmdOrCtrl+Z" gives the key z
// with the shift and control masks. Modifier names are case-sensitive, and one unknown name
// rejects the whole shortcut.
std::optional<std::pair<guint, GdkModifierType>> parse_shortcut(std::string_view shortcut) {
    unsigned modifiers = 0;
    while (true) {
        const std::size_t plus = shortcut.find('+');
        // A "+" at the end is the key itself ("CmdOrCtrl++").
        if (plus == std::string_view::npos || plus + 1 == shortcut.size())
            break;
        const std::string_view modifier = shortcut.substr(0, plus);
        if (modifier == "CmdOrCtrl" || modifier == "Ctrl" || modifier == "Control" || modifier == "CommandOrControl")
            modifiers |= GDK_CONTROL_MASK;
        else if (modifier == "Shift")
            modifiers |= GDK_SHIFT_MASK;
        else if (modifier == "Alt")
            modifiers |= GDK_MOD1_MASK;
        else
            return std::nullopt;
        shortcut.remove_prefix(plus + 1);
    }
    guint key = 0;
    // A single character is lowered because Shift is carried by the mask, not by the key. Longer
    // text must be a GDK key name such as "F11"; empty text finds no key and is rejected below.
    if (shortcut.size() == 1)
        key = gdk_unicode_to_keyval(static_cast<guint32>(std::tolower(static_cast<unsigned char>(shortcut[0]))));
    else
        key = gdk_keyval_from_name(std::string(shortcut).c_str());
    if (key == 0 || key == GDK_KEY_VoidSymbol)
        return std::nullopt;
    return std::pair{key, static_cast<GdkModifierType>(modifiers)};
}

GtkWidget* build_menu_bar(const runtime::MenuBar& bar, GtkAccelGroup* accelerators, MenuActions actions) {
    GtkWidget* menu_bar = gtk_menu_bar_new();
    // The actions live as long as the bar.
    auto* kept = new MenuActions(std::move(actions));
    // Freed with the bar object, since the item records keep pointing at it.
    g_object_set_data_full(G_OBJECT(menu_bar), "tarsk-menu-actions", kept,
                           [](gpointer data) { delete static_cast<MenuActions*>(data); });
    for (const runtime::Menu& menu : bar.menus) {
        GtkWidget* title = gtk_menu_item_new_with_mnemonic(mnemonic_text(menu.title).c_str());
        GtkWidget* items = gtk_menu_new();
        gtk_menu_set_accel_group(GTK_MENU(items), accelerators);
        for (const runtime::MenuItem& item : menu.items) {
            if (item.kind == runtime::MenuItem::Kind::separator) {
                gtk_menu_shell_append(GTK_MENU_SHELL(items), gtk_separator_menu_item_new());
                continue;
            }
            std::optional<std::string> shortcut = item.shortcut;
            std::string text = item.text.value_or("");
            if (item.kind == runtime::MenuItem::Kind::standard) {
                const StandardLook look = standard_look(item.standard);
                // The page's own text and shortcut win over the standard ones. A text that is
                // present but empty counts as given and stays empty.
                if (!item.text)
                    text = look.text;
                if (!shortcut && look.shortcut != nullptr)
                    shortcut = look.shortcut;
            }
            GtkWidget* widget = gtk_menu_item_new_with_mnemonic(mnemonic_text(text).c_str());
            add_shortcut(widget, accelerators, shortcut);
            auto* chosen = new Chosen{kept, item};
            // GLib runs the deleter when the handler is disconnected, at the latest when the item
            // is finalized.
            g_signal_connect_data(widget, "activate", G_CALLBACK(on_activate), chosen,
                                  [](gpointer data, GClosure*) { delete static_cast<Chosen*>(data); }, GConnectFlags(0));
            gtk_menu_shell_append(GTK_MENU_SHELL(items), widget);
        }
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(title), items);
        gtk_menu_shell_append(GTK_MENU_SHELL(menu_bar), title);
    }
    // GTK 3 widgets start hidden, so the bar and its titles are shown here.
    gtk_widget_show_all(menu_bar);
    // The bar carries a floating reference, which the container it is added to takes over.
    return menu_bar;
}

}  // namespace shell
