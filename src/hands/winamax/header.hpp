// The first two lines of a Winamax hand: the header (kind of game, hand
// number, stakes and time) and the table line (name, size, money and button
// seat). Pure functions, safe from any thread.
#pragma once

#include <cstdint>
#include <expected>
#include <string_view>

#include "hands/hand.hpp"
#include "hands/winamax/amounts.hpp"

namespace hands::winamax {

inline constexpr std::string_view header_start = "Winamax Poker - ";

// The hand's id from the first two groups of its printed number ("5343878"
// and "96" of "5343878-96-1383820687"): the 64-bit FNV-1a hash of
// FIRST "-" SECOND, cut to 53 bits so that it stays exact as a JSON number.
std::uint64_t hand_id(std::string_view first, std::string_view second);

// Fills the hand's kind of game, id, printed number, blinds, currency, time
// and (for tournaments) buy-in and level from the header; answers how the
// hand writes its amounts, or the refusal phrase.
std::expected<AmountKind, std::string_view> parse_header(Hand& hand, std::string_view line);

// Fills the table's name, size and button seat, and the tournament's number,
// from the table line of a hand whose header has been read.
std::expected<void, std::string_view> parse_table_line(Hand& hand, AmountKind kind, std::string_view line);

}  // namespace hands::winamax
