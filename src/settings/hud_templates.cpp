/*
 * Makes changed copies of the HUD's JSON value when a template is chosen, a template is added or a
 * width is set; the value passed in stays as it is and nothing is saved here. The top level holds
 * the look in use beside the global keys, and each element of "hudTemplates" keeps its own look
 * under "settings". Choosing and adding both write the look in use back into the active template
 * first, so its edits are kept.
 */
#include "settings/hud_templates.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "text/text.hpp"

namespace settings {

namespace {

bool is_global(std::string_view key) {
    return std::ranges::find(hud_global_keys, key) != hud_global_keys.end();
}

// Applied to looks going into a template and to the one coming out, so a global key that sits in a
// stored template does not override the current one.
json::Value without_global_keys(const json::Value& object) {
    json::Value look = json::Value::object();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!is_global(it.key()))
            look[it.key()] = *it;
    return look;
}

// A missing member or one that is not a string is no match; the type is tested first because
// get_ref throws on another type.
bool has_text(const json::Value& object, std::string_view key, std::string_view text) {
    auto member = object.find(std::string(key));
    return member != object.end() && member->is_string() && member->get_ref<const std::string&>() == text;
}

std::optional<std::string> active_template(const json::Value& hud) {
    auto active = hud.find("activeHudTemplate");
    if (active == hud.end() || !active->is_string())
        return std::nullopt;
    return active->get<std::string>();
}

// Keeps the look shown so far in the template that is active, if any.
void store_current_look(json::Value& templates, const json::Value& hud) {
    auto active = active_template(hud);
    if (!active)
        return;
    json::Value look = without_global_keys(hud);
    for (json::Value& element : templates)
        if (element.is_object() && has_text(element, "id", *active))
            element["settings"] = look;
}

// The name trimmed of white space and cut to its first 30 characters.
std::string template_name(std::string_view typed) {
    std::string_view name = text::trim(typed);
    std::size_t position = 0;
    // The cut falls between whole characters, not bytes: 31 two-byte letters end at position 60,
    // after the thirtieth.
    for (std::size_t count = 0; count < longest_template_name && position < name.size(); ++count)
        if (!text::next_scalar(name, position))
            ++position;  // an invalid byte counts as one character
    return std::string(name.substr(0, position));
}

}  // namespace

std::optional<json::Value> hud_with_template(const json::Value& hud, std::string_view id) {
    // Choosing the template already active gives nothing, because its stored settings may be older
    // than the look shown and would undo later edits.
    if (!hud.is_object() || has_text(hud, "activeHudTemplate", id))
        return std::nullopt;
    auto templates = hud.find("hudTemplates");
    if (templates == hud.end() || !templates->is_array())
        return std::nullopt;
    auto chosen = std::ranges::find_if(*templates, [&](const json::Value& element) {
        return element.is_object() && has_text(element, "id", id);
    });
    if (chosen == templates->end())
        return std::nullopt;
    auto chosen_look = chosen->find("settings");
    if (chosen_look == chosen->end() || !chosen_look->is_object())
        return std::nullopt;

    // chosen_look points into hud, not into this copy, so storing the old look here cannot disturb
    // it.
    json::Value kept_templates = *templates;
    store_current_look(kept_templates, hud);

    json::Value result = without_global_keys(*chosen_look);
    // The new look replaces the old one instead of merging with it. Only these keys and the two
    // set below carry over, so a global key missing from this list would be lost on a switch.
    for (std::string_view key : {"savedColors", "hiddenPresets", "dragKey", "compactWhenCrowded"})
        if (auto member = hud.find(std::string(key)); member != hud.end())
            result[std::string(key)] = *member;
    result["hudTemplates"] = std::move(kept_templates);
    result["activeHudTemplate"] = std::string(id);
    return result;
}

std::optional<json::Value> hud_with_new_template(const json::Value& hud, std::string_view typed_name) {
    std::string name = template_name(typed_name);
    if (name.empty() || !hud.is_object())
        return std::nullopt;

    json::Value templates = json::Value::array();
    // A null list counts as none yet, but any other value that is not an array refuses the request
    // instead of being overwritten.
    if (auto kept = hud.find("hudTemplates"); kept != hud.end() && !kept->is_null()) {
        if (!kept->is_array())
            return std::nullopt;
        templates = *kept;
    }
    if (templates.size() >= most_hud_templates)
        return std::nullopt;

    store_current_look(templates, hud);

    // The count plus one is only a first guess, since ids may have gaps: with t1 and t3 stored, n
    // starts at 3, t3 is taken and the new id is t4.
    std::size_t n = templates.size() + 1;
    auto taken = [&](const std::string& id) {
        return std::ranges::any_of(templates, [&](const json::Value& element) {
            return element.is_object() && has_text(element, "id", id);
        });
    };
    const auto id_of = [](std::size_t number) {
        std::string id(1, 't');
        id += std::to_string(number);
        return id;
    };
    while (taken(id_of(n)))
        ++n;
    std::string id = id_of(n);

    templates.push_back(json::Value{{"id", id}, {"name", name}, {"settings", without_global_keys(hud)}});
    json::Value result = hud;
    result["hudTemplates"] = std::move(templates);
    result["activeHudTemplate"] = std::move(id);
    return result;
}

json::Value hud_with_width(const json::Value& hud, std::string_view format, double width,
                           const std::optional<std::string>& table_template) {
    json::Value result = hud.is_object() ? hud : json::Value::object();
    // The width goes to the look in use unless table_template names another template with a usable
    // look; an unknown id falls back to the top level. The pointer reaches into result, which must
    // not be rearranged before the width is written.
    json::Value* target = &result;
    if (table_template && !has_text(result, "activeHudTemplate", *table_template)) {
        if (auto templates = result.find("hudTemplates"); templates != result.end() && templates->is_array()) {
            auto chosen = std::ranges::find_if(*templates, [&](const json::Value& element) {
                return element.is_object() && has_text(element, "id", *table_template);
            });
            if (chosen != templates->end()) {
                auto look = chosen->find("settings");
                if (look != chosen->end() && look->is_object())
                    target = &*look;
            }
        }
    }
    // The [] operator adds a missing "widths" as null, which the test below turns into an object;
    // widths of other formats are kept.
    json::Value& widths = (*target)["widths"];
    if (!widths.is_object())
        widths = json::Value::object();
    widths[std::string(format)] = width;
    return result;
}

}  // namespace settings
