/*
 * Turns grouped database rows into the figures of one money summary. Each statement's rows are
 * first added up into totals, and the cash totals, the tournament totals and the list of
 * tournament results are then combined without touching the database again. The same selection
 * rule picks both the cash kind and the tournament currency, each from its own counts, so the two
 * can differ. Ratios with nothing to divide by stay empty instead of showing zero. A separate read
 * lists the cash kinds with hands.
 */
#include "db/queries/hero_summary.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "db/queries/conditions.hpp"
#include "hands/hand.hpp"
#include "support/try.hpp"

namespace db::queries {

namespace {

// Real-money kinds read as the shown currency's code while a conversion is
// active, so the picker offers one kind per currency actually shown.
constexpr std::string_view totals_money_expression = "coalesce(shown_money(nullif(money, 'play')), 'play')";

std::uint64_t not_negative(std::int64_t value) { return value < 0 ? 0 : static_cast<std::uint64_t>(value); }

// Also serves for rates per hundred, since the result is simply part / whole * 100: 30 big blinds
// over 600 hands give 5. A negative part gives a negative result.
std::optional<double> percent(double part, double whole) {
    if (whole == 0)
        return std::nullopt;
    return part / whole * 100.0;
}

}  // namespace

// The columns are read by position, so `sql` must select them in exactly this order. The first
// failing read ends the function with its error, and no partial totals are returned.
std::expected<MoneyTotals, sqlite::Error> hero_totals_from_rows(sqlite::Connection& connection, std::string_view sql,
                                                                std::span<const sqlite::Value> values) {
    sqlite::Statement statement = TRY(prepare_bound(connection, sql, values));
    MoneyTotals totals;
    while (TRY(statement.step())) {
        const std::string kind = TRY(statement.get<std::string>(0));
        const std::int64_t hands = TRY(statement.get<std::int64_t>(1));
        const std::int64_t net = TRY(statement.get<std::int64_t>(2));
        const double net_bb = TRY(statement.get<double>(3));
        const std::int64_t flops = TRY(statement.get<std::int64_t>(4));
        const std::int64_t won = TRY(statement.get<std::int64_t>(5));
        // Creates a zeroed entry the first time a kind appears; adding instead of assigning lets
        // several rows of one kind accumulate.
        MoneyTotals::Kind& entry = totals.by_kind[kind];
        entry.hands += static_cast<std::uint64_t>(hands);
        entry.net += net;
        totals.hands += static_cast<std::uint64_t>(hands);
        // Big blinds are summed across all kinds because they don't depend on the currency,
        // whereas `net` is kept per kind only.
        totals.net_bb += net_bb;
        totals.flops += static_cast<std::uint64_t>(flops);
        totals.won_without_showdown += static_cast<std::uint64_t>(won);
    }
    return totals;
}

std::optional<std::string> shown_money(std::span<const std::pair<std::string, std::uint64_t>> counts,
                                       std::optional<::hands::Currency> preferred) {
    std::vector<std::pair<std::string, std::uint64_t>> sorted(counts.begin(), counts.end());
    // The sort must be stable, or equal counts could swap places and the choice would no longer
    // follow the given order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // The preferred currency wins however small its count: with usd 900 and eur 10, a preference
    // for eur gives eur. If it isn't in the list, the most counted kind is used.
    if (preferred) {
        const std::string_view code = ::hands::currency_key(*preferred);
        for (const auto& [kind, count] : sorted)
            if (kind == code)
                return kind;
    }
    if (sorted.empty())
        return std::nullopt;
    return sorted.front().first;
}

HeroSummary hero_summary(const MoneyTotals& cash, const MoneyTotals& tournament,
                         std::span<const TournamentResult> tournaments, std::optional<::hands::Currency> preferred) {
    HeroSummary summary;

    std::vector<std::pair<std::string, std::uint64_t>> kinds;
    for (const auto& [kind, sums] : cash.by_kind)
        kinds.emplace_back(kind, sums.hands);
    summary.cash_kind = shown_money(kinds, preferred);
    // `at` can't throw here, because the chosen kind was taken from the keys of this same map.
    if (summary.cash_kind)
        summary.chips_won = cash.by_kind.at(*summary.cash_kind).net;

    // Counts tournaments, not money, per currency; results without a currency have no say in the
    // choice. The map hands the codes over alphabetically, which settles ties.
    std::map<std::string, std::uint64_t> per_currency;
    for (const TournamentResult& result : tournaments)
        if (result.currency)
            ++per_currency[std::string(::hands::currency_key(*result.currency))];
    const std::vector<std::pair<std::string, std::uint64_t>> currencies(per_currency.begin(), per_currency.end());
    if (auto code = shown_money(currencies, preferred))
        summary.tournament_currency = ::hands::currency_from_key(*code).value_or(::hands::Currency::eur);

    std::uint64_t finished = 0;
    std::uint64_t in_the_money = 0;
    std::uint64_t with_cost = 0;
    std::int64_t cost = 0;
    std::int64_t won = 0;
    std::int64_t known_cost = 0;
    std::int64_t won_with_cost = 0;
    for (const TournamentResult& result : tournaments) {
        // Only a known, different currency excludes a result. One without a currency is counted
        // with the shown currency.
        if (result.currency && *result.currency != summary.tournament_currency)
            continue;
        ++summary.tournaments;
        const auto prize = static_cast<std::int64_t>(result.prize_cents.value_or(0));
        const auto winnings = prize + static_cast<std::int64_t>(result.bounties_cents);
        // Unfinished tournaments stay out of both sides of the in-the-money share, though their
        // winnings and cost still count below. First place counts as in the money even when no
        // prize is recorded; bounties alone don't.
        if (result.finished) {
            ++finished;
            if (result.place == 1u || (result.prize_cents && *result.prize_cents > 0))
                ++in_the_money;
        }
        won += winnings;
        // Winnings enter the ROI only together with a known cost. With cost 1000 and winnings
        // 1500, plus another result of 700 without a cost, the net is 1200, the ROI is 50 and one
        // tournament is left out.
        if (result.cost_cents) {
            ++with_cost;
            cost += static_cast<std::int64_t>(*result.cost_cents);
            known_cost += static_cast<std::int64_t>(*result.cost_cents);
            won_with_cost += winnings;
        }
    }
    summary.tournament_net_cents = won - cost;
    summary.in_the_money = percent(static_cast<double>(in_the_money), static_cast<double>(finished));
    summary.roi = percent(static_cast<double>(won_with_cost - known_cost), static_cast<double>(known_cost));
    // Can't go below zero, since each tournament with a cost was also counted in `tournaments`.
    summary.roi_left_out = summary.tournaments - with_cost;

    summary.hands = cash.hands + tournament.hands;
    // Cash hands only, unlike the flop figures below, which take cash and tournaments together.
    // Pots won without showdown are measured against flops seen, not against hands.
    summary.bb_per_100 = percent(cash.net_bb, static_cast<double>(cash.hands));
    const std::uint64_t flops = cash.flops + tournament.flops;
    summary.flops_seen = percent(static_cast<double>(flops), static_cast<double>(summary.hands));
    summary.won_without_showdown =
        percent(static_cast<double>(cash.won_without_showdown + tournament.won_without_showdown),
                static_cast<double>(flops));
    return summary;
}

std::expected<std::vector<MoneyCount>, sqlite::Error> money_kinds_of(sqlite::Connection& connection,
                                                                     std::span<const sites::SiteId> sites) {
    Conditions conditions;
    conditions.add("format = 'cash'");
    site_condition(conditions, "site", sites);
    // The same expression is selected and grouped by, so kinds that convert to one shown code are
    // merged into one row. Equal sums are ordered by the code, which is column 1.
    const std::string sql = fmt::format(
        "SELECT {0}, sum(hands) FROM hero_totals WHERE {1}\n"
        "GROUP BY {0} HAVING sum(hands) > 0 ORDER BY sum(hands) DESC, 1",
        totals_money_expression, conditions.clause());
    sqlite::Statement statement = TRY(prepare_bound(connection, sql, conditions.params()));
    std::vector<MoneyCount> kinds;
    while (TRY(statement.step()))
        kinds.push_back(MoneyCount{TRY(statement.get<std::string>(0)), not_negative(TRY(statement.get<std::int64_t>(1)))});
    return kinds;
}

}  // namespace db::queries
