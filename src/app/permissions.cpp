#include "app/permissions.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "app/command_names.hpp"

namespace app {

namespace {

// The commands that "main" alone is not given: each belongs to the one kind
// of window whose page uses it.
constexpr std::array<std::string_view, 6> not_for_main = {
    "get_hand_history", "open_lab", "overlay_cursor", "overlay_customize_hud", "overlay_hud_width", "overlay_keyboard",
};

constexpr std::array<std::string_view, 19> replay_commands = {
    "count_pots",          "finish_table_video", "get_hand",          "get_hand_history",   "get_mucked",
    "get_player_notes",    "get_settings",       "get_shown_hands",   "log_from_frontend",  "player_labels",
    "players_counters",    "poker_clients_running", "save_shared_file", "set_player_note", "share_table_picture",
    "shown_rate",          "start_table_video",  "table_video_header", "update_settings",
};

constexpr std::array<std::string_view, 4> hud_commands = {
    "get_settings", "log_from_frontend", "poker_clients_running", "update_settings",
};

constexpr std::array<std::string_view, 4> lab_commands = {
    "log_from_frontend", "open_lab", "simulator_running", "toggle_simulator",
};

constexpr std::array<std::string_view, 20> overlay_commands = {
    "get_player_notes",        "log_from_frontend",    "overlay_bar_moved",       "overlay_cursor",
    "overlay_customize_hud",   "overlay_drag_key",     "overlay_dragging",        "overlay_hero_seat",
    "overlay_hud_template",    "overlay_hud_width",    "overlay_keyboard",        "overlay_panel_dropped",
    "overlay_panel_reset",     "overlay_panel_size",   "overlay_panels",          "overlay_reset_positions",
    "overlay_save_hud_template", "overlay_state",      "overlay_table_only_positions", "set_player_note",
};

// Every window that has a pattern may send events to all windows or to one.
constexpr std::array<std::string_view, 5> known_patterns = {"main", "replay", "hud", "lab", "overlay-*"};
constexpr std::array<std::string_view, 2> event_operations = {emit_operation, emit_to_operation};
// The windows whose pages name themselves, and the one that saves before it closes.
constexpr std::array<std::string_view, 2> titled_windows = {"replay", "hud"};
constexpr std::array<std::string_view, 2> close_operations = {ask_before_close_operation, close_operation};

}  // namespace

std::string not_allowed(std::string_view command) {
    return fmt::format("Command {} not allowed by ACL", command);
}

bool glob_matches(std::string_view pattern, std::string_view text) {
    // Greedy match with one backtrack point: the last "*" seen and where in
    // the text its run ends so far. Linear for the patterns used here.
    std::size_t p = 0, t = 0;
    std::size_t star = std::string_view::npos, star_text = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            star_text = t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++star_text;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

Permissions Permissions::application() {
    Permissions table;
    for (std::string_view command : command_names())
        if (std::ranges::find(not_for_main, command) == not_for_main.end())
            table.grant("main", command);
    for (std::string_view command : replay_commands)
        table.grant("replay", command);
    for (std::string_view command : hud_commands)
        table.grant("hud", command);
    for (std::string_view command : lab_commands)
        table.grant("lab", command);
    for (std::string_view command : overlay_commands)
        table.grant("overlay-*", command);
    for (std::string_view pattern : known_patterns)
        for (std::string_view operation : event_operations)
            table.grant(pattern, operation);
    for (std::string_view window : titled_windows)
        table.grant(window, set_title_operation);
    for (std::string_view operation : close_operations)
        table.grant("hud", operation);
    table.grant("main", open_replay_operation);
    return table;
}

void Permissions::grant(std::string_view pattern, std::string_view command) {
    auto found = grants_.find(command);
    if (found == grants_.end())
        found = grants_.emplace(std::string(command), std::vector<std::string>{}).first;
    found->second.emplace_back(pattern);
}

bool Permissions::allows(std::string_view label, std::string_view command) const {
    auto found = grants_.find(command);
    if (found == grants_.end())
        return false;
    return std::ranges::any_of(found->second, [&](const std::string& pattern) { return glob_matches(pattern, label); });
}

}  // namespace app
