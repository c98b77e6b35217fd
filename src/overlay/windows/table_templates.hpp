// Which saved HUD template each table is drawn with. A table keeps the
// template it was first drawn with, so making another template active
// changes only tables opened later; the user may give one table another
// template from its overlay. All overlays of one table (and all tables of one
// tournament) share one choice. The memory lives only while the application
// runs and keeps tables whose overlays have closed, so a table that comes
// back gets its template back. Not synchronised: the registry guards it with
// its own mutex.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "json/json.hpp"
#include "overlay/tables/live_table.hpp"
#include "settings/page_value.hpp"

namespace overlay::windows {

// The name under which a table's template is remembered: "sim/" for the
// simulator's tables, then "{Site}/tournament/{id}" in a tournament, else the
// table's key. Nothing for a waiting placeholder.
std::optional<std::string> template_key(const tables::LiveTable& table);

class TableTemplates {
public:
    // The template the table is drawn with: the remembered one while the HUD
    // look still holds it, else the active one; nothing when neither exists.
    std::optional<std::string> drawn(const tables::LiveTable& table, const json::Value& hud) const;

    // The HUD look for this table, with its template applied, remembering
    // the template (or forgetting the table when it has none).
    settings::PageValue hud_for(const tables::LiveTable& table, const settings::PageValue& hud);

    // Gives the table the template `id` when the HUD look holds it; whether it did.
    bool pick(const tables::LiveTable& table, const settings::PageValue& hud, const std::string& id);

    const std::map<std::string, std::string>& chosen() const { return chosen_; }

private:
    std::map<std::string, std::string> chosen_;
};

// Whether the HUD look holds a template whose "id" is `id`.
bool has_template(const json::Value& hud, std::string_view id);

}  // namespace overlay::windows
