// The 87 counter columns of the counters tables ("hands", then each
// statistic's "_count" and "_total") as SQL text, as signed values to bind,
// and read back from a result row. Every reader and writer of those tables
// uses these, so the column lists exist in one place. Pure functions; any
// thread.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <string>

#include "db/sqlite.hpp"
#include "stats/player_counters.hpp"

namespace db::hero {

inline constexpr std::size_t counter_column_count = 1 + 2 * stats::counter_count;

// "hands, vpip_count, vpip_total, ..., fold_to_cbet_oop_total".
const std::string& stat_columns();

// "hands = hands + excluded.hands, vpip_count = vpip_count + excluded.vpip_count, ...".
const std::string& stat_additions();

// "coalesce(sum(hands), 0), coalesce(sum(vpip_count), 0), ...".
const std::string& summed_stat_columns();

// The 87 values in column order, each times `sign`.
std::array<std::int64_t, counter_column_count> counters_values(const stats::PlayerCounters& counters,
                                                               std::int64_t sign);

// The counters read from 87 consecutive integer columns of the current row,
// starting at `first`; a value below 0 reads as 0. NULL or a column that is
// no integer fails with the database's error.
std::expected<stats::PlayerCounters, sqlite::Error> counters_from_row(const sqlite::Statement& row, int first);

}  // namespace db::hero
