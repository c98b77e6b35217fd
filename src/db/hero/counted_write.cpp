// Turning a batch into upserts: each counters row gets the batch's signed
// sums added in one statement, and a removal then deletes the rows it left
// empty.
#include <algorithm>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "db/hero/counted.hpp"
#include "db/hero/counter_columns.hpp"
#include "db/time.hpp"

namespace db::hero {

namespace {

using sqlite::Connection;
using sqlite::Error;

// The order is fixed by the binds: the writers pass site, format, table size, money and position
// in this sequence, with a time value sixth where the table has one.
constexpr std::string_view hero_key_columns = "site, format, max_seats, money, position";

// Numbered parameters with both ends included: placeholders(5, 7) gives "?5, ?6, ?7".
std::string placeholders(int first, int last) {
    std::vector<std::string> parts;
    for (int i = first; i <= last; ++i)
        parts.push_back(fmt::format("?{}", i));
    return fmt::format("{}", fmt::join(parts, ", "));
}

// Four key columns take ?1 to ?4 and the 87 counters ?5 to ?91, the order in which upsert binds
// its leading values and then the counters. The text is built on the first call and kept.
const std::string& counters_upsert() {
    static const std::string sql = fmt::format(
        "INSERT INTO counters (site, format, max_seats, player, {}) VALUES (?1, ?2, ?3, ?4, {}) "
        "ON CONFLICT (site, format, max_seats, player) DO UPDATE SET {}",
        stat_columns(), placeholders(5, 4 + static_cast<int>(counter_column_count)), stat_additions());
    return sql;
}

// key_columns serves both as the start of the insert list and as the conflict target, so it must
// name exactly the columns of a unique key of the table; SQLite rejects the statement otherwise.
// The parameter count has to equal the key columns plus the 87 counters.
std::string hero_upsert(std::string_view table, std::string_view key_columns, int parameters) {
    return fmt::format("INSERT INTO {0} ({1}, {2}) VALUES ({3}) ON CONFLICT ({1}) DO UPDATE SET {4}", table, key_columns,
                       stat_columns(), placeholders(1, parameters), stat_additions());
}

// The time column comes sixth in the key, so the counters run from ?7 to ?93.
std::string hero_time_upsert(std::string_view table, std::string_view time_column) {
    return hero_upsert(table, fmt::format("{}, {}", hero_key_columns, time_column),
                       6 + static_cast<int>(counter_column_count));
}

// The upsert of a hero table with a time column; the two the writer uses
// are made once.
std::string_view hero_time_upsert_sql(std::string_view table, std::string_view time_column, std::string& other) {
    // For the two known tables the view points at static text. For another table it points into
    // the string the caller passed as other, which must then live and stay unchanged for as long
    // as the view is used.
    static const std::string by_day = hero_time_upsert("hero_counters_by_day", "utc_day");
    static const std::string by_quarter = hero_time_upsert("hero_counters_by_quarter", "quarter");
    if (table == "hero_counters_by_day" && time_column == "utc_day")
        return by_day;
    if (table == "hero_counters_by_quarter" && time_column == "quarter")
        return by_quarter;
    other = hero_time_upsert(table, time_column);
    return other;
}

// Binds the leading values, then the 87 counter values, and runs; the
// statement is ready for the next row after.
template <typename... Leading>
std::expected<void, Error> upsert(sqlite::Statement& statement, const stats::PlayerCounters& counters,
                                  std::int64_t sign, const Leading&... leading) {
    // The sign is applied to the bound values and not to the SQL, so storing and removing share
    // one statement: a count of 3 is bound as 3 or as -3, and the conflict clause adds it either
    // way.
    auto values = counters_values(counters, sign);
    TRY(std::apply([&](const auto&... value) { return statement.bind(leading..., value...); }, values));
    TRY(statement.run());
    // Old bindings can stay because the next call binds every parameter again. A failed bind or
    // run returns before this reset, and the callers then stop at once, so a statement left in
    // that state is not used for another row.
    statement.reset_keeping_bindings();
    return {};
}

// The text kept in the format columns. write_hero sorts by it as well, since the table orders its
// key by this text and not by the enum's value.
std::string_view format_text(stats::GameFormat format) {
    return stats::format_key(format);
}

// Each table size's players in name order, the order of the table's key,
// so that the rows go in one after the other rather than all over it.
std::expected<void, Error> write_players(const Counted& batch, Connection& connection, std::string_view site,
                                         std::int64_t sign) {
    // Prepared once and reused for every player; only the bindings change from row to row.
    sqlite::Statement statement = TRY(connection.prepare(counters_upsert()));
    std::vector<const stats::CountsByPlayer::value_type*> players;
    for (const auto& [key, counts] : batch.players) {
        // Clearing keeps the vector's capacity, so later table sizes can reuse it. The pointers
        // refer to entries of the batch, which is const here and so cannot move them.
        players.clear();
        for (const auto& entry : counts)
            players.push_back(&entry);
        std::ranges::sort(players, [](const auto* a, const auto* b) { return a->first < b->first; });
        for (const auto* entry : players)
            TRY(upsert(statement, entry->second, sign, site, format_text(key.first), std::int64_t{key.second},
                       entry->first));
    }
    return {};
}

// Takes the sums over all quarters that Counted::write makes, one entry for each HeroKey, so each
// row of hero_counters is touched once per batch.
std::expected<void, Error> write_hero_all_time(const std::map<HeroKey, stats::PlayerCounters>& entries,
                                               Connection& connection, std::string_view site, std::int64_t sign) {
    // Five key columns and no time column, so the counters take ?6 to ?92.
    static const std::string sql =
        hero_upsert("hero_counters", hero_key_columns, 5 + static_cast<int>(counter_column_count));
    sqlite::Statement statement = TRY(connection.prepare(sql));
    for (const auto& [key, counters] : entries)
        TRY(upsert(statement, counters, sign, site, format_text(key.format), std::int64_t{key.max_seats},
                   key.money, ::hands::library::position_key(key.position)));
    return {};
}

// k is the sign. Every sum is multiplied by it, so removing a batch subtracts exactly the integer
// sums that storing the same hands added.
std::expected<void, Error> write_totals(const Counted& batch, Connection& connection, std::string_view site,
                                        std::int64_t k) {
    // In the update part a bare column name is the stored value and excluded holds the one this
    // insert carried. A stored hands of 10 and a removed batch of 4 give 10 + -4 = 6.
    constexpr std::string_view sql =
        "INSERT INTO hero_totals (site, format, max_seats, money, position, hands, net, net_bb, flops, showdowns, "
        "won_without_showdown, won_at_showdown) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12) "
        "ON CONFLICT (site, format, max_seats, money, position) DO UPDATE SET hands = hands + excluded.hands, "
        "net = net + excluded.net, net_bb = net_bb + excluded.net_bb, flops = flops + excluded.flops, "
        "showdowns = showdowns + excluded.showdowns, "
        "won_without_showdown = won_without_showdown + excluded.won_without_showdown, "
        "won_at_showdown = won_at_showdown + excluded.won_at_showdown";
    for (const auto& [key, totals] : batch.totals)
        TRY(connection.execute(sql, site, format_text(key.format), std::int64_t{key.max_seats}, key.money,
                               ::hands::library::position_key(key.position), totals.hands * k, totals.net * k,
                               totals.net_bb * static_cast<double>(k), totals.flops * k, totals.showdowns * k,
                               totals.won_without_showdown * k, totals.won_at_showdown * k));
    return {};
}

// HoldingKey has neither money nor table size, so results from different currencies and tables
// meet in one row; it therefore carries net_bb and no plain net.
std::expected<void, Error> write_holdings(const Counted& batch, Connection& connection, std::string_view site,
                                          std::int64_t k) {
    constexpr std::string_view sql =
        "INSERT INTO hero_holdings (site, format, position, hero_cards, dealt, net_bb, won) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (site, format, position, hero_cards) DO UPDATE SET "
        "dealt = dealt + excluded.dealt, net_bb = net_bb + excluded.net_bb, won = won + excluded.won";
    for (const auto& [key, holding] : batch.holdings)
        TRY(connection.execute(sql, site, format_text(key.format), ::hands::library::position_key(key.position),
                               key.hero_cards, holding.dealt * k, holding.net_bb * static_cast<double>(k),
                               holding.won * k));
    return {};
}

// Keeps one row per player and tournament with the number of hands seen there, so that removing
// some of the hands lowers the number and the row goes only when none are left.
std::expected<void, Error> write_tournaments(const Counted& batch, Connection& connection, std::string_view site,
                                             std::int64_t k) {
    constexpr std::string_view sql =
        "INSERT INTO player_tournaments (site, player, tournament_id, hands) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (site, player, tournament_id) DO UPDATE SET hands = hands + excluded.hands";
    for (const auto& [key, hands] : batch.tournaments)
        TRY(connection.execute(sql, site, key.first, key.second, hands * k));
    return {};
}

// A stored last-seen time moves forward only, judged by the moment the
// printed time stands for: texts printed in different zones do not sort by
// time.
std::expected<void, Error> write_seen(const Counted& batch, Connection& connection, std::string_view site) {
    constexpr std::string_view stored = "SELECT played_at, zone FROM players_seen WHERE site = ?1 AND player = ?2";
    constexpr std::string_view upsert_seen =
        "INSERT INTO players_seen (site, player, played_at, zone) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (site, player) DO UPDATE SET played_at = excluded.played_at, zone = excluded.zone";
    // In name order, the order of the table's key.
    using Entry = std::pair<const std::string, Seen>;
    std::vector<const Entry*> sorted;
    sorted.reserve(batch.seen.size());
    for (const Entry& entry : batch.seen)
        sorted.push_back(&entry);
    std::ranges::sort(sorted, [](const Entry* a, const Entry* b) { return a->first < b->first; });
    for (const Entry* entry : sorted) {
        const auto& [player, seen] = *entry;
        // Stays true when no row is stored, so a player's first sighting is always written.
        bool newer = true;
        {
            // The inner block ends the read statement before the upsert runs on the same
            // connection.
            sqlite::Statement row = TRY(connection.prepare(stored));
            TRY(row.bind(site, player));
            if (TRY(row.step())) {
                std::string local = TRY(row.get<std::string>(0));
                std::string zone = TRY(row.get<std::string>(1));
                // Only a strictly later moment replaces the stored one, so adding the same hand
                // again writes nothing. By moment, 12:00 printed at UTC-5 is 17:00 UTC and beats
                // 16:00 printed in UTC, although its text sorts first.
                newer = seen.played_at_ms > time::utc_ms(local, zone);
            }
        }
        if (newer)
            TRY(connection.execute(upsert_seen, site, player, seen.played_at.local, seen.played_at.zone));
    }
    return {};
}

// Covers every row of the site, not just the keys in the batch. Emptiness is judged by the integer
// hand counts because the floating sums need not return to zero: 0.1 + 0.2 - 0.2 - 0.1 leaves
// about 2.8e-17. Sightings are not in the list, so a player's last-seen time outlives the removal
// of his hands.
std::expected<void, Error> delete_empty_rows(Connection& connection, std::string_view site) {
    constexpr std::string_view deletions[] = {
        "DELETE FROM counters WHERE site = ?1 AND hands = 0",
        "DELETE FROM hero_counters WHERE site = ?1 AND hands = 0",
        "DELETE FROM hero_counters_by_day WHERE site = ?1 AND hands = 0",
        "DELETE FROM hero_counters_by_quarter WHERE site = ?1 AND hands = 0",
        "DELETE FROM hero_totals WHERE site = ?1 AND hands = 0",
        "DELETE FROM hero_holdings WHERE site = ?1 AND dealt = 0",
        "DELETE FROM player_tournaments WHERE site = ?1 AND hands <= 0",
    };
    for (std::string_view sql : deletions)
        TRY(connection.execute(sql, site));
    return {};
}

}  // namespace

std::expected<void, Error> write_hero(Connection& connection, std::string_view table, std::string_view time_column,
                                      const std::map<std::pair<HeroKey, std::int64_t>, stats::PlayerCounters>& entries,
                                      std::string_view site, std::int64_t sign) {
    // Declared before the view and kept to the end of the function, since sql may point into it.
    std::string other;
    const std::string_view sql = hero_time_upsert_sql(table, time_column, other);
    sqlite::Statement statement = TRY(connection.prepare(sql));
    // In the tables' key order: the time first, then money, format, table
    // size and position (the site is the same for all).
    using Entry = std::pair<const std::pair<HeroKey, std::int64_t>, stats::PlayerCounters>;
    // The map's own order will not do: it compares HeroKey first and the time last, and takes
    // format and position by enum value, whereas the table sorts their texts. The order affects
    // only how the rows reach the table, not the sums.
    const auto order = [](const Entry* entry) {
        const auto& [key, time] = entry->first;
        return std::tuple(time, key.money, format_text(key.format), key.max_seats,
                          ::hands::library::position_key(key.position));
    };
    // Sorting pointers avoids copying the entries, each of which holds a full set of counters.
    std::vector<const Entry*> sorted;
    sorted.reserve(entries.size());
    for (const Entry& entry : entries)
        sorted.push_back(&entry);
    std::ranges::sort(sorted, [&](const Entry* a, const Entry* b) { return order(a) < order(b); });
    for (const Entry* entry : sorted) {
        const auto& [key, time] = entry->first;
        TRY(upsert(statement, entry->second, sign, site, format_text(key.format), std::int64_t{key.max_seats},
                   key.money, ::hands::library::position_key(key.position), time));
    }
    return {};
}

// Each step returns its error at once and leaves the earlier tables already changed, so the caller
// has to roll its transaction back on failure or the tables will disagree with each other.
std::expected<void, Error> Counted::write(Connection& connection, std::string_view site, std::int64_t sign) const {
    TRY(write_players(*this, connection, site, sign));

    // The day and all-time figures are summed from the quarters and not collected separately, so
    // the three hero tables receive the same hands.
    std::map<std::pair<HeroKey, std::int64_t>, stats::PlayerCounters> by_day;
    std::map<HeroKey, stats::PlayerCounters> all_time;
    for (const auto& [key, counters] : hero_by_quarter) {
        // Quarters of an hour since the epoch, 96 to a UTC day, rounded down.
        std::int64_t quarter = key.second;
        // Adding 95 before dividing rounds negative quarters down: 95 gives day 0 and 96 day 1,
        // while -1 and -96 both give day -1 and -97 gives -2.
        std::int64_t day = quarter >= 0 ? quarter / 96 : -((-quarter + 95) / 96);
        by_day[{key.first, day}].add(counters);
        all_time[key.first].add(counters);
    }
    TRY(write_hero_all_time(all_time, connection, site, sign));
    TRY(write_hero(connection, "hero_counters_by_day", "utc_day", by_day, site, sign));
    TRY(write_hero(connection, "hero_counters_by_quarter", "quarter", hero_by_quarter, site, sign));
    TRY(write_totals(*this, connection, site, sign));
    TRY(write_holdings(*this, connection, site, sign));
    TRY(write_tournaments(*this, connection, site, sign));
    // A removal cannot move a sighting back, because the batch knows only the removed hands and
    // not which remaining one was the player's latest.
    if (sign > 0)
        TRY(write_seen(*this, connection, site));
    // Must come after all the upserts, since they are what brings a row's count down to 0.
    if (sign < 0)
        TRY(delete_empty_rows(connection, site));
    return {};
}

}  // namespace db::hero
