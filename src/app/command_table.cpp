/*
 * Keeps commands in a hash table keyed by name and turns a value into JSON text once, when its
 * answer is made. Lookups hand out pointers and views into the table, so these last no longer than
 * it does.
 */
#include "app/command_table.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "json/json.hpp"

namespace app {

std::optional<std::string_view> RawBody::header(std::string_view name) const {
    auto found = headers.find(std::string(name));
    if (found == headers.end())
        return std::nullopt;
    // The view borrows from this RawBody.
    return found->second;
}

Answer::Answer(const json::Value& value) : text_(json::write(value)) {}

Answer::Answer(std::nullptr_t) : text_("null") {}

Answer Answer::json_text(std::string text) {
    Answer answer;
    answer.text_ = std::move(text);
    return answer;
}

bool CommandTable::add(Command command) {
    // Copied first, because the command is moved in with its own name. A taken key leaves the
    // stored command untouched.
    std::string key = command.name;
    return commands_.try_emplace(std::move(key), std::move(command)).second;
}

bool CommandTable::add(std::string name, Mode mode, Handler handler) {
    Command command;
    command.name = std::move(name);
    command.mode = mode;
    command.handler = std::move(handler);
    return add(std::move(command));
}

const Command* CommandTable::find(std::string_view name) const {
    auto found = commands_.find(name);
    return found == commands_.end() ? nullptr : &found->second;
}

std::vector<std::string_view> CommandTable::names() const {
    std::vector<std::string_view> names;
    names.reserve(commands_.size());
    for (const auto& [name, command] : commands_)
        names.push_back(name);
    // The hash table's order is unspecified; sorting keeps the generated types stable.
    std::ranges::sort(names);
    return names;
}

}  // namespace app
