// A session row written (one upsert that leaves a session's identity alone)
// and read back.
#include "db/sessions/session.hpp"

namespace db::sessions {

namespace {

// An absent currency is bound as NULL, which read turns back into an absent one.
std::optional<std::string_view> currency_text(const std::optional<::hands::Currency>& currency) {
    if (!currency)
        return std::nullopt;
    return ::hands::currency_key(*currency);
}

// A tournament column that does not read counts as absent: these never fail
// a row.
template <typename T>
std::optional<T> lenient(const sqlite::Statement& row, int index) {
    // There are two layers: the outer one fails when the column does not read as T, the inner one
    // is empty for NULL. Both come out as nullopt.
    auto value = row.get<std::optional<T>>(index);
    return value ? *value : std::nullopt;
}

// The update list leaves out site, format, currency, tournament_id and the three buy-in columns,
// so changing those in a Session that already has a row does not reach the table. A new column
// that may change must be added to the insert list, the values and the update list.
constexpr std::string_view upsert_sql =
    "INSERT INTO sessions (id, site, format, currency, tournament_id, started_ms, ended_ms, hands, net, net_bb, "
    "tables, stakes, max_seats, finishes, bounties, buy_in, buy_in_cents, buy_in_currency, level) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19) "
    "ON CONFLICT (id) DO UPDATE SET "
    "started_ms = excluded.started_ms, ended_ms = excluded.ended_ms, hands = excluded.hands, "
    "net = excluded.net, net_bb = excluded.net_bb, tables = excluded.tables, stakes = excluded.stakes, "
    "max_seats = excluded.max_seats, finishes = excluded.finishes, bounties = excluded.bounties, "
    "level = excluded.level";

}  // namespace

std::expected<std::int64_t, hands::StoreError> write(sqlite::Connection& connection, const Session& session) {
    const std::string tables = tables_json(session.tables);
    const std::string stakes = stakes_json(session.stakes);
    const std::string max_seats = max_seats_json(session.max_seats);
    const std::string finishes = finishes_json(session.finishes);
    const TournamentFacts* facts = session.tournament ? &*session.tournament : nullptr;
    std::optional<std::string_view> buy_in;
    std::optional<std::uint64_t> buy_in_cents;
    std::optional<std::string_view> buy_in_currency;
    if (facts) {
        buy_in = facts->buy_in;
        buy_in_cents = facts->buy_in_cents;
        buy_in_currency = currency_text(facts->buy_in_currency);
    }
    // A bounty sum past the largest stored integer is kept at that integer.
    const std::int64_t bounties =
        session.bounties > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(session.bounties);

    sqlite::Statement statement = TRY(connection.prepare(upsert_sql));
    // The order of the arguments is the numbering ?1 to ?19 of the statement. A cash session has
    // no facts and stores NULL for the buy-in columns and 0 for the level.
    TRY(statement.bind(session.id, session.site, stats::format_key(session.format), currency_text(session.currency),
                       session.tournament_id, session.started_ms, session.ended_ms, session.hands, session.net,
                       session.net_bb, tables, stakes, max_seats, finishes, bounties, buy_in, buy_in_cents,
                       buy_in_currency, std::int64_t{facts ? facts->level : 0}));
    TRY(statement.run());
    // A new session was bound with a NULL id, so its id is the rowid of the insert just run; no
    // other insert may come between on this connection.
    return session.id ? *session.id : connection.last_insert_rowid();
}

// The indexes 0 to 18 follow COLUMNS, so the two must change together. A core column of the wrong
// type fails the row, while a damaged list text only gives an empty list.
std::expected<Session, sqlite::Error> read(const sqlite::Statement& row) {
    Session session;
    session.id = TRY(row.get<std::int64_t>(0));
    session.site = TRY(row.get<std::string>(1));
    // Any text other than "tournament" reads as cash.
    session.format = TRY(row.get<std::string>(2)) == "tournament" ? stats::GameFormat::tournament
                                                                   : stats::GameFormat::cash;
    if (auto currency = TRY(row.get<std::optional<std::string>>(3)))
        session.currency = ::hands::currency_from_key(*currency);
    session.tournament_id = TRY(row.get<std::optional<std::uint64_t>>(4));
    session.started_ms = TRY(row.get<std::int64_t>(5));
    session.ended_ms = TRY(row.get<std::int64_t>(6));
    session.hands = TRY(row.get<std::uint32_t>(7));
    session.net = TRY(row.get<std::int64_t>(8));
    session.net_bb = TRY(row.get<double>(9));
    session.tables = tables_from(TRY(row.get<std::string>(10)));
    session.stakes = stakes_from(TRY(row.get<std::string>(11)));
    session.max_seats = max_seats_from(TRY(row.get<std::string>(12)));
    session.finishes = finishes_from(TRY(row.get<std::string>(13)));
    // A negative stored sum counts as 0; cast straight to unsigned, -1 would become
    // 18446744073709551615.
    session.bounties = static_cast<std::uint64_t>(std::max<std::int64_t>(0, TRY(row.get<std::int64_t>(14))));
    // A buy-in text that is not NULL is what marks a row as having tournament facts, matching
    // write, which binds it only when there are facts.
    if (auto buy_in = TRY(row.get<std::optional<std::string>>(15))) {
        TournamentFacts facts;
        facts.buy_in = std::move(*buy_in);
        facts.buy_in_cents = lenient<std::uint64_t>(row, 16);
        if (auto currency = lenient<std::string>(row, 17))
            facts.buy_in_currency = ::hands::currency_from_key(*currency);
        facts.level = static_cast<std::uint32_t>(lenient<std::int64_t>(row, 18).value_or(0));
        // The time of the level is not stored, so the session's end stands in for it. After
        // reading a session that ended at 5000, adding a hand at 4000 leaves the level, and one at
        // 5000 or later replaces it.
        facts.level_ms = session.ended_ms;
        session.tournament = std::move(facts);
    }
    return session;
}

}  // namespace db::sessions
