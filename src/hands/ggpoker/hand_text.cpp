#include "hands/ggpoker/hand_text.hpp"

#include "hands/cut.hpp"
#include "hands/ggpoker/blocks.hpp"
#include "hands/ggpoker/by_seat.hpp"
#include "hands/ggpoker/hand_id.hpp"
#include "hands/ggpoker/refusals.hpp"
#include "text/text.hpp"

namespace hands::ggpoker {

std::vector<Block> hand_blocks(std::string_view text) {
    return pokerstars::hand_blocks(text);
}

bool is_hand_history(std::string_view text) {
    text::LineReader lines(skip_byte_order_marks(text));
    while (auto line = lines.next()) {
        std::string_view first = text::trim(*line);
        if (first.empty())
            continue;
        if (!take_prefix(first, "Poker Hand #"))
            return false;
        return hand_id(first.substr(0, first.find(':'))).has_value();
    }
    return false;
}

std::vector<HandResult> parse_file(std::string_view text) {
    std::vector<HandResult> results;
    BlockSplitter splitter(text);
    Block block;
    while (splitter.next(block))
        results.push_back(parse_block(by_seat(block).lines()));
    return results;
}

std::vector<std::pair<std::string, HandResult>> parse_file_with_text(std::string_view text) {
    std::vector<std::pair<std::string, HandResult>> results;
    BlockSplitter splitter(text);
    Block block;
    while (splitter.next(block)) {
        SeatNamedBlock named = by_seat(block);
        HandResult result = parse_block(named.lines());
        results.emplace_back(named.take_text(), std::move(result));
    }
    return results;
}

HandResult parse_hand(std::string_view text) {
    BlockSplitter splitter(text);
    Block block;
    Block extra;
    std::size_t blocks = 0;
    if (splitter.next(block)) {
        blocks = 1;
        while (splitter.next(extra))
            ++blocks;
    }
    if (blocks == 1)
        return parse_block(by_seat(block).lines());
    std::string_view first_line = text.substr(0, text.find('\n'));
    if (first_line.size() < text.size() && first_line.ends_with('\r'))
        first_line.remove_suffix(1);
    return std::unexpected(ParseError{std::string(first_line),
                                      std::string(refusals::expected_one_hand) + std::to_string(blocks), 1});
}

}  // namespace hands::ggpoker
