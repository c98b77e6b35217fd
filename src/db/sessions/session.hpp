// Playing sessions: cash play at one site in one money without a break of
// more than half an hour, across any tables, or one whole tournament. Every
// stored hand belongs to one session row (the hand's `session_id`). This
// module holds the session record, how a hand joins a session and how two
// sessions merge, and the four ways the `sessions` table is kept: `place`
// for a newly stored hand, `regroup` after a removal, the in-memory `Index`
// with `write` for a rebuild, and `read` for every query that selects
// `COLUMNS`. All of it runs on the caller's thread, connection and
// transaction; a Session is a plain value.
#pragma once

#include <cstdint>
#include <expected>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/hands/store_error.hpp"
#include "db/sqlite.hpp"
#include "db/time.hpp"
#include "hands/hand.hpp"
#include "stats/player_counters.hpp"

namespace db::columns {
struct HandRow;
}

namespace db::sessions {

// Half an hour: a cash hand joins a session when it is no further than this
// before its start or after its end.
inline constexpr std::int64_t GAP_MS = 1'800'000;

// The columns every query selects whose rows `read` maps, in this order.
inline constexpr std::string_view COLUMNS =
    "id, site, format, currency, tournament_id, started_ms, ended_ms, hands, net, net_bb, tables, stakes, "
    "max_seats, finishes, bounties, buy_in, buy_in_cents, buy_in_currency, level";

struct Stakes {
    std::uint64_t small_blind = 0;
    std::uint64_t big_blind = 0;

    friend bool operator==(const Stakes&, const Stakes&) = default;
};

// The user's finish in a tournament, as the hand that announced it said.
struct Finish {
    std::int64_t ms = 0;  // played_at_ms of that hand
    std::optional<std::uint32_t> place;
    std::optional<std::uint64_t> prize;  // cents

    friend bool operator==(const Finish&, const Finish&) = default;
};

struct TournamentFacts {
    std::string buy_in;  // as printed in the hands
    std::optional<std::uint64_t> buy_in_cents;
    std::optional<::hands::Currency> buy_in_currency;
    std::uint32_t level = 0;     // the blind level of the latest hand
    std::int64_t level_ms = 0;   // the time of the hand that gave `level`; not stored

    friend bool operator==(const TournamentFacts&, const TournamentFacts&) = default;
};

struct Session {
    std::optional<std::int64_t> id;  // absent until first written
    std::string site;                // the site key as stored in the hands table
    stats::GameFormat format = stats::GameFormat::cash;
    std::optional<::hands::Currency> currency;  // cash sessions only; absent for play money
    std::optional<std::uint64_t> tournament_id;
    std::optional<TournamentFacts> tournament;
    std::int64_t started_ms = 0;
    std::int64_t ended_ms = 0;
    std::uint32_t hands = 0;
    std::int64_t net = 0;
    double net_bb = 0;
    std::uint64_t bounties = 0;
    std::vector<std::string> tables;        // in the order first seen, each once
    std::vector<Stakes> stakes;             // each pair once, big blind descending
    std::vector<std::uint8_t> max_seats;    // each once, largest first
    std::vector<Finish> finishes;           // by time, never de-duplicated
    std::vector<std::int64_t> hand_rowids;  // filled by the Index only; never stored

    // A new session holding that one hand.
    static Session of(std::string_view site, const columns::HandRow& hand);

    // Adds the hand to this session.
    void add(const columns::HandRow& hand);

    // Merges `other` into this session, which keeps its id and identity.
    void absorb(Session other);

    friend bool operator==(const Session&, const Session&) = default;
};

// Groups hands in memory for a rebuild: tournaments by id, cash play by
// site and money with the neighbours in time found in an ordered map.
class Index {
public:
    // Groups the hand, whatever order the hands come in.
    void place(std::string_view site, const columns::HandRow& hand, std::int64_t rowid);

    // Every session: the cash ones key by key in start order, then the
    // tournaments.
    std::vector<Session> into_sessions() &&;

private:
    struct CashKey {
        std::string site;
        std::optional<::hands::Currency> currency;
        friend bool operator==(const CashKey&, const CashKey&) = default;
    };
    struct TournamentKey {
        std::string site;
        std::uint64_t id = 0;
        friend bool operator==(const TournamentKey&, const TournamentKey&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const CashKey& key) const;
        std::size_t operator()(const TournamentKey& key) const;
    };

    std::unordered_map<CashKey, std::map<std::int64_t, Session>, KeyHash> cash_;
    std::unordered_map<TournamentKey, Session, KeyHash> tournaments_;
};

// Puts a newly stored hand into its session (merging the sessions it
// bridges) and writes that session; gives the session's id.
std::expected<std::int64_t, hands::StoreError> place(sqlite::Connection& connection, std::string_view site,
                                                     const columns::HandRow& hand);

// Places the hands of one stored text, as `place` does hand by hand, with
// the same rows in the end. The sessions it meets stay in memory as they
// stand, so that a session that many of the text's hands join is read from
// its row once and written back once, by `finish`; only a new session is
// written at once, for its id. Used within one transaction, where nothing
// else changes the sessions.
class Placer {
public:
    // The id of the session the hand now belongs to.
    std::expected<std::int64_t, hands::StoreError> place(sqlite::Connection& connection, std::string_view site,
                                                         const columns::HandRow& hand);

    // Writes every session changed since it was read or written.
    std::expected<void, hands::StoreError> finish(sqlite::Connection& connection);

    // Hands stored from this row id on are not yet in the results filed by
    // session (the store adds its text's hands once, when it is done), so a
    // move of their session leaves those results alone.
    void not_yet_summed_from(std::int64_t rowid) { not_yet_summed_from_ = rowid; }

    // The session a hand placed in session `id` belongs to now, after the
    // sessions that later hands bridged were merged.
    std::int64_t now_in(std::int64_t id) const;

private:
    // A session as its row will read once written, with the key texts the
    // queries compare.
    struct Known {
        Session session;
        std::string format;
        std::optional<std::string> currency;
    };

    std::expected<Known*, hands::StoreError> known_from_row(const sqlite::Statement& row);
    std::expected<std::int64_t, hands::StoreError> start(sqlite::Connection& connection, std::string_view site,
                                                         const columns::HandRow& hand);
    std::expected<std::int64_t, hands::StoreError> place_in_tournament(sqlite::Connection& connection,
                                                                       std::string_view site,
                                                                       const columns::HandRow& hand);
    std::expected<std::vector<Known*>, hands::StoreError> cash_candidates(sqlite::Connection& connection,
                                                                          std::string_view site,
                                                                          const columns::HandRow& hand);

    // A stretch of time whose cash sessions of one site and money were read.
    struct ReadStretch {
        std::string site;
        std::optional<std::string> currency;
        std::int64_t from_ms = 0;
        std::int64_t to_ms = 0;
    };

    std::map<std::int64_t, Known> known_;  // by id
    std::vector<ReadStretch> read_;
    std::vector<std::int64_t> changed_;    // ids, each once
    std::vector<std::pair<std::int64_t, std::int64_t>> merged_;  // (merged away, kept), in order
    std::int64_t not_yet_summed_from_ = std::numeric_limits<std::int64_t>::max();
};

// Inserts or updates the session's row; gives its id.
std::expected<std::int64_t, hands::StoreError> write(sqlite::Connection& connection, const Session& session);

// Builds the given sessions again from the hands that still point at them
// (each id once, ascending).
std::expected<void, hands::StoreError> regroup(sqlite::Connection& connection, const std::vector<std::int64_t>& ids,
                                               const time::Zone& zone);

// The session of a row that selected COLUMNS.
std::expected<Session, sqlite::Error> read(const sqlite::Statement& row);

// The four lists as the stored compact JSON texts, and back; a text that
// does not read as the list gives an empty list.
std::string tables_json(const std::vector<std::string>& tables);
std::string stakes_json(const std::vector<Stakes>& stakes);
std::string max_seats_json(const std::vector<std::uint8_t>& max_seats);
std::string finishes_json(const std::vector<Finish>& finishes);
std::vector<std::string> tables_from(std::string_view text);
std::vector<Stakes> stakes_from(std::string_view text);
std::vector<std::uint8_t> max_seats_from(std::string_view text);
std::vector<Finish> finishes_from(std::string_view text);

}  // namespace db::sessions
