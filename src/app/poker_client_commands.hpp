// The command that tells the front-end which poker clients run now; its
// pages poll it to know whether a client that bans equity tools is open.
#pragma once

#include "app/command_table.hpp"

namespace app {

// Adds "poker_clients_running" (async, no arguments): the site keys of the
// clients running now, in site order, as a JSON array.
void add_poker_client_commands(CommandTable& table);

}  // namespace app
