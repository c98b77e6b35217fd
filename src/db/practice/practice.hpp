// Practice hands: spots the user set up on the odds calculator and kept, with
// the chances the front-end counted for each seat, a name and the time of
// saving. The records are plain values with their JSON form (also their
// stored form) and the one check a spot passes before it is stored; the back
// end never counts chances itself. Pure functions, safe from any thread.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"

namespace db::practice {

// One seat of a spot: its number at the ten-seat table (0 is the user's), its
// two hole cards, its chances of winning alone and of sharing the pot, and
// the kind of hand (0 to 8) it made with a board of three cards or more.
struct PracticeSeat {
    std::uint8_t seat = 0;
    std::vector<std::string> cards;
    double win = 0;
    double tie = 0;
    std::optional<std::uint8_t> made;
};

// The table as it was saved: the seats holding two cards, the board (0, 3, 4
// or 5 cards), whether every deal was counted, and how many were.
struct PracticeSpot {
    std::vector<PracticeSeat> seats;
    std::vector<std::string> board;
    bool exact = false;
    std::uint32_t deals = 0;
};

// A kept hand: its row id, its name (trimmed, at most 80 characters), the UTC
// time it was saved ("2026-10-14T19:42:10.000Z") and its spot.
struct PracticeHand {
    std::int64_t id = 0;
    std::string name;
    std::string saved_at;
    PracticeSpot spot;
};

// Readers of the JSON forms: an object with every key but "made" (unknown
// keys skipped), or an array of exactly the values in field order.
std::expected<PracticeSeat, json::Error> read_seat(const json::Value& value);
std::expected<PracticeSpot, json::Error> read_spot(const json::Value& value);
std::expected<PracticeHand, json::Error> read_hand(const json::Value& value);

// Writers of the object forms, keys in field order, "made" null when absent.
void write_seat(json::Writer& out, const PracticeSeat& seat);
void write_spot(json::Writer& out, const PracticeSpot& spot);
void write_hand(json::Writer& out, const PracticeHand& hand);
std::string spot_json(const PracticeSpot& spot);

// Nothing when the spot may be stored, else the first fault: the number of
// seats, the board's size, each seat's number, cards, chances and kind of
// hand, then every card text (seats first, board last) for being a card and
// being there once.
std::optional<std::string> check(const PracticeSpot& spot);

// Whether a time text has the fixed form the store writes,
// "YYYY-MM-DDTHH:MM:SS.mmmZ", with a real month, day and time of day.
bool is_saved_at(std::string_view text);

}  // namespace db::practice
