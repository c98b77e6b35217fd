/*
 * Answers counter questions in two ways: by letting SQL sum rows of the counters table, or by
 * parsing a tournament's stored hands and counting them again. The recount is the costly path, so
 * the cache class first runs a cheap query for a stamp and recounts only when that stamp differs
 * from the one it kept. Database errors end a call early, while a stored hand that no longer
 * parses is logged and left out of the counts.
 */
#include "db/hands/counter_reads.hpp"

#include <fmt/format.h>

#include "db/hands/readers.hpp"
#include "db/hands/store.hpp"
#include "db/hero/counter_columns.hpp"

namespace db::hands {

std::expected<stats::CountsByPlayer, StoreError> counters_for(sqlite::Connection& connection,
                                                              const std::vector<std::string>& players,
                                                              std::optional<stats::GameFormat> format,
                                                              std::optional<std::uint8_t> max_seats,
                                                              std::optional<sites::SiteId> site) {
    // Built once, on the first call. Each filter is switched off inside the SQL by a null
    // parameter, so one text serves every combination of filters.
    static const std::string sql = fmt::format(
        "SELECT {} FROM counters WHERE player = ?1 AND (?2 IS NULL OR format = ?2) AND (?3 IS NULL OR max_seats = ?3) "
        "AND (?4 IS NULL OR site = ?4)",
        hero::summed_stat_columns());
    std::optional<std::string_view> format_text;
    if (format)
        format_text = stats::format_key(*format);
    std::optional<std::string_view> site_text;
    if (site)
        site_text = site_name(*site);
    std::optional<std::int64_t> seats;
    if (max_seats)
        seats = *max_seats;

    stats::CountsByPlayer out;
    for (const std::string& player : players) {
        sqlite::Statement row = TRY(connection.prepare(sql));
        TRY(row.bind(player, format_text, seats, site_text));
        if (!TRY(row.step()))
            continue;
        stats::PlayerCounters counters = TRY(hero::counters_from_row(row, 0));
        // A sum without GROUP BY yields a row even when nothing matched, so the hand count is what
        // keeps unknown players out of the result.
        if (counters.hands > 0)
            out.insert_or_assign(player, counters);
    }
    return out;
}

std::expected<stats::CountsByPlayer, StoreError> counters_of_tournament(sqlite::Connection& connection,
                                                                        sites::SiteId site, std::uint64_t tournament) {
    // All the texts are read first, and the block closes the statement before the slower parsing
    // begins.
    std::vector<std::string> texts;
    {
        sqlite::Statement rows = TRY(connection.prepare(
            "SELECT raw_text FROM hands WHERE site = ?1 AND tournament_id = ?2 ORDER BY played_at_ms, id"));
        TRY(rows.bind(site_name(site), tournament));
        while (TRY(rows.step()))
            texts.push_back(TRY(rows.get<std::string>(0)));
    }
    stats::CountsByPlayer counts;
    for (const std::string& text : texts) {
        auto parsed = readers::parse_stored(text);
        if (!parsed) {
            readers::log_parse_error(readers::site_of_text(text), logging::Level::error,
                                     readers::stored_hand_no_longer_parses, parsed.error());
            continue;
        }
        // Only hands whose own text parses as a tournament hand are counted, whatever the
        // tournament_id column says.
        if (parsed->tournament)
            stats::count_hand(counts, *parsed);
    }
    return counts;
}

// Recounts the whole tournament on each call, without the cache below, then picks out the one
// player.
std::expected<std::optional<stats::PlayerCounters>, StoreError> counters_in_tournament(
    sqlite::Connection& connection, sites::SiteId site, std::uint64_t tournament, std::string_view player) {
    stats::CountsByPlayer counts = TRY(counters_of_tournament(connection, site, tournament));
    auto found = counts.find(player);
    if (found == counts.end())
        return std::optional<stats::PlayerCounters>();
    return std::optional<stats::PlayerCounters>(found->second);
}

std::expected<stats::CountsByPlayer, StoreError> TournamentCounters::get(sqlite::Connection& connection,
                                                                         sites::SiteId site, std::uint64_t tournament,
                                                                         const std::vector<std::string>& players) {
    // Hands with ids 5 and 9 give the stamp (2, 9); storing id 12 makes it (3, 12) and forces a
    // recount. MAX over no rows is null, hence the COALESCE, and an empty tournament gets (0, 0).
    // The stamp is read before the counting: a hand stored in between leaves an older stamp, so
    // the next call counts again.
    std::pair<std::int64_t, std::int64_t> stamp;
    {
        sqlite::Statement row = TRY(connection.prepare(
            "SELECT COUNT(*), COALESCE(MAX(id), 0) FROM hands WHERE tournament_id = ?1 AND site = ?2"));
        TRY(row.bind(tournament, site_name(site)));
        TRY(row.step());
        stamp = {TRY(row.get<std::int64_t>(0)), TRY(row.get<std::int64_t>(1))};
    }
    const auto key = std::pair(site, tournament);
    auto found = entries_.find(key);
    if (found == entries_.end() || found->second.stamp != stamp) {
        // Counting comes before any change to the cache, so a failure here leaves the kept entries
        // as they were.
        stats::CountsByPlayer counts = TRY(counters_of_tournament(connection, site, tournament));
        // A new key at 64 entries empties the whole cache; an outdated key is replaced in place
        // and needs no room. Clearing invalidates iterators, so found is set again from the
        // insertion.
        if (entries_.size() >= capacity && found == entries_.end())
            entries_.clear();
        found = entries_.insert_or_assign(key, Entry{stamp, std::move(counts)}).first;
    }
    stats::CountsByPlayer out;
    for (const std::string& player : players)
        if (auto counters = found->second.counts.find(player); counters != found->second.counts.end())
            out.insert_or_assign(player, counters->second);
    return out;
}

}  // namespace db::hands
