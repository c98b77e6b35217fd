// The application's whole command table. Each module's commands are read,
// looked up in the shared state and handed to the module by one file of this
// folder, named after the module, whose registration function adds them.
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

// "database_problem" (sync), "data_version", "hands_by_site" and
// "data_summary" (async): the stored data as a whole; "delete_site_data"
// {site} (async), one site's hands and summaries deleted and its folders no
// longer read; "open_data_folder", "back_up_data" {stamp}, "restore_backup"
// and "delete_all_data" (async): the whole data shown, copied to a folder the
// user picks, taken back from one, or deleted.
void add_data_commands(CommandTable& table);

// "count_pots" (async) {holdings, board, pots}: the exact pot shares of a
// spot, refused while a client that bans equity tools runs.
void add_equity_commands(CommandTable& table);

// Whether a client that bans equity tools runs now, by the registered site
// lookups and one settings snapshot; the failure when the settings store is
// missing.
std::expected<bool, std::string> equity_banned_now(const Context& context);

// "get_hand", "get_hand_history", "get_mucked" {id, site?}, "get_shown_hands"
// {site, player} and "session_hand_histories" {sessions} (async): single
// hands and their texts, from the database or, when it is not open, from the
// hand-history folders.
void add_hand_commands(CommandTable& table);

// "import_hands" {paths}, "pick_hand_histories" {folders}, "list_imports" and
// "remove_import" {id} (async); "cancel_import" (sync).
void add_import_commands(CommandTable& table);

// "open_log_folder" (async): creates the log folder when missing and shows it
// in the file manager.
void add_folder_commands(CommandTable& table);

// "log_from_frontend" (sync) {level, what, detail}: the front-end's own errors
// and warnings written into the application's log.
void add_log_commands(CommandTable& table);

// "set_hud" {on} and "set_site_hud" {site, on, warned} (async), answering the
// whole settings; "overlay_status" (sync); "poker_clients_running" (async),
// the site keys of the clients running now.
// Also the position commands ("set_hero_seat", "place_panels", ...), the
// overlay pages' reports ("overlay_panels", "overlay_keyboard",
// "overlay_dragging"), "overlay_state", and the HUD customisation commands.
void add_overlay_commands(CommandTable& table);

// "overlay_customize_hud", "overlay_save_hud_template", "overlay_hud_template",
// "overlay_cursor", "overlay_hud_width" and "overlay_drag_key" (async).
void add_overlay_hud_commands(CommandTable& table);

// "check_permissions" and "request_permission" {id} (sync): on X11 every
// client can read the window list, so the permission is always held.
void add_permission_commands(CommandTable& table);

// The user's labels and notes on other players (async): "player_labels",
// "set_player_label" {site, player, label}, "save_label_color" {id, name,
// color}, "delete_label_color" {id}, "get_player_notes" and
// "set_player_note" {site, player, note}. Every change is announced to the
// windows ("player-labels:changed", "player-notes:changed").
void add_player_record_commands(CommandTable& table);

// Why `name` cannot be a player's screen name (blank, longer than 64
// characters, or holding a control character), or nothing when it can.
std::optional<std::string> check_player_name(std::string_view name);

// The practice hands of the odds calculator (async): "practice_hands",
// "save_practice_hand", "rename_practice_hand", "delete_practice_hand",
// "restore_practice_hand" and "clear_practice_hands".
void add_practice_commands(CommandTable& table);

// The page queries: "hands_page", "hand_ids", "sessions_page",
// "get_session", "dashboard", "tournaments", "hand_matrix",
// "currencies_played", "sites_played", "players_page", "get_player",
// "played_together" and "players_counters" (async), each reading the hand
// database on a read-only connection of its own.
void add_query_commands(CommandTable& table);

// "shown_rate" {id, site?} (async): the factor that shows one hand's money in
// the currency the user chose.
void add_rates_commands(CommandTable& table);

// The settings commands: "get_settings" (sync) and the others (async).
void add_settings_commands(CommandTable& table);

// "save_shared_file" (async, raw body with the header "x-file-name"): a file
// the page made, written where the user chooses in the save dialog.
void add_share_commands(CommandTable& table);

// The poker-site commands: detection, locating a client or a folder, reading
// a site again.
void add_site_commands(CommandTable& table);

// "toggle_simulator" (async): starts or stops the table simulator, answering
// whether one runs; "simulator_running" (sync); "open_lab" {lab} (async),
// always refused: the HUD lab is a development aid this build leaves out.
void add_simulator_commands(CommandTable& table);

}  // namespace app
