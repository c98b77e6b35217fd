// What reading a game collects before its actions are played through: the
// facts of the session and game, the players, the board and the actions in
// document order. Shared by the parts of the game reader only; plain values,
// owned by one call.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hands/hand.hpp"
#include "hands/parse_error.hpp"
#include "hands/partypoker/cards.hpp"
#include "hands/partypoker/element.hpp"
#include "hands/partypoker/game_reader.hpp"

namespace hands::partypoker {

struct PlayerRecord {
    std::string name;  // references replaced
    std::string_view raw_name;
    std::uint64_t chips = 0;  // the stack when the hand began
    std::uint64_t bet = 0;    // all the player put in
    std::uint64_t win = 0;    // all the player won
    std::uint64_t rake = 0;   // taken from the player's winnings
    bool dealer = false;
    std::uint8_t file_seat = 0;  // as the file numbers it
    std::uint8_t seat = 0;       // as the hand numbers it
    std::string display_name;
    std::optional<DealtCards> pocket;  // the last "Pocket" cards that named the player
};

struct CollectedAction {
    std::uint32_t number = 0;
    Street street = Street::preflop;
    std::size_t player = 0;  // index into GameFacts::players
    std::uint64_t sum = 0;
    std::string type;
    std::size_t offset = 0;  // the action element's start, for refusals
};

struct GameFacts {
    std::string nickname;  // the user's screen name
    bool money = false;    // a real-money cash game: amounts in cents
    std::optional<Currency> currency;
    std::string table;
    std::uint8_t table_size = 0;
    std::uint64_t id = 0;
    SiteTime played_at;
    std::uint64_t small_blind = 0;
    std::uint64_t big_blind = 0;
    std::optional<Tournament> tournament;
    const Element* session_general = nullptr;
    std::size_t players_offset = 0;  // the players element's start, for refusals
    std::vector<PlayerRecord> players;
    std::vector<Card> board;
    std::vector<CollectedAction> actions;
};

// Reads the game's players into `facts`: fields, seat numbering, display names.
std::expected<void, ParseError> read_players(std::string_view text, const Element& players, GameFacts& facts);

// Reads the game's rounds into `facts`: pocket cards, the board, the actions.
std::expected<void, ParseError> read_rounds(std::string_view text, const Element& game, GameFacts& facts);

// Plays the collected actions through, checks the money and makes the hand.
std::expected<ReadGame, ParseError> replay(std::string_view text, GameFacts facts);

}  // namespace hands::partypoker
