// The values the hands table keeps beside each hand's raw text, so that
// pages, reports and filters are answered from columns without parsing the
// text again: one hand's derived row, built from a parsed hand or from its
// stored summary alone. The hand store and the rebuild turn a row into the
// table's 35 derived columns (column_values.hpp); the sessions and the
// counter writer read its fields. Pure computations on values the caller
// owns: no database, no lock, any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/lines/hero_lines.hpp"
#include "db/time.hpp"
#include "hands/hand.hpp"
#include "hands/library/hand_summary.hpp"
#include "hands/library/positions.hpp"

namespace db::columns {

// The groups of table positions of the per-position statistics, in order.
enum class PositionGroup : std::uint8_t { early, middle, cutoff, button, smallBlind, bigBlind };

// The group of a position key ("utg", "utg1", "utg2" early; "mp", "lj", "hj"
// middle; "co", "btn", "sb", "bb"); nothing for any other text.
std::optional<PositionGroup> position_group_from_key(std::string_view key);

// The starting-hand class of exactly two cards: the higher rank first, then
// "s" for one suit or "o" for two ("AKs", "T9o"); a pair is its two ranks
// ("77"). Nothing for any other number of cards.
std::optional<std::string> starting_hand(const std::vector<::hands::Card>& cards);

// What the row keeps of the hero's side of the hand.
struct HeroPart {
    std::optional<::hands::library::HeroFinish> finish;
    std::optional<std::string> starting_hand;
    std::int64_t net = 0;
    double net_bb = 0;  // net over the big blind; 0 when the big blind is 0
    std::uint64_t bounties = 0;
    bool saw_flop = false;
    bool showdown = false;
    bool collected = false;  // net above 0
    bool all_in_shown = false;
    ::hands::library::Position position = ::hands::library::Position::btn;

    friend bool operator==(const HeroPart&, const HeroPart&) = default;
};

struct HandRow {
    ::hands::library::HandSummary summary;
    std::vector<std::string> dealt_in;  // players dealt in; empty when built from a summary alone
    lines::HeroLines lines;             // empty when built from a summary alone
    std::optional<::hands::Tournament> tournament;
    std::optional<HeroPart> hero;  // present exactly when the summary has a hero
    std::string day;               // "%Y-%m-%d" on the user's clock
    std::uint8_t hour = 0;
    std::uint8_t weekday = 0;  // 0 Monday .. 6 Sunday
    std::int64_t played_at_ms = 0;
    std::string table;
    std::uint64_t id = 0;
    std::uint64_t small_blind = 0;
    std::uint64_t big_blind = 0;
    bool is_tournament = false;
    std::optional<::hands::Currency> currency;
    std::uint8_t max_seats = 0;
    std::uint8_t players = 0;

    // The row of a parsed hand: its summary, the players dealt in and the
    // hero's lines, with times on the user's clock.
    static HandRow of(const ::hands::Hand& hand, const time::Zone& zone);

    // The same, with the hand's positions worked out once by a caller that
    // needs them too.
    static HandRow of(const ::hands::Hand& hand, const time::Zone& zone,
                      const std::vector<::hands::library::PlayerPosition>& positions);

    // The row of a stored summary alone, with the given dealt-in names and
    // empty hero lines.
    static HandRow from_summary(::hands::library::HandSummary summary, std::vector<std::string> dealt_in,
                                const time::Zone& zone);

    friend bool operator==(const HandRow&, const HandRow&) = default;
};

}  // namespace db::columns
