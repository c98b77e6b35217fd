// GGPoker writes every player's own screen name into its hand histories; the
// system keeps only the user's ("Hero") and names everyone else by seat
// ("Seat 3") before a block is read or stored. This rewrites a block that way.
// Pure function, safe from any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hands/ggpoker/blocks.hpp"

namespace hands::ggpoker {

// A block after the rewrite: it owns the rewritten text, and its lines (with
// their original numbers) view into that text. Copies and moves keep the
// views pointing into their own text.
class SeatNamedBlock {
public:
    SeatNamedBlock() = default;
    SeatNamedBlock(const SeatNamedBlock& other);
    SeatNamedBlock(SeatNamedBlock&& other) noexcept;
    SeatNamedBlock& operator=(const SeatNamedBlock& other);
    SeatNamedBlock& operator=(SeatNamedBlock&& other) noexcept;
    ~SeatNamedBlock() = default;

    // Where one line lies in the joined text.
    struct LineSpan {
        std::uint32_t number = 0;
        std::size_t offset = 0;
        std::size_t size = 0;
    };

    // A block over `text`, whose lines lie where `spans` say.
    SeatNamedBlock(std::string text, std::span<const LineSpan> spans);

    // The rewritten lines with their numbers.
    std::span<const NumberedLine> lines() const { return lines_; }

    // The rewritten lines joined by single line feeds, none after the last:
    // the hand's own text as the hand store keeps it.
    const std::string& text() const { return text_; }

    // Gives the joined text away; the block is empty afterwards.
    std::string take_text();

private:
    void take_views_from(const SeatNamedBlock& other);

    std::string text_;
    std::vector<NumberedLine> lines_;
};

// The block with every player but "Hero" named "Seat " and the seat number as
// the seat line prints it, in seat lines, play lines, "Dealt to " lines,
// returned bets and summary seat lines; a seat line's own "Seat N: " label is
// never taken for a player's name. Line numbers stay.
SeatNamedBlock by_seat(std::span<const NumberedLine> block);

}  // namespace hands::ggpoker
