/*
 * Answers the hands list from SQLite: one page of summaries with its counts and filter facts, or
 * just the ids of the list's first hands. Both queries go through list_source, which turns the
 * filter into conditions and picks the plain hands table or the join with the dealt players, so
 * they agree on which hands belong to the list and in what order. hands_page counts first, by the
 * cheapest route the filter allows, and then adds the limit and offset to the same parameter list
 * and reads the rows. The conversion's SQL functions are registered before the first statement,
 * and an error at any step ends the call.
 */
#include "db/queries/hands_page.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "db/hands/store.hpp"
#include "support/try.hpp"

namespace db::queries {

namespace {

// In SQLite a CROSS JOIN fixes the order of the loops: the player's dealt rows are read first and
// each one looks up its hand by site and id. A plain JOIN would leave that choice to the planner.
constexpr std::string_view player_join_source =
    "hand_players AS dealt CROSS JOIN hands ON hands.site = dealt.site AND hands.id = dealt.hand_id";

// The hands of one session, or every hand: a text without placeholders.
std::string scope_of(std::optional<std::int64_t> within) {
    // The condition "1 = 1" holds for every hand, so callers can append "AND ..." whether or not a
    // session is given.
    return within ? fmt::format("session_id = {}", *within) : std::string("1 = 1");
}

// A page row: the summary with its source and import, money as shown.
std::expected<::hands::library::HandSummary, sqlite::Error> summary_of_row(
    const sqlite::Statement& row, const std::optional<rates::Conversion>& conversion) {
    // Columns are read by position: 0 summary, 1 source, 2 import id, 3 day. Both SELECT texts in
    // hands_page have to keep this order.
    const std::string text = TRY(row.get<std::string>(0));
    auto summary = ::hands::library::HandSummary::deserialize(text);
    // One unreadable summary fails the whole page; the row is not skipped, as the page would then
    // be shorter than its counts say.
    if (!summary)
        return std::unexpected(sqlite::Error{20 /* SQLITE_MISMATCH */,
                                             fmt::format("column 0 does not read as a hand summary: {}",
                                                         summary.error().text())});
    const auto source = TRY(row.get<std::optional<std::string>>(1));
    // A NULL source, or one other than 'imported', counts as folder.
    summary->source = source && *source == "imported" ? ::hands::library::HandSource::imported
                                                      : ::hands::library::HandSource::folder;
    summary->importId = TRY(row.get<std::optional<std::int64_t>>(2));
    const std::string day = TRY(row.get<std::string>(3));
    // Amounts change only when the hand has a hero and a known currency that differs from the
    // shown one. The played amount is saved before net is overwritten, and the hand's own day
    // picks the rate.
    if (conversion && summary->hero && summary->currency && *summary->currency != conversion->shown) {
        summary->hero->netAsPlayed = summary->hero->net;
        summary->hero->net = conversion->convert(summary->hero->net, *summary->currency, day);
    }
    return std::move(*summary);
}

// The conditions and the FROM text belong together: a player condition names the alias dealt,
// which exists only in the join.
struct ListSource {
    Conditions conditions;
    std::string source;
    std::size_t filter_clauses = 0;  // clauses before the player's
    bool player_join = false;
};

ListSource list_source(const HandFilter& filter, std::optional<std::int64_t> within, const Clock& clock,
                       const time::Zone& zone) {
    ListSource list{hand_conditions(filter, clock, zone), "hands"};
    if (within)
        list.conditions.add("session_id = {}", *within);
    // Taken after the session clause and before the player's, so it is 1 for a session without
    // further limits. hands_page relies on this count to choose how it finds the total.
    list.filter_clauses = list.conditions.clauses().size();
    if (filter.player) {
        list.conditions.add("dealt.player = {}", *filter.player);
        list.source = std::string(player_join_source);
        list.player_join = true;
    }
    return list;
}

// True when the filter limits nothing but the game: its total is then all
// hands, none, or a count of the one game.
bool limits_only_the_game(const HandFilter& filter) {
    // A new limit in HandFilter has to be added here too. If it were missing, hands_page could
    // take its one-game shortcut and report a total that ignores that limit. An empty site list
    // limits nothing.
    return filter.period == Period{} && filter.stakes == "all" && filter.position == "any" &&
           filter.players == "any" && filter.seats == "any" && filter.result == "any" && filter.showdown == "any" &&
           filter.hero_cards.empty() && filter.source == "all" && !filter.import_id && !filter.tournament_id &&
           !filter.player && !filter.report && !filter.money && !filter.habit && !filter.site &&
           (!filter.sites || filter.sites->empty());
}

}  // namespace

std::expected<std::vector<StakesSeen>, sqlite::Error> stakes_seen(sqlite::Connection& connection,
                                                                  std::string_view scope) {
    // The scope stands in parentheses so that an OR inside it cannot escape the cash condition.
    // "currency IS NULL" is 0 for a stored currency, which puts those first.
    sqlite::Statement statement = TRY(connection.prepare(
        fmt::format("SELECT DISTINCT currency, small_blind, big_blind FROM hands\n         WHERE format = 'cash' AND "
                    "({})\n         ORDER BY currency IS NULL, big_blind DESC, small_blind DESC",
                    scope)));
    std::vector<StakesSeen> seen;
    while (TRY(statement.step())) {
        StakesSeen stakes;
        if (auto code = TRY(statement.get<std::optional<std::string>>(0)))
            stakes.currency = ::hands::currency_from_key(*code);
        stakes.small_blind = TRY(statement.get<std::int64_t>(1));
        stakes.big_blind = TRY(statement.get<std::int64_t>(2));
        seen.push_back(stakes);
    }
    return seen;
}

namespace {

// One distinct stake as stored, its currency text kept for the order.
struct StoredStakes {
    std::optional<std::string> currency;
    std::int64_t big_blind = 0;
    std::int64_t small_blind = 0;
};

// The next stored currency of the cash hands after `after` in the stakes
// index's order (NULL first), or nothing when there is none.
std::expected<std::optional<std::optional<std::string>>, sqlite::Error> next_currency(
    sqlite::Connection& connection, const std::optional<std::optional<std::string>>& after) {
    // The outer optional says whether there is a previous currency, the inner one whether that
    // currency was NULL. NULL needs its own statement, because "currency > NULL" is never true in
    // SQL and the walk would stop after the first step.
    std::string_view sql = "SELECT currency FROM hands WHERE format = 'cash' ORDER BY currency LIMIT 1";
    if (after && !*after)
        sql = "SELECT currency FROM hands WHERE format = 'cash' AND currency IS NOT NULL ORDER BY currency LIMIT 1";
    else if (after)
        sql = "SELECT currency FROM hands WHERE format = 'cash' AND currency > ?1 ORDER BY currency LIMIT 1";
    sqlite::Statement statement = TRY(connection.prepare(sql));
    // Only the third statement has a placeholder, so only a previous currency with a text is
    // bound.
    if (after && *after)
        TRY(statement.bind(**after));
    if (!TRY(statement.step()))
        return std::optional<std::optional<std::string>>();
    // The outer optional is filled even when the column is NULL; that is how a NULL currency
    // differs from the end of the walk.
    return std::optional<std::optional<std::string>>(TRY(statement.get<std::optional<std::string>>(0)));
}

}  // namespace

std::expected<std::vector<StakesSeen>, sqlite::Error> stakes_seen_everywhere(sqlite::Connection& connection) {
    std::vector<StoredStakes> found;
    std::optional<std::optional<std::string>> currency;
    // The first call gets an empty outer optional and so starts at the beginning. Each result is
    // both the currency handled in this turn and the starting point of the next search.
    while ((currency = TRY(next_currency(connection, currency)))) {
        // IS matches NULL with NULL where = would not, so hands without a currency are found by
        // the same text.
        sqlite::Statement first = TRY(connection.prepare(
            "SELECT big_blind, small_blind FROM hands WHERE format = 'cash' AND currency IS ?1 "
            "ORDER BY big_blind, small_blind LIMIT 1"));
        TRY(first.bind(*currency));
        if (!TRY(first.step()))
            continue;
        StoredStakes stakes{*currency, TRY(first.get<std::int64_t>(0)), TRY(first.get<std::int64_t>(1))};
        // The next stake is a bigger small blind under the same big blind,
        // else the next big blind's smallest. Two seeks: a row-value
        // comparison would seek on the big blind alone and then step through
        // every hand of the stake just found.
        while (true) {
            // Each turn moves strictly forward in big blind, then small blind, so no stake is
            // found twice and the loop ends. With 25/50, 50/100 and 100/100 stored, it starts at
            // 25/50, finds no other small blind under 50, moves to big blind 100 with its smallest
            // small blind 50, then finds 100/100 and stops.
            found.push_back(stakes);
            sqlite::Statement same = TRY(connection.prepare(
                "SELECT small_blind FROM hands WHERE format = 'cash' AND currency IS ?1 AND big_blind = ?2 "
                "AND small_blind > ?3 ORDER BY small_blind LIMIT 1"));
            TRY(same.bind(*currency, stakes.big_blind, stakes.small_blind));
            if (TRY(same.step())) {
                stakes.small_blind = TRY(same.get<std::int64_t>(0));
                continue;
            }
            sqlite::Statement bigger = TRY(connection.prepare(
                "SELECT big_blind, small_blind FROM hands WHERE format = 'cash' AND currency IS ?1 AND big_blind > ?2 "
                "ORDER BY big_blind, small_blind LIMIT 1"));
            TRY(bigger.bind(*currency, stakes.big_blind));
            if (!TRY(bigger.step()))
                break;
            stakes.big_blind = TRY(bigger.get<std::int64_t>(0));
            stakes.small_blind = TRY(bigger.get<std::int64_t>(1));
        }
    }
    // Found in index order (currency, then big and small blind, rising); the
    // stable sort keeps that order among stakes that tie across currencies,
    // as the plain statement's sort does.
    std::ranges::stable_sort(found, [](const StoredStakes& a, const StoredStakes& b) {
        // NULL currencies came first from the index and go last here, while the blinds turn from
        // rising to falling.
        if (a.currency.has_value() != b.currency.has_value())
            return a.currency.has_value();
        if (a.big_blind != b.big_blind)
            return a.big_blind > b.big_blind;
        return a.small_blind > b.small_blind;
    });
    std::vector<StakesSeen> seen;
    for (const StoredStakes& stakes : found) {
        StakesSeen one;
        if (stakes.currency)
            one.currency = ::hands::currency_from_key(*stakes.currency);
        one.small_blind = stakes.small_blind;
        one.big_blind = stakes.big_blind;
        seen.push_back(one);
    }
    return seen;
}

std::expected<HandsPage, hands::StoreError> hands_page(sqlite::Connection& connection, const HandFilter& filter,
                                                       HandOrder order, std::uint32_t page, std::uint32_t size,
                                                       std::optional<std::int64_t> within, const Clock& clock,
                                                       const time::Zone& zone,
                                                       const std::optional<rates::Conversion>& conversion) {
    // SQLite resolves function names when a statement is prepared, so this has to come before any
    // statement that might use them.
    TRY(rates::register_functions(connection, conversion));
    ListSource list = list_source(filter, within, clock, zone);
    Conditions& conditions = list.conditions;
    // The text is fixed here, before the limit and offset join the parameters. The counts below
    // use it with the parameters as they stand now; pushing first would leave them with more
    // values than placeholders.
    const std::string where = conditions.clause();
    const std::string scope = scope_of(within);

    HandsPage answer;
    // Every hand is counted without a WHERE clause, which SQLite answers from
    // the smallest index's page counts instead of stepping through its entries.
    const std::int64_t all = TRY(count(
        connection, within ? fmt::format("SELECT count(*) FROM hands WHERE {}", scope) : "SELECT count(*) FROM hands",
        {}));
    answer.all = static_cast<std::uint64_t>(std::max<std::int64_t>(all, 0));
    // These three facts look at the session or the whole store, not at the filter, so they stay
    // the same while the user changes filters.
    answer.any_imported = TRY(exists(connection, fmt::format("{} AND source = 'imported'", scope)));
    answer.any_tournament = TRY(exists(connection, fmt::format("{} AND format = 'tournament'", scope)));
    answer.any_cash = TRY(exists(connection, fmt::format("{} AND format = 'cash'", scope)));
    std::int64_t total = 0;
    // With 5000 cash hands, no tournament hand and a filter for cash alone, the total is 5000
    // without another count. A session never takes this path, since its flags and count cover that
    // session only.
    if (!within && filter.game != GameFilter::all && limits_only_the_game(filter) &&
        !(filter.game == GameFilter::cash ? answer.any_tournament : answer.any_cash)) {
        // One game only is stored: the game's hands are all hands, or none.
        total = (filter.game == GameFilter::cash ? answer.any_cash : answer.any_tournament) ? all : 0;
    } else if (list.player_join && list.filter_clauses == 0) {
        // The player is the only limit, so the dealt rows are counted directly and the join is
        // spared.
        const sqlite::Value name[] = {*filter.player};
        total = TRY(count(connection, "SELECT count(*) FROM hand_players WHERE player = ?1", name));
    } else if (list.player_join) {
        total = TRY(count(connection, fmt::format("SELECT count(*) FROM {} WHERE {}", list.source, where),
                          conditions.params()));
    } else if (list.filter_clauses == (within ? 1u : 0u)) {
        // The session's own clause is already part of the count in all, so one clause with a
        // session, or none without, means the filter removed nothing.
        total = all;
    } else {
        total = TRY(count(connection, fmt::format("SELECT count(*) FROM hands WHERE {}", where), conditions.params()));
    }
    answer.total = static_cast<std::uint64_t>(std::max<std::int64_t>(total, 0));

    const std::string limit = conditions.push(static_cast<std::int64_t>(size));
    // Pages count from 0. The product is formed in 64 bits, because a size of 100 and page
    // 50000000 give 5000000000, more than 32 bits hold.
    const std::string offset = conditions.push(static_cast<std::int64_t>(static_cast<std::uint64_t>(size) * page));
    const std::string order_text = order_sql(order, list.player_join);
    std::string sql;
    // The inner query sorts and cuts by rowid, so summaries are read just for the hands of the
    // page. IN keeps no order, which is why the outer query sorts again.
    if ((order == HandOrder::biggest_wins || order == HandOrder::biggest_losses) && !list.player_join && filter.habit)
        sql = fmt::format("SELECT summary, source, import_id, day FROM hands WHERE rowid IN (\n                SELECT "
                          "rowid FROM hands WHERE {} ORDER BY {} LIMIT {} OFFSET {}\n             ) ORDER BY {}",
                          where, order_text, limit, offset, order_text);
    else
        sql = fmt::format("SELECT summary, source, import_id, day FROM {} WHERE {} ORDER BY {} LIMIT {} OFFSET {}",
                          list.source, where, order_text, limit, offset);
    sqlite::Statement rows = TRY(prepare_bound(connection, sql, conditions.params()));
    while (TRY(rows.step()))
        answer.hands.push_back(TRY(summary_of_row(rows, conversion)));

    if (conversion)
        answer.shown_currency = conversion->shown;
    // Like the flags, the stakes cover the session or the whole store and ignore the filter.
    if (within)
        answer.stakes = TRY(stakes_seen(connection, scope));
    else
        answer.stakes = TRY(stakes_seen_everywhere(connection));
    // A negative number has no unsigned form to look up, so it gets no title.
    if (filter.tournament_id && *filter.tournament_id >= 0) {
        // The tournament's number is the site's own: name it from the one
        // site the list is limited to, when it is.
        const std::vector<sites::SiteId> sites = site_list(filter.site, filter.sites);
        std::optional<std::string_view> site;
        if (sites.size() == 1)
            site = hands::site_name(sites[0]);
        answer.tournament_title =
            TRY(summaries::title_of(connection, site, static_cast<std::uint64_t>(*filter.tournament_id)));
    }
    return answer;
}

// Uses the same conditions and order as hands_page but no offset, so the ids are those of the list
// from its first hand up to the limit, across page borders.
std::expected<std::vector<std::uint64_t>, hands::StoreError> hand_ids(sqlite::Connection& connection,
                                                                      const HandFilter& filter, HandOrder order,
                                                                      std::uint32_t limit,
                                                                      std::optional<std::int64_t> within,
                                                                      const Clock& clock, const time::Zone& zone,
                                                                      const std::optional<rates::Conversion>& conversion) {
    TRY(rates::register_functions(connection, conversion));
    ListSource list = list_source(filter, within, clock, zone);
    const std::string where = list.conditions.clause();
    const std::string limit_mark = list.conditions.push(static_cast<std::int64_t>(limit));
    const std::string sql = fmt::format("SELECT hands.id FROM {} WHERE {} ORDER BY {} LIMIT {}", list.source, where,
                                        order_sql(order, list.player_join), limit_mark);
    sqlite::Statement rows = TRY(prepare_bound(connection, sql, list.conditions.params()));
    std::vector<std::uint64_t> ids;
    while (TRY(rows.step()))
        ids.push_back(static_cast<std::uint64_t>(TRY(rows.get<std::int64_t>(0))));
    return ids;
}

}  // namespace db::queries
