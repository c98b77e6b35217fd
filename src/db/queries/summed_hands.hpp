// The user's hands of a time span as pre-summed rows: whole UTC days from
// the day table, whole quarter hours at the span's ends from the quarter
// table, and the hands of the ragged minutes at either end one by one. The
// rows have the hands table's column names, so that the report conditions
// and key expressions written for "hands" apply to them unchanged as long
// as the rows are read "FROM summed AS hands"; each row also carries its
// number of hands and the sums that stand in for the per-hand values:
// `hands`, `hero_net`, `hero_net_bb`, `ev_bb`, `saw_flop`, `showdown`,
// `won_at_showdown`, `won_without_showdown` and `pending` (all-ins waiting
// for their EV). Amounts are as played: a conversion needs the hands.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "db/queries/conditions.hpp"
#include "db/sqlite.hpp"
#include "db/time.hpp"

namespace db::queries {

// "WITH summed (...) AS (...)" for the span [bounds.lower, bounds.upper),
// its time values numbered from ?`first_parameter` and returned in order.
struct SummedHands {
    std::string with;
    std::vector<sqlite::Value> values;
};

SummedHands summed_hands(const Bounds& bounds, int first_parameter);

// The whole units of `unit` that a span holds, [first, end) as unit numbers
// (an end left open where the span's is), and the ragged parts of the span
// outside them, which only the finer rows or single hands can answer.
struct WholeUnits {
    std::optional<std::int64_t> first;
    std::optional<std::int64_t> end;
    std::vector<Bounds> ragged;  // before `first`, then from `end` on; empty parts left out
};

// Nothing when not one whole unit fits in the span.
std::optional<WholeUnits> whole_units(const Bounds& bounds, std::int64_t unit);

// The same for the report by the hand held: whole four weeks and whole UTC
// days from the holding tables, the hands of the days cut at either end one
// by one. Only the hands with both cards known, and only the report's
// columns: site, format, currency, max_seats, hero_position (no position
// in the tables' rows, where it reads 'any'), hero_cards, played_at_ms,
// hands, hero_net, hero_net_bb, ev_bb, saw_flop, showdown and
// won_at_showdown.
SummedHands summed_holdings(const Bounds& bounds, int first_parameter);

// The same for the report builder: whole four weeks and whole UTC days from
// the builder tables, the hands of the days cut at either end one by one;
// site, format, currency, max_seats, hero_position, small_blind, big_blind,
// showdown and played_at_ms beside the sums of `hero::builder_sums` under
// their column names.
SummedHands summed_builder(const Bounds& bounds, int first_parameter);

// The same for the report builder by holding: whole 52 weeks and whole
// four weeks from the builder's holding tables, the hands of the days cut at
// either end one by one; site, format, currency, max_seats, hero_position
// (in a table row, 'any'), showdown, hero_cards and played_at_ms beside the
// sums of `hero::builder_sums` under their column names.
SummedHands summed_builder_held(const Bounds& bounds, int first_parameter);

// The same for the spot table: whole four weeks from the table, the hands of
// the days cut at either end one by one; the columns of `summed_builder`
// without the blinds, with hero_spot and hero_stack_bb (a row's stack is the
// least of its stack-depth bucket: 0, 10, 20 or 40 big blinds, NULL without
// one).
SummedHands summed_spots(const Bounds& bounds, int first_parameter);

// The same for the habits tables, over several spans that do not overlap:
// "hands" and "pending", then the sums of `hero::habit_spot_sums` under
// their column names, beside site, format, currency, max_seats,
// hero_position, day and played_at_ms. A row lies wholly inside one span,
// and inside or outside any bound that ends one of them. The spans that end
// by `days_from` (every span, for `no_days_needed`) read four-week rows,
// whose day is NULL.
inline constexpr std::int64_t no_days_needed = INT64_MAX;
SummedHands summed_habits(std::span<const Bounds> spans, int first_parameter, std::int64_t days_from);

// The same for the report builder by month of the user's clock: whole local
// months from the builder's month table, the hands of the months cut at
// either end one by one; the columns of `summed_builder` with the local day
// after played_at_ms (a month row's day is its first). `zone` is the one
// the hands' days were written in.
SummedHands summed_builder_months(const Bounds& bounds, const time::Zone& zone, int first_parameter);

// The same for the report builder by hour of the user's clock: whole four
// weeks from the builder's hour table, the hands of the days cut at either
// end one by one; site, format, currency, max_seats, hero_position,
// showdown, played_at_ms, day, weekday and hour (a table row's day and
// weekday are NULL) beside the sums of `hero::builder_sums` under their
// column names.
SummedHands summed_builder_hours(const Bounds& bounds, int first_parameter);

// The same for the report builder by day or weekday of the user's clock:
// whole local days from the builder's local day table, the hands of the
// parts of days at either end one by one (a table row's time is one inside
// the span, its hour NULL). `zone` is the one the hands' days were written
// in.
SummedHands summed_builder_local_days(const Bounds& bounds, const time::Zone& zone, int first_parameter);

// The same for the report by weekday and by hour: whole four weeks and
// whole UTC days from the clock tables, the hands of the days cut at either
// end one by one; the report's columns as for the holdings, with weekday
// and hour in place of the cards.
SummedHands summed_clock(const Bounds& bounds, int first_parameter);

// The same for the report by session: the sessions' quarter rows of the
// whole quarter hours inside the span, and the hands of the ragged minutes
// at its ends one by one. The columns: site, format, currency, max_seats,
// hero_position (in a quarter row, 'any'), played_at_ms, session_id (NULL
// for the hands of none), tournament_id (NULL in a quarter row), hands,
// hero_net, hero_net_bb, ev_bb, saw_flop, showdown and won_at_showdown.
SummedHands summed_sessions(const Bounds& bounds, int first_parameter);

// The same for the report by tournament format: the tournament sessions'
// quarter rows, each with its session's tournament, and one by one the
// tournament hands of no session and those of the ragged minutes, so that
// the tournament format's key and joins read the rows as they read hands.
SummedHands summed_tournament_sessions(const Bounds& bounds, int first_parameter);

// The kinds of row of the report by the hour of the session.
enum class SessionHourRow {
    quarter = 0,            // a quarter hour of a session, counted whole or in its longer part's hour
    shorter_part_hand = 1,  // a hand of the shorter part of a quarter in which an hour begins
    hand = 2,               // a hand of the ragged minutes at the span's ends
};

// The same for the report by the hour of its session the hand was played
// in (0 to 3, the fourth and later hours as 3): the quarter hours of each
// session from the sessions' quarter table, joined to their session; the
// hands of the shorter part of each quarter in which an hour of its session
// begins (at their quarter's start time), to be moved from its longer
// part's hour to their own; and the hands of the ragged minutes at the
// span's ends. Only the hands of a session. Each part is a statement of
// its own, its values numbered from `first_parameter`; the reader works the
// hours out. The columns: site, format, currency, max_seats, hero_position
// (in a quarter row, 'any'), played_at_ms, kind (a SessionHourRow), quarter_at
// (the quarter's start, NULL for a hand at the ends), started_ms and
// ended_ms of the session, hand_at (NULL for a quarter row), hands,
// hero_net, hero_net_bb, ev_bb, saw_flop, showdown and won_at_showdown.
std::vector<SummedHands> summed_session_hours(const Bounds& bounds, int first_parameter);

enum class Summed { results, holdings, builder, clock, spots };

// The statement `select` (which reads "FROM summed AS hands") over the span,
// with `values` bound first and the span's time values after them; the
// rows are those of `summed_hands`, `summed_holdings`, `summed_builder`,
// `summed_clock` or `summed_spots`.
std::expected<sqlite::Statement, sqlite::Error> prepare_summed(sqlite::Connection& connection, const Bounds& bounds,
                                                               std::string_view select,
                                                               std::span<const sqlite::Value> values,
                                                               Summed which = Summed::results);

}  // namespace db::queries
