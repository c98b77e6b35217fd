/*
 * Keeps a map from table key to template id and uses it to choose the HUD look of a table. Reading
 * a look through hud_for also records the choice, so the first drawing fixes the template until
 * pick changes it or the HUD value no longer holds it.
 */
#include "overlay/windows/table_templates.hpp"

#include <nlohmann/json.hpp>

#include "settings/hud_templates.hpp"

namespace overlay::windows {

// Tournament number 42 ends in "/tournament/42" whatever the table's own key, so moving to another
// table keeps the choice.
std::optional<std::string> template_key(const tables::LiveTable& table) {
    if (table.waiting)
        return std::nullopt;
    std::string key = table.simulated ? "sim/" : "";
    if (table.tournament) {
        key += sites::log_name(table.site);
        key += "/tournament/";
        key += std::to_string(*table.tournament);
    } else {
        key += table.key;
    }
    return key;
}

bool has_template(const json::Value& hud, std::string_view id) {
    if (!hud.is_object())
        return false;
    auto templates = hud.find("hudTemplates");
    if (templates == hud.end() || !templates->is_array())
        return false;
    for (const auto& element : *templates) {
        if (!element.is_object())
            continue;
        auto named = element.find("id");
        if (named != element.end() && named->is_string() && named->get_ref<const std::string&>() == id)
            return true;
    }
    return false;
}

namespace {

std::optional<std::string> active_of(const json::Value& hud) {
    if (!hud.is_object())
        return std::nullopt;
    auto active = hud.find("activeHudTemplate");
    if (active == hud.end() || !active->is_string())
        return std::nullopt;
    return active->get<std::string>();
}

}  // namespace

// A remembered id that is gone from the HUD value is passed over but not erased, as this method is
// const.
std::optional<std::string> TableTemplates::drawn(const tables::LiveTable& table, const json::Value& hud) const {
    if (auto key = template_key(table))
        if (auto found = chosen_.find(*key); found != chosen_.end() && has_template(hud, found->second))
            return found->second;
    return active_of(hud);
}

settings::PageValue TableTemplates::hud_for(const tables::LiveTable& table, const settings::PageValue& hud) {
    // Ruling out waiting tables here is what makes the key below certain to exist.
    if (!hud || table.waiting)
        return hud;
    auto key = template_key(table);
    auto id = drawn(table, *hud);
    if (!id) {
        chosen_.erase(*key);
        return hud;
    }
    // Also overwrites a remembered template that has since been deleted with the active one.
    chosen_.insert_or_assign(*key, *id);
    if (auto shown = settings::hud_with_template(*hud, *id))
        return settings::PageValue(std::move(*shown));
    return hud;
}

// A refused id leaves the earlier choice as it was.
bool TableTemplates::pick(const tables::LiveTable& table, const settings::PageValue& hud, const std::string& id) {
    auto key = template_key(table);
    if (!key || !hud || !has_template(*hud, id))
        return false;
    chosen_.insert_or_assign(*key, id);
    return true;
}

}  // namespace overlay::windows
