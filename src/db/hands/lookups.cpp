/*
 * Reads the stored hands and their side tables without writing. The lookups by id share one helper
 * that fetches a hand's site and text, and each then parses the text or hands it out, subject to
 * its site. The list lookups walk a query row by row, and where SQL alone cannot decide, they
 * filter or rank the rows in memory. File and hero names are kept in their columns as JSON arrays,
 * which a second helper unpacks. An absent hand gives an empty result, while a failed query is
 * returned as an error.
 */
#include "db/hands/lookups.hpp"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "db/hands/paths.hpp"
#include "db/hands/readers.hpp"
#include "db/hands/store.hpp"
#include "text/text.hpp"

namespace db::hands {

namespace {

namespace fs = std::filesystem;

// The hand under `id`, of `site` when given, else of the first site in
// their fixed order that has one.
constexpr std::string_view by_id_sql =
    "SELECT site, raw_text FROM hands WHERE id = ?1 AND (?2 IS NULL OR site = ?2) "
    "ORDER BY CASE site WHEN 'pokerstars' THEN 0 WHEN 'winamax' THEN 1 WHEN 'partypoker' THEN 2 ELSE 3 END "
    "LIMIT 1";

// The site travels with the text because a caller may ask by id alone and still need to know whose
// hand it got.
struct StoredText {
    std::string site;
    std::string raw_text;
};

std::expected<std::optional<StoredText>, StoreError> stored_text(sqlite::Connection& connection, std::int64_t id,
                                                                 std::optional<sites::SiteId> site) {
    std::optional<std::string_view> key;
    if (site)
        key = site_name(*site);
    // With no site the second parameter is null, which turns the site condition off and leaves the
    // choice to the fixed order in the query.
    sqlite::Statement row = TRY(connection.prepare(by_id_sql));
    TRY(row.bind(id, key));
    if (!TRY(row.step()))
        return std::optional<StoredText>();
    return std::optional<StoredText>(StoredText{TRY(row.get<std::string>(0)), TRY(row.get<std::string>(1))});
}

// Anything but an array is an error, and a single element that is not a string fails the whole
// list rather than being skipped.
std::expected<std::vector<std::string>, json::Error> names_from(std::string_view text) {
    json::Value value = TRY(json::parse(text));
    if (!value.is_array())
        return std::unexpected(json::invalid_type(value, "a sequence"));
    std::vector<std::string> names;
    for (const json::Value& name : value)
        names.push_back(TRY(json::as_string(name)));
    return names;
}

}  // namespace

std::expected<std::optional<::hands::Hand>, StoreError> hand(sqlite::Connection& connection, std::int64_t id,
                                                             std::optional<sites::SiteId> site) {
    auto stored = TRY(stored_text(connection, id, site));
    if (!stored)
        return std::optional<::hands::Hand>();
    auto parsed = readers::parse_stored(stored->raw_text);
    if (!parsed) {
        readers::log_parse_error(readers::site_of_text(stored->raw_text), logging::Level::error,
                                 readers::stored_hand_no_longer_parses, parsed.error());
        return std::optional<::hands::Hand>();
    }
    return std::optional<::hands::Hand>(std::move(*parsed));
}

std::expected<std::optional<std::string>, StoreError> hand_text(sqlite::Connection& connection, std::int64_t id,
                                                                std::optional<sites::SiteId> site) {
    auto stored = TRY(stored_text(connection, id, site));
    // The test uses the site of the row found, not the argument, which may be absent. An id held
    // by both PokerStars and Winamax gives the PokerStars text when no site is named, but none
    // when Winamax is.
    if (!stored || stored->site == "winamax" || stored->site == "ggpoker")
        return std::optional<std::string>();
    return std::optional<std::string>(std::move(stored->raw_text));
}

std::expected<std::vector<std::string>, StoreError> mucked(sqlite::Connection& connection, std::int64_t id,
                                                           std::optional<sites::SiteId> site) {
    auto stored = TRY(stored_text(connection, id, site));
    if (!stored)
        return std::vector<std::string>();
    auto parsed = readers::parse_stored(stored->raw_text);
    // A text that no longer parses gives the same empty list as a missing hand and, unlike in
    // hand(), is not logged here.
    if (!parsed)
        return std::vector<std::string>();
    return readers::mucked_in(*parsed, stored->raw_text);
}

std::expected<std::vector<::hands::Hand>, StoreError> shown_by(sqlite::Connection& connection, sites::SiteId site,
                                                               std::string_view player, std::size_t limit) {
    // The SQL only narrows the candidates by substring: a search for "Al" also matches a hand with
    // "Alan". The exact check on the parsed hand below decides. A text with neither phrase is
    // never considered, even if its parsed form has shown cards.
    constexpr std::string_view sql =
        "SELECT raw_text FROM hands WHERE site = ?2 AND instr(raw_text, ?1) > 0 "
        "AND (instr(raw_text, 'shows [') > 0 OR instr(raw_text, 'mucked [') > 0) "
        "ORDER BY played_at_ms DESC, id DESC";
    std::vector<::hands::Hand> out;
    if (limit == 0)
        return out;
    sqlite::Statement rows = TRY(connection.prepare(sql));
    TRY(rows.bind(player, site_name(site)));
    // The limit is applied here and not in the SQL, since candidates can still be dropped after
    // parsing. Testing the size first avoids stepping to another row once enough hands are found.
    while (out.size() < limit && TRY(rows.step())) {
        auto parsed = readers::parse_stored(TRY(rows.get<std::string>(0)));
        if (!parsed)
            continue;
        bool showed = std::ranges::any_of(parsed->shown, [&](const ::hands::HoleCards& s) { return s.player == player; });
        if (showed)
            out.push_back(std::move(*parsed));
    }
    return out;
}

std::expected<std::vector<std::string>, StoreError> heroes(sqlite::Connection& connection,
                                                           const std::optional<fs::path>& folder) {
    std::map<std::string, std::size_t> counts;
    sqlite::Statement rows = TRY(connection.prepare("SELECT path, heroes FROM files_read"));
    while (TRY(rows.step())) {
        // The folder test comes before the names are unpacked, so a malformed list in a file
        // outside the folder does not fail the call.
        if (folder && !lies_under(fs::path(TRY(rows.get<std::string>(0))), *folder))
            continue;
        for (std::string& name : TRY(names_from(TRY(rows.get<std::string>(1)))))
            ++counts[std::move(name)];
    }
    std::vector<std::pair<std::string, std::size_t>> ranked(counts.begin(), counts.end());
    // The map hands over the names in byte order and the stable sort keeps that order among equal
    // counts: a 1, b 2, c 2 becomes b, c, a. A plain sort would not promise this.
    std::ranges::stable_sort(ranked, std::greater<>{}, &std::pair<std::string, std::size_t>::second);
    std::vector<std::string> out;
    for (auto& [name, count] : ranked)
        out.push_back(std::move(name));
    return out;
}

std::expected<std::vector<ImportSummary>, StoreError> imports(sqlite::Connection& connection) {
    // The left join keeps an import whose hands have all been deleted. Its one joined row has a
    // null hands.id, which count(hands.id) skips, giving 0 where count(*) would give 1.
    constexpr std::string_view sql =
        "SELECT imports.id, imports.imported_at, imports.files, count(hands.id) "
        "FROM imports LEFT JOIN hands ON hands.import_id = imports.id "
        "GROUP BY imports.id ORDER BY imports.id DESC";
    std::vector<ImportSummary> out;
    sqlite::Statement rows = TRY(connection.prepare(sql));
    while (TRY(rows.step())) {
        ImportSummary summary;
        summary.id = TRY(rows.get<std::int64_t>(0));
        summary.importedAt = TRY(rows.get<std::string>(1));
        summary.files = TRY(names_from(TRY(rows.get<std::string>(2))));
        summary.hands = TRY(rows.get<std::uint32_t>(3));
        out.push_back(std::move(summary));
    }
    return out;
}

std::expected<std::vector<std::string>, StoreError> accounts(sqlite::Connection& connection) {
    // UNION drops duplicates across both tables, and as the site is not selected, a name used on
    // two sites appears once.
    constexpr std::string_view sql =
        "SELECT hero FROM hands WHERE hero IS NOT NULL AND site != 'ggpoker' "
        "UNION SELECT hero FROM tournament_summaries WHERE hero IS NOT NULL AND site != 'ggpoker' "
        "ORDER BY 1";
    std::vector<std::string> out;
    sqlite::Statement rows = TRY(connection.prepare(sql));
    while (TRY(rows.step()))
        out.push_back(TRY(rows.get<std::string>(0)));
    return out;
}

std::expected<std::string, StoreError> sessions_text(sqlite::Connection& connection,
                                                     const std::vector<std::int64_t>& session_ids) {
    constexpr std::string_view sql =
        "SELECT raw_text FROM hands WHERE session_id IN (SELECT value FROM json_each(?1)) "
        "AND site NOT IN ('winamax', 'ggpoker') ORDER BY played_at_ms, id";
    // The ids go in as one JSON array, so the statement keeps a single parameter however many
    // there are. An empty list becomes [] and matches nothing, and a repeated id does not repeat
    // its hands. The hands of different sessions are merged by time, not grouped in the order the
    // ids were given.
    json::Writer ids;
    ids.begin_array();
    for (std::int64_t id : session_ids)
        ids.value(id);
    ids.end_array();
    const std::string list = ids.take();

    std::string out;
    sqlite::Statement rows = TRY(connection.prepare(sql));
    TRY(rows.bind(list));
    while (TRY(rows.step())) {
        const std::string raw_text = TRY(rows.get<std::string>(0));
        if (!out.empty())
            out += "\n\n\n";
        // Trailing space is trimmed so the gap does not depend on how each text ended: "A\n" and
        // "B\n\n" join as "A\n\n\nB\n", where the three line feeds end A's line and leave two
        // empty ones.
        out += text::trim_end(raw_text);
    }
    if (!out.empty())
        out += '\n';
    return out;
}

}  // namespace db::hands
