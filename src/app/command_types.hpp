// The front end's command types, written from the command declarations: the
// TypeScript module frontend/src/frame/generated/commands.ts. It names every
// command the pages may call (the application's and the shell's own
// operations), with its arguments, its answer, its mode and the windows that
// may call it, and every event with its payload, so that the front end's build
// fails when a command, a key or an event changes. The app suite checks that
// the file in the repository is this text.
#pragma once

#include <string>

#include "app/command_table.hpp"

namespace app {

// Where the module lives in the repository.
inline constexpr std::string_view command_types_path = "frontend/src/frame/generated/commands.ts";

// The module's whole text.
std::string command_types(const CommandTable& commands, const CommandTable& operations);

}  // namespace app
