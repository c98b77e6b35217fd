// The 35 derived columns of the hands table, in the fixed order in which the
// hand store and the rebuild write them, and a row's values for them. Pure
// functions; any thread.
#pragma once

#include <array>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "db/columns/hand_row.hpp"
#include "db/sqlite.hpp"

namespace db::columns {

inline constexpr std::array<std::string_view, 35> derived_columns = {
    "played_at_ms",    "day",           "hour",           "weekday",         "format",
    "currency",        "max_seats",     "players",        "dealt_in",        "hero_position",
    "hero_net",        "hero_net_bb",   "saw_flop",       "showdown",        "hero_cards",
    "tournament_id",   "hero_all_in",   "summary",        "hero_preflop_raises", "hero_first_move",
    "hero_vpip",       "hero_pfr",      "hero_spot",      "hero_stack_bb",   "hero_cbet",
    "hero_flop_ip",    "hero_river_cbet", "hero_fold_to_xr", "hero_aggressive", "hero_passive",
    "hero_habit_could", "hero_habit_did", "hero_collected", "hero_pfr_chance", "hero_three_bet"};

// The row's values for derived_columns, in that order: NULL, integers, reals
// and texts as each column holds them. Fails only when the summary or the
// dealt-in names cannot be written as JSON text.
std::expected<std::vector<sqlite::Value>, std::string> derived_values(const HandRow& row);

}  // namespace db::columns
