// Three small lookups around money and sites: the factor that shows one
// hand's amounts in the shown currency, the real-money currencies the user
// played (most used first), and the sites that hold sessions. Each runs on
// the caller's read-only connection.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "db/hands/store_error.hpp"
#include "db/sqlite.hpp"
#include "hands/hand.hpp"
#include "rates/conversion.hpp"
#include "sites/site_id.hpp"

namespace db::queries {

struct ShownRate {
    ::hands::Currency currency = ::hands::Currency::eur;
    double rate = 1.0;

    friend bool operator==(const ShownRate&, const ShownRate&) = default;
};

struct CurrencyPlayed {
    ::hands::Currency currency = ::hands::Currency::eur;
    std::uint64_t cash_hands = 0;
    std::uint64_t tournaments = 0;

    friend bool operator==(const CurrencyPlayed&, const CurrencyPlayed&) = default;
};

// The rate of the hand `id` (of `site`; without one, only when a single
// stored hand has that number): none for no such hand, play money and
// tournaments.
std::expected<std::optional<ShownRate>, hands::StoreError> shown_rate(sqlite::Connection& connection,
                                                                      std::optional<sites::SiteId> site,
                                                                      std::uint64_t id,
                                                                      const rates::Conversion& conversion);

std::expected<std::vector<CurrencyPlayed>, hands::StoreError> currencies_played(sqlite::Connection& connection);

// The sites with at least one session, in the fixed site order.
std::expected<std::vector<sites::SiteId>, hands::StoreError> sites_played(sqlite::Connection& connection);

}  // namespace db::queries
