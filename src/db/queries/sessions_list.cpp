/*
 * Reads stored sessions as pages of a filtered and sorted list, or one session by its id. A filter
 * becomes WHERE clauses and a sort choice an ORDER BY; the sessions found are turned into
 * SessionRow values with their money converted, and then get tournament titles. The titles come
 * last, since they are looked up through the tournament ids already set in the rows. Filtering and
 * sorting happen in SQL before the conversion, so they work on stored amounts.
 */
#include "db/queries/sessions_list.hpp"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "db/hands/store.hpp"
#include "support/try.hpp"

namespace db::queries {

namespace {

// Ending on `id` gives otherwise equal sessions a fixed order, so that pages of an unchanged table
// don't repeat or skip one.
constexpr std::string_view session_tie_break = "started_ms DESC, id DESC";

// Takes 'all', a big blind alone, or a currency and a big blind: 'eur:100' asks for sessions in
// eur that list a big blind of 100, and '100' for such sessions without a currency. One matching
// entry in the stakes list is enough. Text whose big blind can't be parsed adds no clause, so it
// filters nothing.
void add_session_stakes(Conditions& conditions, std::string_view stakes) {
    if (stakes == "all")
        return;
    const auto colon = stakes.find(':');
    const auto big_blind = parse_integer(colon == std::string_view::npos ? stakes : stakes.substr(colon + 1));
    if (!big_blind)
        return;
    conditions.add(
        "EXISTS (SELECT 1 FROM json_each(sessions.stakes) WHERE json_extract(value, '$.bigBlind') = {})", *big_blind);
    if (colon == std::string_view::npos)
        conditions.add("currency IS NULL");
    else
        conditions.add("currency = {}", std::string(stakes.substr(0, colon)));
}

}  // namespace

// Subtracts as doubles, since the difference of two extreme 64-bit times could overflow.
std::int64_t duration_minutes(std::int64_t started_ms, std::int64_t ended_ms) {
    return round_saturated((static_cast<double>(ended_ms) - static_cast<double>(started_ms)) / 60'000.0);
}

SessionRow SessionRow::of(const sessions::Session& session, const std::optional<rates::Conversion>& conversion) {
    SessionRow row;
    row.id = session.id.value_or(0);
    row.site = hands::site_from(session.site);
    row.format = session.format;
    row.currency = session.currency;
    row.started_ms = session.started_ms;
    row.ended_ms = session.ended_ms;
    row.duration_minutes = queries::duration_minutes(session.started_ms, session.ended_ms);
    row.hands = session.hands;
    row.tables = session.tables;
    row.stakes = session.stakes;
    row.max_seats = session.max_seats;
    row.net = session.net;
    row.net_currency = session.currency;
    row.net_bb = session.net_bb;
    // Only sessions with a currency are converted, by the day they started; those already in the
    // shown currency keep their net. `currency` and `net_bb` stay as stored, and `net_currency`
    // tells which money `net` is in.
    if (conversion && session.currency) {
        row.net_currency = conversion->shown;
        if (*session.currency != conversion->shown)
            row.net = conversion->convert(session.net, *session.currency, conversion->day_of(session.started_ms));
    }
    if (session.tournament_id && session.tournament)
        row.tournament = SessionTournament{*session.tournament_id, session.tournament->buy_in,
                                           session.tournament->buy_in_cents, session.tournament->buy_in_currency,
                                           session.tournament->level, std::nullopt};
    return row;
}

// `sql` must select sessions::COLUMNS, as both callers do, because sessions::read takes a session
// from each row.
std::expected<std::vector<sessions::Session>, sqlite::Error> read_sessions(sqlite::Connection& connection,
                                                                          std::string_view sql,
                                                                          std::span<const sqlite::Value> values) {
    sqlite::Statement statement = TRY(prepare_bound(connection, sql, values));
    std::vector<sessions::Session> found;
    while (TRY(statement.step()))
        found.push_back(TRY(sessions::read(statement)));
    return found;
}

// Works site by site, because a tournament id is matched only within its site. Sites without
// tournament rows cost no query, and a tournament without a summary gets an empty title.
std::expected<void, sqlite::Error> with_titles(sqlite::Connection& connection, std::vector<SessionRow>& rows) {
    for (sites::SiteId site : sites::all_sites) {
        std::vector<std::uint64_t> ids;
        for (const SessionRow& row : rows)
            if (row.site == site && row.tournament)
                ids.push_back(row.tournament->id);
        if (ids.empty())
            continue;
        auto found = TRY(summaries::of_tournaments(connection, hands::site_name(site), ids));
        for (SessionRow& row : rows) {
            if (row.site != site || !row.tournament)
                continue;
            auto summary = found.find(row.tournament->id);
            row.tournament->title =
                summary == found.end() ? std::nullopt : std::optional<summaries::TournamentTitle>(summary->second.title);
        }
    }
    return {};
}

// Comparisons sort as 0 and 1, so buy-ins with a currency come before those without; then follow
// eur, usd, gbp and the rest, and within each the amount. Grouping leaves one row per buy-in text,
// for which min() picks one currency and amount.
std::expected<std::vector<std::string>, sqlite::Error> buy_ins_seen(sqlite::Connection& connection) {
    sqlite::Statement statement = TRY(connection.prepare(
        "SELECT buy_in FROM sessions WHERE format = 'tournament' AND buy_in IS NOT NULL\n"
        "GROUP BY buy_in\n"
        "ORDER BY min(buy_in_currency) IS NULL,\n"
        "CASE min(buy_in_currency) WHEN 'eur' THEN 0 WHEN 'usd' THEN 1 WHEN 'gbp' THEN 2 ELSE 3 END,\n"
        "min(coalesce(buy_in_cents, 0)), buy_in"));
    std::vector<std::string> seen;
    while (TRY(statement.step()))
        seen.push_back(TRY(statement.get<std::string>(0)));
    return seen;
}

Conditions session_conditions(const SessionFilter& filter, const Clock& clock, const time::Zone& zone) {
    Conditions conditions;
    conditions.period("started_ms", "ended_ms", filter.period, clock, zone);
    conditions.format(format_of(filter.game));
    add_session_stakes(conditions, filter.stakes);
    if (filter.buy_in && *filter.buy_in != "all")
        conditions.add("format = 'tournament' AND buy_in = {}", *filter.buy_in);
    // One hand with that many players is enough for a session to match. Text that can't be parsed
    // adds no clause.
    if (auto players = parse_integer(filter.players))
        conditions.add(
            "EXISTS (SELECT 1 FROM hands WHERE hands.session_id = sessions.id AND hands.players = {})", *players);
    // A net of exactly 0 is neither won nor lost; other filter values leave the result open.
    if (filter.result == "won")
        conditions.add("net > 0");
    else if (filter.result == "lost")
        conditions.add("net < 0");
    site_condition(conditions, "sessions.site", site_list(filter.site, filter.sites));
    return conditions;
}

// The direction turns only the sorted value, and for `when` the id too. Currency groups keep their
// order either way, as amounts in different currencies don't compare.
std::string session_order_sql(const SessionOrder& order) {
    const std::string_view d = order.descending ? "DESC" : "ASC";
    switch (order.sort) {
    case SessionSort::when:
        return fmt::format("started_ms {0}, id {0}", d);
    case SessionSort::result:
        // False sorts before true, so cash sessions come before tournaments, and sessions with a
        // currency before those without.
        return fmt::format("format = 'tournament', currency IS NULL, CASE currency WHEN 'eur' THEN 0 WHEN 'usd' THEN 1 "
                           "WHEN 'gbp' THEN 2 ELSE 3 END, net {}, {}",
                           d, session_tie_break);
    // Tournaments rank by buy-in and cash sessions by their highest big blind, mixed within one
    // currency.
    case SessionSort::stakes: {
        constexpr std::string_view money = "CASE WHEN format = 'tournament' THEN buy_in_currency ELSE currency END";
        return fmt::format("{0} IS NULL, CASE {0} WHEN 'eur' THEN 0 WHEN 'usd' THEN 1 WHEN 'gbp' THEN 2 ELSE 3 END, "
                           "CASE WHEN format = 'tournament' THEN coalesce(buy_in_cents, 0) ELSE (SELECT "
                           "max(json_extract(value, '$.bigBlind')) FROM json_each(sessions.stakes)) END {1}, {2}",
                           money, d, session_tie_break);
    }
    case SessionSort::hands:
        return fmt::format("hands {}, {}", d, session_tie_break);
    case SessionSort::time:
        return fmt::format("ended_ms - started_ms {}, {}", d, session_tie_break);
    }
    return std::string(session_tie_break);
}

std::expected<SessionsPage, hands::StoreError> sessions_page(sqlite::Connection& connection,
                                                             const SessionFilter& filter, const SessionOrder& order,
                                                             std::uint32_t page, std::uint32_t size,
                                                             const Clock& clock, const time::Zone& zone,
                                                             const std::optional<rates::Conversion>& conversion) {
    Conditions conditions = session_conditions(filter, clock, zone);
    const std::string where = conditions.clause();
    SessionsPage answer;
    // Counted before limit and offset are pushed, because the count query has no placeholders for
    // them. `total` covers the filtered sessions, while `all` below ignores the filter.
    answer.total = static_cast<std::uint64_t>(std::max<std::int64_t>(
        TRY(count(connection, fmt::format("SELECT count(*) FROM sessions WHERE {}", where), conditions.params())), 0));
    const std::string limit = conditions.push(static_cast<std::int64_t>(size));
    // Pages count from 0: page 2 of size 50 skips 100 rows. The product is formed in 64 bits, as
    // it can exceed 32.
    const std::string offset = conditions.push(static_cast<std::int64_t>(static_cast<std::uint64_t>(size) * page));
    auto found = TRY(read_sessions(connection,
                                   fmt::format("SELECT {} FROM sessions WHERE {} ORDER BY {} LIMIT {} OFFSET {}",
                                               sessions::COLUMNS, where, session_order_sql(order), limit, offset),
                                   conditions.params()));
    answer.all = static_cast<std::uint64_t>(
        std::max<std::int64_t>(TRY(count(connection, "SELECT count(*) FROM sessions", {})), 0));
    for (const sessions::Session& one : found)
        answer.sessions.push_back(SessionRow::of(one, conversion));
    TRY(with_titles(connection, answer.sessions));
    answer.stakes = TRY(stakes_seen_everywhere(connection));
    answer.buy_ins = TRY(buy_ins_seen(connection));
    answer.any_tournament = TRY(exists(connection, "format = 'tournament'"));
    answer.any_cash = TRY(exists(connection, "format = 'cash'"));
    return answer;
}

std::expected<std::optional<SessionRow>, hands::StoreError> session(sqlite::Connection& connection, std::int64_t id,
                                                                    const std::optional<rates::Conversion>& conversion) {
    const sqlite::Value values[] = {id};
    auto found = TRY(read_sessions(connection, fmt::format("SELECT {} FROM sessions WHERE id = ?1", sessions::COLUMNS),
                                   values));
    // An unknown id gives an empty optional, not an error.
    if (found.empty())
        return std::optional<SessionRow>();
    // A list of one, so that with_titles can serve here too.
    std::vector<SessionRow> rows = {SessionRow::of(found.front(), conversion)};
    TRY(with_titles(connection, rows));
    return std::optional<SessionRow>(std::move(rows.front()));
}

}  // namespace db::queries
