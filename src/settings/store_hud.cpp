// The HUD template operations of the settings store, each one change step.
#include <nlohmann/json.hpp>

#include "settings/hud_templates.hpp"
#include "settings/settings_store.hpp"

namespace settings {

// The operation returns nothing to `change`, so the outcome comes back through `switched`. When no
// template was switched, the copy equals the held settings and nothing is written.
std::expected<std::optional<Settings>, std::error_code> SettingsStore::set_hud_template(std::string_view id) {
    bool switched = false;
    auto result = change([&](Settings& settings) {
        if (!settings.hud)
            return;
        if (auto hud = hud_with_template(*settings.hud, id)) {
            settings.hud = PageValue(std::move(*hud));
            switched = true;
        }
    });
    // Tested before `switched`, which is already true when writing the file failed.
    if (!result)
        return std::unexpected(result.error());
    if (!switched)
        return std::nullopt;
    return std::move(*result);
}

// Example: a is active and the table shows b. The local value is switched to b, the new template c
// is made from it, the id of c is noted, and a is made active again.
std::expected<std::optional<SavedTemplate>, std::error_code> SettingsStore::save_hud_template(
    std::string_view name, const std::optional<std::string>& table_template) {
    std::optional<std::string> new_id;
    auto result = change([&](Settings& settings) {
        // Without a stored HUD value the work starts from an empty object.
        json::Value hud = settings.hud ? *settings.hud : json::Value::object();
        std::optional<std::string> previously_active;
        if (hud.is_object())
            if (auto active = hud.find("activeHudTemplate"); active != hud.end() && active->is_string())
                previously_active = active->get<std::string>();
        if (table_template)
            if (auto shown = hud_with_template(hud, *table_template))
                hud = std::move(*shown);
        auto made = hud_with_new_template(hud, name);
        // Leaving here drops the local `hud`, so the switch to the table's template does not reach
        // the settings.
        if (!made)
            return;
        // Read while the new template is still the active one; after the switch back this key
        // names the earlier one.
        std::string made_id = (*made)["activeHudTemplate"].get<std::string>();
        hud = std::move(*made);
        // The globally active template stays the one it was; the new one is a
        // copy of the look the calling table showed.
        if (previously_active)
            if (auto back = hud_with_template(hud, *previously_active))
                hud = std::move(*back);
        settings.hud = PageValue(std::move(hud));
        new_id = std::move(made_id);
    });
    if (!result)
        return std::unexpected(result.error());
    if (!new_id)
        return std::nullopt;
    return SavedTemplate{std::move(*result), std::move(*new_id)};
}

SettingsStore::Result SettingsStore::set_hud_width(std::string_view format, double width,
                                                   const std::optional<std::string>& table_template) {
    return change([&](Settings& settings) {
        const json::Value empty = json::Value::object();
        settings.hud = PageValue(hud_with_width(settings.hud ? *settings.hud : empty, format, width, table_template));
    });
}

SettingsStore::Result SettingsStore::set_drag_key(std::string_view key) {
    return change([&](Settings& settings) {
        // In nlohmann's library, `operator[]` with a text key throws on an array, a text, a number
        // or a boolean, so a stored value that is not an object gives way to an empty one. An
        // object keeps its other keys.
        json::Value hud = settings.hud && settings.hud->is_object() ? *settings.hud : json::Value::object();
        hud["dragKey"] = std::string(key);
        settings.hud = PageValue(std::move(hud));
    });
}

}  // namespace settings
