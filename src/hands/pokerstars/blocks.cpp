/*
 * Cuts a text into blocks of non-blank lines; number_ counts blank lines too and runs on across
 * calls, so line numbers refer to the whole text.
 */
#include "hands/pokerstars/blocks.hpp"

#include "hands/cut.hpp"

namespace hands::pokerstars {

BlockSplitter::BlockSplitter(std::string_view text) : rest_(skip_byte_order_marks(text)) {}

bool BlockSplitter::next(Block& block) {
    block.clear();
    while (!rest_.empty()) {
        std::size_t end = rest_.find('\n');
        std::string_view line = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
        ++number_;
        line = trim_line_end(line);
        if (!line.empty())
            block.push_back(NumberedLine{number_, line});
        else if (!block.empty())
            return true;
    }
    // The last block may end with the text instead of a blank line.
    return !block.empty();
}

}  // namespace hands::pokerstars
