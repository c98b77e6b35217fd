// Keeping the sessions table right as hands come and go: a stored hand joins
// (or starts, or bridges) its session in place; after a removal the touched
// sessions are built again from the hands that remain.
#include <fmt/format.h>

#include "db/columns/hand_row.hpp"
#include "db/sessions/session.hpp"
#include "hands/library/hand_summary.hpp"

namespace db::sessions {

namespace {

std::expected<std::vector<Session>, sqlite::Error> read_all(sqlite::Statement& rows) {
    std::vector<Session> out;
    while (TRY(rows.step()))
        out.push_back(TRY(read(rows)));
    return out;
}

std::expected<std::optional<Session>, hands::StoreError> tournament_session(sqlite::Connection& connection,
                                                                            std::string_view site,
                                                                            std::uint64_t tournament) {
    static const std::string sql =
        fmt::format("SELECT {} FROM sessions WHERE site = ?1 AND tournament_id = ?2", COLUMNS);
    sqlite::Statement rows = TRY(connection.prepare(sql));
    TRY(rows.bind(site, tournament));
    if (!TRY(rows.step()))
        return std::optional<Session>();
    return std::optional<Session>(TRY(read(rows)));
}

std::expected<std::vector<Session>, hands::StoreError> cash_candidates(sqlite::Connection& connection,
                                                                       std::string_view site,
                                                                       const columns::HandRow& hand) {
    static const std::string sql = fmt::format(
        "SELECT {0} FROM sessions WHERE site = ?1 AND format = 'cash' AND currency IS ?2 "
        "AND started_ms <= ?3 + {1} AND ended_ms >= ?3 - {1} ORDER BY started_ms",
        COLUMNS, GAP_MS);
    std::optional<std::string_view> currency;
    if (hand.currency)
        currency = ::hands::currency_key(*hand.currency);
    sqlite::Statement rows = TRY(connection.prepare(sql));
    TRY(rows.bind(site, currency, hand.played_at_ms));
    return TRY(read_all(rows));
}

}  // namespace

std::expected<std::int64_t, hands::StoreError> place(sqlite::Connection& connection, std::string_view site,
                                                     const columns::HandRow& hand) {
    if (hand.tournament) {
        auto stored = TRY(tournament_session(connection, site, hand.tournament->id));
        Session session = stored ? std::move(*stored) : Session::of(site, hand);
        if (stored)
            session.add(hand);
        return write(connection, session);
    }

    std::vector<Session> candidates = TRY(cash_candidates(connection, site, hand));
    if (candidates.empty())
        return write(connection, Session::of(site, hand));
    // The hand may bridge several sessions: the earliest keeps them all.
    Session keeper = std::move(candidates.front());
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        const std::int64_t other = *candidates[i].id;
        keeper.absorb(std::move(candidates[i]));
        TRY(connection.execute("UPDATE hands SET session_id = ?1 WHERE session_id = ?2", *keeper.id, other));
        TRY(connection.execute("DELETE FROM sessions WHERE id = ?1", other));
    }
    keeper.add(hand);
    return write(connection, keeper);
}

// The ids travel as one JSON list, so any number of sessions fits in one
// statement whatever SQLite's limit on parameters.
std::expected<void, hands::StoreError> regroup(sqlite::Connection& connection, const std::vector<std::int64_t>& ids,
                                               const time::Zone& user_zone) {
    if (ids.empty())
        return {};
    const time::Zone zone = user_zone.pinned();
    json::Writer list;
    list.begin_array();
    for (std::int64_t id : ids)
        list.value(id);
    list.end_array();
    const std::string id_list = list.take();

    TRY(connection.execute("DELETE FROM sessions WHERE id IN (SELECT value FROM json_each(?1))", id_list));
    struct Remaining {
        std::int64_t rowid;
        std::string site;
        std::string summary;
    };
    std::vector<Remaining> remaining;
    {
        sqlite::Statement rows = TRY(connection.prepare(
            "SELECT rowid, site, summary FROM hands WHERE session_id IN (SELECT value FROM json_each(?1)) "
            "ORDER BY played_at_ms, id"));
        TRY(rows.bind(id_list));
        while (TRY(rows.step()))
            remaining.push_back(
                {TRY(rows.get<std::int64_t>(0)), TRY(rows.get<std::string>(1)), TRY(rows.get<std::string>(2))});
    }
    for (Remaining& hand : remaining) {
        auto summary = TRY(::hands::library::HandSummary::deserialize(hand.summary));
        columns::HandRow row = columns::HandRow::from_summary(std::move(summary), {}, zone);
        const std::int64_t session = TRY(place(connection, hand.site, row));
        TRY(connection.execute("UPDATE hands SET session_id = ?1 WHERE rowid = ?2", session, hand.rowid));
    }
    return {};
}

}  // namespace db::sessions
