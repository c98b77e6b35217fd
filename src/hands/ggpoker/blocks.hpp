// A GGPoker hand-history text is a run of hands separated by blank lines,
// split exactly as PokerStars texts are: each hand block is a list of
// non-blank lines with their 1-based numbers in the whole text. This reads
// one block, already named by seat, into a hands::Hand or a refusal at the
// line where reading stopped. Pure functions, safe from any thread.
#pragma once

#include <expected>
#include <span>
#include <string_view>
#include <vector>

#include "hands/hand.hpp"
#include "hands/parse_error.hpp"
#include "hands/pokerstars/blocks.hpp"

namespace hands::ggpoker {

using pokerstars::Block;
using pokerstars::BlockSplitter;
using pokerstars::NumberedLine;

// The hand one block describes, or the refusal at the line where reading
// stopped. The block is expected to have been through by_seat.
std::expected<Hand, ParseError> parse_block(std::span<const NumberedLine> block);

}  // namespace hands::ggpoker
