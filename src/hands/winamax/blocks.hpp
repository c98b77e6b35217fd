// A Winamax hand-history text is a run of hands separated by empty lines.
// This splits a text into hand blocks (non-empty lines with their 1-based
// numbers in the whole text, trailing white space removed) and reads one
// block into a hands::Hand or a refusal at the line where reading stopped.
// Pure functions, safe from any thread.
#pragma once

#include <expected>
#include <span>
#include <string_view>
#include <vector>

#include "hands/hand.hpp"
#include "hands/parse_error.hpp"
#include "hands/pokerstars/blocks.hpp"

namespace hands::winamax {

// Blocks are cut the way PokerStars' are: byte-order marks at the start
// skipped, lines split at line feeds, trailing white space (a carriage
// return included) removed, leading white space kept.
using NumberedLine = pokerstars::NumberedLine;
using Block = pokerstars::Block;
using BlockSplitter = pokerstars::BlockSplitter;

// The hand one block describes, or the refusal at the line where reading stopped.
std::expected<Hand, ParseError> parse_block(std::span<const NumberedLine> block);

}  // namespace hands::winamax
