// The 22 orders of the hands list and their ORDER BY texts, each closed by a
// fixed tie-break (newest first, then the higher id) so that pages neither
// overlap nor skip. Board orders read the cards from the stored summary at
// sort time. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <utility>


namespace db::queries {

enum class HandOrder : std::uint8_t {
    newest,
    oldest,
    biggest_wins,
    biggest_losses,
    site_az,
    site_za,
    table_az,
    table_za,
    cards_strongest,
    cards_weakest,
    seat_early,
    seat_late,
    preflop_most,
    preflop_least,
    flop_highest,
    flop_lowest,
    flop_suited,
    flop_connected,
    turn_highest,
    turn_lowest,
    river_highest,
    river_lowest,
};

// The ORDER BY text without the words ORDER BY; `player_join` when the
// statement reads hands through the dealt-players table.
std::string order_sql(HandOrder order, bool player_join);

// The two characters in rank order ("AKQJT98765432", a non-rank first).
std::pair<char, char> ordered(char a, char b);

}  // namespace db::queries
