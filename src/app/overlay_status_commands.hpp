// The overlay's status as the front-end polls it: how many tables have an
// overlay, whether window titles can be read, whether a table simulator
// runs, and whether Winamax's play-money mode is on.
#pragma once

#include "app/command_table.hpp"

namespace app {

// Adds "overlay_status" (sync, no arguments).
void add_overlay_status_commands(CommandTable& table);

}  // namespace app
