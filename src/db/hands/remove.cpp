/*
 * The removals by import, site and screen name each pass a condition over the hands table to
 * remove_hands, which undoes the hands in one transaction. Inside it the rows are read first and
 * their effects gathered in a Removal; then the hands are deleted, and sessions and last-seen rows
 * are settled against what remains. The callers afterwards clear what sits beside the hands:
 * imports, files read and tournament summaries. The change counter rises only when hands or
 * summaries went.
 */
#include "db/hands/remove.hpp"

#include <charconv>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "db/hands/readers.hpp"
#include "db/hero/counted.hpp"
#include "db/hero/results.hpp"
#include "db/sessions/session.hpp"
#include "logging/log.hpp"

namespace db::hands {

namespace {

// All or nothing: text that is not a JSON array, or an array with one element that is not a
// string, gives an empty list, so ["A", 7] yields no names rather than A alone.
std::vector<std::string> names_of(std::string_view dealt_in) {
    auto value = json::parse(dealt_in);
    if (!value || !value->is_array())
        return {};
    std::vector<std::string> names;
    for (const json::Value& name : *value) {
        if (!name.is_string())
            return {};
        names.push_back(name.get<std::string>());
    }
    return names;
}

// Order is kept: the first value is bound to ?1, the second to ?2.
std::vector<sqlite::Value> values_of(const std::vector<ConditionValue>& values) {
    std::vector<sqlite::Value> bound;
    for (const ConditionValue& value : values)
        bound.push_back(std::visit([](const auto& v) { return sqlite::Value(v); }, value));
    return bound;
}

// The counts must agree before anything is bound. SQLite reads an unbound parameter as NULL, which
// equals nothing, so a missing value would quietly select no hands instead of failing. A number
// used twice, such as ?1, counts as one parameter.
std::expected<void, StoreError> bind_condition(sqlite::Statement& statement, const std::vector<ConditionValue>& values) {
    if (statement.parameter_count() != static_cast<int>(values.size()))
        return std::unexpected(StoreError(sqlite::Error{
            25, fmt::format("wrong number of parameters: {} given, {} needed", values.size(), statement.parameter_count())}));
    TRY(statement.bind_list(1, values_of(values)));
    return {};
}

// What the rows leave to be undone once they are deleted. The sets drop repeats, so a session that
// lost fifty hands is regrouped once.
struct Removal {
    std::map<std::string, hero::Counted> batches;  // by the hands' site text
    std::set<std::int64_t> sessions;
    SeenEntries seen;
    bool some_did_not_parse = false;
};

// Columns are read by position and must match the SELECT in remove_inside.
std::expected<void, StoreError> take_row(sqlite::Connection& connection, const sqlite::Statement& row,
                                         const time::Zone& zone, Removal& removal) {
    const std::string site = TRY(row.get<std::string>(0));
    const std::string raw_text = TRY(row.get<std::string>(1));
    const auto session = TRY(row.get<std::optional<std::int64_t>>(2));
    const std::string dealt_in = TRY(row.get<std::string>(3));
    const std::string played_at = TRY(row.get<std::string>(4));
    const auto id = TRY(row.get<std::int64_t>(5));
    const auto played_at_ms = TRY(row.get<std::int64_t>(6));

    // The counts are not stored per hand, so the hand's share is worked out again from its text.
    // It is added to the batch as usual; the minus sign comes only when the batch is written.
    auto parsed = readers::parse_stored(raw_text);
    if (parsed)
        removal.batches[site].add(*parsed, columns::HandRow::of(*parsed, zone));
    else {
        no_longer_parses(raw_text, parsed.error());
        removal.some_did_not_parse = true;
    }
    if (session)
        removal.sessions.insert(*session);
    for (const std::string& name : names_of(dealt_in)) {
        // All four columns are needed to hit this hand's row alone, as hand numbers may repeat
        // across sites. A name that has no row deletes nothing and is no error.
        TRY(connection.execute("DELETE FROM hand_players WHERE player = ?1 AND dealt_at_ms = ?2 AND hand_id = ?3 AND site = ?4",
                               name, played_at_ms, id, site));
        // The printed time is kept here, not the milliseconds, because forget_seen compares it
        // with the text in players_seen.
        removal.seen.emplace(site, name, played_at);
    }
    return {};
}

// Expects an open transaction, since an error halfway leaves earlier steps done. The condition is
// put into the SQL as text, so it must come from code, with outside values passed only through
// `values`.
std::expected<std::size_t, StoreError> remove_inside(sqlite::Connection& connection, std::string_view condition,
                                                     const std::vector<ConditionValue>& values,
                                                     const time::Zone& user_zone) {
    const time::Zone zone = user_zone.pinned();
    Removal removal;
    {
        // The block ends the reading statement before the hands it walks over are deleted.
        sqlite::Statement rows = TRY(connection.prepare(fmt::format(
            "SELECT site, raw_text, session_id, dealt_in, played_at, id, played_at_ms FROM hands WHERE {}", condition)));
        TRY(bind_condition(rows, values));
        while (TRY(rows.step()))
            TRY(take_row(connection, rows, zone, removal));
    }
    // Must come before the deletion: the condition finds these hands only while they are still in
    // the table.
    TRY(hero::add_results(connection, condition, values_of(values), -1));
    sqlite::Statement deletion = TRY(connection.prepare(fmt::format("DELETE FROM hands WHERE {}", condition)));
    TRY(bind_condition(deletion, values));
    TRY(deletion.run());
    // Read at once, because the next statement that changes rows replaces this number.
    const auto removed = static_cast<std::size_t>(connection.changes());

    for (const auto& [site, batch] : removal.batches)
        TRY(batch.write(connection, site, -1));
    // Runs after the deletion so that the sessions are built from the remaining hands only. Hands
    // without a session put nothing in the set.
    if (!removal.sessions.empty())
        TRY(sessions::regroup(connection, {removal.sessions.begin(), removal.sessions.end()}, zone));
    TRY(forget_seen(connection, removal.seen));
    if (removed > 0)
        TRY(bump_version(connection));
    // The counts of a hand that no longer parses could not be taken off: the
    // counters are made again from the remaining hands at the next catch-up.
    if (removal.some_did_not_parse)
        TRY(connection.execute("DELETE FROM meta WHERE key = 'stats'"));
    return removed;
}

}  // namespace

std::expected<std::size_t, StoreError> remove_hands(sqlite::Connection& connection, std::string_view condition,
                                                    const std::vector<ConditionValue>& values, const time::Zone& zone) {
    sqlite::Transaction transaction = TRY(sqlite::Transaction::begin(connection));
    const std::size_t removed = TRY(remove_inside(connection, condition, values, zone));
    TRY(transaction.commit());
    return removed;
}

// First finds the players whose last-seen row is really one of the removed hands, then looks for
// their replacements with one pass over each site's hands, however many players it has. The
// removed hands must already be gone from the table, or they would be found again as the newest.
std::expected<void, StoreError> forget_seen(sqlite::Connection& connection, const SeenEntries& seen) {
    std::map<std::string, std::set<std::string>> redo;  // site, players
    for (const auto& [site, player, played_at] : seen) {
        sqlite::Statement row =
            TRY(connection.prepare("SELECT 1 FROM players_seen WHERE site = ?1 AND player = ?2 AND played_at = ?3"));
        TRY(row.bind(site, player, played_at));
        // A player last seen in some other hand has no matching row and is left alone.
        if (TRY(row.step()))
            redo[site].insert(player);
    }
    struct Newest {
        std::string played_at;
        std::string zone;
        std::int64_t played_at_ms = 0;
    };
    for (const auto& [site, players] : redo) {
        std::map<std::string, Newest> newest;
        {
            // Moments are compared, not printed texts, whose zones may differ.
            sqlite::Statement rows = TRY(connection.prepare(
                "SELECT played_at, json_extract(summary, '$.playedAt.zone'), dealt_in, played_at_ms FROM hands "
                "WHERE site = ?1"));
            TRY(rows.bind(site));
            while (TRY(rows.step())) {
                const auto played_at_ms = TRY(rows.get<std::int64_t>(3));
                for (const std::string& name : names_of(TRY(rows.get<std::string>(2)))) {
                    if (!players.contains(name))
                        continue;
                    auto found = newest.find(name);
                    // On equal moments the first hand met stays: with hands at 100, 300 and 300,
                    // the second replaces the first and the third is passed over.
                    if (found != newest.end() && found->second.played_at_ms >= played_at_ms)
                        continue;
                    // A summary without a zone gives NULL, stored as an empty text.
                    auto zone = TRY(rows.get<std::optional<std::string>>(1));
                    newest.insert_or_assign(name, Newest{TRY(rows.get<std::string>(0)), zone.value_or(""), played_at_ms});
                }
            }
        }
        // Old rows go for every player to redo, while new ones are inserted only for those found
        // in `newest`; a player with no hand left thus ends without a row.
        for (const std::string& player : players)
            TRY(connection.execute("DELETE FROM players_seen WHERE site = ?1 AND player = ?2", site, player));
        for (const auto& [player, hand] : newest)
            TRY(connection.execute("INSERT INTO players_seen (site, player, played_at, zone) VALUES (?1, ?2, ?3, ?4)",
                                   site, player, hand.played_at, hand.zone));
    }
    return {};
}

std::expected<std::size_t, StoreError> remove_import(sqlite::Connection& connection, std::int64_t import_id,
                                                     const time::Zone& zone) {
    // Asked before the removal, while the hands are still there. min() over no rows gives one row
    // holding NULL, hence the optional value inside the query's own optional.
    auto earliest =
        TRY(connection.query_value<std::optional<std::int64_t>>("SELECT min(played_at_ms) FROM hands WHERE import_id = ?1", import_id));
    const std::size_t removed = TRY(remove_hands(connection, "import_id = ?1", {import_id}, zone));
    // Only now: the import's row cascades to hands still pointing at it.
    TRY(connection.execute("DELETE FROM imports WHERE id = ?1", import_id));
    const std::optional<std::int64_t> first = earliest ? *earliest : std::nullopt;
    if (removed == 0 || !first)
        return removed;

    // Files a day older than the import's first hand cannot hold its hands;
    // any other file is read again, so hands the import had stored first
    // come back from the folders.
    const std::int64_t first_seconds = *first >= 0 ? *first / 1000 : -((-*first + 999) / 1000);
    // The seconds are rounded down on both sides of zero: 1,500 ms gives 1, and -1,500 ms gives
    // -(2,499 / 1,000) = -2. A first hand at 200,000,500 ms gives 200,000 s and a cutoff of
    // 113,600 s.
    const std::int64_t cutoff = first_seconds - 86'400;
    std::vector<std::string> forget;
    {
        sqlite::Statement rows = TRY(connection.prepare("SELECT path, mtime FROM files_read"));
        while (TRY(rows.step())) {
            const std::string mtime = TRY(rows.get<std::string>(1));
            // Drops the fraction; without a dot, find gives npos and the whole text is kept.
            const std::string_view whole = std::string_view(mtime).substr(0, mtime.find('.'));
            std::int64_t seconds = 0;
            std::string_view digits = whole;
            // std::from_chars takes a minus sign but refuses a plus.
            if (!digits.empty() && digits.front() == '+')
                digits.remove_prefix(1);
            auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
            const bool reads = !digits.empty() && error == std::errc() && end == digits.data() + digits.size();
            // A time that does not read as a whole number cannot rule the file out, so the file is
            // forgotten too. The cost is only another reading.
            if (!reads || seconds >= cutoff)
                forget.push_back(TRY(rows.get<std::string>(0)));
        }
    }
    // Deleted after the loop, so files_read does not change while it is being walked.
    for (const std::string& path : forget)
        TRY(connection.execute("DELETE FROM files_read WHERE path = ?1", path));
    return removed;
}

std::expected<std::size_t, StoreError> remove_site(sqlite::Connection& connection, sites::SiteId site,
                                                   const time::Zone& zone) {
    const std::string key(site_name(site));
    // Gathered before the removal, since the hands' own rows are what links an import to the site.
    std::vector<std::int64_t> import_ids;
    {
        sqlite::Statement rows = TRY(connection.prepare(
            "SELECT DISTINCT import_id FROM hands WHERE site = ?1 AND import_id IS NOT NULL"));
        TRY(rows.bind(key));
        while (TRY(rows.step()))
            import_ids.push_back(TRY(rows.get<std::int64_t>(0)));
    }
    const std::size_t removed = TRY(remove_hands(connection, "site = ?1", {key}, zone));
    const std::int64_t summaries = TRY(connection.execute("DELETE FROM tournament_summaries WHERE site = ?1", key));
    // An import may also hold hands of other sites; its row goes only when no hand points at it
    // any more.
    for (std::int64_t id : import_ids)
        TRY(connection.execute(
            "DELETE FROM imports WHERE id = ?1 AND NOT EXISTS (SELECT 1 FROM hands WHERE import_id = ?1)", id));
    // remove_hands raised the counter for the hands already; this covers the summaries, even when
    // the site had no hands.
    if (summaries > 0)
        TRY(bump_version(connection));
    return removed;
}

// Matches the hero column alone, so hands where the name was merely an opponent stay.
std::expected<std::size_t, StoreError> remove_hands_of(sqlite::Connection& connection, std::string_view name,
                                                       std::optional<sites::SiteId> site, const time::Zone& zone) {
    std::size_t removed = 0;
    std::int64_t summaries = 0;
    if (site) {
        const std::string key(site_name(*site));
        removed = TRY(remove_hands(connection, "hero = ?1 AND site = ?2", {std::string(name), key}, zone));
        summaries = TRY(connection.execute("DELETE FROM tournament_summaries WHERE hero = ?1 AND site = ?2", name, key));
    } else {
        removed = TRY(remove_hands(connection, "hero = ?1", {std::string(name)}, zone));
        summaries = TRY(connection.execute("DELETE FROM tournament_summaries WHERE hero = ?1", name));
    }
    if (summaries > 0)
        TRY(bump_version(connection));
    return removed;
}

// The site logged is worked out from the text itself, not taken from the stored column.
void no_longer_parses(std::string_view text, const ::hands::ParseError& refusal) {
    readers::log_parse_error(readers::site_of_text(text), logging::Level::error, readers::stored_hand_no_longer_parses,
                             refusal);
}

}  // namespace db::hands
