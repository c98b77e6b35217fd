#include "db/hero/results.hpp"
#include "db/hero/result_families.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include <fmt/format.h>

#include "support/try.hpp"

namespace db::hero {

namespace {

// Floor divisions of played_at_ms, also for times before 1970.
constexpr std::string_view quarter_of_hand = "(played_at_ms - ((played_at_ms % 900000) + 900000) % 900000) / 900000";
constexpr std::string_view day_of_hand = "(played_at_ms - ((played_at_ms % 86400000) + 86400000) % 86400000) / 86400000";
constexpr std::string_view day_of_quarter = "(quarter - ((quarter % 96) + 96) % 96) / 96";
constexpr std::string_view four_weeks_of_hand =
    "(played_at_ms - ((played_at_ms % 2419200000) + 2419200000) % 2419200000) / 2419200000";
constexpr std::string_view four_weeks_of_day = "(utc_day - ((utc_day % 28) + 28) % 28) / 28";
constexpr std::string_view year_weeks_of_four_weeks = "(four_weeks - ((four_weeks % 13) + 13) % 13) / 13";
constexpr std::string_view year_weeks_of_hand =
    "(played_at_ms - ((played_at_ms % 31449600000) + 31449600000) % 31449600000) / 31449600000";
// Days from 1970-01-01 of the hand's local day (julianday gives the day's
// noon less half a day); 0 for a day that is not a date.
constexpr std::string_view local_day_of_hand = "coalesce(CAST(julianday(day) AS INTEGER) - 2440587, 0)";
// Months from January 1970 of the hand's local day.
constexpr std::string_view month_of_hand =
    "((CAST(substr(day, 1, 4) AS INTEGER) - 1970) * 12 + CAST(substr(day, 6, 2) AS INTEGER) - 1)";

// The report's stack-depth bucket of the hand, -1 without a stack.
constexpr std::string_view stack_depth_of_hand =
    "(CASE WHEN hero_stack_bb IS NULL THEN -1 WHEN hero_stack_bb < 10 THEN 0 WHEN hero_stack_bb < 20 THEN 1 "
    "WHEN hero_stack_bb < 40 THEN 2 ELSE 3 END)";

constexpr std::string_view awaits_ev = "(hero_all_in = 1 AND hero_all_in_ev IS NULL AND site <> 'winamax')";
constexpr std::string_view ev_of_hand =
    "(CASE WHEN big_blind > 0 THEN coalesce(hero_all_in_ev, hero_net) * 1.0 / big_blind ELSE 0 END)";

// The sums a report's row is made of, then the family's own.
std::vector<std::pair<std::string, std::string>> with_report_sums(std::vector<std::pair<std::string, std::string>> own) {
    std::vector<std::pair<std::string, std::string>> sums = {
        {"hands", "1"},
        {"net", "hero_net"},
        {"net_bb", "hero_net_bb"},
        {"ev_bb", std::string(ev_of_hand)},
        {"flops", "saw_flop"},
        {"showdowns", "showdown"},
        {"won_at_showdown", "(showdown AND hero_collected)"},
    };
    sums.insert(sums.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
    return sums;
}

Family results_family() {
    return Family{
        {"hero_results_by_quarter", "quarter", std::string(quarter_of_hand)},
        {"hero_results_by_day", "utc_day", std::string(day_of_hand)},
        std::string(day_of_quarter),
        "day, site, format, money, max_seats, position, small_blind, big_blind",
        "day, site, format, coalesce(currency, 'play'), max_seats, hero_position, small_blind, big_blind",
        with_report_sums({
            {"won_without_showdown", "(saw_flop AND NOT showdown AND hero_collected)"},
            {"pending", std::string(awaits_ev)},
        }),
    };
}

Family habits_family() {
    Family family{
        {"hero_habits_by_quarter", "quarter", std::string(quarter_of_hand)},
        {"hero_habits_by_day", "utc_day", std::string(day_of_hand)},
        std::string(day_of_quarter),
        "day, site, format, money, max_seats, position",
        "day, site, format, coalesce(currency, 'play'), max_seats, hero_position",
        {{"hands", "1"}, {"pending", std::string(awaits_ev)}},
    };
    for (int bit = 0; bit < habit_bits; ++bit)
        family.sums.emplace_back(fmt::format("could_{}", bit), fmt::format("((hero_habit_could >> {}) & 1)", bit));
    const auto taken = [](int bit) { return fmt::format("(((hero_habit_could & hero_habit_did) >> {}) & 1)", bit); };
    for (int bit = 0; bit < habit_bits; ++bit)
        family.sums.emplace_back(fmt::format("did_{}", bit), taken(bit));
    for (int bit = 0; bit < habit_bits; ++bit)
        family.sums.emplace_back(fmt::format("net_bb_{}", bit),
                                 fmt::format("(CASE WHEN {} THEN hero_net_bb ELSE 0.0 END)", taken(bit)));
    for (int bit = 0; bit < habit_bits; ++bit)
        family.sums.emplace_back(fmt::format("net_bb_squares_{}", bit),
                                 fmt::format("(CASE WHEN {} THEN hero_net_bb * hero_net_bb ELSE 0.0 END)", taken(bit)));
    for (int bit = 0; bit < habit_bits; ++bit)
        family.sums.emplace_back(fmt::format("ev_bb_{}", bit),
                                 fmt::format("(CASE WHEN {} THEN {} ELSE 0.0 END)", taken(bit), ev_of_hand));
    return family;
}

// The habits' sums per four weeks (28 UTC days from 1970-01-01) without the
// local day: the habits page reads them for the years before the stretches
// it compares, where no row needs its day.
Family habit_weeks_family() {
    Family family = habits_family();
    family.fine = {"hero_habits_by_four_weeks", "four_weeks", std::string(four_weeks_of_hand)};
    family.coarse = {};
    family.coarse_of_fine = "";
    family.key_columns = "site, format, money, max_seats, position";
    family.key_of_hand = "site, format, coalesce(currency, 'play'), max_seats, hero_position";
    return family;
}

// The results chart's walk over time: one row per quarter hour, session and
// kind of table, with what the chart adds up already in big blinds (a big
// blind of 0 counts as 1) and the EV split by position group; no day table.
Family chart_family() {
    const std::string net = "(hero_net * 1.0 / (CASE WHEN big_blind > 0 THEN big_blind ELSE 1 END))";
    const std::string ev =
        "(coalesce(hero_all_in_ev, hero_net) * 1.0 / (CASE WHEN big_blind > 0 THEN big_blind ELSE 1 END))";
    const auto ev_in = [&](std::string_view positions) {
        return fmt::format("(CASE WHEN hero_position IN ({}) THEN {} ELSE 0.0 END)", positions, ev);
    };
    return Family{
        {"hero_chart_by_quarter", "quarter", std::string(quarter_of_hand)},
        {},
        "",
        "site, format, money, max_seats, session",
        "site, format, coalesce(currency, 'play'), max_seats, coalesce(session_id, 0)",
        {
            {"hands", "1"},
            {"net_bb", net},
            {"ev_bb", ev},
            {"showdown_bb", fmt::format("(CASE WHEN showdown <> 0 THEN {} ELSE 0.0 END)", net)},
            {"no_showdown_bb", fmt::format("(CASE WHEN showdown <> 0 THEN 0.0 ELSE {} END)", net)},
            {"ev_bb_ep", ev_in("'utg', 'utg1', 'utg2'")},
            {"ev_bb_mp", ev_in("'mp', 'lj', 'hj'")},
            {"ev_bb_co", ev_in("'co'")},
            {"ev_bb_btn", ev_in("'btn'")},
            {"ev_bb_sb", ev_in("'sb'")},
            {"ev_bb_bb", ev_in("'bb'")},
        },
        "hero_position IS NOT NULL",
        true,
    };
}

// The report by the hand held: per UTC day and per four weeks (28 UTC days
// from 1970-01-01), the hands in which the user's two cards are known,
// filed by the holding ("AKs") beside the scope a report can pick; a
// period of years reads a few thousand four-week rows and, at its ends,
// the days and the hands of the days it cuts.
Family holding_family() {
    return Family{
        {"hero_held_by_day", "utc_day", std::string(day_of_hand)},
        {"hero_held_by_four_weeks", "four_weeks", std::string(four_weeks_of_hand)},
        std::string(four_weeks_of_day),
        "site, format, money, max_seats, hero_cards",
        "site, format, coalesce(currency, 'play'), max_seats, hero_cards",
        with_report_sums({}),
        "hero_position IS NOT NULL AND hero_cards IS NOT NULL",
    };
}

// The report builder's sums: per UTC day and per four weeks, the hands
// filed by the scope a report picks, the user's position, the stakes and
// whether the hand went to showdown, with every sum a builder rate is taken
// from (each count a hand's 1 or 0, never NULL), so that a builder grouped
// by position, stakes or table size reads these rows instead of every hand.
Family builder_family() {
    const std::string ev(ev_of_hand);
    const std::string acted = "hero_preflop_raises IS NOT NULL";
    const auto either = [](std::string_view test) { return fmt::format("coalesce({}, 0)", test); };
    const std::string opens = "'open', 'openFold', 'openCall', 'openFourBet'";
    return Family{
        {"hero_builder_by_day", "utc_day", std::string(day_of_hand)},
        {"hero_builder_by_four_weeks", "four_weeks", std::string(four_weeks_of_hand)},
        std::string(four_weeks_of_day),
        "site, format, money, max_seats, position, small_blind, big_blind, showdown",
        "site, format, coalesce(currency, 'play'), max_seats, hero_position, small_blind, big_blind, showdown",
        {
            {"hands", "1"},
            {"net", "hero_net"},
            {"net_bb", "hero_net_bb"},
            {"ev_bb", ev},
            {"net_bb_squares", "(hero_net_bb * hero_net_bb)"},
            {"ev_bb_squares", fmt::format("({0} * {0})", ev)},
            {"flops", "saw_flop"},
            {"showdowns", "showdown"},
            {"won_at_showdown", "(showdown AND hero_collected)"},
            {"won_without_showdown", "(saw_flop AND NOT showdown AND hero_collected)"},
            {"showdown_bb", "(CASE WHEN showdown THEN hero_net_bb ELSE 0.0 END)"},
            {"pending", std::string(awaits_ev)},
            {"acted", fmt::format("({})", acted)},
            {"vpip", "hero_vpip"},
            {"pfr", "hero_pfr"},
            {"limp_chances",
             either(fmt::format("{} AND hero_preflop_raises = 0 AND hero_first_move <> 'raise'", acted))},
            {"limps", either(fmt::format("{} AND hero_preflop_raises = 0 AND hero_first_move = 'call'", acted))},
            {"three_bet_chances", "(hero_three_bet IS NOT NULL)"},
            {"three_bets", either("hero_three_bet = 1")},
            {"open_chances", either(fmt::format("hero_spot IN ({}, 'limp', 'foldFirst')", opens))},
            {"opens", either(fmt::format("hero_spot IN ({})", opens))},
            {"raised_chances", either("hero_preflop_raises >= 1 AND hero_position NOT IN ('sb', 'bb')")},
            {"raised_calls",
             either("hero_preflop_raises >= 1 AND hero_position NOT IN ('sb', 'bb') AND hero_first_move = 'call'")},
            {"steal_chances", either("hero_spot IN ('stealFold', 'stealCall', 'stealThreeBet')")},
            {"steal_calls", either("hero_spot = 'stealCall'")},
            {"steal_three_bets", either("hero_spot = 'stealThreeBet'")},
            {"cbet_chances", "(hero_cbet IS NOT NULL)"},
            {"cbets", either("hero_cbet = 1")},
            {"cbet_ip_chances", either("hero_cbet IS NOT NULL AND hero_flop_ip = 1")},
            {"cbets_ip", either("hero_cbet = 1 AND hero_flop_ip = 1")},
            {"cbet_oop_chances", either("hero_cbet IS NOT NULL AND hero_flop_ip = 0")},
            {"cbets_oop", either("hero_cbet = 1 AND hero_flop_ip = 0")},
            {"river_cbet_chances", "(hero_river_cbet IS NOT NULL)"},
            {"river_cbets", either("hero_river_cbet = 1")},
            {"fold_to_xr_chances", "(hero_fold_to_xr IS NOT NULL)"},
            {"folds_to_xr", either("hero_fold_to_xr = 1")},
            {"aggressive", "hero_aggressive"},
            {"actions", "(hero_aggressive + hero_passive)"},
            {"pfr_chances", "hero_pfr_chance"},
        },
    };
}

// The report builder's sums per month of the user's clock, for a builder
// grouped by month: its months begin at local midnights, which neither the
// UTC days nor the four weeks follow.
Family builder_month_family() {
    Family family = builder_family();
    family.fine = {"hero_builder_by_month", "local_month", std::string(month_of_hand)};
    family.coarse = {};
    family.coarse_of_fine = "";
    return family;
}

// The report and the builder by the user's preflop spot and stack depth:
// per four weeks, the builder's sums filed by those two beside the builder's
// scope without the stakes, so that neither reads every hand; the days a
// period's four weeks leave at either end are read hand by hand (a day
// table cost storing more than it saved). The key columns are NOT NULL: a
// hand without a spot files under '' and one without a stack depth under -1.
Family spot_family() {
    Family family = builder_family();
    family.fine = {"hero_spots_by_four_weeks", "four_weeks", std::string(four_weeks_of_hand)};
    family.coarse = {};
    family.coarse_of_fine = "";
    family.key_columns = "site, format, money, max_seats, position, showdown, spot, stack_depth";
    family.key_of_hand = fmt::format("site, format, coalesce(currency, 'play'), max_seats, hero_position, showdown, "
                                     "coalesce(hero_spot, ''), {}",
                                     stack_depth_of_hand);
    return family;
}

// The builder by the day and the weekday of the user's clock: per local day
// (a weekday is one of its day's), the builder's sums filed beside the
// builder's scope without the stakes. A period's bounds are local midnights,
// so a day row lies wholly inside or outside it; any other bound is read
// hand by hand up to the day.
Family builder_day_family() {
    Family family = builder_family();
    family.fine = {"hero_builder_by_local_day", "local_day", std::string(local_day_of_hand)};
    family.coarse = {};
    family.coarse_of_fine = "";
    family.key_columns = "site, format, money, max_seats, position, showdown, day, weekday";
    family.key_of_hand = "site, format, coalesce(currency, 'play'), max_seats, hero_position, showdown, day, weekday";
    return family;
}

// The builder by the hour of the user's clock: per four weeks, the builder's
// sums filed by the hour beside the builder's scope without the stakes; the
// days a period's four weeks leave at either end are read hand by hand.
Family builder_hour_family() {
    Family family = builder_family();
    family.fine = {"hero_builder_by_hour", "four_weeks", std::string(four_weeks_of_hand)};
    family.coarse = {};
    family.coarse_of_fine = "";
    family.key_columns = "site, format, money, max_seats, position, showdown, hour";
    family.key_of_hand = "site, format, coalesce(currency, 'play'), max_seats, hero_position, showdown, hour";
    return family;
}

// The builder by the hand held: per four weeks and per 52 weeks (thirteen
// four weeks), the builder's sums filed by the user's two cards beside the
// scope a report picks and showdown, without the position or the stakes,
// which would file nearly every hand in a row of its own. A hand whose
// cards are not known files under '', so that a builder split by holding
// under another grouping still counts it in its parent. A period of years
// reads a few 52-week rows, four-week rows at its ends and the hands of the
// days it cuts one by one.
Family builder_held_family() {
    Family family = builder_family();
    family.fine = {"hero_builder_held_by_four_weeks", "four_weeks", std::string(four_weeks_of_hand)};
    family.coarse = {"hero_builder_held_by_52_weeks", "year_weeks", std::string(year_weeks_of_hand)};
    family.coarse_of_fine = std::string(year_weeks_of_four_weeks);
    family.key_columns = "site, format, money, max_seats, showdown, hero_cards";
    family.key_of_hand = "site, format, coalesce(currency, 'play'), max_seats, showdown, coalesce(hero_cards, '')";
    return family;
}

// The report by weekday and by hour of the user's clock: per UTC day and
// per four weeks, the report's sums filed by the local weekday and hour
// beside the scope a report picks, so that a report over years reads a few
// thousand rows.
Family clock_family() {
    return Family{
        {"hero_clock_by_day", "utc_day", std::string(day_of_hand)},
        {"hero_clock_by_four_weeks", "four_weeks", std::string(four_weeks_of_hand)},
        std::string(four_weeks_of_day),
        "site, format, money, max_seats, weekday, hour",
        "site, format, coalesce(currency, 'play'), max_seats, weekday, hour",
        with_report_sums({}),
    };
}

// The report by the hour of a session the hand was played in: per quarter
// hour, the report's sums filed by session beside the scope a report picks.
// The hour depends on the session's start, which moves when an earlier hand
// joins it, so the rows keep the quarter and the session and the reader
// takes the hour from the session it joins; only the quarters an hour of
// their session begins in are read hand by hand.
Family session_quarter_family() {
    return Family{
        {"hero_sessions_by_quarter", "quarter", std::string(quarter_of_hand)},
        {},
        "",
        "site, format, money, max_seats, session",
        "site, format, coalesce(currency, 'play'), max_seats, coalesce(session_id, 0)",
        with_report_sums({}),
        "hero_position IS NOT NULL",
        true,
    };
}

}  // namespace

bool is_real_sum(std::string_view column) {
    return column.starts_with("net_bb") || column.starts_with("ev_") || column.ends_with("_bb");
}

const std::array<Family, 13>& families() {
    static const std::array<Family, 13> list = {results_family(),       habits_family(),
                                                chart_family(),         holding_family(),
                                                builder_family(),       habit_weeks_family(),
                                                clock_family(),         builder_month_family(),
                                                session_quarter_family(), spot_family(),
                                                builder_day_family(),   builder_hour_family(),
                                                builder_held_family()};
    return list;
}

namespace {

std::string sum_columns(const Family& family) {
    std::vector<std::string_view> names;
    for (const auto& [column, value] : family.sums)
        names.push_back(column);
    return fmt::format("{}", fmt::join(names, ", "));
}

// The signed sums of the hands, one per sum column.
std::string hand_sums(const Family& family, std::string_view sign) {
    std::vector<std::string> sums;
    for (const auto& [column, value] : family.sums)
        sums.push_back(fmt::format("{} * sum({})", sign, value));
    return fmt::format("{}", fmt::join(sums, ", "));
}

std::size_t key_count(const Family& family) {
    return static_cast<std::size_t>(std::ranges::count(family.key_columns, ',')) + 2;  // and the time column
}

std::string group_by(std::size_t count) {
    std::vector<std::size_t> columns;
    for (std::size_t i = 1; i <= count; ++i)
        columns.push_back(i);
    return fmt::format("GROUP BY {}", fmt::join(columns, ", "));
}

std::string upsert_sql(const Family& family, const Level& level, std::string_view condition, std::string_view sign) {
    std::vector<std::string> additions;
    for (const auto& [column, value] : family.sums)
        additions.push_back(fmt::format("{0} = {0} + excluded.{0}", column));
    return fmt::format("INSERT INTO {0} ({1}, {2}, {3})\nSELECT {4}, {5}, {6}\n"
                       "FROM hands WHERE {10} AND ({7})\n{8}\nON CONFLICT ({1}, {2}) DO UPDATE SET {9}",
                       level.table, level.column, family.key_columns, sum_columns(family), level.of_hand,
                       family.key_of_hand, hand_sums(family, sign), condition, group_by(key_count(family)),
                       fmt::join(additions, ", "), family.hands);
}

}  // namespace

std::expected<void, sqlite::Error> add_results(sqlite::Connection& connection, std::string_view condition,
                                               std::span<const sqlite::Value> values, int sign, Tables which) {
    const std::string_view factor = sign < 0 ? "-1" : "1";
    for (const Family& family : families()) {
        if (!in_tables(family, which))
            continue;
        for (const Level* level : {&family.fine, &family.coarse}) {
            if (level->table.empty())
                continue;
            sqlite::Statement upsert = TRY(connection.prepare(upsert_sql(family, *level, condition, factor)));
            TRY(upsert.bind_list(1, values));
            TRY(upsert.run());
            if (sign >= 0)
                continue;
            // Only the rows of the times the hands fall in can have emptied.
            sqlite::Statement empties = TRY(connection.prepare(
                fmt::format("DELETE FROM {0} WHERE hands = 0 AND {1} IN (SELECT {2} FROM hands WHERE {3} AND ({4}))",
                            level->table, level->column, level->of_hand, family.hands, condition)));
            TRY(empties.bind_list(1, values));
            TRY(empties.run());
        }
    }
    return {};
}

bool in_tables(const Family& family, Tables which) {
    switch (which) {
    case Tables::all: return true;
    case Tables::by_session: return family.by_session;
    case Tables::not_by_session: return !family.by_session;
    }
    return true;
}

std::expected<void, sqlite::Error> clear_results(sqlite::Connection& connection, Tables which) {
    for (const Family& family : families())
        if (in_tables(family, which))
            for (const Level* level : {&family.fine, &family.coarse})
                if (!level->table.empty())
                    TRY(connection.batch(fmt::format("DELETE FROM {};", level->table)));
    return {};
}

std::expected<void, sqlite::Error> refill_results(sqlite::Connection& connection, Tables which) {
    for (const Family& family : families()) {
        if (!in_tables(family, which))
            continue;
        TRY(connection.batch(fmt::format("DELETE FROM {};", family.fine.table)));
        TRY(connection.batch(fmt::format("INSERT INTO {0} ({1}, {2}, {3})\nSELECT {4}, {5}, {6}\n"
                                         "FROM hands WHERE {7} {8}",
                                         family.fine.table, family.fine.column, family.key_columns,
                                         sum_columns(family), family.fine.of_hand, family.key_of_hand,
                                         hand_sums(family, "1"), family.hands, group_by(key_count(family)))));
        if (family.coarse.table.empty())
            continue;
        // The coarse rows add up their fine rows.
        TRY(connection.batch(fmt::format("DELETE FROM {};", family.coarse.table)));
        std::vector<std::string> sums;
        for (const auto& [column, value] : family.sums)
            sums.push_back(fmt::format("sum({})", column));
        TRY(connection.batch(fmt::format("INSERT INTO {0} ({1}, {2}, {3})\nSELECT {4}, {2}, {5}\nFROM {6} {7}",
                                         family.coarse.table, family.coarse.column, family.key_columns,
                                         sum_columns(family), family.coarse_of_fine, fmt::join(sums, ", "),
                                         family.fine.table, group_by(key_count(family)))));
    }
    return {};
}

const std::vector<std::pair<std::string, std::string>>& builder_sums() { return families()[builder_index].sums; }

const std::vector<std::pair<std::string, std::string>>& chart_sums() { return families()[chart_index].sums; }

const std::vector<std::pair<std::string, std::string>>& habit_spot_sums() {
    static const std::vector<std::pair<std::string, std::string>> sums(families()[habits_index].sums.begin() + 2,
                                                                       families()[habits_index].sums.end());
    return sums;
}

std::string results_tables_sql() {
    std::string sql;
    for (const Family& family : families()) {
        std::vector<std::string> columns;
        std::string key = family.key_columns;
        for (std::size_t start = 0; start < key.size();) {
            std::size_t end = key.find(", ", start);
            if (end == std::string::npos)
                end = key.size();
            const std::string name = key.substr(start, end - start);
            const bool integer =
                name == "max_seats" || name == "small_blind" || name == "big_blind" || name == "session" ||
                name == "showdown" || name == "weekday" || name == "hour" || name == "stack_depth";
            columns.push_back(fmt::format("    {} {} NOT NULL", name, integer ? "INTEGER" : "TEXT"));
            start = end + 2;
        }
        for (const auto& [column, value] : family.sums)
            columns.push_back(fmt::format("    {} {} NOT NULL", column, is_real_sum(column) ? "REAL" : "INTEGER"));
        for (const Level* level : {&family.fine, &family.coarse})
            if (!level->table.empty())
                sql += fmt::format("CREATE TABLE {} (\n    {} INTEGER NOT NULL,\n{},\n    PRIMARY KEY ({}, {})\n) WITHOUT ROWID;\n",
                               level->table, level->column, fmt::join(columns, ",\n"), level->column,
                               family.key_columns);
    }
    return sql;
}

}  // namespace db::hero
