// The counter writer's batch: the summed contribution of a batch of hands of
// one site to the seven counters tables and to the players' last-seen times.
// The hand store, the removal and the rebuild fill one batch per site with
// `add`, then `write` it once with the sign +1 (stored, recounted) or -1
// (removed); the writer turns the sums into upserts that add the signed
// values, so each row is written at most once per batch. A batch is owned by
// one call on one thread; `write` runs on the caller's connection inside the
// caller's transaction.
#pragma once

#include <cstdint>
#include <expected>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "db/sqlite.hpp"
#include "hands/hand.hpp"
#include "hands/library/hand_summary.hpp"
#include "hands/library/positions.hpp"
#include "stats/counting.hpp"
#include "stats/player_counters.hpp"

namespace db::columns {
struct HandRow;
}

namespace db::hero {

// The user's results at one (format, table size, money, position).
struct Totals {
    std::int64_t hands = 0;
    std::int64_t net = 0;
    double net_bb = 0;
    std::int64_t flops = 0;
    std::int64_t showdowns = 0;
    std::int64_t won_without_showdown = 0;
    std::int64_t won_at_showdown = 0;

    void add(const Totals& other) {
        hands += other.hands;
        net += other.net;
        net_bb += other.net_bb;
        flops += other.flops;
        showdowns += other.showdowns;
        won_without_showdown += other.won_without_showdown;
        won_at_showdown += other.won_at_showdown;
    }
};

// The user's results with one starting-hand class.
struct Holding {
    std::int64_t dealt = 0;
    double net_bb = 0;
    std::int64_t won = 0;

    void add(const Holding& other) {
        dealt += other.dealt;
        net_bb += other.net_bb;
        won += other.won;
    }
};

// Where the user's counters are filed: game format, table size, money
// ("eur", "usd", "gbp", "cad", or "play" without a currency) and position.
struct HeroKey {
    stats::GameFormat format = stats::GameFormat::cash;
    std::uint8_t max_seats = 0;
    std::string_view money;  // one of the constant texts above
    ::hands::library::Position position = ::hands::library::Position::btn;

    friend auto operator<=>(const HeroKey&, const HeroKey&) = default;
};

struct HoldingKey {
    stats::GameFormat format = stats::GameFormat::cash;
    ::hands::library::Position position = ::hands::library::Position::btn;
    std::string hero_cards;  // "AKs"

    friend auto operator<=>(const HoldingKey&, const HoldingKey&) = default;
};

// The newest hand a player was seen in: its printed time and its UTC moment.
// Moments are compared, never the printed texts, whose zones may differ.
struct Seen {
    ::hands::SiteTime played_at;
    std::int64_t played_at_ms = 0;
};

using PlayersKey = std::pair<stats::GameFormat, std::uint8_t>;  // format, table size

struct Counted {
    std::map<PlayersKey, stats::CountsByPlayer> players;
    std::map<std::pair<HeroKey, std::int64_t>, stats::PlayerCounters> hero_by_quarter;  // key, quarter hour
    std::map<HeroKey, Totals> totals;
    std::map<HoldingKey, Holding> holdings;
    std::unordered_map<std::string, Seen, stats::NameHash, std::equal_to<>> seen;
    std::map<std::pair<std::string, std::uint64_t>, std::int64_t, std::less<>> tournaments;  // player, tournament

    // Adds one hand's contribution; never fails.
    void add(const ::hands::Hand& hand, const columns::HandRow& row);

    // The same, with the hand's positions worked out once by a caller that
    // needs them too.
    void add(const ::hands::Hand& hand, const columns::HandRow& row,
             const std::vector<::hands::library::PlayerPosition>& positions);

    // Adds another batch's sums, as if its hands had been added here.
    void add(const Counted& other);

    // The rows the batch would write, a measure of the memory it holds.
    std::size_t rows() const;

    // Adds the batch to the tables of `site` with `sign` (+1 or -1); on the
    // way down deletes the rows left empty, on the way up moves last-seen
    // times forward. Gives the first database error.
    std::expected<void, sqlite::Error> write(sqlite::Connection& connection, std::string_view site,
                                             std::int64_t sign) const;

    // Keeps `seen` as the player's newest sighting unless a newer one is held.
    void see(std::string_view player, const ::hands::SiteTime& played_at, std::int64_t played_at_ms);
};

// The money key of a hand: its currency key, or "play".
std::string_view money_key(const std::optional<::hands::Currency>& currency);

// Writes one hero counters table that has a time column ("utc_day" or
// "quarter") from entries keyed by (HeroKey, time value).
std::expected<void, sqlite::Error> write_hero(
    sqlite::Connection& connection, std::string_view table, std::string_view time_column,
    const std::map<std::pair<HeroKey, std::int64_t>, stats::PlayerCounters>& entries, std::string_view site,
    std::int64_t sign);

}  // namespace db::hero
