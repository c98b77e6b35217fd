/*
 * Turns the menus a page sends as JSON into the shell's menu bar. The codecs read the arguments
 * into SentMenu and SentItem, menu_bar fills in what the page left out, and set_menu hands the
 * finished bar to the main thread. A success says only that the work was handed over, not that a
 * shell took it.
 */
#include "app/menu_operation.hpp"

#include <array>
#include <optional>
#include <vector>

#include "app/declare.hpp"
#include "app/record_codec.hpp"
#include "runtime/shell.hpp"

namespace app {

// The order must follow runtime::MenuItem::Kind, since a word stands for the enumerator at its
// index.
struct MenuItemKindWords {
    static constexpr std::string_view name = "MenuItemKind";
    static constexpr std::array<std::string_view, 3> words = {"item", "standard", "separator"};
};

template <>
struct Codec<runtime::MenuItem::Kind> : IndexedWordsCodec<runtime::MenuItem::Kind, MenuItemKindWords> {};

struct StandardItemWords {
    static constexpr std::string_view name = "StandardMenuItem";
    // In the order of runtime::StandardItem.
    static constexpr std::array<std::string_view, 12> words = {
        "about", "quit", "closeWindow", "minimize", "maximize", "fullScreen",
        "undo",  "redo", "cut",         "copy",     "paste",    "selectAll"};
};

template <>
struct Codec<runtime::StandardItem> : IndexedWordsCodec<runtime::StandardItem, StandardItemWords> {};

namespace {

// One item as the page sends it.
struct SentItem {
    // The one required member; the others may be left out or sent as null.
    runtime::MenuItem::Kind kind = runtime::MenuItem::Kind::item;
    std::optional<std::string> id;
    std::optional<std::string> text;
    std::optional<std::string> shortcut;
    std::optional<runtime::StandardItem> standard;
};

struct SentMenu {
    std::string title;
    std::vector<SentItem> items;
};

constexpr auto json_record(std::type_identity<SentItem>, RecordTag) {
    return input_record("MenuItem", field("kind", &SentItem::kind), field("id", &SentItem::id),
                        field("text", &SentItem::text), field("shortcut", &SentItem::shortcut),
                        field("standard", &SentItem::standard));
}

constexpr auto json_record(std::type_identity<SentMenu>, RecordTag) {
    return input_record("Menu", field("title", &SentMenu::title), field("items", &SentMenu::items));
}

struct SetMenuArgs {
    std::vector<SentMenu> menus;
};

// Keeps menus and items in the order sent. An item with only the kind "separator" becomes a
// MenuItem with id "", no text, no shortcut and the standard item `about`, which is mere filler
// there.
runtime::MenuBar menu_bar(const SetMenuArgs& args) {
    runtime::MenuBar bar;
    for (const SentMenu& sent : args.menus) {
        // The reference stays valid while the items are added, because bar.menus grows again only
        // in the next round.
        runtime::Menu& menu = bar.menus.emplace_back(runtime::Menu{sent.title, {}});
        for (const SentItem& item : sent.items)
            menu.items.push_back(runtime::MenuItem{item.kind, item.id.value_or(""), item.text, item.shortcut,
                                                   item.standard.value_or(runtime::StandardItem::about)});
    }
    return bar;
}

std::expected<void, std::string> set_menu(const SetMenuArgs& args, const Context& context) {
    // The lambda owns the window's label and the bar, so it doesn't depend on `args` or `context`
    // still existing when it runs; it is mutable so that the bar can be moved out.
    runtime::on_main([window = std::string(context.window()), bar = menu_bar(args)]() mutable {
        if (auto shell = runtime::installed_shell())
            shell->set_menu(window, std::move(bar));
    });
    return {};
}

}  // namespace

void add_menu_operation(CommandTable& table) {
    declare(table, {set_menu_operation, Mode::sync, WindowKind::main}, arguments(field("menus", &SetMenuArgs::menus)),
            set_menu);
}

}  // namespace app
