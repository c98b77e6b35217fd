/*
 * Adds up the stored habit counts in one grouped statement and sorts its rows into the period, the
 * recent stretch and the earlier stretch. The span to read is first widened to hold the stretches
 * and then cut into pieces, so that each summed row has one answer to each of the three tests.
 * Rows are collected in one bucket per position, and the buckets then give both the overall
 * figures and the list of seats. The statement's numbered parameters follow the order in which
 * values are appended, so the steps that build its text cannot be freely reordered.
 */
#include "db/queries/habits.hpp"

#include <algorithm>
#include <limits>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "db/queries/hero_summary.hpp"
#include "db/queries/players.hpp"
#include "db/hero/results.hpp"
#include "db/queries/report.hpp"
#include "db/queries/summed_hands.hpp"
#include "support/try.hpp"

namespace db::queries {

namespace {

// The order here is the index into the buckets and the order of the answer's seats. The seats keep
// views of these texts, which live as long as the program.
constexpr std::array<std::string_view, 10> habit_positions = {"utg", "utg1", "utg2", "mp", "lj",
                                                              "hj",  "co",   "btn",  "sb", "bb"};

// One position's totals. `hands` counts the period alone, while `spots` also holds the counts of
// the two stretches, so a bucket with no hands may still have counts.
struct Bucket {
    std::uint64_t hands = 0;
    HabitSpots spots = empty_habit_spots();
};

// Adds by index, which works because both arrays follow the order of `habit_spot_names`. The name
// in `into` is left as it is.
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

}  // namespace

// Value members start at zero by their own initialisers; only the names need filling in, and they
// are views of the constant array.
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
    // SQLite looks functions up when a statement is prepared, so they are registered before the
    // query below is.
    TRY(rates::register_functions(connection, conversion));
    const bool cash = scope.game == ReportGame::cash;
    Conditions conditions;
    conditions.add("hero_position IS NOT NULL");
    conditions.add("format = {}", std::string(cash ? "cash" : "tournament"));
    // A hand whose currency gives no shown money is matched as 'play'.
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
        // Reading starts at the earlier of the two first days. An earlier stretch without a first
        // day removes the lower bound altogether, and a period without one is already open.
        if (read.lower)
            read.lower = stretches->earlier.from
                             ? std::optional(std::min(*read.lower, time::day_start_ms(*stretches->earlier.from, zone)))
                             : std::nullopt;
        // The upper bound is exclusive, so the end of the stretch's last day is used, not its
        // start.
        if (read.upper)
            read.upper = std::max(*read.upper, time::day_end_ms(stretches->recent.to, zone));
    }
    if (read.lower)
        conditions.add("played_at_ms >= {}", *read.lower);
    if (read.upper)
        conditions.add("played_at_ms < {}", *read.upper);

    // The pre-summed rows of the read span, cut at the period's bounds so
    // that each row lies wholly inside or outside the period; the rows are
    // then added up per position, table size and what the row lies in.
    // Only rows from the first day of the stretches on need their day: the
    // span is also cut there, and what lies before it reads the coarser rows.
    std::int64_t days_from = no_days_needed;
    // With both first days known, the smaller is where days begin to matter; they are compared as
    // text. If either stretch has no first day, every row needs its day, which the lowest integer
    // expresses. Without stretches none does.
    if (stretches)
        days_from = stretches->earlier.from && stretches->recent.from
                        ? time::day_start_ms(std::min(*stretches->earlier.from, *stretches->recent.from), zone)
                        : std::numeric_limits<std::int64_t>::min();
    std::vector<Bounds> spans;
    {
        std::vector<std::int64_t> cuts;
        // The two special values of `days_from` are not moments in time and so must not become
        // cuts.
        for (const std::optional<std::int64_t>& cut : {period.lower, period.upper, std::optional(days_from)})
            if (cut && *cut != no_days_needed && *cut != std::numeric_limits<std::int64_t>::min())
                cuts.push_back(*cut);
        std::ranges::sort(cuts);
        std::optional<std::int64_t> from = read.lower;
        // Cuts on or outside the read span are dropped, as are repeated ones, so no span is empty.
        // Reading 50 to 250 with a period of 100 to 200 and days from 50 gives cuts 50, 100 and
        // 200; 50 is skipped, and the spans are 50-100, 100-200 and 200-250. With no lower bound
        // the first span stays open below.
        for (const std::int64_t cut : cuts) {
            if ((from && cut <= *from) || (read.upper && cut >= *read.upper))
                continue;
            spans.push_back(Bounds{from, cut});
            from = cut;
        }
        spans.push_back(Bounds{from, read.upper});
    }
    // The conditions' values come first because their clause already refers to them by number.
    // With three of them, the next value added becomes ?4. Numbers, unlike bare question marks,
    // let the text use the values in another order than they are bound.
    std::vector<sqlite::Value> values = conditions.params();
    const auto parameter = [&values](sqlite::Value value) {
        values.push_back(std::move(value));
        return fmt::format("?{}", values.size());
    };
    std::vector<std::string> period_tests;
    period_tests.reserve(2);
    if (period.lower)
        period_tests.push_back(fmt::format("played_at_ms >= {}", parameter(*period.lower)));
    if (period.upper)
        period_tests.push_back(fmt::format("played_at_ms < {}", parameter(*period.upper)));
    // Gives the SQL test for one stretch, both days included. A row without a day would make the
    // comparison NULL, so coalesce turns that into 0 and the row counts as outside.
    const auto day_test = [&](const std::optional<HabitStretches>& given, bool recent) -> std::string {
        if (!given)
            return "0";
        const DayRange& range = recent ? given->recent : given->earlier;
        std::string test = fmt::format("day <= {}", parameter(range.to));
        if (range.from)
            test = fmt::format("day >= {} AND {}", parameter(*range.from), test);
        return fmt::format("coalesce({}, 0)", test);
    };
    // A period open at both ends holds every row, hence the constant 1.
    const std::string in_period =
        period_tests.empty() ? std::string("1") : fmt::format("({})", fmt::join(period_tests, " AND "));
    const std::string in_recent = day_test(stretches, true);
    const std::string in_earlier = day_test(stretches, false);
    // Called once all the tests have added their values, since it is told the first free number.
    // Its own values must be appended straight after, before anything else.
    const SummedHands summed = summed_habits(spans, static_cast<int>(values.size()) + 1, days_from);
    values.insert(values.end(), summed.values.begin(), summed.values.end());
    std::vector<std::string> sums;
    for (const auto& [column, value] : hero::habit_spot_sums())
        sums.push_back(fmt::format("sum({})", column));
    sqlite::Statement rows = TRY(prepare_bound(
        connection,
        fmt::format("{}SELECT hero_position, max_seats, {}, {}, {}, sum(hands), sum(pending), {}\n"
                    "FROM summed WHERE {} GROUP BY 1, 2, 3, 4, 5",
                    summed.with, in_period, in_recent, in_earlier, fmt::join(sums, ", "), conditions.clause()),
        values));

    // Columns 0 to 6 are the position, table size, three tests, hands and pending all-ins. From 7
    // on come five blocks of 19: could, did, net, squares and EV, each in bit order. Bit 2
    // therefore reads its could from column 9, its did from 28 and its net from 47.
    constexpr int first_sum = 7;
    constexpr int bits = static_cast<int>(habit_spot_count);
    std::array<Bucket, habit_positions.size()> buckets;
    std::map<std::uint8_t, std::uint64_t> hands_by_seats;
    Habits answer;
    answer.spots = empty_habit_spots();
    // A NULL or negative sum reads as 0, so the cast to unsigned cannot wrap around.
    const auto count = [&rows](int column) -> std::expected<std::uint64_t, sqlite::Error> {
        const auto value = TRY(rows.get<std::optional<std::int64_t>>(column)).value_or(0);
        return value > 0 ? static_cast<std::uint64_t>(value) : 0;
    };
    const auto real = [&rows](int column) -> std::expected<double, sqlite::Error> {
        return TRY(rows.get<std::optional<double>>(column)).value_or(0.0);
    };
    while (TRY(rows.step())) {
        // The value is kept in a local because `position` points into it. Rows with a position
        // outside the ten known ones are passed over.
        const sqlite::Value position_value = rows.value(0);
        const std::string* position = std::get_if<std::string>(&position_value);
        if (position == nullptr)
            continue;
        const auto found = std::ranges::find(habit_positions, *position);
        if (found == habit_positions.end())
            continue;
        Bucket& bucket = buckets[static_cast<std::size_t>(found - habit_positions.begin())];
        const bool in_period_row = TRY(rows.get<std::int64_t>(2)) != 0;
        const bool in_recent_row = TRY(rows.get<std::int64_t>(3)) != 0;
        const bool in_earlier_row = TRY(rows.get<std::int64_t>(4)) != 0;
        // Such rows come from gaps, for instance days between the end of the period and the start
        // of a stretch.
        if (!in_period_row && !in_recent_row && !in_earlier_row)
            continue;
        // The chosen position is not a clause of the statement, because the seats list still shows
        // the others. It narrows only the overall figures.
        const bool position_match = !scope.position || *scope.position == *position;
        if (in_period_row) {
            const std::uint64_t hands = TRY(count(5));
            bucket.hands += hands;
            if (position_match && hands > 0) {
                hands_by_seats[static_cast<std::uint8_t>(TRY(rows.get<std::int64_t>(1)))] += hands;
                answer.pending_all_ins += TRY(count(6));
            }
        }
        // The three tests are independent: a row in both the period and the recent stretch adds to
        // both sets of counts. A spot that was never offered is skipped before its other columns
        // are read.
        for (int bit = 0; bit < bits; ++bit) {
            HabitCount& spot = bucket.spots[static_cast<std::size_t>(bit)];
            const std::uint64_t could = TRY(count(first_sum + bit));
            if (could == 0)
                continue;
            const std::uint64_t did = TRY(count(first_sum + bits + bit));
            if (in_period_row) {
                spot.could += could;
                spot.did += did;
                spot.net_bb += TRY(real(first_sum + 2 * bits + bit));
                spot.net_bb_squares += TRY(real(first_sum + 3 * bits + bit));
                spot.ev_bb += TRY(real(first_sum + 4 * bits + bit));
            }
            if (in_recent_row) {
                spot.recent_could += could;
                spot.recent_did += did;
            }
            if (in_earlier_row) {
                spot.earlier_could += could;
                spot.earlier_did += did;
            }
        }
    }

    for (std::size_t i = 0; i < buckets.size(); ++i) {
        if (!scope.position || *scope.position == habit_positions[i]) {
            add_spots(answer.spots, buckets[i].spots);
            answer.hands += buckets[i].hands;
        }
        // A position with hands only in the stretches is not listed, though its stretch counts
        // have gone into the overall spots above.
        if (buckets[i].hands > 0)
            answer.seats.push_back(HabitSeat{habit_positions[i], buckets[i].hands, buckets[i].spots});
    }
    // The map runs from the smallest table size up and only a larger count replaces the choice, so
    // a tie goes to the smaller table: 400 hands at 6 seats and 400 at 9 give 6. No hands leave it
    // empty.
    std::optional<std::uint64_t> most;
    for (const auto& [seats, count] : hands_by_seats)
        if (!most || count > *most) {
            most = count;
            answer.commonest_seats = seats;
        }
    // Takes the sites but not the period or the chosen money, so choosing one kind does not narrow
    // this list through the scope.
    if (cash)
        answer.money_kinds = TRY(money_kinds_of(connection, sites));
    return answer;
}

}  // namespace db::queries
