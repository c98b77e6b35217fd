#include "db/migrations.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace db {

namespace {

// The statistic stems of the counter tables, in the groups in which the
// migrations brought them. Frozen here: the migrations must build the same
// file whatever later code calls its statistics.
constexpr std::array<std::string_view, 17> stems_first = {
    "vpip",  "pfr",    "three_bet",    "fold_to_three_bet", "cbet",          "fold_to_cbet",
    "af",    "wtsd",   "wsd",          "four_bet",          "fold_to_four_bet", "squeeze",
    "limp",  "steal",  "fold_to_steal", "check_raise",      "wwsf",
};
constexpr std::array<std::string_view, 17> stems_second = {
    "af_flop", "af_turn", "af_river", "turn_cbet", "fold_to_turn_cbet", "vpip_ep", "vpip_mp", "vpip_co", "vpip_btn",
    "vpip_sb", "vpip_bb", "pfr_ep",   "pfr_mp",    "pfr_co",            "pfr_btn", "pfr_sb",  "pfr_bb",
};
constexpr std::array<std::string_view, 9> stems_third = {
    "steal_co", "steal_btn", "steal_sb",        "fold_to_steal_btn", "fold_to_steal_sb",
    "cbet_ip",  "cbet_oop",  "fold_to_cbet_ip", "fold_to_cbet_oop",
};

// "vpip_count INTEGER NOT NULL, vpip_total INTEGER NOT NULL, ..." for the
// column list of a CREATE TABLE.
std::string stem_columns(std::span<const std::string_view> stems) {
    std::string out;
    for (std::string_view stem : stems)
        out += fmt::format(",\n    {0}_count INTEGER NOT NULL,\n    {0}_total INTEGER NOT NULL", stem);
    return out;
}

std::string stem_columns(std::span<const std::string_view> first, std::span<const std::string_view> second) {
    return stem_columns(first) + stem_columns(second);
}

// One ALTER TABLE per new column, "_count" before "_total".
std::string add_stem_columns(std::string_view table, std::span<const std::string_view> stems) {
    std::string out;
    for (std::string_view stem : stems)
        out += fmt::format(
            "ALTER TABLE {0} ADD COLUMN {1}_count INTEGER NOT NULL DEFAULT 0;\n"
            "ALTER TABLE {0} ADD COLUMN {1}_total INTEGER NOT NULL DEFAULT 0;\n",
            table, stem);
    return out;
}

std::string migration_1() {
    return R"(
CREATE TABLE hands (
    site TEXT NOT NULL,
    id INTEGER NOT NULL,
    played_at TEXT NOT NULL,
    table_name TEXT NOT NULL,
    small_blind INTEGER NOT NULL,
    big_blind INTEGER NOT NULL,
    hero TEXT NOT NULL,
    raw_text TEXT NOT NULL,
    source TEXT NOT NULL CHECK (source IN ('folder', 'imported')),
    import_id INTEGER REFERENCES imports(id) ON DELETE CASCADE,
    PRIMARY KEY (site, id)
);
CREATE INDEX hands_played_at ON hands(played_at DESC);
CREATE INDEX hands_import ON hands(import_id);
CREATE TABLE imports (
    id INTEGER PRIMARY KEY,
    imported_at TEXT NOT NULL,
    files TEXT NOT NULL,
    hands INTEGER NOT NULL
);
CREATE TABLE counters (
    site TEXT NOT NULL,
    player TEXT NOT NULL,
    stat TEXT NOT NULL,
    count INTEGER NOT NULL,
    total INTEGER NOT NULL,
    PRIMARY KEY (site, player, stat)
);
CREATE TABLE files_read (
    path TEXT PRIMARY KEY,
    size INTEGER NOT NULL,
    mtime TEXT NOT NULL
);
)";
}

std::string migration_2() {
    return R"(
ALTER TABLE hands ADD COLUMN summary TEXT NOT NULL DEFAULT '{}';
ALTER TABLE files_read ADD COLUMN heroes TEXT NOT NULL DEFAULT '[]';
)";
}

std::string migration_3() {
    return "ALTER TABLE files_read ADD COLUMN parser INTEGER NOT NULL DEFAULT 0;\n";
}

std::string migration_4() {
    return R"(
CREATE TABLE meta (
    key TEXT PRIMARY KEY,
    value INTEGER NOT NULL
);
)";
}

std::string migration_5() {
    return R"(
CREATE TABLE players_seen (
    site TEXT NOT NULL,
    player TEXT NOT NULL,
    played_at TEXT NOT NULL,
    zone TEXT NOT NULL,
    PRIMARY KEY (site, player)
);
)";
}

std::string migration_6() {
    return R"(
DROP TABLE counters;
CREATE TABLE counters (
    site TEXT NOT NULL,
    format TEXT NOT NULL CHECK (format IN ('cash', 'tournament')),
    player TEXT NOT NULL,
    stat TEXT NOT NULL,
    count INTEGER NOT NULL,
    total INTEGER NOT NULL,
    PRIMARY KEY (site, format, player, stat)
);
)";
}

std::string migration_7() {
    return R"(
CREATE TABLE player_notes (
    site TEXT NOT NULL,
    player TEXT NOT NULL,
    note TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    PRIMARY KEY (site, player)
);
)";
}

std::string migration_8() {
    std::string sql = R"(
ALTER TABLE hands ADD COLUMN played_at_ms INTEGER NOT NULL DEFAULT 0;
ALTER TABLE hands ADD COLUMN day TEXT NOT NULL DEFAULT '';
ALTER TABLE hands ADD COLUMN hour INTEGER NOT NULL DEFAULT 0;
ALTER TABLE hands ADD COLUMN weekday INTEGER NOT NULL DEFAULT 0;
ALTER TABLE hands ADD COLUMN format TEXT NOT NULL DEFAULT 'cash';
ALTER TABLE hands ADD COLUMN currency TEXT;
ALTER TABLE hands ADD COLUMN max_seats INTEGER NOT NULL DEFAULT 0;
ALTER TABLE hands ADD COLUMN players INTEGER NOT NULL DEFAULT 0;
ALTER TABLE hands ADD COLUMN dealt_in TEXT NOT NULL DEFAULT '[]';
ALTER TABLE hands ADD COLUMN hero_position TEXT;
ALTER TABLE hands ADD COLUMN hero_net INTEGER NOT NULL DEFAULT 0;
ALTER TABLE hands ADD COLUMN hero_net_bb REAL NOT NULL DEFAULT 0;
ALTER TABLE hands ADD COLUMN saw_flop INTEGER NOT NULL DEFAULT 0;
ALTER TABLE hands ADD COLUMN showdown INTEGER NOT NULL DEFAULT 0;
ALTER TABLE hands ADD COLUMN hero_cards TEXT;
ALTER TABLE hands ADD COLUMN tournament_id INTEGER;
ALTER TABLE hands ADD COLUMN session_id INTEGER;
ALTER TABLE hands ADD COLUMN hero_all_in INTEGER NOT NULL DEFAULT 0;
ALTER TABLE hands ADD COLUMN hero_all_in_ev REAL;
DROP INDEX hands_played_at;
CREATE INDEX hands_time ON hands(played_at_ms DESC, id DESC);
CREATE INDEX hands_id ON hands(id);
CREATE INDEX hands_session ON hands(session_id);
CREATE INDEX hands_tournament ON hands(tournament_id);
CREATE INDEX hands_day ON hands(day);
CREATE INDEX hands_all_in ON hands(hero_all_in) WHERE hero_all_in = 1;
CREATE INDEX hands_stakes ON hands(format, currency, big_blind, small_blind);
CREATE INDEX hands_source ON hands(source);
CREATE INDEX hands_report ON hands(format, played_at_ms, currency, max_seats, big_blind, hero_position, hero_net,
    hero_net_bb, saw_flop, showdown, hero_cards, day, hour, weekday, session_id, hero_all_in, hero_all_in_ev);
CREATE TABLE sessions (
    id INTEGER PRIMARY KEY,
    site TEXT NOT NULL,
    format TEXT NOT NULL CHECK (format IN ('cash', 'tournament')),
    currency TEXT,
    tournament_id INTEGER,
    started_ms INTEGER NOT NULL,
    ended_ms INTEGER NOT NULL,
    hands INTEGER NOT NULL,
    net INTEGER NOT NULL,
    net_bb REAL NOT NULL,
    tables TEXT NOT NULL,
    stakes TEXT NOT NULL,
    max_seats TEXT NOT NULL,
    finishes TEXT NOT NULL DEFAULT '[]',
    bounties INTEGER NOT NULL DEFAULT 0,
    buy_in TEXT,
    buy_in_cents INTEGER,
    buy_in_currency TEXT,
    level INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX sessions_ended ON sessions(ended_ms DESC);
CREATE INDEX sessions_kind ON sessions(site, format, currency, started_ms);
CREATE UNIQUE INDEX sessions_tournament ON sessions(site, tournament_id) WHERE tournament_id IS NOT NULL;
DROP TABLE counters;
)";
    sql += fmt::format(R"(CREATE TABLE counters (
    site TEXT NOT NULL,
    format TEXT NOT NULL CHECK (format IN ('cash', 'tournament')),
    max_seats INTEGER NOT NULL,
    player TEXT NOT NULL,
    hands INTEGER NOT NULL{},
    PRIMARY KEY (site, format, max_seats, player)
);
CREATE INDEX counters_player ON counters(player);
CREATE INDEX players_seen_player ON players_seen(player);
CREATE TABLE hero_counters (
    site TEXT NOT NULL,
    format TEXT NOT NULL,
    max_seats INTEGER NOT NULL,
    position TEXT NOT NULL,
    hands INTEGER NOT NULL{},
    PRIMARY KEY (site, format, max_seats, position)
);
)",
                       stem_columns(stems_first), stem_columns(stems_first));
    sql += R"(CREATE TABLE hero_totals (
    site TEXT NOT NULL,
    format TEXT NOT NULL,
    max_seats INTEGER NOT NULL,
    money TEXT NOT NULL,
    position TEXT NOT NULL,
    hands INTEGER NOT NULL,
    net INTEGER NOT NULL,
    net_bb REAL NOT NULL,
    flops INTEGER NOT NULL,
    showdowns INTEGER NOT NULL,
    won_without_showdown INTEGER NOT NULL,
    won_at_showdown INTEGER NOT NULL,
    PRIMARY KEY (site, format, max_seats, money, position)
);
CREATE TABLE hero_holdings (
    site TEXT NOT NULL,
    format TEXT NOT NULL,
    position TEXT NOT NULL,
    hero_cards TEXT NOT NULL,
    dealt INTEGER NOT NULL,
    net_bb REAL NOT NULL,
    won INTEGER NOT NULL,
    PRIMARY KEY (site, format, position, hero_cards)
);
DELETE FROM meta WHERE key IN ('stats', 'summaries');
)";
    return sql;
}

std::string migration_9() {
    return "CREATE INDEX hands_position ON hands(hero_position, hero_net_bb DESC, played_at_ms DESC, id DESC);\n";
}

std::string migration_10() {
    return add_stem_columns("counters", stems_second) + add_stem_columns("hero_counters", stems_second);
}

std::string migration_11() {
    std::string stems = stem_columns(stems_first, stems_second);
    return fmt::format(R"(
CREATE TABLE hero_counters_by_day (
    utc_day INTEGER NOT NULL,
    site TEXT NOT NULL,
    format TEXT NOT NULL,
    max_seats INTEGER NOT NULL,
    position TEXT NOT NULL,
    hands INTEGER NOT NULL{0},
    PRIMARY KEY (utc_day, site, format, max_seats, position)
) WITHOUT ROWID;
CREATE TABLE hero_counters_by_quarter (
    quarter INTEGER NOT NULL,
    site TEXT NOT NULL,
    format TEXT NOT NULL,
    max_seats INTEGER NOT NULL,
    position TEXT NOT NULL,
    hands INTEGER NOT NULL{0},
    PRIMARY KEY (quarter, site, format, max_seats, position)
) WITHOUT ROWID;
DELETE FROM meta WHERE key = 'derived';
)",
                       stems);
}

std::string migration_12() {
    return R"(
CREATE TABLE practice_hands (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    saved_at TEXT NOT NULL,
    spot TEXT NOT NULL
);
)";
}

std::string migration_13() {
    return R"(
CREATE TABLE label_colors (
    id INTEGER PRIMARY KEY,
    name TEXT,
    preset TEXT,
    color TEXT NOT NULL,
    position INTEGER NOT NULL
);
INSERT INTO label_colors (id, name, preset, color, position) VALUES
    (1, NULL, 'red', '#e5484d', 1),
    (2, NULL, 'orange', '#f76b15', 2),
    (3, NULL, 'yellow', '#ffc53d', 3),
    (4, NULL, 'green', '#30a46c', 4),
    (5, NULL, 'blue', '#0090ff', 5),
    (6, NULL, 'purple', '#8e4ec6', 6),
    (7, NULL, 'gray', '#8b8d98', 7);
CREATE TABLE player_labels (
    site TEXT NOT NULL,
    player TEXT NOT NULL,
    label_id INTEGER NOT NULL REFERENCES label_colors (id) ON DELETE CASCADE,
    updated_at TEXT NOT NULL,
    PRIMARY KEY (site, player)
);
CREATE INDEX player_labels_by_label ON player_labels(label_id);
)";
}

std::string migration_14() {
    return R"(
CREATE TABLE player_tournaments (
    site TEXT NOT NULL,
    player TEXT NOT NULL,
    tournament_id INTEGER NOT NULL,
    hands INTEGER NOT NULL,
    PRIMARY KEY (site, player, tournament_id)
);
CREATE INDEX player_tournaments_player ON player_tournaments(player);
)";
}

std::string migration_15() {
    return R"(
ALTER TABLE hands ADD COLUMN hero_preflop_raises INTEGER;
ALTER TABLE hands ADD COLUMN hero_first_move TEXT;
ALTER TABLE hands ADD COLUMN hero_vpip INTEGER NOT NULL DEFAULT 0;
ALTER TABLE hands ADD COLUMN hero_pfr INTEGER NOT NULL DEFAULT 0;
)";
}

// PokerStars tournament-summary files ("TS" and a digit right after a path
// separator) were skipped before; forgetting them makes them read now.
std::string migration_16() {
    return R"(
CREATE TABLE tournament_summaries (
    site TEXT NOT NULL,
    tournament_id INTEGER NOT NULL,
    hero TEXT NOT NULL,
    name TEXT,
    game TEXT NOT NULL,
    buy_in TEXT NOT NULL,
    buy_in_cents INTEGER,
    currency TEXT,
    players INTEGER,
    prize_pool_cents INTEGER,
    started_ms INTEGER,
    place INTEGER,
    prize_cents INTEGER,
    bounties_cents INTEGER,
    entries INTEGER,
    PRIMARY KEY (site, tournament_id)
);
DELETE FROM files_read WHERE path GLOB '*[/\]TS[0-9]*';
)";
}

// A dealt_in text that is not JSON is skipped rather than failing the
// migration, which would keep the file from ever opening again.
std::string migration_17() {
    return R"(
CREATE TABLE hand_players (
    player TEXT NOT NULL,
    dealt_at_ms INTEGER NOT NULL,
    site TEXT NOT NULL,
    hand_id INTEGER NOT NULL,
    PRIMARY KEY (player, dealt_at_ms, hand_id, site)
) WITHOUT ROWID;
INSERT OR IGNORE INTO hand_players (player, dealt_at_ms, site, hand_id)
    SELECT names.value, hands.played_at_ms, hands.site, hands.id
    FROM hands, json_each(hands.dealt_in) AS names
    WHERE json_valid(hands.dealt_in)
    ORDER BY 1, 2, 3, 4;
)";
}

std::string migration_18() {
    return R"(
ALTER TABLE hands ADD COLUMN hero_spot TEXT;
ALTER TABLE hands ADD COLUMN hero_stack_bb REAL;
ALTER TABLE hands ADD COLUMN hero_cbet INTEGER;
ALTER TABLE hands ADD COLUMN hero_flop_ip INTEGER;
ALTER TABLE hands ADD COLUMN hero_river_cbet INTEGER;
ALTER TABLE hands ADD COLUMN hero_fold_to_xr INTEGER;
ALTER TABLE hands ADD COLUMN hero_aggressive INTEGER NOT NULL DEFAULT 0;
ALTER TABLE hands ADD COLUMN hero_passive INTEGER NOT NULL DEFAULT 0;
)";
}

std::string migration_19() {
    std::string stems = stem_columns(stems_first, stems_second);
    return fmt::format(R"(
DROP TABLE IF EXISTS hero_counters;
DROP TABLE IF EXISTS hero_counters_by_day;
DROP TABLE IF EXISTS hero_counters_by_quarter;
CREATE TABLE hero_counters (
    site TEXT NOT NULL,
    format TEXT NOT NULL,
    max_seats INTEGER NOT NULL,
    money TEXT NOT NULL,
    position TEXT NOT NULL,
    hands INTEGER NOT NULL{0},
    PRIMARY KEY (site, format, max_seats, money, position)
);
CREATE TABLE hero_counters_by_day (
    utc_day INTEGER NOT NULL,
    site TEXT NOT NULL,
    format TEXT NOT NULL,
    max_seats INTEGER NOT NULL,
    money TEXT NOT NULL,
    position TEXT NOT NULL,
    hands INTEGER NOT NULL{0},
    PRIMARY KEY (utc_day, money, site, format, max_seats, position)
) WITHOUT ROWID;
CREATE TABLE hero_counters_by_quarter (
    quarter INTEGER NOT NULL,
    site TEXT NOT NULL,
    format TEXT NOT NULL,
    max_seats INTEGER NOT NULL,
    money TEXT NOT NULL,
    position TEXT NOT NULL,
    hands INTEGER NOT NULL{0},
    PRIMARY KEY (quarter, money, site, format, max_seats, position)
) WITHOUT ROWID;
)",
                       stems);
}

std::string migration_20() {
    return R"(
ALTER TABLE hands ADD COLUMN hero_habit_could INTEGER NOT NULL DEFAULT 0;
ALTER TABLE hands ADD COLUMN hero_habit_did INTEGER NOT NULL DEFAULT 0;
DROP INDEX IF EXISTS hands_habits;
CREATE INDEX hands_habits ON hands(format, played_at_ms, hero_position, currency, max_seats, day, big_blind,
    hero_net, hero_net_bb, hero_all_in, hero_all_in_ev, hero_habit_could, hero_habit_did);
)";
}

std::string migration_21() {
    return R"(
DROP INDEX IF EXISTS hands_habits;
CREATE INDEX hands_habits ON hands(format, played_at_ms, hero_position, currency, max_seats, day, big_blind,
    hero_net, hero_net_bb, hero_all_in, hero_all_in_ev, hero_habit_could, hero_habit_did, id);
)";
}

std::string migration_22() {
    return R"(
ALTER TABLE hands ADD COLUMN hero_collected INTEGER NOT NULL DEFAULT 0;
ALTER TABLE hands ADD COLUMN hero_pfr_chance INTEGER NOT NULL DEFAULT 0;
ALTER TABLE hands ADD COLUMN hero_three_bet INTEGER;
)";
}

std::string migration_23() {
    return "UPDATE hands SET hero_all_in_ev = NULL WHERE hero_all_in = 1 AND format = 'cash';\n";
}

// GGPoker hand numbers were once read as the table's number times 10^16 plus
// the hand's; they are now the table's number times 10^13 plus the hand's.
// A hand already stored under its new number as well is the same hand twice:
// the row under the old number is dropped instead of failing the migration
// on the key, which would keep the file from ever opening again. A summary
// that is not JSON keeps its text.
std::string migration_24() {
    return R"(
UPDATE OR IGNORE hands
    SET id = (id / 10000000000000000) * 10000000000000 + (id % 10000000000000000),
        summary = CASE WHEN json_valid(summary)
            THEN json_replace(summary, '$.id', (id / 10000000000000000) * 10000000000000 + (id % 10000000000000000))
            ELSE summary END
    WHERE site = 'ggpoker' AND id >= 10000000000000000 AND id % 10000000000000000 < 10000000000000;
DELETE FROM hands
    WHERE site = 'ggpoker' AND id >= 10000000000000000 AND id % 10000000000000000 < 10000000000000;
UPDATE OR IGNORE hand_players
    SET hand_id = (hand_id / 10000000000000000) * 10000000000000 + (hand_id % 10000000000000000)
    WHERE site = 'ggpoker' AND hand_id >= 10000000000000000 AND hand_id % 10000000000000000 < 10000000000000;
DELETE FROM hand_players
    WHERE site = 'ggpoker' AND hand_id >= 10000000000000000 AND hand_id % 10000000000000000 < 10000000000000;
)";
}

std::string migration_25() {
    return "UPDATE hands SET hero_all_in_ev = NULL WHERE site = 'winamax' AND hero_all_in_ev IS NOT NULL;\n";
}

std::string migration_26() {
    return add_stem_columns("counters", stems_third) + add_stem_columns("hero_counters", stems_third) +
           add_stem_columns("hero_counters_by_day", stems_third) +
           add_stem_columns("hero_counters_by_quarter", stems_third);
}

// The hands list filtered on the hero's position keeps its newest-first
// order and its period straight from this index, instead of sorting every
// hand played from that position.
std::string migration_27() {
    return "CREATE INDEX hands_position_time ON hands(hero_position, played_at_ms DESC, id DESC);\n";
}

// The user's results and habits pre-summed per quarter hour and per UTC
// day, so that reports and habits add up thousands of rows instead of every
// hand, and the results chart walks quarter hours instead of hands; the
// report index and the habits index also carry the columns their statements
// read, so neither goes to the hands' rows, whose texts make them long, and
// the report index keeps a game's hands in the results chart's order (time,
// then hand number).
std::string migration_28() {
    struct Sum {
        std::string column;
        std::string value;  // over one hand
        bool real = false;
    };
    const std::string awaits = "(hero_all_in = 1 AND hero_all_in_ev IS NULL AND site <> 'winamax')";
    const std::string ev = "(CASE WHEN big_blind > 0 THEN coalesce(hero_all_in_ev, hero_net) * 1.0 / big_blind ELSE 0 END)";
    const std::vector<Sum> result_sums = {
        {"hands", "1"},
        {"net", "hero_net"},
        {"net_bb", "hero_net_bb", true},
        {"ev_bb", ev, true},
        {"flops", "saw_flop"},
        {"showdowns", "showdown"},
        {"won_at_showdown", "(showdown AND hero_collected)"},
        {"won_without_showdown", "(saw_flop AND NOT showdown AND hero_collected)"},
        {"pending", awaits},
    };
    std::vector<Sum> habit_sums = {{"hands", "1"}, {"pending", awaits}};
    const auto taken = [](int bit) { return fmt::format("(((hero_habit_could & hero_habit_did) >> {}) & 1)", bit); };
    for (int bit = 0; bit < 19; ++bit)
        habit_sums.push_back({fmt::format("could_{}", bit), fmt::format("((hero_habit_could >> {}) & 1)", bit)});
    for (int bit = 0; bit < 19; ++bit)
        habit_sums.push_back({fmt::format("did_{}", bit), taken(bit)});
    for (int bit = 0; bit < 19; ++bit)
        habit_sums.push_back(
            {fmt::format("net_bb_{}", bit), fmt::format("(CASE WHEN {} THEN hero_net_bb ELSE 0.0 END)", taken(bit)), true});
    for (int bit = 0; bit < 19; ++bit)
        habit_sums.push_back({fmt::format("net_bb_squares_{}", bit),
                              fmt::format("(CASE WHEN {} THEN hero_net_bb * hero_net_bb ELSE 0.0 END)", taken(bit)),
                              true});
    for (int bit = 0; bit < 19; ++bit)
        habit_sums.push_back(
            {fmt::format("ev_bb_{}", bit), fmt::format("(CASE WHEN {} THEN {} ELSE 0.0 END)", taken(bit), ev), true});

    std::string sql = R"(
DROP INDEX IF EXISTS hands_report;
CREATE INDEX hands_report ON hands(format, played_at_ms, id, currency, max_seats, big_blind, hero_position,
    hero_net, hero_net_bb, saw_flop, showdown, hero_cards, day, hour, weekday, session_id, hero_all_in,
    hero_all_in_ev, site, small_blind, hero_collected);
DROP INDEX IF EXISTS hands_habits;
CREATE INDEX hands_habits ON hands(format, played_at_ms, hero_position, currency, max_seats, day, big_blind,
    hero_net, hero_net_bb, hero_all_in, hero_all_in_ev, hero_habit_could, hero_habit_did, id, site);
)";
    const std::vector<Sum> chart_sums = {
        {"hands", "1"},
        {"net", "hero_net"},
        {"ev_net", "coalesce(hero_all_in_ev, hero_net)", true},
        {"showdown_net", "(CASE WHEN showdown <> 0 THEN hero_net ELSE 0 END)"},
    };
    struct Family {
        std::string name;  // hero_results, hero_habits or hero_chart
        std::vector<std::string> keys;
        std::vector<Sum> sums;
        bool days = true;
    };
    const std::vector<Family> families = {
        {"hero_results",
         {"day", "site", "format", "money", "max_seats", "position", "small_blind", "big_blind"},
         result_sums},
        {"hero_habits", {"day", "site", "format", "money", "max_seats", "position"}, habit_sums},
        {"hero_chart", {"site", "format", "money", "max_seats", "position", "big_blind", "session"}, chart_sums, false},
    };
    for (const Family& family : families) {
        std::vector<std::string> columns;
        std::vector<std::string> hand_keys;
        std::vector<std::string> names;
        std::vector<std::string> hand_values;
        std::vector<std::string> day_values;
        std::vector<std::string> groups;
        for (const std::string& key : family.keys) {
            const bool integer = key == "max_seats" || key == "small_blind" || key == "big_blind" || key == "session";
            columns.push_back(fmt::format("    {} {} NOT NULL", key, integer ? "INTEGER" : "TEXT"));
            hand_keys.push_back(key == "money"      ? "coalesce(currency, 'play')"
                                : key == "position" ? "hero_position"
                                : key == "session"  ? "coalesce(session_id, 0)"
                                                    : key);
        }
        for (std::size_t i = 1; i <= family.keys.size() + 1; ++i)
            groups.push_back(std::to_string(i));
        for (const Sum& sum : family.sums) {
            columns.push_back(fmt::format("    {} {} NOT NULL", sum.column, sum.real ? "REAL" : "INTEGER"));
            names.push_back(sum.column);
            hand_values.push_back(fmt::format("1 * sum({})", sum.value));
            day_values.push_back(fmt::format("sum({})", sum.column));
        }
        const std::string keys = fmt::format("{}", fmt::join(family.keys, ", "));
        for (const auto& [suffix, time_column] : {std::pair{"quarter", "quarter"}, std::pair{"day", "utc_day"}})
            if (family.days || std::string_view(suffix) == "quarter")
                sql += fmt::format("CREATE TABLE {}_by_{} (\n    {} INTEGER NOT NULL,\n{},\n    PRIMARY KEY ({}, {})\n) WITHOUT ROWID;\n",
                               family.name, suffix, time_column, fmt::join(columns, ",\n"), time_column, keys);
        sql += fmt::format(
            "INSERT INTO {0}_by_quarter (quarter, {1}, {2})\n"
            "SELECT (played_at_ms - ((played_at_ms % 900000) + 900000) % 900000) / 900000, {3}, {4}\n"
            "FROM hands WHERE hero_position IS NOT NULL GROUP BY {5};\n",
            family.name, keys, fmt::join(names, ", "), fmt::join(hand_keys, ", "), fmt::join(hand_values, ", "),
            fmt::join(groups, ", "));
        if (!family.days)
            continue;
        sql += fmt::format("INSERT INTO {0}_by_day (utc_day, {1}, {2})\n"
                           "SELECT (quarter - ((quarter % 96) + 96) % 96) / 96, {1}, {3}\n"
                           "FROM {0}_by_quarter GROUP BY {4};\n",
                           family.name, keys, fmt::join(names, ", "), fmt::join(day_values, ", "),
                           fmt::join(groups, ", "));
    }
    return sql;
}

// The results chart's quarter-hour table files its sums already in big
// blinds and per position group, so a quarter is one row per session and
// table kind instead of one per position and stakes, and the chart reads a
// few thousand rows instead of a hundred thousand.
std::string migration_29() {
    return R"(
DROP TABLE hero_chart_by_quarter;
CREATE TABLE hero_chart_by_quarter (
    quarter INTEGER NOT NULL,
    site TEXT NOT NULL,
    format TEXT NOT NULL,
    money TEXT NOT NULL,
    max_seats INTEGER NOT NULL,
    session INTEGER NOT NULL,
    hands INTEGER NOT NULL,
    net_bb REAL NOT NULL,
    ev_bb REAL NOT NULL,
    showdown_bb REAL NOT NULL,
    no_showdown_bb REAL NOT NULL,
    ev_bb_ep REAL NOT NULL,
    ev_bb_mp REAL NOT NULL,
    ev_bb_co REAL NOT NULL,
    ev_bb_btn REAL NOT NULL,
    ev_bb_sb REAL NOT NULL,
    ev_bb_bb REAL NOT NULL,
    PRIMARY KEY (quarter, site, format, money, max_seats, session)
) WITHOUT ROWID;
INSERT INTO hero_chart_by_quarter (quarter, site, format, money, max_seats, session, hands, net_bb, ev_bb,
    showdown_bb, no_showdown_bb, ev_bb_ep, ev_bb_mp, ev_bb_co, ev_bb_btn, ev_bb_sb, ev_bb_bb)
SELECT (played_at_ms - ((played_at_ms % 900000) + 900000) % 900000) / 900000, site, format,
    coalesce(currency, 'play'), max_seats, coalesce(session_id, 0), count(*), sum(net), sum(ev),
    sum(CASE WHEN showdown <> 0 THEN net ELSE 0.0 END), sum(CASE WHEN showdown <> 0 THEN 0.0 ELSE net END),
    sum(CASE WHEN hero_position IN ('utg', 'utg1', 'utg2') THEN ev ELSE 0.0 END),
    sum(CASE WHEN hero_position IN ('mp', 'lj', 'hj') THEN ev ELSE 0.0 END),
    sum(CASE WHEN hero_position = 'co' THEN ev ELSE 0.0 END),
    sum(CASE WHEN hero_position = 'btn' THEN ev ELSE 0.0 END),
    sum(CASE WHEN hero_position = 'sb' THEN ev ELSE 0.0 END),
    sum(CASE WHEN hero_position = 'bb' THEN ev ELSE 0.0 END)
FROM (SELECT played_at_ms, site, format, currency, max_seats, session_id, showdown, hero_position,
        hero_net * 1.0 / (CASE WHEN big_blind > 0 THEN big_blind ELSE 1 END) AS net,
        coalesce(hero_all_in_ev, hero_net) * 1.0 / (CASE WHEN big_blind > 0 THEN big_blind ELSE 1 END) AS ev
    FROM hands WHERE hero_position IS NOT NULL)
GROUP BY 1, 2, 3, 4, 5, 6;
)";
}

// The report by the hand held is summed per UTC day and per four weeks (28
// UTC days from 1970-01-01), filed by the user's two cards and the scope a
// report picks, so that it no longer reads every hand.
std::string migration_30() {
    const std::string columns = R"(
    site TEXT NOT NULL,
    format TEXT NOT NULL,
    money TEXT NOT NULL,
    max_seats INTEGER NOT NULL,
    hero_cards TEXT NOT NULL,
    hands INTEGER NOT NULL,
    net INTEGER NOT NULL,
    net_bb REAL NOT NULL,
    ev_bb REAL NOT NULL,
    flops INTEGER NOT NULL,
    showdowns INTEGER NOT NULL,
    won_at_showdown INTEGER NOT NULL,)";
    return fmt::format(R"(
CREATE TABLE hero_held_by_day (
    utc_day INTEGER NOT NULL,{0}
    PRIMARY KEY (utc_day, site, format, money, max_seats, hero_cards)
) WITHOUT ROWID;
CREATE TABLE hero_held_by_four_weeks (
    four_weeks INTEGER NOT NULL,{0}
    PRIMARY KEY (four_weeks, site, format, money, max_seats, hero_cards)
) WITHOUT ROWID;
INSERT INTO hero_held_by_day (utc_day, site, format, money, max_seats, hero_cards, hands, net, net_bb, ev_bb, flops,
    showdowns, won_at_showdown)
SELECT (played_at_ms - ((played_at_ms % 86400000) + 86400000) % 86400000) / 86400000, site, format,
    coalesce(currency, 'play'), max_seats, hero_cards, count(*), sum(hero_net), sum(hero_net_bb),
    sum(CASE WHEN big_blind > 0 THEN coalesce(hero_all_in_ev, hero_net) * 1.0 / big_blind ELSE 0 END),
    sum(saw_flop), sum(showdown), sum(showdown AND hero_collected)
FROM hands WHERE hero_position IS NOT NULL AND hero_cards IS NOT NULL
GROUP BY 1, 2, 3, 4, 5, 6;
INSERT INTO hero_held_by_four_weeks (four_weeks, site, format, money, max_seats, hero_cards, hands, net, net_bb,
    ev_bb, flops, showdowns, won_at_showdown)
SELECT (utc_day - ((utc_day % 28) + 28) % 28) / 28, site, format, money, max_seats, hero_cards, sum(hands), sum(net),
    sum(net_bb), sum(ev_bb), sum(flops), sum(showdowns), sum(won_at_showdown)
FROM hero_held_by_day GROUP BY 1, 2, 3, 4, 5, 6;
)",
                       columns);
}

// The players list sums each player's hands over the counters' rows; this
// narrow index keeps them in player order with the columns that sum reads,
// so the list neither sorts every row nor reads the rows' many counters.
std::string migration_31() {
    return "CREATE INDEX counters_hands ON counters(site, player, format, max_seats, hands);\n";
}

// The report builder summed per UTC day and per four weeks (28 UTC days
// from 1970-01-01), filed by the scope a report picks, the user's position,
// the stakes and showdown, so that a builder by position, stakes or table
// size reads a few thousand rows instead of every hand's long row.
// The report builder's sums as migrations 32 and 35 file them: each
// column with its value over one hand.
std::vector<std::pair<std::string, std::string>> builder_sums_frozen() {
    const std::string ev = "(CASE WHEN big_blind > 0 THEN coalesce(hero_all_in_ev, hero_net) * 1.0 / big_blind ELSE 0 END)";
    const std::string opens = "'open', 'openFold', 'openCall', 'openFourBet'";
    return {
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
        {"pending", "(hero_all_in = 1 AND hero_all_in_ev IS NULL AND site <> 'winamax')"},
        {"acted", "(hero_preflop_raises IS NOT NULL)"},
        {"vpip", "hero_vpip"},
        {"pfr", "hero_pfr"},
        {"limp_chances", "coalesce(hero_preflop_raises IS NOT NULL AND hero_preflop_raises = 0 AND "
                         "hero_first_move <> 'raise', 0)"},
        {"limps", "coalesce(hero_preflop_raises IS NOT NULL AND hero_preflop_raises = 0 AND hero_first_move = 'call', 0)"},
        {"three_bet_chances", "(hero_three_bet IS NOT NULL)"},
        {"three_bets", "coalesce(hero_three_bet = 1, 0)"},
        {"open_chances", fmt::format("coalesce(hero_spot IN ({}, 'limp', 'foldFirst'), 0)", opens)},
        {"opens", fmt::format("coalesce(hero_spot IN ({}), 0)", opens)},
        {"raised_chances", "coalesce(hero_preflop_raises >= 1 AND hero_position NOT IN ('sb', 'bb'), 0)"},
        {"raised_calls", "coalesce(hero_preflop_raises >= 1 AND hero_position NOT IN ('sb', 'bb') AND "
                         "hero_first_move = 'call', 0)"},
        {"steal_chances", "coalesce(hero_spot IN ('stealFold', 'stealCall', 'stealThreeBet'), 0)"},
        {"steal_calls", "coalesce(hero_spot = 'stealCall', 0)"},
        {"steal_three_bets", "coalesce(hero_spot = 'stealThreeBet', 0)"},
        {"cbet_chances", "(hero_cbet IS NOT NULL)"},
        {"cbets", "coalesce(hero_cbet = 1, 0)"},
        {"cbet_ip_chances", "coalesce(hero_cbet IS NOT NULL AND hero_flop_ip = 1, 0)"},
        {"cbets_ip", "coalesce(hero_cbet = 1 AND hero_flop_ip = 1, 0)"},
        {"cbet_oop_chances", "coalesce(hero_cbet IS NOT NULL AND hero_flop_ip = 0, 0)"},
        {"cbets_oop", "coalesce(hero_cbet = 1 AND hero_flop_ip = 0, 0)"},
        {"river_cbet_chances", "(hero_river_cbet IS NOT NULL)"},
        {"river_cbets", "coalesce(hero_river_cbet = 1, 0)"},
        {"fold_to_xr_chances", "(hero_fold_to_xr IS NOT NULL)"},
        {"folds_to_xr", "coalesce(hero_fold_to_xr = 1, 0)"},
        {"aggressive", "hero_aggressive"},
        {"actions", "(hero_aggressive + hero_passive)"},
        {"pfr_chances", "hero_pfr_chance"},
    };
}

// The builder's sums as its tables declare them ("    name TYPE NOT NULL"),
// name them, and take them over the hands.
struct BuilderSumColumns {
    std::vector<std::string> declared;
    std::vector<std::string> names;
    std::vector<std::string> of_hands;
};

BuilderSumColumns builder_sum_columns_frozen() {
    BuilderSumColumns columns;
    for (const auto& [name, value] : builder_sums_frozen()) {
        const bool real = name.starts_with("net_bb") || name.starts_with("ev_") || name.ends_with("_bb");
        columns.declared.push_back(fmt::format("    {} {} NOT NULL", name, real ? "REAL" : "INTEGER"));
        columns.names.push_back(name);
        columns.of_hands.push_back(fmt::format("1 * sum({})", value));
    }
    return columns;
}

// The builder's columns after its time column: the key, then the sums.
std::vector<std::string> builder_columns_frozen() {
    std::vector<std::string> columns = {"    site TEXT NOT NULL",        "    format TEXT NOT NULL",
                                        "    money TEXT NOT NULL",       "    max_seats INTEGER NOT NULL",
                                        "    position TEXT NOT NULL",    "    small_blind INTEGER NOT NULL",
                                        "    big_blind INTEGER NOT NULL", "    showdown INTEGER NOT NULL"};
    const std::vector<std::string> sums = builder_sum_columns_frozen().declared;
    columns.insert(columns.end(), sums.begin(), sums.end());
    return columns;
}

std::string migration_32() {
    const std::vector<std::string> columns = builder_columns_frozen();
    const BuilderSumColumns sums = builder_sum_columns_frozen();
    std::vector<std::string> of_days;
    for (const std::string& name : sums.names)
        of_days.push_back(fmt::format("sum({})", name));
    const std::string keys = "site, format, money, max_seats, position, small_blind, big_blind, showdown";
    std::string sql;
    for (const std::string_view time : {"utc_day", "four_weeks"})
        sql += fmt::format("CREATE TABLE hero_builder_by_{} (\n    {} INTEGER NOT NULL,\n{},\n    PRIMARY KEY ({}, {})\n) "
                           "WITHOUT ROWID;\n",
                           time == "utc_day" ? "day" : "four_weeks", time, fmt::join(columns, ",\n"), time, keys);
    sql += fmt::format(
        "INSERT INTO hero_builder_by_day (utc_day, {0}, {1})\n"
        "SELECT (played_at_ms - ((played_at_ms % 86400000) + 86400000) % 86400000) / 86400000, site, format,\n"
        "    coalesce(currency, 'play'), max_seats, hero_position, small_blind, big_blind, showdown, {2}\n"
        "FROM hands WHERE hero_position IS NOT NULL GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9;\n"
        "INSERT INTO hero_builder_by_four_weeks (four_weeks, {0}, {1})\n"
        "SELECT (utc_day - ((utc_day % 28) + 28) % 28) / 28, {0}, {3}\n"
        "FROM hero_builder_by_day GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9;\n",
        keys, fmt::join(sums.names, ", "), fmt::join(sums.of_hands, ", "), fmt::join(of_days, ", "));
    return sql;
}

// The habits summed per four weeks without the local day, for the years
// before the stretches the habits page compares, where no row needs its day.
std::string migration_33() {
    std::vector<std::string> names = {"hands", "pending"};
    for (const std::string_view stem : {"could_", "did_", "net_bb_", "net_bb_squares_", "ev_bb_"})
        for (int bit = 0; bit < 19; ++bit)
            names.push_back(fmt::format("{}{}", stem, bit));
    std::vector<std::string> columns = {"    four_weeks INTEGER NOT NULL", "    site TEXT NOT NULL",
                                        "    format TEXT NOT NULL",        "    money TEXT NOT NULL",
                                        "    max_seats INTEGER NOT NULL",  "    position TEXT NOT NULL"};
    std::vector<std::string> sums;
    for (const std::string& name : names) {
        const bool real = name.starts_with("net_bb") || name.starts_with("ev_");
        columns.push_back(fmt::format("    {} {} NOT NULL", name, real ? "REAL" : "INTEGER"));
        sums.push_back(fmt::format("sum({})", name));
    }
    return fmt::format(
        "CREATE TABLE hero_habits_by_four_weeks (\n{0},\n"
        "    PRIMARY KEY (four_weeks, site, format, money, max_seats, position)\n) WITHOUT ROWID;\n"
        "INSERT INTO hero_habits_by_four_weeks (four_weeks, site, format, money, max_seats, position, {1})\n"
        "SELECT (utc_day - ((utc_day % 28) + 28) % 28) / 28, site, format, money, max_seats, position, {2}\n"
        "FROM hero_habits_by_day GROUP BY 1, 2, 3, 4, 5, 6;\n",
        fmt::join(columns, ",\n"), fmt::join(names, ", "), fmt::join(sums, ", "));
}

// The report by weekday and by hour of the user's clock summed per UTC day
// and per four weeks (28 UTC days from 1970-01-01), filed by those two
// beside the scope a report picks, so that it no longer reads every hand.
std::string migration_34() {
    const std::string columns = R"(
    site TEXT NOT NULL,
    format TEXT NOT NULL,
    money TEXT NOT NULL,
    max_seats INTEGER NOT NULL,
    weekday INTEGER NOT NULL,
    hour INTEGER NOT NULL,
    hands INTEGER NOT NULL,
    net INTEGER NOT NULL,
    net_bb REAL NOT NULL,
    ev_bb REAL NOT NULL,
    flops INTEGER NOT NULL,
    showdowns INTEGER NOT NULL,
    won_at_showdown INTEGER NOT NULL,)";
    return fmt::format(R"(
CREATE TABLE hero_clock_by_day (
    utc_day INTEGER NOT NULL,{0}
    PRIMARY KEY (utc_day, site, format, money, max_seats, weekday, hour)
) WITHOUT ROWID;
CREATE TABLE hero_clock_by_four_weeks (
    four_weeks INTEGER NOT NULL,{0}
    PRIMARY KEY (four_weeks, site, format, money, max_seats, weekday, hour)
) WITHOUT ROWID;
INSERT INTO hero_clock_by_day (utc_day, site, format, money, max_seats, weekday, hour, hands, net, net_bb, ev_bb,
    flops, showdowns, won_at_showdown)
SELECT (played_at_ms - ((played_at_ms % 86400000) + 86400000) % 86400000) / 86400000, site, format,
    coalesce(currency, 'play'), max_seats, weekday, hour, count(*), sum(hero_net), sum(hero_net_bb),
    sum(CASE WHEN big_blind > 0 THEN coalesce(hero_all_in_ev, hero_net) * 1.0 / big_blind ELSE 0 END),
    sum(saw_flop), sum(showdown), sum(showdown AND hero_collected)
FROM hands WHERE hero_position IS NOT NULL
GROUP BY 1, 2, 3, 4, 5, 6, 7;
INSERT INTO hero_clock_by_four_weeks (four_weeks, site, format, money, max_seats, weekday, hour, hands, net, net_bb,
    ev_bb, flops, showdowns, won_at_showdown)
SELECT (utc_day - ((utc_day % 28) + 28) % 28) / 28, site, format, money, max_seats, weekday, hour, sum(hands),
    sum(net), sum(net_bb), sum(ev_bb), sum(flops), sum(showdowns), sum(won_at_showdown)
FROM hero_clock_by_day GROUP BY 1, 2, 3, 4, 5, 6, 7;
)",
                       columns);
}

// The report builder summed per month of the user's clock (months counted
// from January 1970), filed as its UTC day and four-week tables are, so that
// a builder by month reads a few thousand rows instead of every hand.
std::string migration_35() {
    const std::string keys = "site, format, money, max_seats, position, small_blind, big_blind, showdown";
    const BuilderSumColumns sums = builder_sum_columns_frozen();
    return fmt::format(
        "CREATE TABLE hero_builder_by_month (\n    local_month INTEGER NOT NULL,\n{0},\n"
        "    PRIMARY KEY (local_month, {1})\n) WITHOUT ROWID;\n"
        "INSERT INTO hero_builder_by_month (local_month, {1}, {2})\n"
        "SELECT (CAST(substr(day, 1, 4) AS INTEGER) - 1970) * 12 + CAST(substr(day, 6, 2) AS INTEGER) - 1, site, "
        "format,\n    coalesce(currency, 'play'), max_seats, hero_position, small_blind, big_blind, showdown, {3}\n"
        "FROM hands WHERE hero_position IS NOT NULL GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9;\n",
        fmt::join(builder_columns_frozen(), ",\n"), keys, fmt::join(sums.names, ", "), fmt::join(sums.of_hands, ", "));
}

// The report's sums per quarter hour and session, so that a report by the
// hour of the session reads a few rows per session instead of every hand.
std::string migration_36() {
    return R"(
CREATE TABLE hero_sessions_by_quarter (
    quarter INTEGER NOT NULL,
    site TEXT NOT NULL,
    format TEXT NOT NULL,
    money TEXT NOT NULL,
    max_seats INTEGER NOT NULL,
    session INTEGER NOT NULL,
    hands INTEGER NOT NULL,
    net INTEGER NOT NULL,
    net_bb REAL NOT NULL,
    ev_bb REAL NOT NULL,
    flops INTEGER NOT NULL,
    showdowns INTEGER NOT NULL,
    won_at_showdown INTEGER NOT NULL,
    PRIMARY KEY (quarter, site, format, money, max_seats, session)
) WITHOUT ROWID;
INSERT INTO hero_sessions_by_quarter (quarter, site, format, money, max_seats, session, hands, net, net_bb, ev_bb,
    flops, showdowns, won_at_showdown)
SELECT (played_at_ms - ((played_at_ms % 900000) + 900000) % 900000) / 900000, site, format,
    coalesce(currency, 'play'), max_seats, coalesce(session_id, 0), count(*), sum(hero_net), sum(hero_net_bb),
    sum(CASE WHEN big_blind > 0 THEN coalesce(hero_all_in_ev, hero_net) * 1.0 / big_blind ELSE 0 END),
    sum(saw_flop), sum(showdown), sum(showdown AND hero_collected)
FROM hands WHERE hero_position IS NOT NULL
GROUP BY 1, 2, 3, 4, 5, 6;
)";
}

// The index of the hero's position by result served no statement: the hands
// list sorts by result behind "hero_position IS NULL", which it cannot give,
// and every other reader goes by time. Its entries were placed by each
// hand's result, so every stored hand wrote into a page of its own all over
// the index, and storing a transaction's hands rewrote most of it.
std::string migration_37() { return "DROP INDEX IF EXISTS hands_position;\n"; }

// Nearly every hand comes from a folder, not an import, so the import and
// source indexes held the same NULL and 'folder' for nearly every hand, and
// every stored hand still wrote an entry into each. What reads them asks
// for one import's hands or for the imported hands, which only the kept
// entries can answer; SQLite takes "import_id = ?" to rule out NULL, so
// those statements, and the removal of an import's hands, keep their index.
// The tournament index stays whole: it is the smallest index of every hand,
// which counting the hands reads.
std::string migration_38() {
    return R"(
DROP INDEX IF EXISTS hands_import;
CREATE INDEX hands_import ON hands(import_id) WHERE import_id IS NOT NULL;
DROP INDEX IF EXISTS hands_source;
CREATE INDEX hands_source ON hands(source) WHERE source = 'imported';
)";
}

// The report builder summed per four weeks without the stakes, filed by the
// user's position and showdown beside the scope a report picks and by the
// preflop spot and stack depth, so that a report or builder by either reads
// a few thousand rows instead of every hand's long row (a hand without a
// spot files under '' and one without a stack under -1, the key being NOT
// NULL).
std::string migration_39() {
    const std::string keys = "site, format, money, max_seats, position, showdown, spot, stack_depth";
    std::vector<std::string> columns = {"    site TEXT NOT NULL",         "    format TEXT NOT NULL",
                                        "    money TEXT NOT NULL",        "    max_seats INTEGER NOT NULL",
                                        "    position TEXT NOT NULL",     "    showdown INTEGER NOT NULL",
                                        "    spot TEXT NOT NULL",         "    stack_depth INTEGER NOT NULL"};
    const auto [declared, names, of_hands] = builder_sum_columns_frozen();
    columns.insert(columns.end(), declared.begin(), declared.end());
    return fmt::format(
        "CREATE TABLE hero_spots_by_four_weeks (\n    four_weeks INTEGER NOT NULL,\n{0},\n"
        "    PRIMARY KEY (four_weeks, {1})\n) WITHOUT ROWID;\n"
        "INSERT INTO hero_spots_by_four_weeks (four_weeks, {1}, {2})\n"
        "SELECT (played_at_ms - ((played_at_ms % 2419200000) + 2419200000) % 2419200000) / 2419200000, site, "
        "format, coalesce(currency, 'play'), max_seats, hero_position, showdown, coalesce(hero_spot, ''),\n"
        "    CASE WHEN hero_stack_bb IS NULL THEN -1 WHEN hero_stack_bb < 10 THEN 0 WHEN hero_stack_bb < 20 THEN 1\n"
        "    WHEN hero_stack_bb < 40 THEN 2 ELSE 3 END, {3}\n"
        "FROM hands WHERE hero_position IS NOT NULL GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9;\n",
        fmt::join(columns, ",\n"), keys, fmt::join(names, ", "), fmt::join(of_hands, ", "));
}

// The report builder summed without the stakes, filed by the user's
// position and showdown beside the scope a report picks: per local day (days
// from 1970-01-01, 0 for a day that is not a date) by the day and its
// weekday, and per four weeks by the hour of the user's clock, so that a
// builder by day, weekday or hour reads a few ten thousand rows instead of
// every hand's long row.
std::string migration_40() {
    struct Key {
        std::string_view name;
        std::string_view type;
        std::string_view of_hand;
    };
    struct Table {
        std::string_view name;
        std::string_view time;
        std::string_view time_of_hand;
        std::vector<Key> keys;  // after the scope, position and showdown
    };
    const Table tables[] = {
        {"hero_builder_by_local_day", "local_day", "coalesce(CAST(julianday(day) AS INTEGER) - 2440587, 0)",
         {{"day", "TEXT", "day"}, {"weekday", "INTEGER", "weekday"}}},
        {"hero_builder_by_hour", "four_weeks",
         "(played_at_ms - ((played_at_ms % 2419200000) + 2419200000) % 2419200000) / 2419200000",
         {{"hour", "INTEGER", "hour"}}},
    };
    const auto [declared, names, of_hands] = builder_sum_columns_frozen();
    std::string sql;
    for (const Table& table : tables) {
        std::vector<std::string> columns = {"    site TEXT NOT NULL",     "    format TEXT NOT NULL",
                                            "    money TEXT NOT NULL",    "    max_seats INTEGER NOT NULL",
                                            "    position TEXT NOT NULL", "    showdown INTEGER NOT NULL"};
        std::vector<std::string_view> keys = {"site", "format", "money", "max_seats", "position", "showdown"};
        std::vector<std::string_view> of_hand = {"site", "format", "coalesce(currency, 'play')", "max_seats",
                                                 "hero_position", "showdown"};
        for (const Key& key : table.keys) {
            columns.push_back(fmt::format("    {} {} NOT NULL", key.name, key.type));
            keys.push_back(key.name);
            of_hand.push_back(key.of_hand);
        }
        columns.insert(columns.end(), declared.begin(), declared.end());
        std::vector<std::size_t> group_by;
        for (std::size_t column = 1; column <= keys.size() + 1; ++column)
            group_by.push_back(column);
        sql += fmt::format("CREATE TABLE {0} (\n    {1} INTEGER NOT NULL,\n{2},\n    PRIMARY KEY ({1}, {3})\n) "
                           "WITHOUT ROWID;\nINSERT INTO {0} ({1}, {3}, {4})\nSELECT {5}, {6}, {7}\n"
                           "FROM hands WHERE hero_position IS NOT NULL GROUP BY {8};\n",
                           table.name, table.time, fmt::join(columns, ",\n"), fmt::join(keys, ", "),
                           fmt::join(names, ", "), table.time_of_hand, fmt::join(of_hand, ", "),
                           fmt::join(of_hands, ", "), fmt::join(group_by, ", "));
    }
    return sql;
}

// The report builder summed by the hand held, without the position or the
// stakes, filed by showdown beside the scope a report picks: per four weeks
// and per 52 weeks (thirteen four weeks from 1970-01-01), a hand whose cards
// are not known under '', so that a builder by holding over years reads a
// few ten thousand rows instead of every hand's long row.
std::string migration_41() {
    const std::string keys = "site, format, money, max_seats, showdown, hero_cards";
    std::vector<std::string> columns = {"    site TEXT NOT NULL",         "    format TEXT NOT NULL",
                                        "    money TEXT NOT NULL",        "    max_seats INTEGER NOT NULL",
                                        "    showdown INTEGER NOT NULL",  "    hero_cards TEXT NOT NULL"};
    const auto [declared, names, of_hands] = builder_sum_columns_frozen();
    columns.insert(columns.end(), declared.begin(), declared.end());
    std::vector<std::string> of_weeks;
    for (const std::string& name : names)
        of_weeks.push_back(fmt::format("sum({})", name));
    std::string sql;
    for (const std::string_view time : {"four_weeks", "year_weeks"})
        sql += fmt::format("CREATE TABLE hero_builder_held_by_{} (\n    {} INTEGER NOT NULL,\n{},\n"
                           "    PRIMARY KEY ({}, {})\n) WITHOUT ROWID;\n",
                           time == "four_weeks" ? "four_weeks" : "52_weeks", time, fmt::join(columns, ",\n"), time,
                           keys);
    sql += fmt::format(
        "INSERT INTO hero_builder_held_by_four_weeks (four_weeks, {0}, {1})\n"
        "SELECT (played_at_ms - ((played_at_ms % 2419200000) + 2419200000) % 2419200000) / 2419200000, site, format,\n"
        "    coalesce(currency, 'play'), max_seats, showdown, coalesce(hero_cards, ''), {2}\n"
        "FROM hands WHERE hero_position IS NOT NULL GROUP BY 1, 2, 3, 4, 5, 6, 7;\n"
        "INSERT INTO hero_builder_held_by_52_weeks (year_weeks, {0}, {1})\n"
        "SELECT (four_weeks - ((four_weeks % 13) + 13) % 13) / 13, {0}, {3}\n"
        "FROM hero_builder_held_by_four_weeks GROUP BY 1, 2, 3, 4, 5, 6, 7;\n",
        keys, fmt::join(names, ", "), fmt::join(of_hands, ", "), fmt::join(of_weeks, ", "));
    return sql;
}

std::vector<std::string> build() {
    return {
        migration_1(),  migration_2(),  migration_3(),  migration_4(),  migration_5(),  migration_6(),  migration_7(),
        migration_8(),  migration_9(),  migration_10(), migration_11(), migration_12(), migration_13(), migration_14(),
        migration_15(), migration_16(), migration_17(), migration_18(), migration_19(), migration_20(), migration_21(),
        migration_22(), migration_23(), migration_24(), migration_25(), migration_26(), migration_27(), migration_28(),
        migration_29(), migration_30(), migration_31(), migration_32(), migration_33(), migration_34(),
        migration_35(), migration_36(), migration_37(), migration_38(), migration_39(), migration_40(),
        migration_41(),
    };
}

}  // namespace

const std::vector<std::string>& migrations() {
    static const std::vector<std::string> list = build();
    return list;
}

}  // namespace db
