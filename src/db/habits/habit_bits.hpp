// The user's habits in one hand as two bit sets: for each of 19 named habit
// spots, whether the spot arose for the hero ("could") and whether he took
// the action it is named for ("did"); "did" always lies inside "could". The
// habits page and the hands filter read them from the hands table with plain
// SQL. Pure functions; any thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "hands/library/hand_summary.hpp"

namespace db::habits {

// The habit spots by bit number.
inline constexpr std::array<std::string_view, 19> habit_names = {
    "open",         "limp",          "callRaise", "threeBet", "foldRaise", "reRaisedCall", "reRaisedFold",
    "reRaisedRaise", "bbDefend",     "bbFold",    "cbet",     "cbetCheck", "flopFold",     "flopCall",
    "flopRaise",    "showdown",      "wonShowdown", "wonNoShowdown", "allIn"};

struct HabitBits {
    std::uint32_t could = 0;  // spots that arose
    std::uint32_t did = 0;    // spots taken

    friend bool operator==(const HabitBits&, const HabitBits&) = default;
};

// The hero's habit bits in the hand his summary describes.
HabitBits habit_bits(const ::hands::library::HeroSummary& hero);

// The bit number of a habit spot's exact name; nothing for any other text.
std::optional<std::uint8_t> bit_of(std::string_view name);

}  // namespace db::habits
