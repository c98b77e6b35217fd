// The user's tournaments of a period, one record per tournament session,
// completed from the stored tournament summary when there is one and shown
// in the user's currency when one is chosen. Used by the tournaments
// command, the dashboard and the hero statistics. Runs on the caller's
// read-only connection.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "db/hands/store_error.hpp"
#include "db/queries/conditions.hpp"
#include "db/sessions/session.hpp"
#include "db/sqlite.hpp"
#include "db/summaries/summaries.hpp"
#include "rates/conversion.hpp"

namespace db::queries {

struct TournamentResult {
    std::int64_t session_id = 0;
    std::uint64_t tournament_id = 0;
    sites::SiteId site = sites::SiteId::pokerstars;
    std::string buy_in;
    std::optional<std::uint64_t> buy_in_cents;
    std::optional<::hands::Currency> currency;
    std::uint32_t entries = 1;
    std::optional<std::uint64_t> cost_cents;
    std::int64_t started_ms = 0;
    std::int64_t duration_minutes = 0;
    std::uint32_t hands = 0;
    std::optional<std::uint32_t> place;
    bool finished = false;
    std::optional<std::uint64_t> prize_cents;
    std::uint64_t bounties_cents = 0;
    bool prize_unknown = false;
    std::optional<std::int64_t> net_cents;
    std::optional<summaries::TournamentTitle> title;
    bool from_summary = false;

    // The record of a tournament session; none without a tournament id or
    // a buy-in text.
    static std::optional<TournamentResult> of(const sessions::Session& session);
    // The record completed from the tournament's stored summary.
    TournamentResult with_summary(const summaries::StoredSummary& summary) const;
    // The record with its money in the shown currency.
    TournamentResult shown(const std::optional<rates::Conversion>& conversion) const;
};

std::expected<std::vector<TournamentResult>, hands::StoreError> tournaments(
    sqlite::Connection& connection, const Period& period, std::optional<std::uint8_t> seats,
    std::span<const sites::SiteId> sites, const Clock& clock, const time::Zone& zone,
    const std::optional<rates::Conversion>& conversion);

}  // namespace db::queries
