/*
 * Turns one hand's row into the list of SQLite values for its derived columns, or into an error
 * text when a string is not valid UTF-8. The two JSON texts are built and checked first, so a
 * refused row yields no values at all. The rest is read from the row's own hero part, the hero
 * inside its summary, and its lines, with small helpers choosing between 0, 1 and NULL.
 */
#include "db/columns/column_values.hpp"

#include <algorithm>

#include "db/habits/habit_bits.hpp"
#include "json/json.hpp"
#include "text/text.hpp"

namespace db::columns {
namespace {

using ::hands::library::PreflopMove;
using sqlite::Value;

// A JSON text whose strings came from a hand's text is stored only when it
// reads back: a name with bytes that are not UTF-8 would leave a summary that
// no reader accepts.
constexpr std::string_view not_text = "the hand holds a name that is not valid UTF-8 text";

Value flag(bool value) {
    return std::int64_t{value ? 1 : 0};
}

// Keeps three states apart: NULL for no answer, 0 for false, 1 for true.
Value optional_flag(std::optional<bool> value) {
    return value ? flag(*value) : Value(nullptr);
}

template <typename T>
Value optional_value(const std::optional<T>& value) {
    return value ? Value(*value) : Value(nullptr);
}

std::expected<std::string, std::string> dealt_in_json(const std::vector<std::string>& names) {
    json::Writer out;
    out.begin_array();
    for (const std::string& name : names)
        out.value(name);
    out.end_array();
    std::string text = out.take();
    // The check covers the finished array, so one bad name refuses the whole hand.
    if (!text::is_valid_utf8(text))
        return std::unexpected(std::string(not_text));
    return text;
}

// The spot of a hero who made at least one preflop decision.
const ::hands::library::PreflopSpot* spot_of(const HandRow& row) {
    // Null stands for no hero, no preflop spot or an empty move list, so a caller holding a spot
    // may read its first move. The pointer reaches into the row and must not outlive it.
    const auto& hero = row.summary.hero;
    if (!hero || !hero->preflop || hero->preflop->moves.empty())
        return nullptr;
    return &*hero->preflop;
}

// A null spot counts as no move. With a single call, the call-or-raise flag below is 1 and the
// raise flag 0.
bool any_move(const ::hands::library::PreflopSpot* spot, std::initializer_list<PreflopMove::Kind> kinds) {
    return spot != nullptr && std::any_of(spot->moves.begin(), spot->moves.end(), [&](const PreflopMove& move) {
               return std::find(kinds.begin(), kinds.end(), move.kind) != kinds.end();
           });
}

}  // namespace

std::expected<std::vector<Value>, std::string> derived_values(const HandRow& row) {
    std::string summary = row.summary.serialize();
    if (!text::is_valid_utf8(summary))
        return std::unexpected(std::string(not_text));
    std::string dealt_in = TRY(dealt_in_json(row.dealt_in));

    const auto& hero_summary = row.summary.hero;
    const std::optional<HeroPart>& hero = row.hero;
    const ::hands::library::PreflopSpot* spot = spot_of(row);
    // Without a hero in the summary, default bits stand in, so both habit columns still get
    // integers, not NULL.
    const habits::HabitBits habits = hero_summary ? habits::habit_bits(*hero_summary) : habits::HabitBits{};
    const lines::HeroLines& lines = row.lines;

    std::vector<Value> values;
    // The values carry no names: position alone tells them apart, so adding or moving one must go
    // together with the column list.
    values.reserve(derived_columns.size());
    values.emplace_back(row.played_at_ms);
    values.emplace_back(row.day);
    values.emplace_back(std::int64_t{row.hour});
    values.emplace_back(std::int64_t{row.weekday});
    values.emplace_back(std::string(row.is_tournament ? "tournament" : "cash"));
    values.push_back(row.currency ? Value(std::string(::hands::currency_key(*row.currency))) : Value(nullptr));
    values.emplace_back(std::int64_t{row.max_seats});
    values.emplace_back(std::int64_t{row.players});
    values.emplace_back(std::move(dealt_in));
    values.push_back(hero ? Value(std::string(::hands::library::position_key(hero->position))) : Value(nullptr));
    // Without a hero the amounts are 0 and the flags 0, while position and starting hand are NULL.
    values.emplace_back(hero ? hero->net : std::int64_t{0});
    values.emplace_back(hero ? hero->net_bb : 0.0);
    values.push_back(flag(hero && hero->saw_flop));
    values.push_back(flag(hero && hero->showdown));
    values.push_back(hero ? optional_value(hero->starting_hand) : Value(nullptr));
    values.push_back(row.tournament ? Value(row.tournament->id) : Value(nullptr));
    values.push_back(flag(hero && hero->all_in_shown));
    values.emplace_back(std::move(summary));
    values.push_back(spot ? Value(std::int64_t{spot->raises}) : Value(nullptr));
    values.push_back(spot ? Value(std::string(::hands::library::move_key(spot->moves.front().kind))) : Value(nullptr));
    values.push_back(flag(any_move(spot, {PreflopMove::Kind::call, PreflopMove::Kind::raise})));
    values.push_back(flag(any_move(spot, {PreflopMove::Kind::raise})));
    values.push_back(optional_value(lines.spot));
    values.push_back(optional_value(lines.stack_bb));
    values.push_back(optional_flag(lines.cbet));
    values.push_back(optional_flag(lines.flop_ip));
    values.push_back(optional_flag(lines.river_cbet));
    values.push_back(optional_flag(lines.fold_to_xr));
    values.emplace_back(std::int64_t{lines.aggressive});
    values.emplace_back(std::int64_t{lines.passive});
    values.emplace_back(std::int64_t{habits.could});
    values.emplace_back(std::int64_t{habits.did});
    values.push_back(flag(hero && hero->collected));
    // Stores whether pfr holds a value, not the value itself; threeBet below keeps its own value,
    // or NULL.
    values.push_back(flag(hero_summary && hero_summary->pfr.has_value()));
    values.push_back(hero_summary ? optional_flag(hero_summary->threeBet) : Value(nullptr));
    return values;
}

}  // namespace db::columns
