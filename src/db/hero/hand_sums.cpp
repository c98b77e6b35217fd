#include "db/hero/hand_sums.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <iterator>
#include <tuple>
#include <type_traits>

#include <fmt/format.h>

#include "db/columns/column_values.hpp"
#include "db/hero/result_families.hpp"
#include "db/time.hpp"

namespace db::hero {

namespace {

using sqlite::Value;

// Worked out while compiling: a search of the names for every value read
// took a tenth of the summing.
consteval std::size_t column(std::string_view name) {
    const auto& names = columns::derived_columns;
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

std::int64_t whole(const Value& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return *number;
    if (const auto* number = std::get_if<std::uint64_t>(&value))
        return static_cast<std::int64_t>(*number);
    if (const auto* number = std::get_if<double>(&value))
        return static_cast<std::int64_t>(*number);
    return 0;
}

double real(const Value& value) {
    if (const auto* number = std::get_if<double>(&value))
        return *number;
    return static_cast<double>(whole(value));
}

bool is_null(const Value& value) { return std::holds_alternative<std::nullptr_t>(value); }

std::string_view text(const Value& value) {
    const auto* held = std::get_if<std::string>(&value);
    return held == nullptr ? std::string_view() : std::string_view(*held);
}

// Floor division, also for times before 1970.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Months from January 1970 of a local day "YYYY-MM-DD", as month_of_hand
// counts them (a text too short reads its missing digits as 0).
std::int64_t local_month(std::string_view day) {
    const auto number = [&](std::size_t from, std::size_t length) {
        std::int64_t value = 0;
        for (std::size_t i = from; i < std::min(day.size(), from + length); ++i) {
            if (day[i] < '0' || day[i] > '9')
                break;
            value = value * 10 + (day[i] - '0');
        }
        return value;
    };
    return (number(0, 4) - 1970) * 12 + number(5, 2) - 1;
}

// What the families' SQL reads of one hand, read once.
struct Read {
    const HandFacts& hand;
    std::int64_t played_at_ms = whole(hand.derived[column("played_at_ms")]);
    std::int64_t net = whole(hand.derived[column("hero_net")]);
    double net_bb = real(hand.derived[column("hero_net_bb")]);
    bool saw_flop = whole(hand.derived[column("saw_flop")]) != 0;
    bool showdown = whole(hand.derived[column("showdown")]) != 0;
    bool collected = whole(hand.derived[column("hero_collected")]) != 0;
    std::int64_t could = whole(hand.derived[column("hero_habit_could")]);
    std::int64_t did = whole(hand.derived[column("hero_habit_did")]);
    std::string_view position = text(hand.derived[column("hero_position")]);

    double ev_or_net() const { return hand.all_in_ev.value_or(static_cast<double>(net)); }

    // ev_of_hand: the all-in EV (or the result) in big blinds, 0 without one.
    double ev_bb() const {
        return hand.big_blind > 0 ? ev_or_net() / static_cast<double>(hand.big_blind) : 0.0;
    }
    bool awaits_ev() const {
        return whole(hand.derived[column("hero_all_in")]) == 1 && !hand.all_in_ev && hand.site != "winamax";
    }
    Value money() const {
        const Value& currency = hand.derived[column("currency")];
        return is_null(currency) ? Value(std::string("play")) : currency;
    }
};

// The report's sums, then the family's own (results_family, holding_family).
std::vector<double> report_sums(const Read& r) {
    return {1.0,
            static_cast<double>(r.net),
            r.net_bb,
            r.ev_bb(),
            r.saw_flop ? 1.0 : 0.0,
            r.showdown ? 1.0 : 0.0,
            r.showdown && r.collected ? 1.0 : 0.0};
}

std::vector<double> results_sums(const Read& r) {
    return {1.0,
            static_cast<double>(r.net),
            r.net_bb,
            r.ev_bb(),
            r.saw_flop ? 1.0 : 0.0,
            r.showdown ? 1.0 : 0.0,
            r.showdown && r.collected ? 1.0 : 0.0,
            r.saw_flop && !r.showdown && r.collected ? 1.0 : 0.0,
            r.awaits_ev() ? 1.0 : 0.0};
}

// hands, pending, then per habit bit could, did, net_bb, net_bb_squares and
// ev_bb (each family of 19 in bit order), written in place: a push for
// each of the hundred sums was a tenth of summing a hand.
std::vector<double> habits_sums(const Read& r) {
    std::vector<double> sums(2 + 5 * habit_bits, 0.0);
    sums[0] = 1.0;
    sums[1] = r.awaits_ev() ? 1.0 : 0.0;
    double* const could = sums.data() + 2;
    double* const did = could + habit_bits;
    double* const net_bb = did + habit_bits;
    double* const net_bb_squares = net_bb + habit_bits;
    double* const ev_bb = net_bb_squares + habit_bits;
    const std::int64_t taken = r.could & r.did;
    const auto bit = [](std::int64_t bits, int n) { return ((bits >> n) & 1) != 0; };
    const double ev = r.ev_bb();
    for (int n = 0; n < habit_bits; ++n) {
        if (bit(r.could, n))
            could[n] = 1.0;
        if (bit(taken, n)) {
            did[n] = 1.0;
            net_bb[n] = r.net_bb;
            net_bb_squares[n] = r.net_bb * r.net_bb;
            ev_bb[n] = ev;
        }
    }
    return sums;
}

std::vector<double> chart_sums_of(const Read& r) {
    const double big_blind = r.hand.big_blind > 0 ? static_cast<double>(r.hand.big_blind) : 1.0;
    const double net = static_cast<double>(r.net) / big_blind;
    const double ev = r.ev_or_net() / big_blind;
    const auto in = [&](std::initializer_list<std::string_view> positions) {
        return std::ranges::find(positions, r.position) != positions.end() ? ev : 0.0;
    };
    return {1.0,
            net,
            ev,
            r.showdown ? net : 0.0,
            r.showdown ? 0.0 : net,
            in({"utg", "utg1", "utg2"}),
            in({"mp", "lj", "hj"}),
            in({"co"}),
            in({"btn"}),
            in({"sb"}),
            in({"bb"})};
}

// A whole column that may be NULL, as SQL compares it.
std::optional<std::int64_t> maybe_whole(const Value& value) {
    if (is_null(value))
        return std::nullopt;
    return whole(value);
}

// builder_family: each count 1 where its SQL test is true, 0 where it is
// false or NULL.
std::vector<double> builder_sums_of(const Read& r) {
    const auto& d = r.hand.derived;
    const std::optional<std::int64_t> raises = maybe_whole(d[column("hero_preflop_raises")]);
    const Value& first_move_value = d[column("hero_first_move")];
    const std::optional<std::string_view> first_move =
        is_null(first_move_value) ? std::nullopt : std::optional(text(first_move_value));
    const Value& spot_value = d[column("hero_spot")];
    const std::optional<std::string_view> spot =
        is_null(spot_value) ? std::nullopt : std::optional(text(spot_value));
    const std::optional<std::int64_t> three_bet = maybe_whole(d[column("hero_three_bet")]);
    const std::optional<std::int64_t> cbet = maybe_whole(d[column("hero_cbet")]);
    const std::optional<std::int64_t> ip = maybe_whole(d[column("hero_flop_ip")]);
    const std::optional<std::int64_t> river_cbet = maybe_whole(d[column("hero_river_cbet")]);
    const std::optional<std::int64_t> fold_to_xr = maybe_whole(d[column("hero_fold_to_xr")]);
    const std::int64_t aggressive = whole(d[column("hero_aggressive")]);
    const std::int64_t passive = whole(d[column("hero_passive")]);
    const bool blind = r.position == "sb" || r.position == "bb";
    const auto spot_in = [&](std::initializer_list<std::string_view> spots) {
        return spot && std::ranges::find(spots, *spot) != spots.end();
    };
    const auto one = [](bool test) { return test ? 1.0 : 0.0; };
    const double ev = r.ev_bb();
    return {1.0,
            static_cast<double>(r.net),
            r.net_bb,
            ev,
            r.net_bb * r.net_bb,
            ev * ev,
            one(r.saw_flop),
            one(r.showdown),
            one(r.showdown && r.collected),
            one(r.saw_flop && !r.showdown && r.collected),
            r.showdown ? r.net_bb : 0.0,
            one(r.awaits_ev()),
            one(raises.has_value()),
            static_cast<double>(whole(d[column("hero_vpip")])),
            static_cast<double>(whole(d[column("hero_pfr")])),
            one(raises == 0 && first_move && *first_move != "raise"),
            one(raises == 0 && first_move == "call"),
            one(three_bet.has_value()),
            one(three_bet == 1),
            one(spot_in({"open", "openFold", "openCall", "openFourBet", "limp", "foldFirst"})),
            one(spot_in({"open", "openFold", "openCall", "openFourBet"})),
            one(raises && *raises >= 1 && !blind),
            one(raises && *raises >= 1 && !blind && first_move == "call"),
            one(spot_in({"stealFold", "stealCall", "stealThreeBet"})),
            one(spot == "stealCall"),
            one(spot == "stealThreeBet"),
            one(cbet.has_value()),
            one(cbet == 1),
            one(cbet && ip == 1),
            one(cbet == 1 && ip == 1),
            one(cbet && ip == 0),
            one(cbet == 1 && ip == 0),
            one(river_cbet.has_value()),
            one(river_cbet == 1),
            one(fold_to_xr.has_value()),
            one(fold_to_xr == 1),
            static_cast<double>(aggressive),
            static_cast<double>(aggressive + passive),
            static_cast<double>(whole(d[column("hero_pfr_chance")]))};
}

// stack_depth_of_hand: the report's bucket of the stack in big blinds, -1
// without one.
std::int64_t stack_depth(const Value& stack) {
    if (is_null(stack))
        return -1;
    const double bb = real(stack);
    return bb < 10 ? 0 : bb < 20 ? 1 : bb < 40 ? 2 : 3;
}

// Writes the bytes of a number as they lie in memory at `at`, and moves past
// them: a key text only has to tell keys apart within one run, and writing
// digits was a tenth of summing.
template <typename Number>
void put_bytes(char*& at, Number number) {
    std::memcpy(at, &number, sizeof(Number));
    at += sizeof(Number);
}

// A key's values as one text, to find its row; written into `out`, which
// keeps its buffer from hand to hand. Each value is a kind mark and its bytes,
// a text's led by its length, so no two keys give the same text. The size is
// worked out first and the bytes written in place: appending them one by one
// cost as much as the rest of the summing.
void key_text(std::string& out, std::int64_t time, std::initializer_list<const Value*> key) {
    std::size_t size = sizeof time;
    for (const Value* value : key) {
        const auto* held = std::get_if<std::string>(value);
        size += 1 + (is_null(*value) ? 0 : held != nullptr ? sizeof(std::uint32_t) + held->size() : 8);
    }
    out.resize(size);
    char* at = out.data();
    put_bytes(at, time);
    for (const Value* value : key) {
        if (is_null(*value)) {
            *at++ = 'n';
        } else if (const auto* held = std::get_if<std::string>(value)) {
            *at++ = 't';
            put_bytes(at, static_cast<std::uint32_t>(held->size()));
            std::memcpy(at, held->data(), held->size());
            at += held->size();
        } else if (const auto* number = std::get_if<double>(value)) {
            *at++ = 'r';
            put_bytes(at, *number);
        } else {
            *at++ = 'i';
            put_bytes(at, whole(*value));
        }
    }
}

std::string upsert_sql(const Family& family, const Level& level) {
    std::vector<std::string> placeholders;
    std::vector<std::string> additions;
    const std::size_t keys = static_cast<std::size_t>(std::ranges::count(family.key_columns, ',')) + 2;
    for (std::size_t i = 1; i <= keys + family.sums.size(); ++i)
        placeholders.push_back(fmt::format("?{}", i));
    std::vector<std::string_view> names;
    for (const auto& [name, value] : family.sums) {
        names.push_back(name);
        additions.push_back(fmt::format("{0} = {0} + excluded.{0}", name));
    }
    return fmt::format("INSERT INTO {0} ({1}, {2}, {3}) VALUES ({4}) ON CONFLICT ({1}, {2}) DO UPDATE SET {5}",
                       level.table, level.column, family.key_columns, fmt::join(names, ", "),
                       fmt::join(placeholders, ", "), fmt::join(additions, ", "));
}

// The upserts of every table, by level: family * 2, +1 for the coarse one.
const std::vector<std::string>& upsert_texts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (const Family& family : families())
            for (const Level* level : {&family.fine, &family.coarse})
                out.push_back(level->table.empty() ? std::string() : upsert_sql(family, *level));
        return out;
    }();
    return texts;
}

// SQLite's order of two values of one column: NULL, then numbers, then
// texts byte by byte.
int value_rank(const Value& value) {
    if (is_null(value))
        return 0;
    return std::holds_alternative<std::string>(value) ? 2 : 1;
}

bool value_less(const Value& a, const Value& b) {
    const int rank_a = value_rank(a);
    const int rank_b = value_rank(b);
    if (rank_a != rank_b)
        return rank_a < rank_b;
    if (rank_a == 2)
        return std::get<std::string>(a) < std::get<std::string>(b);
    if (rank_a == 1) {
        const bool whole_a = !std::holds_alternative<double>(a);
        const bool whole_b = !std::holds_alternative<double>(b);
        if (whole_a && whole_b)
            return whole(a) < whole(b);
        return real(a) < real(b);
    }
    return false;
}

// Whether no hand played from `ms` on can add to a row filed at `time` of
// a table's time column; false for a column this code does not know. A
// local day ends at most fourteen hours after its UTC day.
bool ended_by(std::string_view time_column, std::int64_t time, std::int64_t ms) {
    if (time_column == "quarter")
        return time < floor_div(ms, results_quarter_ms);
    if (time_column == "utc_day")
        return time < floor_div(ms, results_day_ms);
    if (time_column == "four_weeks")
        return time < floor_div(ms, 28 * results_day_ms);
    if (time_column == "local_day")
        return time < floor_div(ms, results_day_ms) - 1;
    if (time_column == "year_weeks")
        return time < floor_div(ms, 13 * 28 * results_day_ms);
    return false;
}

// The levels after every family's two tables: rows summed once a hand and
// folded into the tables they feed before those are written. Counted from
// the families themselves, so that a family added later cannot take one.
constexpr std::size_t first_hand_level = std::tuple_size_v<std::remove_cvref_t<decltype(families())>> * 2;

// The builder's hands summed per UTC day, local day and hour beside the
// builder's key with the stakes: not a table, but the rows that every
// builder table but the spots' and the holdings' is summed from when the
// sums are written or taken out (fold_builder_hands), rather than once a
// hand.
constexpr std::size_t builder_hands_level = first_hand_level;

// The builder's hands by holding summed per four weeks: the rows both
// holding tables are summed from in the same way.
constexpr std::size_t held_hands_level = builder_hands_level + 1;

// Tables with at least this many rows are sorted on a thread of their own.
constexpr std::size_t parallel_sort_rows = 10'000;

}  // namespace

// A table's rows in the order of its key: each insert then lands at the end
// of the table's tree, where the pages it touches stay in the cache, instead
// of anywhere in it.
std::vector<const HandSums::Row*> HandSums::in_key_order(const Table& table) {
    std::vector<const Row*> rows;
    rows.reserve(table.size());
    for (const auto& [text_key, row] : table)
        rows.push_back(&row);
    std::ranges::sort(rows, [](const Row* a, const Row* b) {
        return std::ranges::lexicographical_compare(a->key, b->key, value_less);
    });
    return rows;
}

HandSums HandSums::take_ended_by(std::int64_t ms) {
    fold_hand_levels();
    HandSums ended(which_);
    const auto& list = families();
    for (auto& [table, rows] : tables_) {
        const Family& family = list[table / 2];
        const std::string& column = table % 2 == 0 ? family.fine.column : family.coarse.column;
        for (auto row = rows.begin(); row != rows.end();) {
            if (ended_by(column, whole(row->second.key.front()), ms)) {
                ended.tables_[table].insert(rows.extract(row++));
                continue;
            }
            ++row;
        }
    }
    return ended;
}

void HandSums::add_to(std::size_t table, std::int64_t time, std::initializer_list<const Value*> key,
                      const std::vector<double>& sums) {
    key_text(key_text_, time, key);
    Table& rows = tables_[table];
    auto found = rows.find(key_text_);
    if (found == rows.end()) {
        Row row;
        row.key.reserve(key.size() + 1);
        row.key.emplace_back(time);
        for (const Value* value : key)
            row.key.push_back(*value);
        row.sums.assign(sums.size(), 0.0);
        found = rows.emplace(key_text_, std::move(row)).first;
    }
    std::vector<double>& into = found->second.sums;
    for (std::size_t i = 0; i < sums.size(); ++i)
        into[i] += sums[i];
}

void HandSums::add(const HandFacts& hand) {
    const Read r{hand};
    if (is_null(hand.derived[column("hero_position")]))
        return;  // every family sums only the hands with the user's position
    const Value* day = &hand.derived[column("day")];
    const Value site_value{std::string(hand.site)};
    const Value* site = &site_value;
    const Value* format = &hand.derived[column("format")];
    const Value seats_value{whole(hand.derived[column("max_seats")])};
    const Value* seats = &seats_value;
    const Value* position = &hand.derived[column("hero_position")];
    const std::int64_t quarter = floor_div(r.played_at_ms, results_quarter_ms);
    const std::int64_t utc_day = floor_div(r.played_at_ms, results_day_ms);
    const Value money_value = r.money();
    const Value* money = &money_value;
    const Value small_blind_value{hand.small_blind};
    const Value* small_blind = &small_blind_value;
    const Value big_blind_value{hand.big_blind};
    const Value* big_blind = &big_blind_value;

    const auto& list = families();
    if (in_tables(list[results_index], which_)) {
        const std::vector<double> sums = results_sums(r);
        add_to(results_index * 2, quarter, {day, site, format, money, seats, position, small_blind, big_blind}, sums);
        add_to(results_index * 2 + 1, utc_day, {day, site, format, money, seats, position, small_blind, big_blind},
               sums);
    }
    if (in_tables(list[habits_index], which_)) {
        const std::vector<double> sums = habits_sums(r);
        add_to(habits_index * 2, quarter, {day, site, format, money, seats, position}, sums);
        add_to(habits_index * 2 + 1, utc_day, {day, site, format, money, seats, position}, sums);
        add_to(habit_weeks_index * 2, floor_div(utc_day, 28), {site, format, money, seats, position}, sums);
    }
    if (in_tables(list[chart_index], which_)) {
        const Value session{hand.session.value_or(0)};
        add_to(chart_index * 2, quarter, {site, format, money, seats, &session}, chart_sums_of(r));
        if (in_tables(list[session_quarter_index], which_))
            add_to(session_quarter_index * 2, quarter, {site, format, money, seats, &session}, report_sums(r));
    }
    const Value* cards = &hand.derived[column("hero_cards")];
    if (in_tables(list[holding_index], which_) && !is_null(*cards)) {
        const std::vector<double> sums = report_sums(r);
        add_to(holding_index * 2, utc_day, {site, format, money, seats, cards}, sums);
        add_to(holding_index * 2 + 1, floor_div(utc_day, 28), {site, format, money, seats, cards}, sums);
    }
    if (in_tables(list[builder_index], which_) || in_tables(list[spot_index], which_) ||
        in_tables(list[builder_held_index], which_)) {
        const Value showdown{whole(hand.derived[column("showdown")])};
        const std::vector<double> sums = builder_sums_of(r);
        if (in_tables(list[builder_index], which_)) {
            const Value weekday{whole(hand.derived[column("weekday")])};
            const Value hour{whole(hand.derived[column("hour")])};
            add_to(builder_hands_level, utc_day,
                   {day, &weekday, &hour, site, format, money, seats, position, small_blind, big_blind, &showdown},
                   sums);
        }
        if (in_tables(list[builder_held_index], which_)) {
            const Value no_cards{std::string()};
            add_to(held_hands_level, floor_div(utc_day, 28),
                   {site, format, money, seats, &showdown, is_null(*cards) ? &no_cards : cards}, sums);
        }
        if (in_tables(list[spot_index], which_)) {
            const Value& spot_value = hand.derived[column("hero_spot")];
            const Value no_spot{std::string()};
            const Value* spot = is_null(spot_value) ? &no_spot : &spot_value;
            const Value depth{stack_depth(hand.derived[column("hero_stack_bb")])};
            add_to(spot_index * 2, floor_div(utc_day, 28),
                   {site, format, money, seats, position, &showdown, spot, &depth}, sums);
        }
    }
    if (in_tables(list[clock_index], which_)) {
        const Value weekday{whole(hand.derived[column("weekday")])};
        const Value hour{whole(hand.derived[column("hour")])};
        const std::vector<double> sums = report_sums(r);
        add_to(clock_index * 2, utc_day, {site, format, money, seats, &weekday, &hour}, sums);
        add_to(clock_index * 2 + 1, floor_div(utc_day, 28), {site, format, money, seats, &weekday, &hour}, sums);
    }
}

void HandSums::add(const HandSums& other) {
    for (const auto& [table, rows] : other.tables_) {
        Table& into = tables_[table];
        for (const auto& [text_key, row] : rows) {
            Row& mine = into[text_key];
            if (mine.key.empty()) {
                mine = row;
                continue;
            }
            for (std::size_t i = 0; i < row.sums.size(); ++i)
                mine.sums[i] += row.sums[i];
        }
    }
}

void HandSums::add(HandSums&& other) {
    for (auto& [table, rows] : other.tables_) {
        Table& into = tables_[table];
        if (into.empty()) {
            into = std::move(rows);
            continue;
        }
        for (auto row = rows.begin(); row != rows.end();) {
            auto mine = into.find(row->first);
            if (mine == into.end()) {
                into.insert(rows.extract(row++));
                continue;
            }
            for (std::size_t i = 0; i < row->second.sums.size(); ++i)
                mine->second.sums[i] += row->second.sums[i];
            ++row;
        }
    }
    other.tables_.clear();
}

HandSums::Table HandSums::take_level(std::size_t level) {
    const auto found = tables_.find(level);
    if (found == tables_.end())
        return {};
    Table rows = std::move(found->second);
    tables_.erase(found);
    return rows;
}

// Each builder hands row adds to the builder's tables: by UTC day, four
// weeks and local month with the stakes, by local day and by hour without.
// A transaction's hands fill a few hundred of these rows, so the rows of the
// five tables are found a few hundred times rather than five times a hand.
void HandSums::fold_builder_hands() {
    for (const auto& [text_key, row] : take_level(builder_hands_level)) {
        // utc_day, day, weekday, hour, site, format, money, seats, position, small and big blind, showdown
        const std::vector<Value>& k = row.key;
        const std::int64_t utc_day = whole(k[0]);
        const Value *day = &k[1], *weekday = &k[2], *hour = &k[3], *site = &k[4], *format = &k[5], *money = &k[6],
                    *seats = &k[7], *position = &k[8], *small_blind = &k[9], *big_blind = &k[10], *showdown = &k[11];
        add_to(builder_index * 2, utc_day, {site, format, money, seats, position, small_blind, big_blind, showdown},
               row.sums);
        add_to(builder_index * 2 + 1, floor_div(utc_day, 28),
               {site, format, money, seats, position, small_blind, big_blind, showdown}, row.sums);
        add_to(builder_month_index * 2, local_month(text(*day)),
               {site, format, money, seats, position, small_blind, big_blind, showdown}, row.sums);
        add_to(builder_day_index * 2, time::day_number(text(*day)),
               {site, format, money, seats, position, showdown, day, weekday}, row.sums);
        add_to(builder_hour_index * 2, floor_div(utc_day, 28), {site, format, money, seats, position, showdown, hour},
               row.sums);
    }
}

// Each row of the builder's hands by holding adds to its four weeks and to
// the 52 weeks those lie in.
void HandSums::fold_held_hands() {
    for (const auto& [text_key, row] : take_level(held_hands_level)) {
        // four_weeks, site, format, money, seats, showdown, cards
        const std::vector<Value>& k = row.key;
        const std::int64_t four_weeks = whole(k[0]);
        const std::initializer_list<const Value*> key = {&k[1], &k[2], &k[3], &k[4], &k[5], &k[6]};
        add_to(builder_held_index * 2, four_weeks, key, row.sums);
        add_to(builder_held_index * 2 + 1, floor_div(four_weeks, 13), key, row.sums);
    }
}

void HandSums::fold_hand_levels() {
    fold_builder_hands();
    fold_held_hands();
}

std::expected<void, sqlite::Error> HandSums::write(sqlite::Connection& connection) {
    fold_hand_levels();
    // Each table's rows sorted on a thread of their own while the tables
    // before it are written; a big table's sort then costs the writer nothing.
    std::vector<std::pair<std::size_t, std::future<std::vector<const Row*>>>> sorted;
    for (const auto& [table, rows] : tables_)
        sorted.emplace_back(table, std::async(rows.size() >= parallel_sort_rows ? std::launch::async : std::launch::deferred,
                                              [&rows] { return in_key_order(rows); }));
    const auto& list = families();
    for (auto& [table, rows] : sorted) {
        const Family& family = list[table / 2];
        std::vector<bool> real;
        for (const auto& [name, value] : family.sums)
            real.push_back(is_real_sum(name));
        sqlite::Statement upsert = TRY(connection.prepare(upsert_texts()[table]));
        std::vector<Value> values;
        for (const Row* row : rows.get()) {
            values = row->key;
            for (std::size_t i = 0; i < row->sums.size(); ++i) {
                if (real[i])
                    values.emplace_back(row->sums[i]);
                else
                    values.emplace_back(static_cast<std::int64_t>(std::llround(row->sums[i])));
            }
            TRY(upsert.bind_list(1, values, sqlite::Statement::Texts::in_place));
            TRY(upsert.run());
            upsert.reset_keeping_bindings();
        }
    }
    return {};
}

}  // namespace db::hero
