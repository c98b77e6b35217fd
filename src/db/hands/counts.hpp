// How many hands are stored: in all, and per site for the sites whose
// folders are read. Each runs one small query on the caller's connection and
// thread.
#pragma once

#include <cstdint>
#include <expected>
#include <vector>

#include "db/hands/store_error.hpp"
#include "db/sqlite.hpp"
#include "json/json.hpp"
#include "sites/site_id.hpp"

namespace db::hands {

// One site's number of stored hands.
struct SiteHands {
    sites::SiteId site = sites::SiteId::pokerstars;
    std::uint32_t hands = 0;

    friend bool operator==(const SiteHands&, const SiteHands&) = default;
};

// The number of stored hands.
std::expected<std::uint32_t, StoreError> hand_count(sqlite::Connection& connection);

// The stored hands of PokerStars, Winamax and Party Poker, in that order,
// then GGPoker's when it has any.
std::expected<std::vector<SiteHands>, StoreError> hands_by_site(sqlite::Connection& connection);

}  // namespace db::hands
