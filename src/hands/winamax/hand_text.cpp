#include "hands/winamax/hand_text.hpp"

#include "hands/block_file.hpp"
#include "hands/cut.hpp"
#include "hands/winamax/blocks.hpp"
#include "hands/winamax/header.hpp"
#include "hands/winamax/refusals.hpp"
#include "text/text.hpp"

namespace hands::winamax {

std::vector<HandResult> parse_file(std::string_view text) {
    return block_file::read_each<BlockSplitter>(text, parse_block);
}

std::vector<std::pair<std::string, HandResult>> parse_file_with_text(std::string_view text) {
    return block_file::read_each<BlockSplitter>(text, [](const Block& block) {
        return std::pair<std::string, HandResult>(block_file::joined_lines(block), parse_block(block));
    });
}

HandResult parse_hand(std::string_view text) {
    return block_file::read_one<BlockSplitter>(text, parse_block, refusals::expected_one_hand);
}

std::optional<HandResult> parse_last_hand(std::string_view text) {
    return block_file::read_last<BlockSplitter>(text, parse_block);
}

bool is_hand_history(std::string_view text) {
    std::string_view rest = block_file::first_non_empty_line(text);
    if (!take_prefix(rest, header_start))
        return false;
    bool known_kind = begins(rest, "Tournament \"") || begins(rest, "ESCAPE \"") || begins(rest, "CashGame");
    return known_kind && find_text(rest, "HandId: #") != std::string_view::npos;
}

}  // namespace hands::winamax
