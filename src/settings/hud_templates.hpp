// Named HUD templates inside the settings' `hud` value. The `hud` object's
// own look keys show the active template's look; "hudTemplates" keeps up to
// three templates {id, name, settings}, and "activeHudTemplate" names the
// active one. Global keys ("dragKey", "savedColors", "hiddenPresets",
// "compactWhenCrowded" and the two bookkeeping keys) are shared by all
// templates and never stored inside one. Pure functions, safe from any thread.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"

namespace settings {

inline constexpr std::array<std::string_view, 6> hud_global_keys = {
    "dragKey", "savedColors", "hiddenPresets", "compactWhenCrowded", "hudTemplates", "activeHudTemplate"};

// At most this many templates are kept.
inline constexpr std::size_t most_hud_templates = 3;

// The longest template name, in Unicode characters.
inline constexpr std::size_t longest_template_name = 30;

// The `hud` value with the template `id` active (the look shown so far kept
// in the template that was active), or nothing when it cannot be: not an
// object, already active, no such template, or its settings not an object.
std::optional<json::Value> hud_with_template(const json::Value& hud, std::string_view id);

// The `hud` object with a new template holding the current look, made
// active, so the new template's id is the result's "activeHudTemplate";
// nothing when the trimmed name is empty, "hudTemplates" is not an array, or
// three templates are kept already.
std::optional<json::Value> hud_with_new_template(const json::Value& hud, std::string_view name);

// The `hud` object after setting one format's width in the look of the
// template `table_template` (or of the HUD itself when that is absent,
// active, unknown or has no settings object). A `hud` that is no object
// counts as an empty one.
json::Value hud_with_width(const json::Value& hud, std::string_view format, double width,
                           const std::optional<std::string>& table_template);

}  // namespace settings
