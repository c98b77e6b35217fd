#include "db/queries/results_chart.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "db/columns/hand_row.hpp"
#include "db/queries/summed_hands.hpp"
#include "support/try.hpp"

namespace db::queries {

namespace {

// Years 1 to 9999; a time beyond them is written as the epoch.
constexpr std::int64_t chart_earliest_ms = -62'135'596'800'000;
constexpr std::int64_t chart_latest_ms = 253'402'300'799'999;

std::string chart_time(std::int64_t utc_ms) {
    if (utc_ms < chart_earliest_ms || utc_ms > chart_latest_ms)
        return time::iso(0);
    return time::iso(utc_ms);
}

}  // namespace

std::expected<std::vector<ResultPoint>, hands::StoreError> results_chart(
    sqlite::Connection& connection, const ReportScope& scope, const Clock& clock, const time::Zone& zone,
    const std::optional<rates::Conversion>& conversion) {
    TRY(rates::register_functions(connection, conversion));
    const Conditions conditions = report_conditions(scope, clock, zone);
    const std::string where = conditions.clause();
    // The count comes from the pre-summed results; only the walk reads every hand.
    sqlite::Statement counting = TRY(prepare_summed(
        connection, scope.period.bounds(clock, zone),
        fmt::format("SELECT coalesce(sum(hands.hands), 0) FROM summed AS hands WHERE {}", where), conditions.params()));
    const std::int64_t counted = TRY(counting.step()) ? TRY(counting.get<std::int64_t>(0)) : 0;
    const std::uint64_t total = counted > 0 ? static_cast<std::uint64_t>(counted) : 0;
    const std::uint64_t step = std::max<std::uint64_t>(1, (total + chart_points - 1) / chart_points);

    sqlite::Statement hands = TRY(prepare_bound(
        connection,
        fmt::format("SELECT hero_net, hero_all_in_ev, big_blind, showdown, played_at_ms, session_id, hero_position\n"
                    "FROM hands WHERE {} ORDER BY played_at_ms, id",
                    where),
        conditions.params()));
    std::vector<ResultPoint> points(1);
    ResultPoint running;
    bool just_added = true;
    std::uint64_t number = 0;
    while (TRY(hands.step())) {
        const std::int64_t net = TRY(hands.get<std::int64_t>(0));
        const auto all_in_ev = TRY(hands.get<std::optional<double>>(1));
        const std::int64_t big_blind = TRY(hands.get<std::int64_t>(2));
        const bool showdown = TRY(hands.get<std::int64_t>(3)) != 0;
        const std::int64_t played_at = TRY(hands.get<std::int64_t>(4));
        const auto session = TRY(hands.get<std::optional<std::int64_t>>(5));
        const auto position = TRY(hands.get<std::optional<std::string>>(6));
        ++number;

        // A point at the last hand of a session the thinning would skip.
        if (!just_added && session != running.session)
            points.push_back(running);

        const double divisor = big_blind > 0 ? static_cast<double>(big_blind) : 1.0;
        const double net_bb = static_cast<double>(net) / divisor;
        const double ev_bb = (all_in_ev ? *all_in_ev : static_cast<double>(net)) / divisor;
        running.net += net_bb;
        running.ev += ev_bb;
        (showdown ? running.showdown : running.non_showdown) += net_bb;
        if (position)
            if (auto group = columns::position_group_from_key(*position))
                running.ev_by_position[static_cast<std::size_t>(*group)] += ev_bb;
        running.hands = number;
        running.at_ms = played_at;
        running.session = session;

        just_added = number % step == 0 || number == total;
        if (just_added)
            points.push_back(running);
    }
    return points;
}

void write_result_points(json::Writer& out, const std::vector<ResultPoint>& points) {
    out.begin_array();
    for (const ResultPoint& point : points) {
        out.begin_object();
        out.key("hands").value(point.hands);
        out.key("net").value(point.net);
        out.key("ev").value(point.ev);
        out.key("showdown").value(point.showdown);
        out.key("nonShowdown").value(point.non_showdown);
        out.key("at");
        if (point.at_ms)
            out.value(chart_time(*point.at_ms));
        else
            out.value(nullptr);
        out.key("session").value(point.session);
        out.key("evByPosition").begin_array();
        for (double value : point.ev_by_position)
            out.value(value);
        out.end_array();
        out.end_object();
    }
    out.end_array();
}

}  // namespace db::queries
