// The user's results pre-summed per quarter hour and per UTC day, filed by
// site, format, money, table size, position and the local day: in the
// results tables (also by stakes) hands, money, big blinds with and without
// all-in luck, flops, showdowns and the all-ins still waiting for their EV;
// in the habits tables, per habit spot (the bits of hero_habit_could and
// hero_habit_did), the hands that offered it, those in which the user took
// it and their big blinds; in the chart table, per quarter hour, session
// and kind of table, the big blinds the results chart adds up; in the
// holding tables, per UTC day and per four weeks, the report's sums filed by
// the user's two cards ("AKs"); in the builder tables, per UTC day and per
// four weeks, every sum of the report builder filed by position, stakes and
// showdown; in the spot table, per four weeks, the same sums filed by
// position, showdown, preflop spot and stack depth; in the builder's local
// day table, per local day, by position, showdown, the day and its weekday;
// in the builder's hour table, per four weeks, by position, showdown and
// hour; in the builder's holding tables, per four weeks and per 52 weeks, by
// showdown and the user's two cards without the position. Reports, habits,
// the builder and the chart read these few thousand rows instead of every
// hand.
//
// The sums are taken with SQL from the hands table itself, so a row always
// equals what a statement over its hands would add up: the store adds the
// hands it wrote, the removal takes off the hands it is about to delete, and
// keeping an all-in EV takes a hand off and adds it back around the change.
// Each call runs on the writer's connection inside the caller's transaction.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/sqlite.hpp"

namespace db::hero {

inline constexpr std::int64_t results_quarter_ms = 900'000;
inline constexpr std::int64_t results_day_ms = 86'400'000;
inline constexpr std::int64_t quarters_per_day = 96;
inline constexpr int habit_bits = 19;

enum class Tables {
    all,
    by_session,      // only the tables filed by session, around a change of the hands' session
    not_by_session,  // the others
};

// Adds (`sign` +1) or takes off (-1) the hands that match `condition`, a
// clause over the hands table whose parameters are `values` from ?1. Rows
// left without hands are deleted.
std::expected<void, sqlite::Error> add_results(sqlite::Connection& connection, std::string_view condition,
                                               std::span<const sqlite::Value> values, int sign,
                                               Tables which = Tables::all);

// Empties the tables and sums every stored hand again.
std::expected<void, sqlite::Error> refill_results(sqlite::Connection& connection, Tables which = Tables::all);

// Empties the tables.
std::expected<void, sqlite::Error> clear_results(sqlite::Connection& connection, Tables which);

// The sums of the habits tables after `hands` and `pending`: per habit bit
// could_n, did_n, net_bb_n, net_bb_squares_n, ev_bb_n (each family of 19 in
// bit order), each with its value over one hand of the hands table.
const std::vector<std::pair<std::string, std::string>>& habit_spot_sums();

// The sums of the chart table, each with its value over one hand of the
// hands table: hands, net_bb, ev_bb, showdown_bb, no_showdown_bb, then
// ev_bb_ep, ev_bb_mp, ev_bb_co, ev_bb_btn, ev_bb_sb and ev_bb_bb.
const std::vector<std::pair<std::string, std::string>>& chart_sums();

// The sums of the builder tables, each with its value over one hand of the
// hands table: hands, net, net_bb, ev_bb, net_bb_squares, ev_bb_squares,
// flops, showdowns, won_at_showdown, won_without_showdown, showdown_bb and
// pending, then the builder's 27 counts in the answer's order.
const std::vector<std::pair<std::string, std::string>>& builder_sums();

// The CREATE TABLE statements of the tables as this code writes them; the
// migration that made them keeps its own frozen copy, and a test compares
// the two.
std::string results_tables_sql();

}  // namespace db::hero
