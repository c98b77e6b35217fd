/*
 * Runs hand blocks, from a whole file or a stored text, through by_seat and then parse_block.
 * Splitting and collecting are left to block_file. is_hand_history is separate: it vets the
 * opening line without parsing a block.
 */
#include "hands/ggpoker/hand_text.hpp"

#include "hands/block_file.hpp"
#include "hands/cut.hpp"
#include "hands/ggpoker/blocks.hpp"
#include "hands/ggpoker/by_seat.hpp"
#include "hands/ggpoker/hand_id.hpp"
#include "hands/ggpoker/refusals.hpp"
#include "text/text.hpp"

namespace hands::ggpoker {

namespace {

HandResult read_block(const Block& block) {
    // The renamed block is a temporary that lives until parse_block returns, which keeps the
    // viewed lines valid.
    return parse_block(by_seat(block).lines());
}

}  // namespace

bool is_hand_history(std::string_view text) {
    std::string_view first = block_file::first_non_empty_line(text);
    if (!take_prefix(first, "Poker Hand #"))
        return false;
    // Without a colon, find gives npos and the whole rest must be a hand number.
    return hand_id(first.substr(0, first.find(':'))).has_value();
}

std::vector<HandResult> parse_file(std::string_view text) {
    return block_file::read_each<BlockSplitter>(text, read_block);
}

std::vector<std::pair<std::string, HandResult>> parse_file_with_text(std::string_view text) {
    return block_file::read_each<BlockSplitter>(text, [](const Block& block) {
        SeatNamedBlock named = by_seat(block);
        // Taking the text empties the block, so its lines have to be parsed first.
        HandResult result = parse_block(named.lines());
        return std::pair<std::string, HandResult>(named.take_text(), std::move(result));
    });
}

HandResult parse_hand(std::string_view text) {
    return block_file::read_one<BlockSplitter>(text, read_block, refusals::expected_one_hand);
}

}  // namespace hands::ggpoker
