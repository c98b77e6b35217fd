// The play lines of a Winamax hand: postings, folds, checks, calls, bets,
// raises, shown cards and collected pots, read into the hand being built and
// the reader's working state; and the player a line is about. Also the list
// of the format's fixed words, which error reports keep readable when they
// mask a refused line. Pure functions, safe from any thread.
#pragma once

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hands/hand.hpp"
#include "hands/winamax/reading.hpp"

namespace hands::winamax {

// The name of the seated player whose name and one blank begin `text`, as a
// view into the seat's name: the longest such name, and among equally long
// ones the last in seat order; nothing when none fits.
std::optional<std::string_view> seated_name(std::span<const Seat> seats, std::string_view text);

// Adds what the play line says to the hand and the working state, or answers
// the refusal phrase; the hand is then unfinished and must be dropped.
std::expected<void, std::string_view> parse_play_line(Hand& hand, Reading& reading, Street street,
                                                      std::string_view line);

// The 52 fixed words and phrases of the Winamax hand format.
std::vector<std::string_view> phrase_strings();

}  // namespace hands::winamax
