// The players pages: one page of every player the counters know, with the
// shelves' counts and the user's hands per table size; one player's row;
// where the user met a player; and the counters of a set of players for a
// hand's small HUD. Searches compare names and notes by Unicode case
// folding on both sides. Runs on the caller's read-only connection.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "db/hands/store_error.hpp"
#include "db/queries/conditions.hpp"
#include "db/sqlite.hpp"
#include "db/summaries/summaries.hpp"
#include "hands/hand.hpp"
#include "sites/site_id.hpp"
#include "stats/counting.hpp"
#include "stats/player_counters.hpp"

namespace db::queries {

struct PlayerQuery {
    std::string search;
    std::uint32_t min_hands = 0;
    std::string sort = "hands";
    bool descending = true;
    std::optional<std::int64_t> label;
    std::optional<std::string> notes;
    std::optional<std::string> noted_since;
    std::optional<sites::SiteId> site;
    std::optional<std::vector<sites::SiteId>> sites;
};

struct LastSeen {
    std::string local;
    std::string zone;
};

struct PlayerRow {
    sites::SiteId site = sites::SiteId::pokerstars;
    std::string name;
    stats::PlayerCounters counters;
    std::optional<LastSeen> last_seen;
};

struct LabelCount {
    std::int64_t label = 0;
    std::uint64_t players = 0;
};

struct PlayerShelves {
    std::uint64_t everyone = 0;
    std::uint64_t with_notes = 0;
    std::uint64_t recently_noted = 0;
    std::vector<LabelCount> labels;
};

struct SeatsCount {
    std::uint8_t seats = 0;
    std::uint64_t hands = 0;
};

struct PlayersPage {
    std::uint64_t total = 0;
    std::vector<PlayerRow> players;
    std::vector<SeatsCount> hands_by_seats;
    PlayerShelves shelves;
};

struct TablesTogether {
    stats::GameFormat format = stats::GameFormat::cash;
    std::uint8_t seats = 0;
    std::uint64_t hands = 0;
};

struct TournamentTogether {
    std::int64_t tournament_id = 0;
    std::optional<std::string> buy_in;
    std::optional<std::string> started_at;
    std::uint64_t hands = 0;
    std::optional<summaries::TournamentTitle> title;
};

struct PlayedTogether {
    std::vector<TablesTogether> tables;
    std::vector<TournamentTogether> tournaments;
};

// The user's seat in one of his tournaments.
struct OwnTournament {
    sites::SiteId site = sites::SiteId::pokerstars;
    std::uint64_t id = 0;
    std::string player;
};

// The players view (a WITH text ending in the `players` table) and its
// values, for a format and a table size.
std::pair<std::string, std::vector<sqlite::Value>> players_sql(std::optional<stats::GameFormat> format,
                                                              std::optional<std::uint8_t> seats);

// One row of the players view (or of a SELECT * over what builds on it).
std::expected<PlayerRow, sqlite::Error> read_player(const sqlite::Statement& row);

std::expected<std::vector<SeatsCount>, sqlite::Error> hands_by_seats(sqlite::Connection& connection);

std::expected<PlayersPage, hands::StoreError> players_page(sqlite::Connection& connection, const PlayerQuery& query,
                                                           std::optional<stats::GameFormat> format,
                                                           std::optional<std::uint8_t> seats, std::uint32_t page,
                                                           std::uint32_t size);

std::expected<std::optional<PlayerRow>, hands::StoreError> player(sqlite::Connection& connection, sites::SiteId site,
                                                                  std::string_view name,
                                                                  std::optional<stats::GameFormat> format,
                                                                  std::optional<std::uint8_t> seats);

std::expected<PlayedTogether, hands::StoreError> played_together(sqlite::Connection& connection, sites::SiteId site,
                                                                 std::string_view name);

std::expected<stats::CountsByPlayer, hands::StoreError> players_counters(
    sqlite::Connection& connection, const std::vector<std::string>& players, std::optional<stats::GameFormat> format,
    std::optional<std::uint8_t> seats, const std::optional<OwnTournament>& tournament,
    std::optional<sites::SiteId> site);

// The text folded by Unicode's case folding ("Ö" and "ö" fold alike).
std::string fold_case(std::string_view text);

// Registers "fold_case" (one text argument, NULL for NULL) on the connection.
std::expected<void, sqlite::Error> register_fold_case(sqlite::Connection& connection);

}  // namespace db::queries
