/*
 * Edits an event in place: erases three top-level keys, then removes, trims or keeps each context
 * by its kind. The kind, not the name it is filed under, decides wherever a context states its own
 * "type".
 */
#include "reporting/strip.hpp"

#include <array>
#include <string>

namespace reporting {

namespace {

// A context's kind: its "type", else the name it is filed under.
std::string kind_of(const std::string& name, const nlohmann::json& context) {
    // A context filed under "card" with the type "gpu" is thus treated as a gpu context.
    auto type = context.find("type");
    if (type != context.end() && type->is_string())
        return type->get<std::string>();
    return name;
}

// Copies the listed keys into a new object, so a key unknown here is dropped by default; a listed
// key that is missing is not created.
void keep_only(nlohmann::json& context, std::initializer_list<std::string_view> keys) {
    nlohmann::json kept = nlohmann::json::object();
    for (std::string_view key : keys) {
        auto found = context.find(key);
        if (found != context.end())
            kept[std::string(key)] = *found;
    }
    context = std::move(kept);
}

}  // namespace

void strip(Report& report) {
    nlohmann::json& event = report.event;
    event.erase("user");
    event.erase("request");
    event.erase("server_name");
    auto contexts = event.find("contexts");
    if (contexts == event.end() || !contexts->is_object())
        return;
    constexpr std::array<std::string_view, 5> removed = {"app", "browser", "gpu", "otel", "response"};
    for (auto it = contexts->begin(); it != contexts->end();) {
        const std::string kind = it->is_object() ? kind_of(it.key(), *it) : std::string();
        if (std::find(removed.begin(), removed.end(), kind) != removed.end()) {
            // erase returns the iterator to the next context, which is why the loop header does
            // not advance it.
            it = contexts->erase(it);
            continue;
        }
        if (kind == "device")
            keep_only(*it, {"type", "arch"});
        else if (kind == "os")
            keep_only(*it, {"type", "name", "version", "build"});
        ++it;
    }
}

}  // namespace reporting
