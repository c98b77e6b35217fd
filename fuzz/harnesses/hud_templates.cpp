// The HUD look as the settings file keeps it, read for a table's template: a
// stored look of any shape gives each table a template only when the look
// holds it, and the look drawn then has that template active.
#include <nlohmann/json.hpp>

#include "check.hpp"
#include "json/json.hpp"
#include "overlay/windows/table_templates.hpp"

namespace {

overlay::tables::LiveTable table_named(std::string key, bool simulated) {
    overlay::tables::LiveTable table;
    table.key = std::move(key);
    table.simulated = simulated;
    return table;
}

// The ids the look names, well formed or not.
std::vector<std::string> named_ids(const json::Value& hud) {
    std::vector<std::string> ids = {"", "default"};
    if (!hud.is_object())
        return ids;
    if (auto templates = hud.find("hudTemplates"); templates != hud.end() && templates->is_array())
        for (const auto& element : *templates)
            if (element.is_object())
                if (auto id = element.find("id"); id != element.end() && id->is_string())
                    ids.push_back(id->get<std::string>());
    return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto value = json::parse(fuzz::text_of(data, size), json::Duplicates::keep_last);
    if (!value)
        return 0;
    const settings::PageValue hud(*value);
    overlay::windows::TableTemplates templates;
    const auto cash = table_named("PokerStars/Alpha/5-10", false);
    const auto simulated = table_named("PokerStars/Alpha/5-10", true);

    for (const auto& table : {cash, simulated}) {
        const settings::PageValue drawn = templates.hud_for(table, hud);
        if (auto id = templates.drawn(table, *value); id && drawn && *drawn != *value) {
            auto active = (*drawn).find("activeHudTemplate");
            fuzz::check(active != (*drawn).end() && active->is_string() && active->get<std::string>() == *id,
                        "a look drawn with a template has it active", json::write(*drawn, json::Style::compact));
        }
    }
    for (const std::string& id : named_ids(*value)) {
        const bool held = overlay::windows::has_template(*value, id);
        fuzz::check(templates.pick(cash, hud, id) == held, "a table gets only a template the look holds", id);
        if (held)
            fuzz::check(templates.drawn(cash, *value) == id, "a picked template is the one drawn", id);
    }
    return 0;
}
