// Keeping the sessions table right as hands come and go: a stored hand joins
// (or starts, or bridges) its session in place; after a removal the touched
// sessions are built again from the hands that remain.
#include <algorithm>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "db/columns/hand_row.hpp"
#include "db/hero/results.hpp"
#include "db/sessions/session.hpp"
#include "hands/library/hand_summary.hpp"

namespace db::sessions {

namespace {

// Moves the hands that `which` selects (a clause with one parameter,
// `selector`) to `session`; the results filed by session take them off
// before and add them back after, except for the hands from row id
// `not_yet_summed_from` on, which are not in them yet.
std::expected<void, hands::StoreError> move_hands(
    sqlite::Connection& connection, std::string_view which, std::int64_t selector, std::int64_t session,
    std::int64_t not_yet_summed_from = std::numeric_limits<std::int64_t>::max()) {
    std::vector<std::int64_t> rowids;
    std::vector<std::int64_t> summed;
    {
        sqlite::Statement rows = TRY(connection.prepare(fmt::format("SELECT rowid FROM hands WHERE {}", which)));
        TRY(rows.bind(selector));
        while (TRY(rows.step())) {
            rowids.push_back(TRY(rows.get<std::int64_t>(0)));
            if (rowids.back() < not_yet_summed_from)
                summed.push_back(rowids.back());
        }
    }
    if (rowids.empty())
        return {};
    const sqlite::Value moved[] = {fmt::format("[{}]", fmt::join(summed, ","))};
    constexpr std::string_view condition = "rowid IN (SELECT value FROM json_each(?1))";
    if (!summed.empty())
        TRY(hero::add_results(connection, condition, moved, -1, hero::Tables::by_session));
    TRY(connection.execute("UPDATE hands SET session_id = ?1 WHERE rowid IN (SELECT value FROM json_each(?2))", session,
                           fmt::format("[{}]", fmt::join(rowids, ","))));
    if (!summed.empty())
        TRY(hero::add_results(connection, condition, moved, 1, hero::Tables::by_session));
    return {};
}

const std::string& tournament_sql() {
    static const std::string sql =
        fmt::format("SELECT {} FROM sessions WHERE site = ?1 AND tournament_id = ?2", COLUMNS);
    return sql;
}

// The cash sessions that fit some moment between ?3 and ?4. SQLite would
// rather walk sessions_kind, which bounds the start from above only and so
// reads every earlier session of that money; the sessions that end no
// earlier than half an hour before the stretch are few when hands come in
// time order, as they do from the tables.
const std::string& cash_sql() {
    static const std::string sql = fmt::format(
        "SELECT {0} FROM sessions INDEXED BY sessions_ended WHERE site = ?1 AND format = 'cash' AND currency IS ?2 "
        "AND started_ms <= ?4 + {1} AND ended_ms >= ?3 - {1}",
        COLUMNS, GAP_MS);
    return sql;
}

// How far around a hand the cash sessions are read at once: a file's hands
// of one sitting then cost one read rather than one per hand.
constexpr std::int64_t read_around_ms = 6 * 3'600'000;

std::optional<std::string_view> currency_key(const columns::HandRow& hand) {
    if (!hand.currency)
        return std::nullopt;
    return ::hands::currency_key(*hand.currency);
}

// The session as `read` gives it back once written: what is not stored
// takes the values reading gives it.
void as_stored(Session& session) {
    if (session.tournament)
        session.tournament->level_ms = session.ended_ms;
    session.bounties = std::min<std::uint64_t>(session.bounties, static_cast<std::uint64_t>(INT64_MAX));
    session.hand_rowids.clear();
}

// The cash query's test of a session's row.
bool fits(const Session& session, std::int64_t t) {
    return session.started_ms <= t + GAP_MS && session.ended_ms >= t - GAP_MS;
}

}  // namespace

std::expected<Placer::Known*, hands::StoreError> Placer::known_from_row(const sqlite::Statement& row) {
    const std::int64_t id = TRY(row.get<std::int64_t>(0));
    if (auto found = known_.find(id); found != known_.end())
        return &found->second;
    Known known{TRY(read(row)), TRY(row.get<std::string>(2)), TRY(row.get<std::optional<std::string>>(3))};
    return &known_.emplace(id, std::move(known)).first->second;
}

std::expected<std::int64_t, hands::StoreError> Placer::start(sqlite::Connection& connection, std::string_view site,
                                                             const columns::HandRow& hand) {
    Known known{Session::of(site, hand), std::string(stats::format_key(hand.tournament ? stats::GameFormat::tournament
                                                                                          : stats::GameFormat::cash)),
                std::nullopt};
    if (auto key = currency_key(hand); key && !hand.tournament)
        known.currency = std::string(*key);
    const std::int64_t id = TRY(write(connection, known.session));
    known.session.id = id;
    as_stored(known.session);
    known_.insert_or_assign(id, std::move(known));
    return id;
}

std::expected<std::int64_t, hands::StoreError> Placer::place_in_tournament(sqlite::Connection& connection,
                                                                           std::string_view site,
                                                                           const columns::HandRow& hand) {
    Known* found = nullptr;
    for (auto& [id, known] : known_)
        if (known.session.site == site && known.session.tournament_id == hand.tournament->id) {
            found = &known;
            break;
        }
    if (found == nullptr) {
        sqlite::Statement rows = TRY(connection.prepare(tournament_sql()));
        TRY(rows.bind(site, hand.tournament->id));
        if (TRY(rows.step()))
            found = TRY(known_from_row(rows));
    }
    if (found == nullptr)
        return start(connection, site, hand);
    found->session.add(hand);
    as_stored(found->session);
    const std::int64_t id = *found->session.id;
    if (std::ranges::find(changed_, id) == changed_.end())
        changed_.push_back(id);
    return id;
}

// The sessions the hand fits, by start: every session of the hand's site and
// money read from the table around the hand's time, as known here, and the
// ones started here since. A stored row only ever grows here, so the rows
// the table held that fit the hand are all among those read.
std::expected<std::vector<Placer::Known*>, hands::StoreError> Placer::cash_candidates(sqlite::Connection& connection,
                                                                                      std::string_view site,
                                                                                      const columns::HandRow& hand) {
    const std::optional<std::string_view> currency = currency_key(hand);
    const std::int64_t t = hand.played_at_ms;
    const bool read = std::ranges::any_of(read_, [&](const ReadStretch& stretch) {
        return stretch.site == site && stretch.currency == currency && stretch.from_ms <= t && t <= stretch.to_ms;
    });
    if (!read) {
        const std::int64_t from = t - read_around_ms;
        const std::int64_t to = t + read_around_ms;
        sqlite::Statement rows = TRY(connection.prepare(cash_sql()));
        TRY(rows.bind(site, currency, from, to));
        while (TRY(rows.step()))
            TRY(known_from_row(rows));
        read_.push_back({std::string(site), currency ? std::optional<std::string>(*currency) : std::nullopt, from, to});
    }
    std::vector<Known*> candidates;
    for (auto& [id, known] : known_)
        if (known.session.site == site && known.format == "cash" && known.currency == currency &&
            fits(known.session, t))
            candidates.push_back(&known);
    std::ranges::stable_sort(candidates, {}, [](const Known* known) { return known->session.started_ms; });
    return candidates;
}

std::expected<std::int64_t, hands::StoreError> Placer::place(sqlite::Connection& connection, std::string_view site,
                                                             const columns::HandRow& hand) {
    if (hand.tournament)
        return place_in_tournament(connection, site, hand);

    std::vector<Known*> candidates = TRY(cash_candidates(connection, site, hand));
    if (candidates.empty())
        return start(connection, site, hand);
    // The hand may bridge several sessions: the earliest keeps them all.
    Session& keeper = candidates.front()->session;
    const std::int64_t id = *keeper.id;
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        const std::int64_t other = *candidates[i]->session.id;
        keeper.absorb(std::move(candidates[i]->session));
        TRY(move_hands(connection, "session_id = ?1", other, id, not_yet_summed_from_));
        TRY(connection.execute("DELETE FROM sessions WHERE id = ?1", other));
        merged_.emplace_back(other, id);
        known_.erase(other);
        std::erase(changed_, other);
    }
    keeper.add(hand);
    as_stored(keeper);
    if (std::ranges::find(changed_, id) == changed_.end())
        changed_.push_back(id);
    return id;
}

// A merge never keeps a session merged away before it, so following the
// merges in order ends at the session kept last.
std::int64_t Placer::now_in(std::int64_t id) const {
    for (const auto& [away, kept] : merged_)
        if (id == away)
            id = kept;
    return id;
}

std::expected<void, hands::StoreError> Placer::finish(sqlite::Connection& connection) {
    for (std::int64_t id : changed_)
        TRY(write(connection, known_.at(id).session));
    changed_.clear();
    return {};
}

std::expected<std::int64_t, hands::StoreError> place(sqlite::Connection& connection, std::string_view site,
                                                     const columns::HandRow& hand) {
    Placer placer;
    const std::int64_t id = TRY(placer.place(connection, site, hand));
    TRY(placer.finish(connection));
    return id;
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
        TRY(move_hands(connection, "rowid = ?1", hand.rowid, session));
    }
    return {};
}

}  // namespace db::sessions
