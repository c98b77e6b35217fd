/*
 * Turns rows of tournament_summaries into summary and title values, over a connection the caller
 * lends. The batch lookup selects the id ahead of the shared column list and hands each row to the
 * row reader, shifted by one column; the title lookup reads its three columns itself. A failed
 * prepare, bind, step or column read ends the call with that error, so a partly filled result is
 * not returned.
 */
#include "db/summaries/summaries.hpp"

#include <fmt/format.h>

#include "hands/hand.hpp"
#include "support/try.hpp"

namespace db::summaries {

namespace {

// Reads the column as signed first: asking for an unsigned value directly would make a negative
// amount an out-of-range error and fail the whole row. NULL stays empty, -250 gives 0 and 1500
// gives 1500.
std::expected<std::optional<std::uint64_t>, sqlite::Error> cents_at(const sqlite::Statement& row, int index) {
    auto value = TRY(row.get<std::optional<std::int64_t>>(index));
    if (!value)
        return std::optional<std::uint64_t>();
    return std::optional<std::uint64_t>(*value < 0 ? 0 : static_cast<std::uint64_t>(*value));
}

}  // namespace

std::expected<StoredSummary, sqlite::Error> read(const sqlite::Statement& row, int first) {
    // The offsets follow the order of COLUMNS, so a column added or moved there must change here
    // too. With `first` 1, the name is column 1 and the entries column 13.
    StoredSummary summary;
    summary.title.name = TRY(row.get<std::optional<std::string>>(first));
    summary.title.game = TRY(row.get<std::string>(first + 1));
    summary.title.players = TRY(row.get<std::optional<std::uint32_t>>(first + 2));
    summary.buy_in = TRY(row.get<std::string>(first + 3));
    summary.buy_in_cents = TRY(cents_at(row, first + 4));
    if (auto currency = TRY(row.get<std::optional<std::string>>(first + 5)))
        summary.currency = ::hands::currency_from_key(*currency);
    summary.prize_pool_cents = TRY(cents_at(row, first + 6));
    summary.started_ms = TRY(row.get<std::optional<std::int64_t>>(first + 7));
    summary.hero = TRY(row.get<std::string>(first + 8));
    summary.place = TRY(row.get<std::optional<std::uint32_t>>(first + 9));
    summary.prize_cents = TRY(cents_at(row, first + 10));
    summary.bounties_cents = TRY(cents_at(row, first + 11));
    summary.entries = TRY(row.get<std::optional<std::uint32_t>>(first + 12));
    return summary;
}

std::expected<std::map<std::uint64_t, StoredSummary>, sqlite::Error> of_tournaments(
    sqlite::Connection& connection, std::string_view site, std::span<const std::uint64_t> ids) {
    std::map<std::uint64_t, StoredSummary> found;
    if (ids.empty())
        return found;
    // Formatted once, so repeated calls pass the same text and find the statement in the
    // connection's cache.
    static const std::string sql = fmt::format(
        "SELECT tournament_id, {} FROM tournament_summaries\n         WHERE site = ?1 AND tournament_id IN (SELECT value "
        "FROM json_each(?2))",
        COLUMNS);
    // Ids 3 and 7 become the single text "[3,7]", which json_each unpacks into rows, so the number
    // of parameters stays at two.
    const std::string list = fmt::format("[{}]", fmt::join(ids, ","));
    sqlite::Statement statement = TRY(connection.prepare(sql));
    TRY(statement.bind(site, list));
    while (TRY(statement.step())) {
        const auto id = static_cast<std::uint64_t>(TRY(statement.get<std::int64_t>(0)));
        found.insert_or_assign(id, TRY(read(statement, 1)));
    }
    return found;
}

std::expected<std::optional<TournamentTitle>, sqlite::Error> title_of(sqlite::Connection& connection,
                                                                      std::optional<std::string_view> site,
                                                                      std::uint64_t id) {
    // A larger id does not fit SQLite's signed integer and would fail to bind; it gives no title
    // instead of an error.
    if (id > static_cast<std::uint64_t>(INT64_MAX))
        return std::optional<TournamentTitle>();
    sqlite::Statement statement =
        TRY(site ? connection.prepare("SELECT name, game, players FROM tournament_summaries WHERE site = ?1 AND "
                                      "tournament_id = ?2 LIMIT 1")
                 : connection.prepare("SELECT name, game, players FROM tournament_summaries WHERE tournament_id = ?1 "
                                      "LIMIT 2"));
    if (site)
        TRY(statement.bind(*site, id));
    else
        TRY(statement.bind(id));
    if (!TRY(statement.step()))
        return std::optional<TournamentTitle>();
    TournamentTitle title;
    title.name = TRY(statement.get<std::optional<std::string>>(0));
    title.game = TRY(statement.get<std::string>(1));
    title.players = TRY(statement.get<std::optional<std::uint32_t>>(2));
    // A second row means another summary shares the number, so the title is ambiguous and dropped.
    // This step leaves the first row, so its columns must be read before it.
    if (!site && TRY(statement.step()))
        return std::optional<TournamentTitle>();
    return std::optional<TournamentTitle>(std::move(title));
}

}  // namespace db::summaries
