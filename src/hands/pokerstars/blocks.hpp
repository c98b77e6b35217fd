// A PokerStars hand-history text is a run of hands separated by blank lines.
// This splits a text into hand blocks (non-blank lines with their 1-based
// numbers in the whole text) and reads one block into a hands::Hand or a
// refusal at the line where reading stopped. Pure functions, safe from any
// thread.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string_view>
#include <vector>

#include "hands/hand.hpp"
#include "hands/parse_error.hpp"
#include "hands/pokerstars/phrases.hpp"

namespace hands::pokerstars {

// One line of a block: its 1-based number in the text that was split and its
// text without trailing white space.
struct NumberedLine {
    std::uint32_t number = 0;
    std::string_view text;

    friend bool operator==(const NumberedLine&, const NumberedLine&) = default;
};

using Block = std::vector<NumberedLine>;

// Walks the blocks of a text one at a time, reusing the caller's block.
// Byte-order marks at the start are skipped; leading white space of a line stays.
class BlockSplitter {
public:
    using block_type = Block;

    explicit BlockSplitter(std::string_view text);

    // Fills `block` with the next block; false when the text holds no more.
    bool next(Block& block);

private:
    std::string_view rest_;
    std::uint32_t number_ = 0;
};

// The hand one block describes, read with the given phrase table, or the
// refusal at the line where reading stopped.
std::expected<Hand, ParseError> parse_block(std::span<const NumberedLine> block, const Phrases& phrases);

}  // namespace hands::pokerstars
