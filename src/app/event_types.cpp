/*
 * Holds the fixed table that ties each event name to a function giving its payload's TypeScript
 * type and to its sender. Payloads with a simple shape use literal() over a constant text, while
 * two take their type from the codec of a C++ type. The texts are plain strings that the compiler
 * does not compare with what senders write, so a changed payload needs its text changed too.
 */
#include "app/event_types.hpp"

#include <array>

#include "app/commands/import_codecs.hpp"
#include "app/commands/overlay_codecs.hpp"

namespace app {

namespace {

// Makes a separate plain function for each text, so a constant can stand in the table beside the
// codec functions. The texts are named arrays because a string literal cannot be a template
// argument.
template <const char* Text>
std::string literal(TypeScript&) {
    return Text;
}

constexpr char nothing[] = "null";
constexpr char flag[] = "boolean";
constexpr char count[] = "number";
// A payload a module writes in a form of its own, or one the pages make:
// whoever listens reads it through its own reader.
constexpr char own_form[] = "unknown";
constexpr char version_payload[] = "{ version: string }";
constexpr char progress[] = "{ done: number; total: number }";
constexpr char cause[] = "{ cause: string }";
constexpr char point[] = "{ x: number; y: number }";
constexpr char menu_chosen[] = "{ id: string }";
// The total can be null, so a listener must cope with progress that has no known end.
constexpr char update_progress[] = "{ downloaded: number; total: number | null }";
// Has to agree with file_drop_payload(), which writes these three kinds and the array of paths.
constexpr char file_drop[] = "{ kind: \"enter\" | \"leave\" | \"drop\"; paths: string[] }";

// Asking the codec keeps the listeners' type in step with the C++ type when its fields change.
std::string import_progress(TypeScript& ts) {
    return Codec<hands::import::ImportProgress>::type(ts);
}

std::string panel_rects(TypeScript& ts) {
    return Codec<std::vector<overlay::windows::PanelRect>>::type(ts);
}

// Rows stand in order of name; "data:rebuild-failed" comes before "data:rebuilding" because '-'
// sorts before 'i'.
constexpr std::array events = {
    EventType{"data:rebuild-failed", &literal<cause>, "back end"},
    EventType{"data:rebuilding", &literal<progress>, "back end"},
    EventType{"database:problem", &literal<own_form>, "back end"},
    EventType{"drag-drop", &literal<file_drop>, "shell"},
    EventType{"flags-changed", &literal<own_form>, "back end"},
    EventType{"hands:changed", &literal<version_payload>, "back end"},
    EventType{"hud-window:table", &literal<count>, "back end"},
    EventType{"import-progress", &import_progress, "back end"},
    EventType{"menu:chosen", &literal<menu_chosen>, "shell"},
    EventType{"overlay:covered", &panel_rects, "back end"},
    EventType{"overlay:cursor", &literal<point>, "back end"},
    EventType{"overlay:pointer", &literal<flag>, "back end"},
    EventType{"overlay:pressed-elsewhere", &literal<nothing>, "back end"},
    EventType{"overlay:state", &literal<own_form>, "back end"},
    EventType{"player-labels:changed", &literal<nothing>, "back end"},
    EventType{"player-notes:changed", &literal<nothing>, "back end"},
    EventType{"replay:show-hand", &literal<own_form>, "pages"},
    EventType{"settings:hud", &literal<own_form>, "back end"},
    EventType{"settings:replayer", &literal<own_form>, "back end"},
    EventType{"simulator:running", &literal<flag>, "back end"},
    EventType{"theme:mode-changed", &literal<own_form>, "pages"},
    EventType{"update-progress", &literal<update_progress>, "back end"},
    EventType{"window:adopted", &literal<own_form>, "shell"},
    EventType{"window:close-requested", &literal<nothing>, "shell"},
};

}  // namespace

std::span<const EventType> event_types() {
    return events;
}

}  // namespace app
