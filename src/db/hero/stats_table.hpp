// The one table where the database's counter columns meet the counters
// record's fields: for each of the 43 statistics, in their fixed order, the
// stem of its two columns ("{}_count", "{}_total") and its field name.
// Every column list, value list and row reader of the counters tables is
// built by walking it. Constant data; any thread.
#pragma once

#include <array>
#include <string_view>

#include "stats/counter_list.hpp"
#include "stats/player_counters.hpp"

namespace db::hero {

struct StatColumn {
    std::string_view stem;
    std::string_view field;
};

inline constexpr std::array<StatColumn, stats::counter_count> STATS = {{
#define TARSK_STATS_ROW(field, stem) {stem, #field},
    TARSK_STATS_COUNTERS(TARSK_STATS_ROW)
#undef TARSK_STATS_ROW
}};

}  // namespace db::hero
