// Reading back the tournament summaries the hand store keeps, one row per
// (site, tournament): the title that names a tournament and what the
// summary says of the user's result. Only reads; runs on the caller's
// connection and thread and keeps no state.
#pragma once

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "db/sqlite.hpp"
#include "hands/hand.hpp"
#include "json/json.hpp"

namespace db::summaries {

// What names a tournament.
struct TournamentTitle {
    std::optional<std::string> name;
    std::string game;
    std::optional<std::uint32_t> players;

    friend bool operator==(const TournamentTitle&, const TournamentTitle&) = default;
};

struct StoredSummary {
    TournamentTitle title;
    std::string buy_in;
    std::optional<std::uint64_t> buy_in_cents;  // below 0 reads as 0
    std::optional<::hands::Currency> currency;
    std::optional<std::uint64_t> prize_pool_cents;
    std::optional<std::int64_t> started_ms;
    std::string hero;
    std::optional<std::uint32_t> place;
    std::optional<std::uint64_t> prize_cents;
    std::optional<std::uint64_t> bounties_cents;
    std::optional<std::uint32_t> entries;

    friend bool operator==(const StoredSummary&, const StoredSummary&) = default;
};

// The columns `read` expects, in order.
inline constexpr std::string_view COLUMNS =
    "name, game, players, buy_in, buy_in_cents, currency, prize_pool_cents, started_ms, hero, place, prize_cents, "
    "bounties_cents, entries";

// The summary in the columns of the current row from `first` on.
std::expected<StoredSummary, sqlite::Error> read(const sqlite::Statement& row, int first);

// The summaries of one site's tournaments among `ids`, by id; one statement
// whatever the number of ids, none for no ids.
std::expected<std::map<std::uint64_t, StoredSummary>, sqlite::Error> of_tournaments(
    sqlite::Connection& connection, std::string_view site, std::span<const std::uint64_t> ids);

// The title of the tournament `id` of `site`. Without a site, the title only
// when exactly one site holds a summary of that number, since numbers of
// different sites may meet.
std::expected<std::optional<TournamentTitle>, sqlite::Error> title_of(sqlite::Connection& connection,
                                                                      std::optional<std::string_view> site,
                                                                      std::uint64_t id);

}  // namespace db::summaries
