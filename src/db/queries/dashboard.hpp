// The dashboard's one answer: every cash session and every tournament of
// the period, whether the user has cash or tournament hands at all, and
// whether he played either in the last 30 days. Runs on the caller's
// read-only connection.
#pragma once

#include <expected>
#include <optional>
#include <vector>

#include "db/hands/store_error.hpp"
#include "db/queries/conditions.hpp"
#include "db/queries/sessions_list.hpp"
#include "db/queries/tournaments.hpp"
#include "rates/conversion.hpp"

namespace db::queries {

struct Dashboard {
    std::vector<SessionRow> cash;
    std::vector<TournamentResult> tournaments;
    bool any_cash = false;
    bool any_tournaments = false;
    bool recent_cash = false;
    bool recent_tournaments = false;
};

std::expected<Dashboard, hands::StoreError> dashboard(sqlite::Connection& connection, const Period& period,
                                                      const Clock& clock, const time::Zone& zone,
                                                      const std::optional<rates::Conversion>& conversion);

}  // namespace db::queries
