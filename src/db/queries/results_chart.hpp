// The user's running result over the hands of a report scope, thinned to
// about two thousand points with an extra point wherever the session changes
// between two of them: won big blinds, the same without all-in luck, the
// showdown and no-showdown parts, and the all-in-adjusted result per
// position group. Runs on the caller's read-only connection, one pass over
// the scope's hands in time order.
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

inline constexpr std::uint64_t chart_points = 2000;

struct ResultPoint {
    std::uint64_t hands = 0;
    double net = 0;
    double ev = 0;
    double showdown = 0;
    double non_showdown = 0;
    std::optional<std::int64_t> at_ms;
    std::optional<std::int64_t> session;
    // EP, MP, CO, BTN, SB, BB.
    std::array<double, 6> ev_by_position{};
};

std::expected<std::vector<ResultPoint>, hands::StoreError> results_chart(
    sqlite::Connection& connection, const ReportScope& scope, const Clock& clock, const time::Zone& zone,
    const std::optional<rates::Conversion>& conversion);

}  // namespace db::queries
