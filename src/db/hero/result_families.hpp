// The families of pre-summed tables as the results code defines them: each
// table, its time column, its key and its sums with their SQL value over one
// hand of the hands table. Shared by the SQL that sums stored hands and by
// the sums the store and the rebuild take of the hands they hold in memory.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "db/hero/results.hpp"

namespace db::hero {

// One table of a family: its name, its time column and that column's value
// for a hand of the hands table.
struct Level {
    std::string table;
    std::string column;
    std::string of_hand;
};

// One family of pre-summed tables: a fine table and, when the family has
// one, a coarse table with the same key and sums, each coarse row the sum
// of the fine rows whose time `coarse_of_fine` names.
struct Family {
    Level fine;
    Level coarse;
    std::string coarse_of_fine;
    std::string key_columns;  // after the time column
    std::string key_of_hand;  // the same over the hands table
    std::vector<std::pair<std::string, std::string>> sums;  // column, per-hand value
    std::string hands = "hero_position IS NOT NULL";  // the hands the family sums
    bool by_session = false;  // filed by session
};

// The families in this order: results, habits, chart, holding, builder,
// habits by four weeks, clock, builder by month, sessions by quarter, spots,
// builder by local day, builder by hour, builder by holding.
enum FamilyIndex : std::size_t {
    results_index,
    habits_index,
    chart_index,
    holding_index,
    builder_index,
    habit_weeks_index,
    clock_index,
    builder_month_index,
    session_quarter_index,
    spot_index,
    builder_day_index,
    builder_hour_index,
    builder_held_index
};

const std::array<Family, 13>& families();

// Whether the family's tables are among `which`.
bool in_tables(const Family& family, Tables which);

// Whether a sum column holds a real number (else a whole one).
bool is_real_sum(std::string_view column);

}  // namespace db::hero
