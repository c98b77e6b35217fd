// The application's whole command table. Each file of this folder, named
// after a module, declares that module's commands (see app/declare.hpp) in
// its registration function: how each reads its arguments, which shared
// state it looks up, what it hands to the module and how it answers.
#pragma once

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/command_table.hpp"

namespace app {

// A new table holding every command of the application.
std::shared_ptr<CommandTable> all_commands();

// The stored data as a whole: its problem, version, counts and size; one
// site's data deleted; the whole data shown, backed up, restored or deleted.
void add_data_commands(CommandTable& table);

// The exact pot shares of a spot, refused while a client that bans equity
// tools runs.
void add_equity_commands(CommandTable& table);

// Whether a client that bans equity tools runs now, by the registered site
// lookups and one settings snapshot; the failure when the settings store is
// missing.
std::expected<bool, std::string> equity_banned_now(const Context& context);

// Single hands and their texts, from the database or, when it is not open,
// from the hand-history folders.
void add_hand_commands(CommandTable& table);

// The ideas board, answered with the board's own sentences, and the
// feature flags.
void add_ideas_commands(CommandTable& table);

// Importing files, picking them, listing and removing imports.
void add_import_commands(CommandTable& table);

// Opening the log folder, made when missing.
void add_folder_commands(CommandTable& table);

// The front-end's own errors and warnings written into the application's log.
void add_log_commands(CommandTable& table);

// The HUD over live tables: its switches, its status, the clients running,
// where panels and the hero sit, and the overlay pages' own reports.
void add_overlay_commands(CommandTable& table);

// How the HUD looks: templates, the "Customize the HUD" window, widths, the
// pointer over a panel's edge and the key that lets panels be dragged.
void add_overlay_hud_commands(CommandTable& table);

// The window-list permission: on X11 every client can read the window list,
// so it is always held.
void add_permission_commands(CommandTable& table);

// The user's labels and notes on other players; every change is announced
// to the windows ("player-labels:changed", "player-notes:changed").
void add_player_record_commands(CommandTable& table);

// Why `name` cannot be a player's screen name (blank, longer than 64
// characters, or holding a control character), or nothing when it can.
std::optional<std::string> check_player_name(std::string_view name);

// The practice hands of the odds calculator.
void add_practice_commands(CommandTable& table);

// The page queries, each reading the hand database on a read-only
// connection of its own.
void add_query_commands(CommandTable& table);

// The factor that shows one hand's money in the currency the user chose.
void add_rates_commands(CommandTable& table);

// Two web pages opened in the user's browser: the maker's page about poker
// sites and another party's page about network blocks in Spain.
void add_link_commands(CommandTable& table);

// A bug report the user writes, sent with the end of the log.
void add_reporting_commands(CommandTable& table);

// The settings and the user's screen names.
void add_settings_commands(CommandTable& table);

// A file the page made, written where the user chooses in the save dialog.
void add_share_commands(CommandTable& table);

// The poker sites: detection, locating a client or a folder, reading a site
// again.
void add_site_commands(CommandTable& table);

// The table simulator, started, stopped and asked after; the HUD lab, a
// development aid this build leaves out, always refused.
void add_simulator_commands(CommandTable& table);

// Updates: looking for a newer release, downloading its package ahead of
// time (with "update-progress"), installing it and starting again.
void add_updater_commands(CommandTable& table);

}  // namespace app
