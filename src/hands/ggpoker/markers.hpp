// GGPoker marker lines ("*** FLOP *** [Ah Kd 7c]", "*** SECOND TURN *** ...",
// "*** SUMMARY ***"): which marker a line is, for which run of the board, and
// the text after it. Pure function, safe from any thread.
#pragma once

#include <cstdint>
#include <expected>
#include <string_view>

namespace hands::ggpoker {

enum class MarkerName : std::uint8_t { flop, turn, river, hole_cards, showdown, summary };

// The board run a marker belongs to: plain (run once), first or second.
enum class Run : std::uint8_t { plain, first, second };

struct Marker {
    MarkerName name = MarkerName::summary;
    Run run = Run::plain;
    std::string_view remainder;  // the text after the closing " ***", leading white space removed
};

// The marker of a line that begins with "*** "; the refusal phrase for a
// marker that does not read, that the reader does not know, or that names a
// third run. Markers other than the board's must have nothing after them.
std::expected<Marker, std::string_view> read_marker(std::string_view line);

}  // namespace hands::ggpoker
