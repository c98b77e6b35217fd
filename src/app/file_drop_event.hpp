// The event that tells a window's page about files dragged onto the window
// from outside: "drag-drop", with the payload {"kind": "enter", "paths":
// [...]} when the files come over the window, {"kind": "leave", "paths": []}
// when they leave it (or are dropped without any local file among them), and
// {"kind": "drop", "paths": [...]} when they are dropped. Paths are absolute
// local paths in the order the dragging program listed them. Pure functions.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace app {

inline constexpr std::string_view file_drop_event = "drag-drop";

enum class FileDropKind { enter, leave, drop };

// The event's payload as JSON text: {"kind":...,"paths":[...]}.
std::string file_drop_payload(FileDropKind kind, std::span<const std::string> paths);

}  // namespace app
