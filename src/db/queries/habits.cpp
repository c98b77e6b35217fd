#include "db/queries/habits.hpp"

#include <algorithm>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "db/queries/hero_summary.hpp"
#include "db/queries/players.hpp"
#include "db/queries/record_reader.hpp"
#include "db/queries/report.hpp"
#include "support/try.hpp"

namespace db::queries {

namespace {

constexpr std::array<std::string_view, habit_spot_count> habit_spot_names = {
    "open",     "limp",  "callRaise", "threeBet", "foldRaise", "reRaisedCall", "reRaisedFold",
    "reRaisedRaise", "bbDefend", "bbFold", "cbet", "cbetCheck", "flopFold", "flopCall",
    "flopRaise", "showdown", "wonShowdown", "wonNoShowdown", "allIn",
};

constexpr std::array<std::string_view, 10> habit_positions = {"utg", "utg1", "utg2", "mp", "lj",
                                                              "hj",  "co",   "btn",  "sb", "bb"};

struct Bucket {
    std::uint64_t hands = 0;
    HabitSpots spots = empty_habit_spots();
};

bool day_in_range(const DayRange& range, std::string_view day) {
    return (!range.from || day >= *range.from) && day <= range.to;
}

void add_spots(HabitSpots& into, const HabitSpots& spots) {
    for (std::size_t i = 0; i < habit_spot_count; ++i) {
        HabitCount& a = into[i];
        const HabitCount& b = spots[i];
        a.could += b.could;
        a.did += b.did;
        a.net_bb += b.net_bb;
        a.net_bb_squares += b.net_bb_squares;
        a.ev_bb += b.ev_bb;
        a.earlier_could += b.earlier_could;
        a.earlier_did += b.earlier_did;
        a.recent_could += b.recent_could;
        a.recent_did += b.recent_did;
    }
}

std::expected<DayRange, json::Error> read_day_range(const json::Value& value) {
    auto reader = TRY(RecordReader::open(value, "DayRange", {"from", "to"}, 2));
    DayRange range;
    range.from = TRY(reader.get_optional(0, json::as_string));
    range.to = TRY(reader.get(1, json::as_string));
    return range;
}

void write_spots(json::Writer& out, const HabitSpots& spots) {
    out.begin_array();
    for (const HabitCount& spot : spots) {
        out.begin_object();
        out.key("spot").value(spot.spot);
        out.key("could").value(spot.could);
        out.key("did").value(spot.did);
        out.key("netBb").value(spot.net_bb);
        out.key("netBbSquares").value(spot.net_bb_squares);
        out.key("evBb").value(spot.ev_bb);
        out.key("earlierCould").value(spot.earlier_could);
        out.key("earlierDid").value(spot.earlier_did);
        out.key("recentCould").value(spot.recent_could);
        out.key("recentDid").value(spot.recent_did);
        out.end_object();
    }
    out.end_array();
}

}  // namespace

HabitSpots empty_habit_spots() {
    HabitSpots spots;
    for (std::size_t i = 0; i < habit_spot_count; ++i)
        spots[i].spot = habit_spot_names[i];
    return spots;
}

std::expected<Habits, hands::StoreError> habits(sqlite::Connection& connection, const HabitsScope& scope,
                                                const std::optional<HabitStretches>& stretches, const Clock& clock,
                                                const time::Zone& zone,
                                                const std::optional<rates::Conversion>& conversion) {
    TRY(rates::register_functions(connection, conversion));
    const bool cash = scope.game == ReportGame::cash;
    Conditions conditions;
    conditions.add("hero_position IS NOT NULL");
    conditions.add("format = {}", std::string(cash ? "cash" : "tournament"));
    if (cash && scope.money)
        conditions.add("coalesce(shown_money(currency), 'play') = {}", *scope.money);
    if (scope.seats)
        conditions.add("max_seats = {}", static_cast<std::int64_t>(*scope.seats));
    std::vector<sites::SiteId> sites;
    if (scope.site)
        sites.push_back(*scope.site);
    site_condition(conditions, "site", sites);

    // The statement also reads the stretches' days, which may lie outside the period.
    const Bounds period = scope.period.bounds(clock, zone);
    Bounds read = period;
    if (stretches) {
        if (read.lower)
            read.lower = stretches->earlier.from
                             ? std::optional(std::min(*read.lower, time::day_start_ms(*stretches->earlier.from, zone)))
                             : std::nullopt;
        if (read.upper)
            read.upper = std::max(*read.upper, time::day_end_ms(stretches->recent.to, zone));
    }
    if (read.lower)
        conditions.add("played_at_ms >= {}", *read.lower);
    if (read.upper)
        conditions.add("played_at_ms < {}", *read.upper);

    sqlite::Statement rows = TRY(prepare_bound(
        connection,
        fmt::format("SELECT hero_position, max_seats, played_at_ms, day, hero_net_bb,\n"
                    "  CASE WHEN big_blind > 0 THEN coalesce(hero_all_in_ev, hero_net) * 1.0 / big_blind ELSE 0 END,\n"
                    "  {}, hero_habit_could, hero_habit_did\n"
                    "FROM hands INDEXED BY hands_habits WHERE {}",
                    awaits_all_in_ev, conditions.clause()),
        conditions.params()));

    std::array<Bucket, habit_positions.size()> buckets;
    std::map<std::uint8_t, std::uint64_t> hands_by_seats;
    Habits answer;
    answer.spots = empty_habit_spots();
    while (TRY(rows.step())) {
        const sqlite::Value position_value = rows.value(0);
        const std::string* position = std::get_if<std::string>(&position_value);
        if (position == nullptr)
            continue;
        const auto found = std::ranges::find(habit_positions, *position);
        if (found == habit_positions.end())
            continue;
        Bucket& bucket = buckets[static_cast<std::size_t>(found - habit_positions.begin())];

        const std::int64_t played_at = TRY(rows.get<std::int64_t>(2));
        const bool in_period =
            (!period.lower || played_at >= *period.lower) && (!period.upper || played_at < *period.upper);
        const bool position_match = !scope.position || *scope.position == *position;
        bool in_recent = false;
        bool in_earlier = false;
        if (stretches) {
            const sqlite::Value day_value = rows.value(3);
            const std::string* day = std::get_if<std::string>(&day_value);
            const std::string_view day_text = day != nullptr ? std::string_view(*day) : std::string_view();
            in_recent = day_in_range(stretches->recent, day_text);
            in_earlier = day_in_range(stretches->earlier, day_text);
        }
        if (!in_period && !in_recent && !in_earlier)
            continue;

        const double net_bb = TRY(rows.get<double>(4));
        const double ev_bb = TRY(rows.get<double>(5));
        const auto could = static_cast<std::uint64_t>(TRY(rows.get<std::int64_t>(7)));
        const auto did = static_cast<std::uint64_t>(TRY(rows.get<std::int64_t>(8)));
        if (in_period) {
            ++bucket.hands;
            if (position_match) {
                ++hands_by_seats[static_cast<std::uint8_t>(TRY(rows.get<std::int64_t>(1)))];
                answer.pending_all_ins += TRY(rows.get<std::int64_t>(6)) != 0 ? 1 : 0;
            }
        }
        for (std::size_t bit = 0; bit < habit_spot_count; ++bit) {
            if ((could >> bit & 1u) == 0)
                continue;
            const bool taken = (did >> bit & 1u) != 0;
            HabitCount& spot = bucket.spots[bit];
            if (in_period) {
                ++spot.could;
                if (taken) {
                    ++spot.did;
                    spot.net_bb += net_bb;
                    spot.net_bb_squares += net_bb * net_bb;
                    spot.ev_bb += ev_bb;
                }
            }
            if (in_recent) {
                ++spot.recent_could;
                spot.recent_did += taken ? 1 : 0;
            }
            if (in_earlier) {
                ++spot.earlier_could;
                spot.earlier_did += taken ? 1 : 0;
            }
        }
    }

    for (std::size_t i = 0; i < buckets.size(); ++i) {
        if (!scope.position || *scope.position == habit_positions[i]) {
            add_spots(answer.spots, buckets[i].spots);
            answer.hands += buckets[i].hands;
        }
        if (buckets[i].hands > 0)
            answer.seats.push_back(HabitSeat{habit_positions[i], buckets[i].hands, buckets[i].spots});
    }
    std::optional<std::uint64_t> most;
    for (const auto& [seats, count] : hands_by_seats)
        if (!most || count > *most) {
            most = count;
            answer.commonest_seats = seats;
        }
    if (cash)
        answer.money_kinds = TRY(money_kinds_of(connection, sites));
    return answer;
}

std::expected<HabitsScope, json::Error> read_habits_scope(const json::Value& value) {
    auto reader =
        TRY(RecordReader::open(value, "HabitsScope", {"game", "period", "money", "position", "seats", "site"}, 2));
    HabitsScope scope;
    scope.game = TRY(reader.get(0, read_report_game));
    scope.period = TRY(reader.get(1, read_period));
    scope.money = TRY(reader.get_optional(2, json::as_string));
    scope.position = TRY(reader.get_optional(3, json::as_string));
    scope.seats = TRY(reader.get_optional(4, read_table_size));
    scope.site = TRY(reader.get_optional(5, sites::read_site));
    return scope;
}

std::expected<HabitStretches, json::Error> read_habit_stretches(const json::Value& value) {
    auto reader = TRY(RecordReader::open(value, "HabitStretches", {"recent", "earlier"}, 2));
    HabitStretches stretches;
    stretches.recent = TRY(reader.get(0, read_day_range));
    stretches.earlier = TRY(reader.get(1, read_day_range));
    return stretches;
}

void write_habits(json::Writer& out, const Habits& habits) {
    out.begin_object();
    out.key("hands").value(habits.hands);
    out.key("spots");
    write_spots(out, habits.spots);
    out.key("seats").begin_array();
    for (const HabitSeat& seat : habits.seats) {
        out.begin_object();
        out.key("position").value(seat.position);
        out.key("hands").value(seat.hands);
        out.key("spots");
        write_spots(out, seat.spots);
        out.end_object();
    }
    out.end_array();
    out.key("commonestSeats");
    if (habits.commonest_seats)
        out.value(static_cast<std::uint64_t>(*habits.commonest_seats));
    else
        out.value(nullptr);
    out.key("pendingAllIns").value(habits.pending_all_ins);
    out.key("moneyKinds").begin_array();
    for (const MoneyCount& kind : habits.money_kinds)
        write_money_count(out, kind);
    out.end_array();
    out.end_object();
}

}  // namespace db::queries
