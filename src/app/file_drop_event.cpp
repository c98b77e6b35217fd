/*
 * Writes the drag-drop event's payload as JSON text, with the kind turned into the word the page's
 * type lists.
 */
#include "app/file_drop_event.hpp"

#include "json/json.hpp"

namespace app {

namespace {

std::string_view kind_name(FileDropKind kind) {
    switch (kind) {
    case FileDropKind::enter:
        return "enter";
    case FileDropKind::leave:
        return "leave";
    case FileDropKind::drop:
        return "drop";
    }
    return "leave";
}

}  // namespace

std::string file_drop_payload(FileDropKind kind, std::span<const std::string> paths) {
    json::Writer writer;
    writer.begin_object().key("kind").value(kind_name(kind)).key("paths").begin_array();
    // Paths passed with a leave are dropped, but the array is still written, so the page finds
    // "paths" in every payload.
    if (kind != FileDropKind::leave)
        for (const std::string& path : paths)
            writer.value(path);
    writer.end_array().end_object();
    return writer.take();
}

}  // namespace app
