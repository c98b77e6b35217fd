// The hands list: one page of stored hands filtered and sorted as the user
// chose (optionally those of one session or one opponent), with the counts
// and facts the page's filters need, and the ids of the first hands of the
// same list for the replayer. Runs on the caller's read-only connection.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "db/hands/store_error.hpp"
#include "db/queries/conditions.hpp"
#include "db/queries/hand_filter.hpp"
#include "db/queries/hand_order.hpp"
#include "db/sqlite.hpp"
#include "db/summaries/summaries.hpp"
#include "hands/library/hand_summary.hpp"
#include "rates/conversion.hpp"

namespace db::queries {

struct StakesSeen {
    std::optional<::hands::Currency> currency;
    std::int64_t small_blind = 0;
    std::int64_t big_blind = 0;

    friend bool operator==(const StakesSeen&, const StakesSeen&) = default;
};

struct HandsPage {
    std::uint64_t total = 0;
    std::uint64_t all = 0;
    std::vector<::hands::library::HandSummary> hands;
    std::optional<::hands::Currency> shown_currency;
    std::vector<StakesSeen> stakes;
    bool any_imported = false;
    bool any_tournament = false;
    bool any_cash = false;
    std::optional<summaries::TournamentTitle> tournament_title;
};

std::expected<HandsPage, hands::StoreError> hands_page(sqlite::Connection& connection, const HandFilter& filter,
                                                       HandOrder order, std::uint32_t page, std::uint32_t size,
                                                       std::optional<std::int64_t> within, const Clock& clock,
                                                       const time::Zone& zone,
                                                       const std::optional<rates::Conversion>& conversion);

std::expected<std::vector<std::uint64_t>, hands::StoreError> hand_ids(sqlite::Connection& connection,
                                                                      const HandFilter& filter, HandOrder order,
                                                                      std::uint32_t limit,
                                                                      std::optional<std::int64_t> within,
                                                                      const Clock& clock, const time::Zone& zone,
                                                                      const std::optional<rates::Conversion>& conversion);

// The distinct cash stakes of the hands in `scope` (a condition without
// placeholders), known currencies first, biggest big blind first.
std::expected<std::vector<StakesSeen>, sqlite::Error> stakes_seen(sqlite::Connection& connection,
                                                                  std::string_view scope);

// The same list over every stored hand, as `stakes_seen` with the scope
// "1 = 1" gives it, found by seeking from one distinct stake to the next in
// the stakes index: a few dozen lookups where the plain DISTINCT reads an
// index entry per cash hand (SQLite skips ahead on its own only when the file
// has been analysed, which the application never does).
std::expected<std::vector<StakesSeen>, sqlite::Error> stakes_seen_everywhere(sqlite::Connection& connection);

}  // namespace db::queries
