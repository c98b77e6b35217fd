/*
 * Builds the command table by handing one CommandTable by reference to nine registration functions
 * in turn, then returns it as a shared pointer.
 */
#include "app/all_commands.hpp"

#include "app/data_commands.hpp"
#include "app/folder_commands.hpp"
#include "app/hud_switch_commands.hpp"
#include "app/log_commands.hpp"
#include "app/overlay_status_commands.hpp"
#include "app/permission_commands.hpp"
#include "app/poker_client_commands.hpp"
#include "app/settings_commands.hpp"
#include "app/site_commands.hpp"

namespace app {

std::shared_ptr<CommandTable> all_commands() {
    // Allocated afresh on every call, so two callers hold separate tables and a later change to
    // one does not reach the other.
    auto table = std::make_shared<CommandTable>();
    // One line per module; each adds its own commands.
    add_data_commands(*table);
    add_folder_commands(*table);
    add_hud_switch_commands(*table);
    add_log_commands(*table);
    add_overlay_status_commands(*table);
    add_permission_commands(*table);
    add_settings_commands(*table);
    add_poker_client_commands(*table);
    add_site_commands(*table);
    return table;
}

}  // namespace app
