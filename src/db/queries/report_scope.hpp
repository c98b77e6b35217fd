// What reports group hands by, with the SQL key expression of each grouping
// and the joins some need; the game and the scope of a report; and the
// scope's WHERE clauses. The hands list reuses the key expressions to show
// the hands behind one report row. Plain values and pure functions.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/queries/conditions.hpp"
#include "sites/site_id.hpp"

namespace db::queries {

enum class ReportGrouping : std::uint8_t {
    position,
    stakes,
    table_size,
    month,
    holding,
    weekday,
    hour,
    session_length,
    preflop_spot,
    stack_depth,
    tournament_format,
    session,
    day,
};

enum class ReportGame : std::uint8_t { cash, tournament };

struct ReportScope {
    ReportGame game = ReportGame::cash;
    Period period;
    std::optional<std::uint8_t> seats;
    std::optional<std::string> money;
    std::optional<sites::SiteId> site;
    std::optional<std::vector<sites::SiteId>> sites;

    // The sites the scope keeps; empty for all.
    std::vector<sites::SiteId> site_list() const;
};

// How many hands were played in one money kind.
struct MoneyCount {
    std::string money;
    std::uint64_t hands = 0;
};

// The grouping's SQL key expression over `hands` (and joined tables).
std::string_view key_expression(ReportGrouping grouping);

// The LEFT JOINs the groupings' key expressions need, each once, in order
// of first use, joined by one blank.
std::string joins_for(std::span<const ReportGrouping> groupings);

// The scope's clauses and values.
Conditions report_conditions(const ReportScope& scope, const Clock& clock, const time::Zone& zone);

}  // namespace db::queries
