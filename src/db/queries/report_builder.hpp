// The report builder: one grouped table of the user's own hands with every
// sum a rate can be computed from (money, all-in EV, showdowns, preflop and
// postflop chances and actions), cut by a report scope and optionally by
// positions and showdown, grouped by one grouping and optionally split by a
// second into child rows. Runs on the caller's read-only connection.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "db/hands/store_error.hpp"
#include "db/queries/report_scope.hpp"
#include "db/sqlite.hpp"
#include "rates/conversion.hpp"

namespace db::queries {

struct BuilderQuery {
    ReportGrouping grouping = ReportGrouping::position;
    std::optional<ReportGrouping> then;
    std::vector<std::string> positions;
    std::optional<bool> showdown;
};

// The sums of one group; the fields between `hands` and `pfr_chances` are
// read and added in declared order.
struct BuilderGroup {
    std::string key;
    std::optional<std::string> parent;
    std::uint64_t hands = 0;
    std::int64_t net = 0;
    double net_bb = 0;
    double ev_bb = 0;
    double net_bb_squares = 0;
    double ev_bb_squares = 0;
    std::uint64_t saw_flop = 0;
    std::uint64_t showdowns = 0;
    std::uint64_t won_at_showdown = 0;
    std::uint64_t won_without_showdown = 0;
    double showdown_bb = 0;
    // Counts from `preflop` on, in the answer's order.
    std::array<std::uint64_t, 27> counts{};
};

struct BuilderSession {
    std::string key;
    std::int64_t started_ms = 0;
    std::int64_t ended_ms = 0;
};

struct BuilderReport {
    std::vector<BuilderGroup> rows;
    BuilderGroup total{.key = "total"};
    std::uint64_t pending_all_ins = 0;
    std::optional<std::uint8_t> commonest_seats;
    std::vector<BuilderSession> sessions;
};

// The 38 sums from columns 4 to 41 of a builder row.
std::expected<BuilderGroup, sqlite::Error> read_builder_group(const sqlite::Statement& row, std::string key,
                                                              std::optional<std::string> parent);

// Adds the sums of `group` into `into`, leaving its key and parent.
void add_group(BuilderGroup& into, const BuilderGroup& group);

std::expected<BuilderReport, hands::StoreError> report_builder(sqlite::Connection& connection,
                                                               const ReportScope& scope, const BuilderQuery& query,
                                                               const Clock& clock, const time::Zone& zone,
                                                               const std::optional<rates::Conversion>& conversion);

}  // namespace db::queries
