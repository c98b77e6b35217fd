// How often the user took each of 19 everyday spots out of the times a hand
// offered it, overall and per position, with the result of the hands where
// they did, and the same counts in two stretches of days so the page can
// tell whether a habit is changing. The spots are decided when a hand is
// stored (two bit sets per hand); this only adds them up. Runs on the
// caller's read-only connection.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/hands/store_error.hpp"
#include "db/queries/report_scope.hpp"
#include "db/sqlite.hpp"
#include "rates/conversion.hpp"

namespace db::queries {

inline constexpr std::size_t habit_spot_count = 19;

// The habits' spots, in the order of every list of counts.
inline constexpr std::array<std::string_view, habit_spot_count> habit_spot_names = {
    "open",     "limp",  "callRaise", "threeBet", "foldRaise", "reRaisedCall", "reRaisedFold",
    "reRaisedRaise", "bbDefend", "bbFold", "cbet", "cbetCheck", "flopFold", "flopCall",
    "flopRaise", "showdown", "wonShowdown", "wonNoShowdown", "allIn",
};

struct HabitsScope {
    ReportGame game = ReportGame::cash;
    Period period;
    std::optional<std::string> money;
    std::optional<std::string> position;
    std::optional<std::uint8_t> seats;
    std::optional<sites::SiteId> site;
};

// Days from `from` (none: no first day) to `to`, both included.
struct DayRange {
    std::optional<std::string> from;
    std::string to;
};

struct HabitStretches {
    DayRange recent;
    DayRange earlier;
};

struct HabitCount {
    std::string_view spot;
    std::uint64_t could = 0;
    std::uint64_t did = 0;
    double net_bb = 0;
    double net_bb_squares = 0;
    double ev_bb = 0;
    std::uint64_t earlier_could = 0;
    std::uint64_t earlier_did = 0;
    std::uint64_t recent_could = 0;
    std::uint64_t recent_did = 0;
};

using HabitSpots = std::array<HabitCount, habit_spot_count>;

struct HabitSeat {
    std::string_view position;
    std::uint64_t hands = 0;
    HabitSpots spots;
};

struct Habits {
    std::uint64_t hands = 0;
    HabitSpots spots;
    std::vector<HabitSeat> seats;
    std::optional<std::uint8_t> commonest_seats;
    std::uint64_t pending_all_ins = 0;
    std::vector<MoneyCount> money_kinds;
};

// The 19 spots at zero, named, in bit order.
HabitSpots empty_habit_spots();

std::expected<Habits, hands::StoreError> habits(sqlite::Connection& connection, const HabitsScope& scope,
                                                const std::optional<HabitStretches>& stretches, const Clock& clock,
                                                const time::Zone& zone,
                                                const std::optional<rates::Conversion>& conversion);

}  // namespace db::queries
