/*
 * Answers the players pages' questions by splitting the work between memory and SQL. players_page
 * takes every player under the cut from counted_players, drops those the filters turn away, sorts
 * far enough for the asked page, and only then has rows_of sum the full counters of that page's
 * players. rows_of and the single-player lookup share one SQL view, whose column order read_player
 * relies on. The note search calls fold_case inside SQL, so players_page registers it before
 * anything else.
 */
#include "db/queries/players.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <span>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <unicode/unistr.h>

#include "db/hands/counter_reads.hpp"
#include "db/hands/store.hpp"
#include "db/hero/counter_columns.hpp"
#include "db/hero/stats_table.hpp"
#include "db/queries/counted_players.hpp"
#include "db/queries/player_list_order.hpp"
#include "support/try.hpp"
#include "text/text.hpp"

namespace db::queries {

namespace {

// The view's columns are site, player, the counters, then seen_at and seen_zone, so the time
// stands at 2 plus the number of counters and the zone right after it.
constexpr int seen_at_column = 2 + static_cast<int>(hero::counter_column_count);

// NULL stays NULL, so a condition on a missing text is not met, where an empty text could match.
void fold_case_function(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The text is asked for before its length: sqlite3_value_text may convert the value, and
    // sqlite3_value_bytes then measures the converted text. A failed conversion gives null, which
    // is folded as an empty text.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const std::string folded =
        fold_case(bytes == nullptr ? std::string_view()
                                   : std::string_view(bytes, static_cast<std::size_t>(sqlite3_value_bytes(arguments[0]))));
    // SQLITE_TRANSIENT has SQLite copy the bytes during the call, as `folded` is gone when this
    // function returns.
    sqlite3_result_text(context, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

// SQLite's sums are signed and the answers hold unsigned numbers. A plain cast would turn -1 into
// 18446744073709551615, so a negative sum becomes 0.
std::uint64_t at_least_zero(std::int64_t value) {
    return value < 0 ? 0 : static_cast<std::uint64_t>(value);
}

}  // namespace

// Both sides of a comparison must be folded here. The short path and ICU agree on ASCII letters,
// so it does not matter if one side takes the one and the other side the other.
std::string fold_case(std::string_view text) {
    // Most screen names are plain ASCII, whose folding is its lower case;
    // the search folds every player's name, so those skip ICU.
    if (std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string folded(text);
        for (char& c : folded)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return folded;
    }
    // Full folding can change a text's length: "Straße" becomes "strasse". Positions in the folded
    // text therefore do not hold for the original.
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text::decode_lossy(text));
    unicode.foldCase();
    std::string folded;
    unicode.toUTF8String(folded);
    return folded;
}

// SQLite keeps functions per connection, so a connection needs this call before a statement using
// fold_case is prepared on it. A repeated call replaces the earlier registration.
// SQLITE_DETERMINISTIC promises the same result for the same text, which lets SQLite reuse one.
std::expected<void, sqlite::Error> register_fold_case(sqlite::Connection& connection) {
    const int code = sqlite3_create_function_v2(connection.handle(), "fold_case", 1,
                                                SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fold_case_function,
                                                nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        return std::unexpected(sqlite::Error{code, sqlite3_errmsg(connection.handle())});
    return {};
}

namespace {

// The players view; with `keys` (a JSON list of [site, player] pairs) summed
// for those players alone.
std::pair<std::string, std::vector<sqlite::Value>> players_view(std::optional<stats::GameFormat> format,
                                                                std::optional<std::uint8_t> seats,
                                                                std::optional<std::string> keys) {
    // The JSON list's value is pushed after the format and the seats, yet its mark stands before
    // theirs in the text, in FROM. Marks must therefore be tied to their values by more than their
    // position in the SQL.
    Conditions conditions;
    conditions.format(format);
    if (seats)
        conditions.add("max_seats = {}", static_cast<std::int64_t>(*seats));
    // The named players are looked up one by one through the players index;
    // as a condition on the counters, every row of a site was read.
    std::string from = "counters";
    if (keys) {
        // CROSS JOIN keeps SQLite from swapping the two sides, so it walks the pairs and looks
        // each one up. The pairs must be distinct: one listed twice would join its counters rows
        // twice and double its sums.
        from = fmt::format("json_each({}) AS page CROSS JOIN counters", conditions.push(std::move(*keys)));
        conditions.add("counters.site = json_extract(page.value, '$[0]') AND counters.player = "
                       "json_extract(page.value, '$[1]')");
    }
    // The sightings are fetched by subqueries after the summing; joined to the counters before it,
    // they would add a player's counters once per sighting. A player without a sighting keeps his
    // row, with NULL for the time and the zone.
    std::string view = fmt::format(
        "WITH summed (site, player, {0}) AS (SELECT site, player, {1} FROM {3} WHERE {2} GROUP BY site, player),\n"
        "players AS (SELECT summed.*,\n"
        "    (SELECT played_at FROM players_seen WHERE site = summed.site AND player = summed.player ORDER BY "
        "played_at DESC LIMIT 1) AS seen_at,\n"
        "    (SELECT zone FROM players_seen WHERE site = summed.site AND player = summed.player ORDER BY played_at "
        "DESC LIMIT 1) AS seen_zone\n"
        "    FROM summed)",
        hero::stat_columns(), hero::summed_stat_columns(), conditions.clause(), from);
    return {std::move(view), conditions.params()};
}

}  // namespace

std::pair<std::string, std::vector<sqlite::Value>> players_sql(std::optional<stats::GameFormat> format,
                                                              std::optional<std::uint8_t> seats) {
    return players_view(format, seats, std::nullopt);
}

std::expected<PlayerRow, sqlite::Error> read_player(const sqlite::Statement& row) {
    PlayerRow player;
    player.counters = TRY(hero::counters_from_row(row, 2));
    auto seen_at = TRY(row.get<std::optional<std::string>>(seen_at_column));
    auto seen_zone = TRY(row.get<std::optional<std::string>>(seen_at_column + 1));
    player.site = hands::site_from(TRY(row.get<std::string>(0)));
    player.name = TRY(row.get<std::string>(1));
    // A player never seen has NULL here and no last_seen. A sighting without a zone still counts,
    // with an empty zone.
    if (seen_at)
        player.last_seen = LastSeen{*seen_at, seen_zone.value_or("")};
    return player;
}

// Takes no format, site or hand limit, so players_page gives the same numbers however its list is
// narrowed.
std::expected<std::vector<SeatsCount>, sqlite::Error> hands_by_seats(sqlite::Connection& connection) {
    sqlite::Statement rows =
        TRY(connection.prepare("SELECT max_seats, sum(hands) FROM hero_totals GROUP BY max_seats ORDER BY max_seats"));
    std::vector<SeatsCount> counts;
    while (TRY(rows.step()))
        counts.push_back(SeatsCount{static_cast<std::uint8_t>(TRY(rows.get<std::int64_t>(0))),
                                    at_least_zero(TRY(rows.get<std::int64_t>(1)))});
    return counts;
}

namespace {

// The players of the asked page, gathered in list order while the list is
// read: `pairs` is a JSON list of [site, player], `places` each one's place.
struct PagePlayers {
    json::Value pairs = json::Value::array();
    std::map<std::pair<std::string, std::string>, std::size_t> places;

    void add(std::string site, std::string name) {
        // The place is read before the pair is pushed, which makes it the pair's index: 0 for the
        // first player, 1 for the second. The map copies the texts first and the list takes them
        // by move afterwards; the other way round the map would be given moved-from texts.
        places.emplace(std::pair(site, name), pairs.size());
        pairs.push_back(json::Value::array({std::move(site), std::move(name)}));
    }
};

// The page's players with their statistics summed, in the page's order.
std::expected<std::vector<PlayerRow>, sqlite::Error> rows_of(sqlite::Connection& connection,
                                                             const PagePlayers& page,
                                                             std::optional<stats::GameFormat> format,
                                                             std::optional<std::uint8_t> seats) {
    std::vector<PlayerRow> out;
    if (page.pairs.empty())
        return out;
    auto [page_view, page_values] = players_view(format, seats, json::write(page.pairs));
    sqlite::Statement rows =
        TRY(prepare_bound(connection, fmt::format("{} SELECT * FROM players", page_view), page_values));
    // The view's rows come in no promised order, so each goes into the slot of its place. For a
    // page of B then A whose rows arrive as A, B, A fills slot 1 and B slot 0, and reading the
    // slots in turn gives B, A again.
    std::vector<std::optional<PlayerRow>> placed(page.pairs.size());
    while (TRY(rows.step())) {
        auto place = page.places.find({TRY(rows.get<std::string>(0)), TRY(rows.get<std::string>(1))});
        if (place != page.places.end())
            placed[place->second] = TRY(read_player(rows));
    }
    // A slot stays empty if the view had no row for its player. It is skipped, so the result can
    // be shorter than the page.
    for (auto& row : placed)
        if (row)
            out.push_back(std::move(*row));
    return out;
}

// The shelves of the noted and the labelled players: those of them the list
// holds, that is with counters rows under the format and table-size cut
// summing to at least `minHands` hands, on the query's sites.
std::expected<void, sqlite::Error> count_noted_and_labelled(sqlite::Connection& connection, PlayerShelves& shelves,
                                                            std::optional<stats::GameFormat> format,
                                                            std::optional<std::uint8_t> seats,
                                                            const PlayerQuery& query) {
    const auto listed_by = [&](std::string_view table) {
        Conditions cut;
        cut.format(format);
        if (seats)
            cut.add("max_seats = {}", static_cast<std::int64_t>(*seats));
        Conditions listed;
        // The cut's marks are already written into its text, so its values must come first in
        // `listed`, before the hand limit and the sites are pushed. Otherwise the marks would
        // point at other values.
        listed.params() = cut.params();
        // The doubled braces come out of this formatting as a single pair, which add fills with
        // the mark for min_hands. A player with no counters rows under the cut has a NULL sum, and
        // NULL >= 0 is not true, so he is left out even when min_hands is 0.
        listed.add(fmt::format("(SELECT sum(counters.hands) FROM counters WHERE counters.site = {0}.site AND "
                               "counters.player = {0}.player AND {1}) >= {{}}",
                               table, cut.clause()),
                   static_cast<std::int64_t>(query.min_hands));
        site_condition(listed, fmt::format("{}.site", table), site_list(query.site, query.sites));
        return listed;
    };
    Conditions noted = listed_by("notes");
    // Without noted_since the value is NULL: the comparison is then never true, the CASE gives
    // NULL and count skips it, so recently_noted is 0.
    const std::string since =
        noted.push(query.noted_since ? sqlite::Value(*query.noted_since) : sqlite::Value(nullptr));
    sqlite::Statement notes = TRY(prepare_bound(
        connection,
        fmt::format("SELECT count(*), count(CASE WHEN notes.updated_at >= {} THEN 1 END) FROM player_notes AS notes "
                    "WHERE {}",
                    since, noted.clause()),
        noted.params()));
    if (TRY(notes.step())) {
        shelves.with_notes = at_least_zero(TRY(notes.get<std::int64_t>(0)));
        shelves.recently_noted = at_least_zero(TRY(notes.get<std::int64_t>(1)));
    }
    // A label that no listed player carries gives no group, and so no entry in shelves.labels.
    const Conditions labelled = listed_by("labels");
    sqlite::Statement labels = TRY(prepare_bound(
        connection,
        fmt::format("SELECT labels.label_id, count(*) FROM player_labels AS labels WHERE {} GROUP BY labels.label_id "
                    "ORDER BY labels.label_id",
                    labelled.clause()),
        labelled.params()));
    while (TRY(labels.step()))
        shelves.labels.push_back(
            LabelCount{TRY(labels.get<std::int64_t>(0)), at_least_zero(TRY(labels.get<std::int64_t>(1)))});
    return {};
}

// The players on the query's sites whose note holds the folded `search`
// (none for an empty search).
std::expected<std::set<std::pair<std::string, std::string>>, sqlite::Error> notes_holding(
    sqlite::Connection& connection, const std::string& search, std::span<const sites::SiteId> sites) {
    std::set<std::pair<std::string, std::string>> found;
    // instr finds an empty text at position 1, so without this return every note on the sites
    // would count as a match.
    if (search.empty())
        return found;
    Conditions holding;
    // `search` must arrive folded, as only the note is folded here.
    holding.add("instr(fold_case(note), {}) > 0", search);
    site_condition(holding, "site", sites);
    sqlite::Statement rows = TRY(prepare_bound(
        connection, fmt::format("SELECT site, player FROM player_notes WHERE {}", holding.clause()),
        holding.params()));
    while (TRY(rows.step()))
        found.emplace(TRY(rows.get<std::string>(0)), TRY(rows.get<std::string>(1)));
    return found;
}

}  // namespace

std::expected<PlayersPage, hands::StoreError> players_page(sqlite::Connection& connection, const PlayerQuery& query,
                                                           std::optional<stats::GameFormat> format,
                                                           std::optional<std::uint8_t> seats, std::uint32_t page,
                                                           std::uint32_t size) {
    TRY(register_fold_case(connection));
    const std::string search = fold_case(text::trim(query.search));
    const std::string notes = query.notes.value_or("");
    // Any other word in `notes` is taken as no filter.
    const bool notes_filter = notes == "with" || notes == "without" || notes == "recent";
    const CountsOrder order = counts_order(query.sort, query.descending);
    // The filters below cannot tell a note that was not read from one that does not exist: were
    // `noted` left off, "without" would keep everybody and "with" nobody.
    const ListReads reads{.seen = order.key == CountsOrder::Key::last_seen,
                          .noted = order.key == CountsOrder::Key::noted || notes_filter,
                          .labelled = query.label.has_value()};
    // Every player is listed from his counters, in memory; the shelves count
    // the few noted and labelled players from their side. Summing every
    // counter of every player, and looking each up in the notes, the labels
    // and the sightings in SQL, took seconds.
    const CountedList listed = TRY(counted_players(connection, format, seats, site_list(query.site, query.sites),
                                                   query.min_hands, sorted_stem(query.sort), reads));
    PlayersPage answer;
    // Taken before the filters, so it counts everybody under the format, seats, sites and hand
    // limit, while `total` counts those whom the label, notes and search filters leave.
    answer.shelves.everyone = listed.players.size();
    const std::set<std::pair<std::string, std::string>> noted =
        TRY(notes_holding(connection, search, site_list(query.site, query.sites)));
    const auto kept_by_filters = [&](const CountedPlayer& player) {
        // An empty label differs from every number, so unlabelled players drop out too.
        if (query.label && player.label != *query.label)
            return false;
        if (notes == "with" && !player.noted_at)
            return false;
        if (notes == "without" && player.noted_at)
            return false;
        // The times are compared as text, so both must be written in one format whose text order
        // is time order. Without noted_since, "recent" keeps nobody.
        if (notes == "recent" && !(query.noted_since && player.noted_at && *player.noted_at >= *query.noted_since))
            return false;
        // The name is tried first. The pair of strings for the lookup is built only when the name
        // fails and some note matched.
        return search.empty() || fold_case(player.name).find(search) != std::string::npos ||
               (!noted.empty() && noted.contains({std::string(player.site), std::string(player.name)}));
    };
    // These pointers lead into `listed`, which has to stay alive and unchanged until the page's
    // names are copied out below.
    std::vector<const CountedPlayer*> kept;
    for (const CountedPlayer& player : listed.players)
        if (kept_by_filters(player))
            kept.push_back(&player);
    answer.total = kept.size();
    // Only the asked page is put in order.
    PagePlayers page_players;
    // Pages count from 0. The size is widened before multiplying: page 50000 at size 100000 starts
    // at 5000000000, which 32 bits cannot hold.
    const std::uint64_t from = static_cast<std::uint64_t>(size) * page;
    // A page past the end leaves the players empty, while the total and the shelves are still
    // answered.
    if (from < kept.size()) {
        // partial_sort fills places from the front, so the earlier pages are ordered along with
        // this one. With 120 players kept, page 2 at size 50 has `from` 100 and its end at
        // min(150, 120) = 120, which gives 20 players.
        const auto end = kept.begin() + static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(from + size, kept.size()));
        std::partial_sort(kept.begin(), end, kept.end(), [&](const CountedPlayer* a, const CountedPlayer* b) {
            return listed_before(*a, *b, order);
        });
        for (auto at = kept.begin() + static_cast<std::ptrdiff_t>(from); at != end; ++at)
            page_players.add(std::string((*at)->site), std::string((*at)->name));
    }
    // Of the query, this uses only the hand limit, the sites and noted_since, so the shelves keep
    // their counts while the user searches or picks a label.
    TRY(count_noted_and_labelled(connection, answer.shelves, format, seats, query));
    answer.players = TRY(rows_of(connection, page_players, format, seats));
    answer.hands_by_seats = TRY(hands_by_seats(connection));
    return answer;
}

std::expected<std::optional<PlayerRow>, hands::StoreError> player(sqlite::Connection& connection, sites::SiteId site,
                                                                  std::string_view name,
                                                                  std::optional<stats::GameFormat> format,
                                                                  std::optional<std::uint8_t> seats) {
    auto [view, values] = players_sql(format, seats);
    Conditions conditions;
    // The view's values go in first, since its marks were made for them; the site and the name are
    // pushed behind.
    conditions.params() = std::move(values);
    const std::string site_mark = conditions.push(std::string(hands::site_name(site)));
    const std::string name_mark = conditions.push(std::string(name));
    sqlite::Statement rows = TRY(prepare_bound(
        connection, fmt::format("{} SELECT * FROM players WHERE site = {} AND player = {}", view, site_mark, name_mark),
        conditions.params()));
    if (!TRY(rows.step()))
        return std::optional<PlayerRow>();
    PlayerRow row = TRY(read_player(rows));
    // Counters rows that sum to no hands are answered like no rows at all: no such player under
    // this format and table size.
    if (row.counters.hands == 0)
        return std::optional<PlayerRow>();
    return std::optional<PlayerRow>(std::move(row));
}

std::expected<PlayedTogether, hands::StoreError> played_together(sqlite::Connection& connection, sites::SiteId site,
                                                                 std::string_view name) {
    const std::string_view site_key = hands::site_name(site);
    PlayedTogether answer;
    // Here and in the tournaments statement ?1 is the player and ?2 the site, the order both are
    // bound in. HAVING drops groups whose hands sum to 0.
    sqlite::Statement tables = TRY(connection.prepare(
        "SELECT format, max_seats, sum(hands) AS together FROM counters WHERE player = ?1 AND site = ?2\n"
        "GROUP BY format, max_seats HAVING together > 0 ORDER BY together DESC, max_seats"));
    TRY(tables.bind(name, site_key));
    while (TRY(tables.step())) {
        TablesTogether row;
        // Any format text other than "tournament" is read as cash.
        row.format = TRY(tables.get<std::string>(0)) == "tournament" ? stats::GameFormat::tournament
                                                                     : stats::GameFormat::cash;
        row.seats = static_cast<std::uint8_t>(TRY(tables.get<std::int64_t>(1)));
        row.hands = at_least_zero(TRY(tables.get<std::int64_t>(2)));
        answer.tables.push_back(row);
    }
    // The joins are LEFT, so a tournament without a session or a summary is still listed, with
    // NULL in those columns. IS NULL gives 0 or 1, which puts known starts first, newest on top,
    // and the others after them by falling id.
    sqlite::Statement tournaments = TRY(connection.prepare(
        "SELECT together.tournament_id, sum(together.hands), max(sessions.buy_in), min(sessions.started_ms),\n"
        "       max(summary.game), max(summary.name), max(summary.players)\n"
        "FROM player_tournaments AS together\n"
        "LEFT JOIN sessions ON sessions.site = together.site AND sessions.tournament_id = together.tournament_id\n"
        "LEFT JOIN tournament_summaries AS summary ON summary.site = together.site AND summary.tournament_id = "
        "together.tournament_id\n"
        "WHERE together.player = ?1 AND together.site = ?2 AND together.hands > 0\n"
        "GROUP BY together.tournament_id\n"
        "ORDER BY min(sessions.started_ms) IS NULL, min(sessions.started_ms) DESC, together.tournament_id DESC"));
    TRY(tournaments.bind(name, site_key));
    while (TRY(tournaments.step())) {
        TournamentTogether row;
        row.tournament_id = TRY(tournaments.get<std::int64_t>(0));
        row.hands = at_least_zero(TRY(tournaments.get<std::int64_t>(1)));
        row.buy_in = TRY(tournaments.get<std::optional<std::string>>(2));
        if (auto started = TRY(tournaments.get<std::optional<std::int64_t>>(3)))
            row.started_at = time::iso(*started);
        // The title depends on the game: without one none is set, even if the summary has a name
        // or a player count.
        if (auto game = TRY(tournaments.get<std::optional<std::string>>(4)))
            row.title = summaries::TournamentTitle{TRY(tournaments.get<std::optional<std::string>>(5)), *game,
                                                   TRY(tournaments.get<std::optional<std::uint32_t>>(6))};
        answer.tournaments.push_back(std::move(row));
    }
    return answer;
}

std::expected<stats::CountsByPlayer, hands::StoreError> players_counters(
    sqlite::Connection& connection, const std::vector<std::string>& players, std::optional<stats::GameFormat> format,
    std::optional<std::uint8_t> seats, const std::optional<OwnTournament>& tournament,
    std::optional<sites::SiteId> site) {
    stats::CountsByPlayer counts = TRY(hands::counters_for(connection, players, format, seats, site));
    // The tournament's player gets his counters from that tournament alone, without the format and
    // seats cut; the others keep theirs. He is added if `players` did not name him.
    if (tournament) {
        auto own = TRY(hands::counters_in_tournament(connection, tournament->site, tournament->id, tournament->player));
        auto found = counts.find(tournament->player);
        if (own) {
            if (found != counts.end())
                found->second = *own;
            else
                counts.emplace(tournament->player, *own);
        } else if (found != counts.end()) {
            // With no counters in the tournament he is taken out, so that his wider counters do
            // not pass for the tournament's.
            counts.erase(found);
        }
    }
    return counts;
}

}  // namespace db::queries
