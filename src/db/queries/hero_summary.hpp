// The user's own results in money: hands, big blinds per 100 cash hands,
// the cash net of one money kind, flops and pots won without showdown, and
// the tournament figures in one currency. A summary never mixes money
// kinds: the kind shown follows the preferred currency when it was played,
// else the kind played most. Also the cash money kinds the pages offer.
// Pure functions, plus two reads on the caller's read-only connection.
#pragma once

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "db/queries/report_scope.hpp"
#include "db/queries/tournaments.hpp"
#include "db/sqlite.hpp"
#include "hands/hand.hpp"

namespace db::queries {

struct HeroSummary {
    std::uint64_t hands = 0;
    std::optional<double> bb_per_100;
    std::int64_t chips_won = 0;
    std::optional<std::string> cash_kind;
    std::optional<double> flops_seen;
    std::optional<double> won_without_showdown;
    std::uint64_t tournaments = 0;
    std::int64_t tournament_net_cents = 0;
    ::hands::Currency tournament_currency = ::hands::Currency::eur;
    std::optional<double> roi;
    std::uint64_t roi_left_out = 0;
    std::optional<double> in_the_money;
};

// Sums of one grouped statement: per money kind (hands, net), and totals.
struct MoneyTotals {
    struct Kind {
        std::uint64_t hands = 0;
        std::int64_t net = 0;
    };
    std::map<std::string, Kind> by_kind;
    std::uint64_t hands = 0;
    double net_bb = 0;
    std::uint64_t flops = 0;
    std::uint64_t won_without_showdown = 0;
};

// Reads rows of (kind, hands, net, net in big blinds, flops, won without
// showdown) of `sql` with `values` bound from ?1.
std::expected<MoneyTotals, sqlite::Error> hero_totals_from_rows(sqlite::Connection& connection, std::string_view sql,
                                                                std::span<const sqlite::Value> values);

// The kind to show out of (kind, count) pairs: the preferred currency's code
// when it is among them, else the most counted (ties keep the given order).
std::optional<std::string> shown_money(std::span<const std::pair<std::string, std::uint64_t>> counts,
                                       std::optional<::hands::Currency> preferred);

HeroSummary hero_summary(const MoneyTotals& cash, const MoneyTotals& tournament,
                         std::span<const TournamentResult> tournaments, std::optional<::hands::Currency> preferred);

// The cash money kinds of the sites (all sites when empty), most hands first.
std::expected<std::vector<MoneyCount>, sqlite::Error> money_kinds_of(sqlite::Connection& connection,
                                                                     std::span<const sites::SiteId> sites);

}  // namespace db::queries
