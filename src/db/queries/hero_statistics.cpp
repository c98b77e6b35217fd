/*
 * Gathers the hero's statistics for one scope: counters by position, results for all time, today
 * and the chosen period, the first and last day, and the hands per table size. hero_statistics
 * settles the table size first, because the filters built after it depend on it. Sums come from
 * pre-summed tables where they can; with a conversion the cash sums are taken from the hands,
 * since each amount needs its own day's rate. A period is widened to whole quarters once, and the
 * counters, hand totals and edge days all use that same stretch, so they describe the same hands.
 */
#include "db/queries/hero_statistics.hpp"

#include <map>

#include <fmt/format.h>

#include "db/columns/hand_row.hpp"
#include "db/hero/counter_columns.hpp"
#include "db/hero/results.hpp"
#include "db/queries/summed_hands.hpp"
#include "support/try.hpp"

namespace db::queries {

namespace {

// Quarter numbers are times divided by this length, so quarter n covers n * quarter_ms up to, but
// not including, (n + 1) * quarter_ms.
constexpr std::int64_t quarter_ms = hero::results_quarter_ms;
using hero::quarters_per_day;

// The pre-summed tables store play money as the text 'play', while the hands table has a NULL
// currency for it. nullif brings both to NULL before shown_money sees them, so the two texts yield
// matching keys.
constexpr std::string_view totals_money = "coalesce(shown_money(nullif(money, 'play')), 'play')";
constexpr std::string_view hands_money = "coalesce(shown_money(currency), 'play')";

// The six columns have the same order as in the hero_totals queries, as hero_totals_from_rows
// reads both. The text ends inside WHERE so that callers can append "AND ...". on_one_day and
// summed_totals_sql replace exact pieces of it, so a change of wording or spacing here has to be
// made there too.
constexpr std::string_view cash_hands_sql =
    "SELECT coalesce(shown_money(currency), 'play'), count(*),\n"
    "  sum(shown_cents(hero_net, currency, day)), sum(hero_net_bb), sum(saw_flop),\n"
    "  sum(saw_flop AND NOT showdown AND hero_collected)\n"
    "FROM hands WHERE hero_position IS NOT NULL AND format = 'cash'";
// Callers add GROUP BY format even though there is one group: without it SQL would return a row of
// NULL sums when no hand matches, with it no row at all.
constexpr std::string_view tournament_hands_sql =
    "SELECT 'tournament', count(*), 0, sum(hero_net_bb), sum(saw_flop),\n"
    "  sum(saw_flop AND NOT showdown AND hero_collected)\n"
    "FROM hands WHERE hero_position IS NOT NULL AND format = 'tournament'";
constexpr std::string_view by_hands_money = " GROUP BY coalesce(shown_money(currency), 'play')";

// One day's hands are found through the day index; without statistics the
// planner would take the format index and walk every hand of the format.
std::string on_one_day(std::string_view base) {
    // The searched text must occur in the base exactly, or replace throws std::out_of_range.
    // INDEXED BY makes the statement fail to prepare if the index hands_day does not exist.
    std::string sql(base);
    const std::string_view from = "FROM hands WHERE";
    sql.replace(sql.find(from), from.size(), "FROM hands INDEXED BY hands_day WHERE");
    return sql;
}

// C++ division rounds toward zero, which is wrong for times before 1970. For -1 and 96 the
// quotient is 0 with remainder -1; the signs differ, so it becomes -1.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// ceil_div(97, 96) takes floor_div(-97, 96) = -2 and returns 2.
std::int64_t ceil_div(std::int64_t a, std::int64_t b) { return -floor_div(-a, b); }

std::optional<std::string> game_format(GameFilter game) {
    if (auto format = format_of(game))
        return std::string(stats::format_key(*format));
    return std::nullopt;
}

// The game, table size, money and site clauses over `money_expression`.
Conditions scope_filter(GameFilter game, std::optional<std::uint8_t> seats, const std::optional<std::string>& money,
                        std::span<const sites::SiteId> sites, std::string_view money_expression) {
    // The money expression has to fit the table the clause will run on: totals_money for the
    // pre-summed tables, hands_money for hands.
    Conditions conditions;
    if (auto format = game_format(game))
        conditions.add("format = {}", *format);
    if (seats)
        conditions.add("max_seats = {}", static_cast<std::int64_t>(*seats));
    conditions.cash_money(money_expression, money);
    site_condition(conditions, "site", sites);
    return conditions;
}

using PositionCounters = std::map<std::string, stats::PlayerCounters>;

// Adds the counters of `table` whose time column lies in [lower, upper).
std::expected<void, sqlite::Error> hero_counters_over(sqlite::Connection& connection, const Conditions& filter,
                                                      std::string_view table, std::string_view time_column,
                                                      std::optional<std::int64_t> lower,
                                                      std::optional<std::int64_t> upper, PositionCounters& into) {
    // A copy, because period_counters runs the same filter up to three times with different time
    // bounds.
    Conditions conditions = filter;
    // The doubled braces survive this format call as "{}", which conditions.add then fills with
    // the placeholder.
    if (lower)
        conditions.add(fmt::format("{} >= {{}}", time_column), *lower);
    if (upper)
        conditions.add(fmt::format("{} < {{}}", time_column), *upper);
    const std::string sql = fmt::format("SELECT position, {} FROM {} WHERE {} GROUP BY position",
                                        hero::summed_stat_columns(), table, conditions.clause());
    sqlite::Statement rows = TRY(prepare_bound(connection, sql, conditions.params()));
    while (TRY(rows.step())) {
        const std::string position = TRY(rows.get<std::string>(0));
        // Sums add to what is already there, so calls over separate stretches build one total.
        // Column 0 is the position, hence the counters start at 1.
        into[position].add(TRY(hero::counters_from_row(rows, 1)));
    }
    return {};
}

// The quarters the period's bounds widen to: [first, end).
struct Quarters {
    std::optional<std::int64_t> first;
    std::optional<std::int64_t> end;
};

Quarters quarters_of(const Bounds& bounds) {
    Quarters quarters;
    // The lower bound rounds down and the exclusive upper bound rounds up, so the result covers
    // the whole period. With quarters of 900000 ms, an upper bound of 900000 gives 1 and 900001
    // gives 2. A missing bound stays missing.
    if (bounds.lower)
        quarters.first = floor_div(*bounds.lower, quarter_ms);
    if (bounds.upper)
        quarters.end = floor_div(*bounds.upper + (quarter_ms - 1), quarter_ms);
    return quarters;
}

// Whole UTC days from the day table, the ragged edges from the quarter
// table; all time from the all-time table.
std::expected<PositionCounters, sqlite::Error> period_counters(sqlite::Connection& connection,
                                                               const Conditions& filter, const Quarters& quarters) {
    // Taking 96 quarters to a day, quarters 90 to 300 give first_day 1 and end_day 3. Days 1 and 2
    // cover quarters 96 to 288, and the quarter table adds 90 to 96 and 288 to 300. Each end is
    // exclusive, so the three parts do not overlap.
    PositionCounters counters;
    const auto& [first, end] = quarters;
    if (!first && !end) {
        TRY(hero_counters_over(connection, filter, "hero_counters", "", std::nullopt, std::nullopt, counters));
        return counters;
    }
    std::optional<std::int64_t> first_day;
    std::optional<std::int64_t> end_day;
    if (first)
        first_day = ceil_div(*first, quarters_per_day);
    if (end)
        end_day = floor_div(*end, quarters_per_day);
    // No whole day fits. For quarters 100 to 180, first_day is 2 and end_day is 1; going on would
    // add the edges 100 to 192 and 96 to 180, which overlap and reach outside the period.
    if (first && end && *first_day >= *end_day) {
        TRY(hero_counters_over(connection, filter, "hero_counters_by_quarter", "quarter", first, end, counters));
        return counters;
    }
    TRY(hero_counters_over(connection, filter, "hero_counters_by_day", "utc_day", first_day, end_day, counters));
    // A period that starts on a day border has no edge to add. The same holds for its end below.
    if (first && *first < *first_day * quarters_per_day)
        TRY(hero_counters_over(connection, filter, "hero_counters_by_quarter", "quarter", first,
                               *first_day * quarters_per_day, counters));
    if (end && *end_day * quarters_per_day < *end)
        TRY(hero_counters_over(connection, filter, "hero_counters_by_quarter", "quarter",
                               *end_day * quarters_per_day, end, counters));
    return counters;
}

void gather(const PositionCounters& counters, HeroStatistics& answer) {
    using columns::PositionGroup;
    for (const auto& [position, sums] : counters) {
        // Overall takes every row, also one whose position belongs to no group, so the six groups
        // can add up to less than overall.
        answer.overall.add(sums);
        const auto group = columns::position_group_from_key(position);
        if (!group)
            continue;
        switch (*group) {
        case PositionGroup::early: answer.ep.add(sums); break;
        case PositionGroup::middle: answer.mp.add(sums); break;
        case PositionGroup::cutoff: answer.co.add(sums); break;
        case PositionGroup::button: answer.btn.add(sums); break;
        case PositionGroup::smallBlind: answer.sb.add(sums); break;
        case PositionGroup::bigBlind: answer.bb.add(sums); break;
        }
    }
}

// The first or last hand of the filter: the pre-summed rows name the
// earliest or latest quarter hour or UTC day that holds one, and the hands
// of that stretch alone are searched for it. `span` is the filter's own
// span of whole quarters.
std::expected<std::optional<std::string>, sqlite::Error> edge_day(sqlite::Connection& connection,
                                                                  const Conditions& filter, const Bounds& span,
                                                                  std::string_view direction,
                                                                  const time::Zone& zone) {
    sqlite::Statement stretch = TRY(prepare_summed(
        connection, span,
        fmt::format("SELECT played_at_ms FROM summed AS hands WHERE hero_position IS NOT NULL AND {}\n"
                    "ORDER BY played_at_ms {} LIMIT 1",
                    filter.clause(), direction),
        filter.params()));
    if (!TRY(stretch.step()))
        return std::optional<std::string>();
    // The start of the chosen summed row, which may stand for a quarter or for a whole day.
    // Searching a full day from here covers both, and the time bounds already in the filter keep
    // the search inside the span.
    const std::int64_t start = TRY(stretch.get<std::int64_t>(0));
    std::vector<sqlite::Value> values = filter.params();
    values.emplace_back(start);
    values.emplace_back(start + hero::results_day_ms);
    // The two new values follow the filter's own, so their numbers come from the list's size: with
    // three filter values they are ?4 and ?5.
    const std::string sql = fmt::format(
        "SELECT played_at_ms FROM hands INDEXED BY hands_time WHERE hero_position IS NOT NULL AND {} AND "
        "played_at_ms >= ?{} AND played_at_ms < ?{}\nORDER BY played_at_ms {} LIMIT 1",
        filter.clause(), values.size() - 1, values.size(), direction);
    sqlite::Statement rows = TRY(prepare_bound(connection, sql, values));
    if (!TRY(rows.step()))
        return std::optional<std::string>();
    // The summed rows follow UTC, but the day returned is the hand's day in the user's zone.
    return std::optional<std::string>(time::local_parts(TRY(rows.get<std::int64_t>(0)), zone).day);
}

// The hands sums of `base` (one of the two base texts) over the pre-summed
// rows of `span`: amounts as played.
std::string summed_totals_sql(std::string_view base) {
    // Swaps the per-hand sums for sums of pre-summed columns. The alias hands lets conditions
    // written for the hands table work unchanged on summed, and hero_net_bb and hero_position are
    // read there under their own names.
    std::string sql(base);
    const auto replace = [&sql](std::string_view from, std::string_view to) {
        sql.replace(sql.find(from), from.size(), to);
    };
    if (sql.find("count(*)") != std::string::npos)
        replace("count(*)", "sum(hands.hands)");
    // The tournament text has a plain 0 in this place, so there is nothing to swap. The new sum
    // has no conversion in it, which is why the caller uses this text only when none is set.
    if (sql.find("sum(shown_cents(hero_net, currency, day))") != std::string::npos)
        replace("sum(shown_cents(hero_net, currency, day))", "sum(hands.hero_net)");
    replace("sum(saw_flop AND NOT showdown AND hero_collected)", "sum(hands.won_without_showdown)");
    replace("sum(saw_flop)", "sum(hands.saw_flop)");
    replace("FROM hands WHERE", "FROM summed AS hands WHERE");
    return sql;
}

// Takes neither the chosen table size nor the period, so the list still offers the other sizes
// once one is picked.
std::expected<std::vector<SeatsCount>, sqlite::Error> seats_counts(sqlite::Connection& connection, GameFilter game,
                                                                   const std::optional<std::string>& money,
                                                                   std::span<const sites::SiteId> sites) {
    Conditions conditions;
    conditions.format(format_of(game));
    conditions.cash_money(totals_money, money);
    site_condition(conditions, "site", sites);
    const std::string sql = fmt::format(
        "SELECT max_seats, sum(hands) FROM hero_totals WHERE {} GROUP BY max_seats ORDER BY max_seats",
        conditions.clause());
    sqlite::Statement rows = TRY(prepare_bound(connection, sql, conditions.params()));
    std::vector<SeatsCount> counts;
    while (TRY(rows.step())) {
        const std::int64_t hands = TRY(rows.get<std::int64_t>(1));
        counts.push_back(SeatsCount{static_cast<std::uint8_t>(TRY(rows.get<std::int64_t>(0))),
                                    hands < 0 ? 0 : static_cast<std::uint64_t>(hands)});
    }
    return counts;
}

}  // namespace

std::expected<std::optional<std::uint8_t>, sqlite::Error> commonest_seats(sqlite::Connection& connection,
                                                                          GameFilter game,
                                                                          const std::optional<std::string>& money,
                                                                          std::span<const sites::SiteId> sites) {
    const Conditions conditions = scope_filter(game, std::nullopt, money, sites, totals_money);
    // Sizes whose sum is zero are left out, and on a tie the smaller table wins. With no hands in
    // the scope there is no row and the result is empty.
    const std::string sql = fmt::format(
        "SELECT max_seats FROM hero_totals WHERE {} GROUP BY max_seats HAVING sum(hands) > 0\n"
        "ORDER BY sum(hands) DESC, max_seats LIMIT 1",
        conditions.clause());
    sqlite::Statement rows = TRY(prepare_bound(connection, sql, conditions.params()));
    if (!TRY(rows.step()))
        return std::optional<std::uint8_t>();
    return std::optional<std::uint8_t>(static_cast<std::uint8_t>(TRY(rows.get<std::int64_t>(0))));
}

std::expected<HeroStatistics, hands::StoreError> hero_statistics(sqlite::Connection& connection,
                                                                 const HeroScope& scope, const time::Zone& zone,
                                                                 const Clock& clock,
                                                                 const std::optional<rates::Conversion>& conversion) {
    // The money texts call shown_money even when no conversion is set, so this has to come before
    // every query below.
    TRY(rates::register_functions(connection, conversion));
    const std::optional<::hands::Currency> preferred = conversion ? std::optional(conversion->shown) : scope.preferred;
    const std::vector<sites::SiteId>& sites = scope.sites;
    HeroStatistics answer;

    // A request for the commonest size overrides a given one. If no hands are found the size stays
    // empty, and the filters below then set no limit on seats.
    answer.seats = scope.most ? TRY(commonest_seats(connection, scope.game, scope.money, sites)) : scope.seats;
    // The same limits in two forms, one for the pre-summed tables and one for the hands table;
    // text and parameters must be taken from the same one.
    const Conditions totals_filter = scope_filter(scope.game, answer.seats, scope.money, sites, totals_money);
    const Conditions hands_filter = scope_filter(scope.game, answer.seats, scope.money, sites, hands_money);

    const Bounds bounds = scope.period.value_or(Period()).bounds(clock, zone);
    const Quarters quarters = quarters_of(bounds);
    gather(TRY(period_counters(connection, totals_filter, quarters)), answer);

    // All time. With a conversion each amount is converted at its own day's
    // rate, so the sums come from the hands instead of the pre-summed totals.
    const std::string cash_all_sql =
        conversion ? fmt::format("{} AND {}{}", cash_hands_sql, hands_filter.clause(), by_hands_money)
                   : fmt::format("SELECT money, sum(hands), sum(net), sum(net_bb), sum(flops), "
                                 "sum(won_without_showdown)\nFROM hero_totals WHERE format = 'cash' AND {} GROUP BY money",
                                 totals_filter.clause());
    // The parameters follow the same choice as the text above, since each filter numbers its own
    // placeholders.
    const MoneyTotals cash_all = TRY(hero_totals_from_rows(
        connection, cash_all_sql, conversion ? hands_filter.params() : totals_filter.params()));
    const MoneyTotals tournament_all = TRY(hero_totals_from_rows(
        connection,
        fmt::format("SELECT 'tournament', sum(hands), 0, sum(net_bb), sum(flops), sum(won_without_showdown)\n"
                    "FROM hero_totals WHERE format = 'tournament' AND {} GROUP BY format",
                    totals_filter.clause()),
        totals_filter.params()));
    std::vector<TournamentResult> all_tournaments;
    // Fetched once for all time and used again for today. For a cash scope the list stays empty.
    if (scope.game != GameFilter::cash)
        all_tournaments = TRY(tournaments(connection, Period(), answer.seats, sites, clock, zone, conversion));
    answer.summary = hero_summary(cash_all, tournament_all, all_tournaments, preferred);

    // Today, on the user's clock.
    std::vector<sqlite::Value> today_values = hands_filter.params();
    // The day goes last, so its placeholder number is the size of the list: after two filter
    // values it is ?3. Both queries for today share these values.
    today_values.emplace_back(clock.today);
    const std::size_t today_at = today_values.size();
    const MoneyTotals cash_today = TRY(hero_totals_from_rows(
        connection,
        fmt::format("{} AND {} AND day = ?{}{}", on_one_day(cash_hands_sql), hands_filter.clause(), today_at, by_hands_money),
        today_values));
    const MoneyTotals tournament_today = TRY(hero_totals_from_rows(
        connection,
        fmt::format("{} AND {} AND day = ?{} GROUP BY format", on_one_day(tournament_hands_sql), hands_filter.clause(), today_at),
        today_values));
    const std::int64_t midnight = time::day_start_ms(clock.today, zone);
    std::vector<TournamentResult> today_tournaments;
    // A tournament belongs to today by its start, measured from local midnight; one begun the
    // evening before is left out here, though its hands dealt today still count in the hand
    // totals.
    for (const TournamentResult& result : all_tournaments)
        if (result.started_ms >= midnight)
            today_tournaments.push_back(result);
    answer.today = hero_summary(cash_today, tournament_today, today_tournaments, preferred);

    // The period, widened to the whole quarters its counters cover.
    Conditions period_filter;
    period_filter.format(format_of(scope.game));
    if (answer.seats)
        period_filter.add("max_seats = {}", static_cast<std::int64_t>(*answer.seats));
    period_filter.cash_money(hands_money, scope.money);
    site_condition(period_filter, "site", sites);
    if (quarters.first)
        period_filter.add("played_at_ms >= {}", *quarters.first * quarter_ms);
    if (quarters.end)
        period_filter.add("played_at_ms < {}", *quarters.end * quarter_ms);
    // Holds the same bounds as the time clauses just added. The summed rows are built from span
    // and then filtered by those clauses, so the two have to agree.
    Bounds span;
    if (quarters.first)
        span.lower = *quarters.first * quarter_ms;
    if (quarters.end)
        span.upper = *quarters.end * quarter_ms;
    // Without a period the all-time results already are the answer.
    if (!scope.period) {
        answer.in_period = answer.summary;
    } else {
        // Without a conversion the amounts are as played, and the
        // pre-summed rows of the span's whole quarters hold the same sums.
        const auto period_totals = [&](std::string_view base, std::string_view grouped) {
            if (conversion)
                return hero_totals_from_rows(connection, fmt::format("{} AND {}{}", base, period_filter.clause(), grouped),
                                             period_filter.params());
            // The summed rows bring placeholders of their own, numbered after the filter's: with
            // four filter values they start at ?5. Their values are therefore appended behind the
            // filter's.
            SummedHands summed = summed_hands(span, static_cast<int>(period_filter.params().size()) + 1);
            std::vector<sqlite::Value> values = period_filter.params();
            values.insert(values.end(), summed.values.begin(), summed.values.end());
            return hero_totals_from_rows(
                connection,
                fmt::format("{}{} AND {}{}", summed.with, summed_totals_sql(base), period_filter.clause(), grouped),
                values);
        };
        const MoneyTotals cash_period = TRY(period_totals(cash_hands_sql, by_hands_money));
        const MoneyTotals tournament_period = TRY(period_totals(tournament_hands_sql, " GROUP BY format"));
        std::vector<TournamentResult> period_tournaments;
        if (scope.game != GameFilter::cash)
            period_tournaments =
                TRY(tournaments(connection, *scope.period, answer.seats, sites, clock, zone, conversion));
        answer.in_period = hero_summary(cash_period, tournament_period, period_tournaments, preferred);
    }

    // The same query runs in both directions; a scope without hands leaves both days empty.
    answer.first_day = TRY(edge_day(connection, period_filter, span, "ASC", zone));
    answer.last_day = TRY(edge_day(connection, period_filter, span, "DESC", zone));

    answer.hands_by_seats = TRY(seats_counts(connection, scope.game, scope.money, sites));
    // Points into hands_by_seats, so that list must not change before the size is read. If no size
    // has a positive count, commonest_seats is not set.
    const SeatsCount* commonest = nullptr;
    for (const SeatsCount& count : answer.hands_by_seats)
        if (count.hands > 0 && (commonest == nullptr || count.hands >= commonest->hands))
            commonest = &count;
    if (commonest != nullptr)
        answer.commonest_seats = commonest->seats;
    // Limited by site alone, so the other kinds of money stay on offer whatever game, size or
    // period is chosen.
    answer.money_kinds = TRY(money_kinds_of(connection, sites));
    answer.money = scope.money;
    return answer;
}

}  // namespace db::queries
