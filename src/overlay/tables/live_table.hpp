// The poker tables the user plays right now, as the hand-history files tell
// them: one LiveTable per table, made from the newest hand of a recently
// changed file, and the OpenTable the front-end sees of each followed table.
// Plain values and pure functions, safe from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hands/hand.hpp"
#include "settings/accounts.hpp"
#include "sites/site_id.hpp"

namespace overlay::tables {

struct TableSeat {
    std::string player;
    std::uint8_t seat = 0;

    friend bool operator==(const TableSeat&, const TableSeat&) = default;
};

struct LiveTable {
    std::optional<std::uint64_t> tournament;
    std::optional<std::uint64_t> hero_stack;
    std::string key;  // tells tables apart: "PokerStars/Name/5-10", "Winamax/Name", "Winamax/waiting/7"
    std::string table;
    std::vector<TableSeat> seats;  // the players still at the table, in seat order
    std::optional<std::string> buy_in;
    std::optional<std::uint32_t> level;
    std::uint64_t small_blind = 0;
    std::uint64_t big_blind = 0;
    std::uint64_t hand_id = 0;
    bool in_tournament = false;
    bool waiting = false;  // a placeholder for a window whose first hand is not written yet
    bool hero_out = false;
    bool simulated = false;
    sites::SiteId site = sites::SiteId::pokerstars;
    std::optional<hands::Currency> currency;
    std::uint8_t max_seats = 0;
    std::uint8_t hero_seat = 0;

    friend bool operator==(const LiveTable&, const LiveTable&) = default;
};

// The key of a hand's table: "{site}/{table}/{small}-{big}" for cash, "{site}/{table}" in a tournament.
std::string key_of(const hands::Hand& hand);

// The live table of a hand dealt to one of the user's names (with
// `heroes_from_hand`, whoever the hand dealt cards to) at a regular table;
// nothing otherwise.
std::optional<LiveTable> table_of(const hands::Hand& hand, const settings::Accounts& accounts,
                                  bool heroes_from_hand);

// A tournament table's name split into the tournament's name and the table's own label.
std::pair<std::optional<std::string>, std::optional<std::string>> tournament_table(
    std::string_view name, std::optional<std::uint64_t> tournament);

// What the front-end sees of a table that has an overlay.
struct OpenTable {
    sites::SiteId site = sites::SiteId::pokerstars;
    std::optional<std::string> name;
    std::optional<std::uint64_t> tournament_id;
    std::optional<std::string> table;
    std::optional<std::string> buy_in;
    std::optional<std::uint32_t> level;
    std::uint64_t small_blind = 0;
    std::uint64_t big_blind = 0;
    std::optional<hands::Currency> currency;
    std::uint8_t players = 0;
    std::uint8_t max_seats = 0;
    std::optional<std::uint64_t> hero_stack;

    friend bool operator==(const OpenTable&, const OpenTable&) = default;
};

// The open tables of the given tables, placeholders left out, tournaments
// first by id, then by site name, name and table label.
std::vector<OpenTable> open_tables(const std::vector<LiveTable>& tables);

}  // namespace overlay::tables
