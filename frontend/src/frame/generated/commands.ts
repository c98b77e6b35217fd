// Generated from the back end's command declarations (src/app/commands/): do
// not edit. The app suite's CommandTypes test checks that this file is what
// the declarations give; after changing a command, write it again with
//   TARSK_WRITE_COMMAND_TYPES=1 build/test/tests_app --gtest_filter='CommandTypes.*'

export type SiteId = "pokerstars" | "winamax" | "partypoker" | "ggpoker";

export interface PermissionStatus {
  id: string;
  status: string;
}

export interface DataSummary {
  hands: number | null;
  bytes: number;
}

export interface LabelColor {
  id: number;
  name: string | null;
  preset: string | null;
  color: string;
  position: number;
}

export interface PlayerLabels {
  colors: LabelColor[];
  players: Record<string, number>;
}

export interface PlayerNote {
  note: string;
  updatedAt: string;
}

export interface SiteHands {
  site: SiteId;
  hands: number;
}

export type Currency = "eur" | "usd" | "gbp" | "cad";

export interface ImportSummary {
  id: number;
  importedAt: string;
  files: string[];
  hands: number;
}

export type LocateOutcome = { kind: "located" } | { kind: "cancelled" } | { kind: "refused"; problem: string };

export type LogLevel = "error" | "warning";

export interface LabTable {
  table: string;
  site: SiteId;
  sidePanel: boolean;
  scale: number;
  boxes: boolean;
}

export interface OverlayStatus {
  tables: number;
  canReadTitles: boolean;
  simulated: boolean;
  open: unknown[];
  winamaxPlayground: boolean;
}

export type RestoreProblem = { kind: "notABackup" } | { kind: "newer"; found: number; supported: number } | { kind: "damaged" };

export type RestoreOutcome = { kind: "restored" } | { kind: "cancelled" } | { kind: "refused"; problem: RestoreProblem };

export interface ShownRate {
  currency: Currency;
  rate: number;
}

/** Every command a page may call: its arguments and its answer. */
export interface Commands {
  "add_screen_name": { args: { name: string; ownAccount: boolean; site?: SiteId | null }; answer: unknown };
  "all_ins_pending": { args: { limit: number }; answer: unknown[] };
  "answer_restored_account": { args: { name: string; mine: boolean }; answer: unknown };
  "back_up_data": { args: { stamp: string }; answer: string | null };
  "cancel_import": { args: Record<string, never>; answer: null };
  "check_permissions": { args: Record<string, never>; answer: PermissionStatus[] };
  "clear_practice_hands": { args: Record<string, never>; answer: null };
  "count_pots": { args: { holdings: string[][]; board: string[]; pots: number[][] }; answer: number[][] };
  "currencies_played": { args: Record<string, never>; answer: unknown[] };
  "dashboard": { args: { period: unknown; clock?: unknown | null }; answer: unknown };
  "data_summary": { args: Record<string, never>; answer: DataSummary };
  "data_version": { args: Record<string, never>; answer: string };
  "database_problem": { args: Record<string, never>; answer: unknown };
  "delete_all_data": { args: Record<string, never>; answer: null };
  "delete_label_color": { args: { id: number }; answer: PlayerLabels };
  "delete_practice_hand": { args: { id: number }; answer: null };
  "delete_site_data": { args: { site: SiteId }; answer: unknown };
  "detect_sites": { args: Record<string, never>; answer: unknown[] };
  "get_hand": { args: { id: number; site?: SiteId | null }; answer: unknown | null };
  "get_hand_history": { args: { id: number; site?: SiteId | null }; answer: string | null };
  "get_mucked": { args: { id: number; site?: SiteId | null }; answer: string[] };
  "get_player": { args: { site: SiteId; name: string; format?: unknown | null; seats?: number | null }; answer: unknown | null };
  "get_player_notes": { args: Record<string, never>; answer: Record<string, PlayerNote> };
  "get_session": { args: { id: number }; answer: unknown | null };
  "get_settings": { args: Record<string, never>; answer: unknown };
  "get_shown_hands": { args: { site: SiteId; player: string }; answer: unknown[] };
  "habits": { args: { scope: unknown; stretches?: unknown | null; clock?: unknown | null }; answer: unknown };
  "hand_ids": { args: { filter: unknown; order: unknown; limit: number; within?: number | null; clock?: unknown | null }; answer: number[] };
  "hand_matrix": { args: { game: unknown; position: string; site?: SiteId | null; sites?: unknown | null }; answer: unknown[] };
  "hands_by_site": { args: Record<string, never>; answer: SiteHands[] };
  "hands_page": { args: { filter: unknown; order: unknown; page: number; size: number; within?: number | null; clock?: unknown | null }; answer: unknown };
  "hero_statistics": { args: { game: unknown; seats?: number | null; most: boolean; period?: unknown | null; preferred?: Currency | null; money?: string | null; site?: SiteId | null; sites?: unknown | null; clock?: unknown | null }; answer: unknown };
  "import_hands": { args: { paths: string[] }; answer: unknown };
  "keep_all_in_ev": { args: { worth: unknown }; answer: null };
  "list_imports": { args: Record<string, never>; answer: ImportSummary[] };
  "locate_hand_history": { args: { site: SiteId }; answer: LocateOutcome };
  "locate_site": { args: { site: SiteId }; answer: LocateOutcome };
  "log_from_frontend": { args: { level: LogLevel; what: string; detail: string }; answer: null };
  "open_data_folder": { args: Record<string, never>; answer: null };
  "open_lab": { args: { lab: LabTable }; answer: null };
  "open_log_folder": { args: Record<string, never>; answer: null };
  "overlay_bar_moved": { args: { at?: unknown | null }; answer: null };
  "overlay_cursor": { args: { resize: boolean }; answer: null };
  "overlay_customize_hud": { args: { seats?: number | null }; answer: null };
  "overlay_drag_key": { args: { key: string }; answer: null };
  "overlay_dragging": { args: { dragging: boolean }; answer: null };
  "overlay_hero_seat": { args: { seat?: number | null }; answer: null };
  "overlay_hud_template": { args: { id: string }; answer: null };
  "overlay_hud_width": { args: { format: string; width: number }; answer: null };
  "overlay_keyboard": { args: { take: boolean }; answer: null };
  "overlay_panel_dropped": { args: { seat: number; at: unknown }; answer: null };
  "overlay_panel_reset": { args: { seat: number }; answer: null };
  "overlay_panel_size": { args: { size: unknown }; answer: null };
  "overlay_panels": { args: { panels: unknown }; answer: null };
  "overlay_reset_positions": { args: Record<string, never>; answer: null };
  "overlay_save_hud_template": { args: { name: string }; answer: null };
  "overlay_state": { args: Record<string, never>; answer: unknown };
  "overlay_status": { args: Record<string, never>; answer: OverlayStatus };
  "overlay_table_only_positions": { args: { on: boolean }; answer: null };
  "pick_hand_histories": { args: { folders: boolean }; answer: string[] | null };
  "place_panel": { args: { site: SiteId; tableSize: number; seat: number; at: unknown }; answer: unknown };
  "place_panels": { args: { site: SiteId; tableSize: number; positions: Record<string, unknown> }; answer: unknown };
  "played_together": { args: { site: SiteId; player: string }; answer: unknown };
  "player_labels": { args: Record<string, never>; answer: PlayerLabels };
  "players_counters": { args: { players: string[]; format?: unknown | null; seats?: number | null; tournament?: unknown | null; site?: SiteId | null }; answer: Record<string, unknown> };
  "players_page": { args: { query: unknown; format?: unknown | null; seats?: number | null; page: number; size: number }; answer: unknown };
  "poker_clients_running": { args: Record<string, never>; answer: SiteId[] };
  "practice_hands": { args: Record<string, never>; answer: unknown[] };
  "read_site_again": { args: { site: SiteId }; answer: unknown };
  "remove_import": { args: { id: number }; answer: null };
  "remove_screen_name": { args: { name: string; site?: SiteId | null }; answer: unknown };
  "rename_practice_hand": { args: { id: number; name: string }; answer: unknown | null };
  "report": { args: { scope: unknown; grouping: unknown; clock?: unknown | null }; answer: unknown };
  "report_builder": { args: { scope: unknown; builder: unknown; clock?: unknown | null }; answer: unknown };
  "request_permission": { args: { id: "accessibility" }; answer: null };
  "reset_panel_positions": { args: Record<string, never>; answer: unknown };
  "reset_table_positions": { args: { site: SiteId; tableSize: number }; answer: unknown };
  "restore_backup": { args: Record<string, never>; answer: RestoreOutcome };
  "restore_practice_hand": { args: { hand: unknown }; answer: null };
  "results_chart": { args: { scope: unknown; clock?: unknown | null }; answer: unknown };
  "save_label_color": { args: { id?: number | null; name: string; color: string }; answer: PlayerLabels };
  "save_practice_hand": { args: { name: string; spot: unknown }; answer: unknown };
  "save_shared_file": { args: Record<string, never>; answer: boolean };
  "screen_name_suggestions": { args: { site?: SiteId | null }; answer: string[] };
  "session_hand_histories": { args: { sessions: number[] }; answer: string };
  "sessions_page": { args: { filter: unknown; order: unknown; page: number; size: number; clock?: unknown | null }; answer: unknown };
  "set_hero_seat": { args: { site: SiteId; tableSize: number; seat?: number | null }; answer: unknown };
  "set_hud": { args: { on: boolean }; answer: unknown };
  "set_player_label": { args: { site: SiteId; player: string; label?: number | null }; answer: PlayerLabels };
  "set_player_note": { args: { site: SiteId; player: string; note: string }; answer: PlayerNote | null };
  "set_site_hud": { args: { site: SiteId; on: boolean; warned?: boolean | null }; answer: unknown };
  "shown_rate": { args: { id: number; site?: SiteId | null }; answer: ShownRate | null };
  "simulator_running": { args: Record<string, never>; answer: boolean };
  "sites_played": { args: Record<string, never>; answer: SiteId[] };
  "toggle_simulator": { args: Record<string, never>; answer: boolean };
  "tournaments": { args: { period: unknown; seats?: number | null; site?: SiteId | null; clock?: unknown | null }; answer: unknown[] };
  "update_settings": { args: { patch: Record<string, unknown> }; answer: unknown };
  "event:emit": { args: { event: string; payload?: unknown | null }; answer: null };
  "event:emit_to": { args: { target: string; event: string; payload?: unknown | null }; answer: null };
  "window:ask_before_close": { args: { ask: boolean }; answer: null };
  "window:close": { args: Record<string, never>; answer: null };
  "window:set_title": { args: { title: string }; answer: null };
}

/** How each command runs, which windows may call it, and the request headers of a raw body. */
export const COMMANDS = {
  "add_screen_name": { mode: "async", windows: ["main"] },
  "all_ins_pending": { mode: "async", windows: ["main"] },
  "answer_restored_account": { mode: "async", windows: ["main"] },
  "back_up_data": { mode: "async", windows: ["main"] },
  "cancel_import": { mode: "sync", windows: ["main"] },
  "check_permissions": { mode: "sync", windows: ["main"] },
  "clear_practice_hands": { mode: "async", windows: ["main"] },
  "count_pots": { mode: "async", windows: ["main", "replay"] },
  "currencies_played": { mode: "async", windows: ["main"] },
  "dashboard": { mode: "async", windows: ["main"] },
  "data_summary": { mode: "async", windows: ["main"] },
  "data_version": { mode: "async", windows: ["main"] },
  "database_problem": { mode: "sync", windows: ["main"] },
  "delete_all_data": { mode: "async", windows: ["main"] },
  "delete_label_color": { mode: "async", windows: ["main"] },
  "delete_practice_hand": { mode: "async", windows: ["main"] },
  "delete_site_data": { mode: "async", windows: ["main"] },
  "detect_sites": { mode: "async", windows: ["main"] },
  "get_hand": { mode: "async", windows: ["main", "replay"] },
  "get_hand_history": { mode: "async", windows: ["replay"] },
  "get_mucked": { mode: "async", windows: ["main", "replay"] },
  "get_player": { mode: "async", windows: ["main"] },
  "get_player_notes": { mode: "async", windows: ["main", "replay", "overlay-*"] },
  "get_session": { mode: "async", windows: ["main"] },
  "get_settings": { mode: "sync", windows: ["main", "replay", "hud"] },
  "get_shown_hands": { mode: "async", windows: ["main", "replay"] },
  "habits": { mode: "async", windows: ["main"] },
  "hand_ids": { mode: "async", windows: ["main"] },
  "hand_matrix": { mode: "async", windows: ["main"] },
  "hands_by_site": { mode: "async", windows: ["main"] },
  "hands_page": { mode: "async", windows: ["main"] },
  "hero_statistics": { mode: "async", windows: ["main"] },
  "import_hands": { mode: "async", windows: ["main"] },
  "keep_all_in_ev": { mode: "async", windows: ["main"] },
  "list_imports": { mode: "async", windows: ["main"] },
  "locate_hand_history": { mode: "async", windows: ["main"] },
  "locate_site": { mode: "async", windows: ["main"] },
  "log_from_frontend": { mode: "sync", windows: ["main", "replay", "hud", "lab", "overlay-*"] },
  "open_data_folder": { mode: "async", windows: ["main"] },
  "open_lab": { mode: "async", windows: ["lab"] },
  "open_log_folder": { mode: "async", windows: ["main"] },
  "overlay_bar_moved": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_cursor": { mode: "async", windows: ["overlay-*"] },
  "overlay_customize_hud": { mode: "async", windows: ["overlay-*"] },
  "overlay_drag_key": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_dragging": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_hero_seat": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_hud_template": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_hud_width": { mode: "async", windows: ["overlay-*"] },
  "overlay_keyboard": { mode: "async", windows: ["overlay-*"] },
  "overlay_panel_dropped": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_panel_reset": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_panel_size": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_panels": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_reset_positions": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_save_hud_template": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_state": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_status": { mode: "sync", windows: ["main"] },
  "overlay_table_only_positions": { mode: "async", windows: ["main", "overlay-*"] },
  "pick_hand_histories": { mode: "async", windows: ["main"] },
  "place_panel": { mode: "async", windows: ["main"] },
  "place_panels": { mode: "async", windows: ["main"] },
  "played_together": { mode: "async", windows: ["main"] },
  "player_labels": { mode: "async", windows: ["main", "replay"] },
  "players_counters": { mode: "async", windows: ["main", "replay"] },
  "players_page": { mode: "async", windows: ["main"] },
  "poker_clients_running": { mode: "async", windows: ["main", "replay", "hud"] },
  "practice_hands": { mode: "async", windows: ["main"] },
  "read_site_again": { mode: "async", windows: ["main"] },
  "remove_import": { mode: "async", windows: ["main"] },
  "remove_screen_name": { mode: "async", windows: ["main"] },
  "rename_practice_hand": { mode: "async", windows: ["main"] },
  "report": { mode: "async", windows: ["main"] },
  "report_builder": { mode: "async", windows: ["main"] },
  "request_permission": { mode: "sync", windows: ["main"] },
  "reset_panel_positions": { mode: "async", windows: ["main"] },
  "reset_table_positions": { mode: "async", windows: ["main"] },
  "restore_backup": { mode: "async", windows: ["main"] },
  "restore_practice_hand": { mode: "async", windows: ["main"] },
  "results_chart": { mode: "async", windows: ["main"] },
  "save_label_color": { mode: "async", windows: ["main"] },
  "save_practice_hand": { mode: "async", windows: ["main"] },
  "save_shared_file": { mode: "async", windows: ["main", "replay"], rawBody: ["x-file-name"] },
  "screen_name_suggestions": { mode: "async", windows: ["main"] },
  "session_hand_histories": { mode: "async", windows: ["main"] },
  "sessions_page": { mode: "async", windows: ["main"] },
  "set_hero_seat": { mode: "async", windows: ["main"] },
  "set_hud": { mode: "async", windows: ["main"] },
  "set_player_label": { mode: "async", windows: ["main"] },
  "set_player_note": { mode: "async", windows: ["main", "replay", "overlay-*"] },
  "set_site_hud": { mode: "async", windows: ["main"] },
  "shown_rate": { mode: "async", windows: ["main", "replay"] },
  "simulator_running": { mode: "sync", windows: ["main", "lab"] },
  "sites_played": { mode: "async", windows: ["main"] },
  "toggle_simulator": { mode: "async", windows: ["main", "lab"] },
  "tournaments": { mode: "async", windows: ["main"] },
  "update_settings": { mode: "async", windows: ["main", "replay", "hud"] },
  "event:emit": { mode: "sync", windows: ["main", "replay", "hud", "lab", "overlay-*"] },
  "event:emit_to": { mode: "sync", windows: ["main", "replay", "hud", "lab", "overlay-*"] },
  "window:ask_before_close": { mode: "sync", windows: ["hud"] },
  "window:close": { mode: "sync", windows: ["hud"] },
  "window:set_title": { mode: "sync", windows: ["replay", "hud"] },
} as const;
