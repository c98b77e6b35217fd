/*
 * Cuts a text into blocks and gives each block to parse_block, which does all the reading of a
 * hand. The file functions keep one result per block, refusals included, and reuse a single Block
 * buffer between rounds. The stored-hand function insists on exactly one block, and the last-hand
 * function parses only the final one. The recogniser looks at the first non-empty line alone.
 */
#include "hands/winamax/hand_text.hpp"

#include "hands/cut.hpp"
#include "hands/winamax/blocks.hpp"
#include "hands/winamax/header.hpp"
#include "hands/winamax/refusals.hpp"
#include "text/text.hpp"

namespace hands::winamax {

namespace {

// The first line that is not empty once trimmed, trimmed; empty when none.
std::string_view first_non_empty_line(std::string_view text) {
    text::LineReader lines(skip_byte_order_marks(text));
    while (auto line = lines.next()) {
        std::string_view trimmed = text::trim(*line);
        if (!trimmed.empty())
            return trimmed;
    }
    return {};
}

std::string joined_lines(const Block& block) {
    if (block.empty())
        return {};
    std::size_t size = 0;
    for (const NumberedLine& line : block)
        size += line.text.size() + 1;
    // When no line lost trailing white space and single line feeds part
    // them, the joined text is the block's own stretch of the file.
    const char* start = block.front().text.data();
    const char* end = block.back().text.data() + block.back().text.size();
    // The size counts a line feed after each line, the last included, hence the minus 1. Lines
    // "ab" and "cd" give 6 and a stretch of 5, which is copied whole; with "\r\n" between them the
    // stretch is 6 and the text is rebuilt.
    if (static_cast<std::size_t>(end - start) == size - 1)
        return std::string(start, end);
    std::string joined;
    joined.reserve(size);
    for (std::size_t i = 0; i < block.size(); ++i) {
        if (i > 0)
            joined += '\n';
        joined += block[i].text;
    }
    return joined;
}

}  // namespace

std::vector<HandResult> parse_file(std::string_view text) {
    std::vector<HandResult> results;
    BlockSplitter splitter(text);
    Block block;
    while (splitter.next(block))
        results.push_back(parse_block(block));
    return results;
}

std::vector<std::pair<std::string, HandResult>> parse_file_with_text(std::string_view text) {
    std::vector<std::pair<std::string, HandResult>> results;
    BlockSplitter splitter(text);
    Block block;
    while (splitter.next(block))
        results.emplace_back(joined_lines(block), parse_block(block));
    return results;
}

HandResult parse_hand(std::string_view text) {
    BlockSplitter splitter(text);
    Block block;
    Block extra;
    std::size_t blocks = 0;
    if (splitter.next(block)) {
        blocks = 1;
        // The rest is read only to count it for the refusal phrase; the first block stays
        // untouched in its own variable.
        while (splitter.next(extra))
            ++blocks;
    }
    if (blocks == 1)
        return parse_block(block);
    std::string_view first_line = text.substr(0, text.find('\n'));
    // A carriage return is dropped only when a line feed followed it; the size comparison tells
    // that one was found.
    if (first_line.size() < text.size() && first_line.ends_with('\r'))
        first_line.remove_suffix(1);
    return std::unexpected(ParseError{std::string(first_line),
                                      std::string(refusals::expected_one_hand) + std::to_string(blocks), 1});
}

std::optional<HandResult> parse_last_hand(std::string_view text) {
    BlockSplitter splitter(text);
    Block block;
    Block last;
    while (splitter.next(block))
        std::swap(block, last);
    if (last.empty())
        return std::nullopt;
    return parse_block(last);
}

bool is_hand_history(std::string_view text) {
    std::string_view rest = first_non_empty_line(text);
    if (!take_prefix(rest, header_start))
        return false;
    // This is a lighter test than parse_header, which also wants " - " after "CashGame" and reads
    // every field, so a recognised text can still be refused.
    bool known_kind = begins(rest, "Tournament \"") || begins(rest, "ESCAPE \"") || begins(rest, "CashGame");
    return known_kind && find_text(rest, "HandId: #") != std::string_view::npos;
}

}  // namespace hands::winamax
