/*
 * Builds the table by passing one new CommandTable through the registration functions in turn.
 * CommandTable::add keeps the first command of a name, so this order decides which one stays if
 * two share a name.
 */
#include "app/commands/all.hpp"

namespace app {

std::shared_ptr<CommandTable> all_commands() {
    auto table = std::make_shared<CommandTable>();
    // One line per module; each adds its own commands.
    add_data_commands(*table);
    add_equity_commands(*table);
    add_folder_commands(*table);
    add_hand_commands(*table);
    add_ideas_commands(*table);
    add_import_commands(*table);
    add_link_commands(*table);
    add_log_commands(*table);
    add_overlay_commands(*table);
    add_permission_commands(*table);
    add_player_record_commands(*table);
    add_practice_commands(*table);
    add_query_commands(*table);
    add_rates_commands(*table);
    add_reporting_commands(*table);
    add_settings_commands(*table);
    add_share_commands(*table);
    add_site_commands(*table);
    add_simulator_commands(*table);
    add_updater_commands(*table);
    // Handed out only once filled, so no caller sees a partial table.
    return table;
}

}  // namespace app
