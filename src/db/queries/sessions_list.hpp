// The sessions list and one session as the pages show them: the filter and
// order of the list, the shown record of a session (money in the shown
// currency, tournaments named from their stored summaries), and the reads
// the dashboard and the tournaments list share. Runs on the caller's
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
#include "db/queries/hands_page.hpp"
#include "db/sessions/session.hpp"
#include "db/sqlite.hpp"
#include "db/summaries/summaries.hpp"
#include "rates/conversion.hpp"

namespace db::queries {

struct SessionFilter {
    Period period;
    GameFilter game = GameFilter::all;
    std::string stakes = "all";
    std::optional<std::string> buy_in;
    std::string players = "any";
    std::string result = "any";
    std::optional<sites::SiteId> site;
    std::optional<std::vector<sites::SiteId>> sites;
};

enum class SessionSort { when, result, stakes, hands, time };

struct SessionOrder {
    SessionSort sort = SessionSort::when;
    bool descending = true;
};

struct SessionTournament {
    std::uint64_t id = 0;
    std::string buy_in;
    std::optional<std::uint64_t> buy_in_cents;
    std::optional<::hands::Currency> currency;
    std::uint32_t level = 0;
    std::optional<summaries::TournamentTitle> title;
};

struct SessionRow {
    std::int64_t id = 0;
    sites::SiteId site = sites::SiteId::pokerstars;
    stats::GameFormat format = stats::GameFormat::cash;
    std::optional<::hands::Currency> currency;
    std::optional<SessionTournament> tournament;
    std::int64_t started_ms = 0;
    std::int64_t ended_ms = 0;
    std::int64_t duration_minutes = 0;
    std::uint32_t hands = 0;
    std::vector<std::string> tables;
    std::vector<sessions::Stakes> stakes;
    std::vector<std::uint8_t> max_seats;
    std::int64_t net = 0;
    std::optional<::hands::Currency> net_currency;
    double net_bb = 0;

    // The session as shown, money converted when a conversion is given.
    static SessionRow of(const sessions::Session& session, const std::optional<rates::Conversion>& conversion);
};

struct SessionsPage {
    std::uint64_t total = 0;
    std::uint64_t all = 0;
    std::vector<SessionRow> sessions;
    std::vector<StakesSeen> stakes;
    std::vector<std::string> buy_ins;
    bool any_tournament = false;
    bool any_cash = false;
};

// Minutes between two moments, rounded half away from zero.
std::int64_t duration_minutes(std::int64_t started_ms, std::int64_t ended_ms);

// The sessions a statement selecting sessions::COLUMNS gives.
std::expected<std::vector<sessions::Session>, sqlite::Error> read_sessions(sqlite::Connection& connection,
                                                                          std::string_view sql,
                                                                          std::span<const sqlite::Value> values);

// The rows with their tournaments' titles, one statement per site.
std::expected<void, sqlite::Error> with_titles(sqlite::Connection& connection, std::vector<SessionRow>& rows);

// Every distinct buy-in text of the tournament sessions.
std::expected<std::vector<std::string>, sqlite::Error> buy_ins_seen(sqlite::Connection& connection);

// The filter's clauses over the sessions table.
Conditions session_conditions(const SessionFilter& filter, const Clock& clock, const time::Zone& zone);

// The ORDER BY text of an order.
std::string session_order_sql(const SessionOrder& order);

std::expected<SessionsPage, hands::StoreError> sessions_page(sqlite::Connection& connection,
                                                             const SessionFilter& filter, const SessionOrder& order,
                                                             std::uint32_t page, std::uint32_t size,
                                                             const Clock& clock, const time::Zone& zone,
                                                             const std::optional<rates::Conversion>& conversion);

std::expected<std::optional<SessionRow>, hands::StoreError> session(sqlite::Connection& connection, std::int64_t id,
                                                                    const std::optional<rates::Conversion>& conversion);

}  // namespace db::queries
