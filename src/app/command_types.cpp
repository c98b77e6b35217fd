/*
 * Builds the TypeScript module as one string from two command tables and the event list. One
 * TypeScript object is handed to every argument, answer and event type and gathers the named types
 * they use, so its declarations are read only after all of them have been asked for. The commands'
 * types and their run-time facts grow side by side in one loop, which keeps both in the same
 * order.
 */
#include "app/command_types.hpp"

#include <vector>

#include "app/event_types.hpp"

namespace app {

namespace {

// Copied as it stands to the top of the module, so changing even a space here makes the checked
// file differ until it is written again.
constexpr std::string_view heading = R"(// Generated from the back end's command declarations (src/app/commands/): do
// not edit. The app suite's CommandTypes test checks that this file is what
// the declarations give; after changing a command, write it again with
//   TARSK_WRITE_COMMAND_TYPES=1 build/test/tests_app --gtest_filter='CommandTypes.*'

/**
 * The records whose JSON form a module of the back end owns (a stored form, or
 * the parsed hand its readers make), by the back end's name for them: the front
 * end declares their types in frame/moduleForms.ts, so a name it lacks fails
 * the build.
 */
export interface ModuleForms {}

/** What a page sends: a command reads its arguments and keeps nothing of them, so lists may be read-only. */
export type Sent<T> = T extends object ? { readonly [K in keyof T]: Sent<T[K]> } : T;

)";

// Each member ends in "; " and the last one is cut off: id and tag give Sent<{ id: number; tag:
// string }>. The early return for no arguments also keeps size() - 2 from wrapping on an empty
// string. Every argument needs its type function set, as it is called unchecked.
std::string arguments_type(TypeScript& ts, const Command& command) {
    if (command.arguments.empty())
        return "Record<string, never>";
    std::string members;
    for (const Argument& argument : command.arguments) {
        std::string type = argument.type(ts);
        if (argument.optional)
            type = grouped(type) + " | null";
        members += std::string(argument.key) + (argument.optional ? "?: " : ": ") + type + "; ";
    }
    members.resize(members.size() - 2);
    return "Sent<{ " + members + " }>";
}

// Follows the order of window_patterns, not the order a command names its windows in; a command
// that no window may call gives [].
std::string windows_list(Windows windows) {
    std::string list;
    for (const WindowPattern& window : window_patterns)
        if (windows.has(window.kind))
            list += (list.empty() ? "\"" : ", \"") + std::string(window.pattern) + "\"";
    return "[" + list + "]";
}

// Adds quotes without escaping, so the text must hold no quote or backslash.
std::string string_literal(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

std::string command_types(const CommandTable& commands, const CommandTable& operations) {
    std::vector<const Command*> all;
    // The application's commands come first, then the shell's, each group sorted by name. A name
    // in both tables would be written twice.
    for (const CommandTable* table : {&commands, &operations})
        for (std::string_view name : table->names())
            all.push_back(table->find(name));

    TypeScript ts;
    std::string shapes;
    std::string facts;
    for (const Command* command : all) {
        const std::string args = arguments_type(ts, *command);
        const std::string answer = command->answer ? command->answer(ts) : "unknown";
        shapes += "  " + string_literal(command->name) + ": { args: " + args + "; answer: " + answer + " };\n";
        facts += "  " + string_literal(command->name) + ": { mode: \"" + (command->mode == Mode::sync ? "sync" : "async") +
                 "\", windows: " + windows_list(command->windows);
        // The rawBody key appears only for raw-body commands, even when they name no headers: then
        // it is [].
        if (command->raw_body) {
            std::string headers;
            for (std::string_view header : command->raw_body_headers)
                headers += (headers.empty() ? "" : ", ") + string_literal(header);
            facts += ", rawBody: [" + headers + "]";
        }
        facts += " },\n";
    }

    std::string events;
    for (const EventType& event : event_types())
        events += "  " + string_literal(event.name) + ": " + event.payload(ts) + "; // sent by the " +
                  std::string(event.sent_by) + "\n";

    std::string text(heading);
    text += ts.declarations();
    // Faults become part of the text instead of stopping the run, so they show up as a difference
    // from the checked file.
    if (!ts.faults().empty())
        text += "// Faults of the declarations:\n// " + ts.faults() + "\n";
    text += "/** Every command a page may call: its arguments and its answer. */\n";
    text += "export interface Commands {\n" + shapes + "}\n\n";
    text += "/** How each command runs, which windows may call it, and the request headers of a raw body. */\n";
    text += "export const COMMANDS = {\n" + facts + "} as const;\n\n";
    text += "/** Every event a window may hear: its payload. */\n";
    text += "export interface Events {\n" + events + "}\n";
    return text;
}

}  // namespace app
