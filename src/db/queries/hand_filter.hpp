// The filter of the hands list as the front-end sends it, and its WHERE
// clauses over the hands table. Every value from the filter is a bound
// parameter; only the program's own fragments (key expressions, joins,
// fixed position lists) and two numbers (a habit's bit and a count of worst
// hands) are written into the text. Unknown words add no clause (or one
// that matches nothing) rather than refusing the filter. Pure functions.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "db/queries/conditions.hpp"
#include "db/queries/report_scope.hpp"
#include "sites/site_id.hpp"

namespace db::queries {

struct ReportCut {
    ReportGrouping grouping = ReportGrouping::position;
    std::string key;
};

struct ReportSlice {
    std::vector<ReportCut> cuts;
    std::vector<std::string> positions;
};

struct HabitSlice {
    std::string spot;
    std::optional<std::uint32_t> worst;
};

struct HandFilter {
    Period period;
    GameFilter game = GameFilter::all;
    std::string stakes = "all";
    std::string position = "any";
    std::string players = "any";
    std::string seats = "any";
    std::string result = "any";
    std::string showdown = "any";
    std::string hero_cards;
    std::string source = "all";
    std::optional<std::int64_t> import_id;
    std::optional<std::int64_t> tournament_id;
    std::optional<std::string> player;
    std::optional<ReportSlice> report;
    std::optional<std::string> money;
    std::optional<HabitSlice> habit;
    std::optional<sites::SiteId> site;
    std::optional<std::vector<sites::SiteId>> sites;
};

// The filter's clauses and values in their fixed order.
Conditions hand_conditions(const HandFilter& filter, const Clock& clock, const time::Zone& zone);

}  // namespace db::queries
