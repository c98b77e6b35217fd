/*
 * One statement does the whole comparison with what is stored: it inserts a new tournament,
 * rewrites a differing one and touches nothing when all is equal. The row count it gives back then
 * decides whether the version is bumped. A refused reading or one with no hero returns before the
 * statement, with success and a count in `stored`, so the caller goes on.
 */
#include "db/hands/store_summary.hpp"

namespace db::hands {

namespace {

// IS NOT compares nulls as values. With `<>`, a place going from null to 3 would compare as null,
// and the update would be passed over. When all thirteen values match, the conflict changes no
// row.
constexpr std::string_view upsert_sql =
    "INSERT INTO tournament_summaries (site, tournament_id, name, game, players, buy_in, buy_in_cents, currency, "
    "prize_pool_cents, started_ms, hero, place, prize_cents, bounties_cents, entries) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15) "
    "ON CONFLICT (site, tournament_id) DO UPDATE SET name = excluded.name, game = excluded.game, "
    "players = excluded.players, buy_in = excluded.buy_in, buy_in_cents = excluded.buy_in_cents, "
    "currency = excluded.currency, prize_pool_cents = excluded.prize_pool_cents, "
    "started_ms = excluded.started_ms, hero = excluded.hero, place = excluded.place, "
    "prize_cents = excluded.prize_cents, bounties_cents = excluded.bounties_cents, entries = excluded.entries "
    "WHERE (name, game, players, buy_in, buy_in_cents, currency, prize_pool_cents, started_ms, hero, place, "
    "prize_cents, bounties_cents, entries) IS NOT (excluded.name, excluded.game, excluded.players, "
    "excluded.buy_in, excluded.buy_in_cents, excluded.currency, excluded.prize_pool_cents, excluded.started_ms, "
    "excluded.hero, excluded.place, excluded.prize_cents, excluded.bounties_cents, excluded.entries)";

}  // namespace

std::expected<void, StoreError> store_summary(sqlite::Connection& connection, const readers::SummaryResult& outcome,
                                              sites::SiteId site, std::string_view key, Stored& stored) {
    if (!outcome) {
        readers::log_parse_error(site, logging::Level::warn, readers::could_not_read_summary, outcome.error());
        ++stored.summaries_skipped;
        return {};
    }
    const auto& summary = *outcome;
    if (!summary.hero) {
        ++stored.summaries_skipped;
        return {};
    }
    // Counted before the upsert, so reading the same summary twice raises this count twice but
    // `summaries` once.
    ++stored.summaries_read;
    std::optional<std::string_view> currency;
    if (summary.currency)
        currency = ::hands::currency_key(*summary.currency);
    std::optional<std::int64_t> started_ms;
    if (summary.started)
        started_ms = time::utc_ms(summary.started->local, summary.started->zone);
    // Re-entries come on top of the first entry: 2 re-entries make 3 entries, 0 make 1. An
    // unstated number stays empty rather than becoming 1.
    std::optional<std::int64_t> entries;
    if (summary.reEntries)
        entries = std::int64_t{*summary.reEntries} + 1;
    const std::int64_t changed =
        TRY(connection.execute(upsert_sql, key, summary.id, summary.name, summary.game, summary.players,
                               summary.buyIn, summary.buyInCents, currency, summary.prizePool, started_ms,
                               *summary.hero, summary.place, summary.prize, summary.bounties, entries));
    if (changed > 0) {
        ++stored.summaries;
        TRY(bump_version(connection));
    }
    return {};
}

}  // namespace db::hands
