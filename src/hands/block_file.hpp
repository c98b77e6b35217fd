// The walks over a hand-history file that every text-based site reader makes
// the same way: split the file into hand blocks, read each block on its own
// (a refusal never stopping the others), insist on exactly one block in a
// stored hand text, or read only the last block of a live table's file;
// within a block, the header, the table line, each later line, then the
// checks after the last line; and the numbered lines of a summary, with the
// refusal placed at one of them. Templates over the site's block splitter and
// block reader, so the walk costs nothing over a hand-written loop. Pure
// functions of their input text: no state, no locks, safe from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "hands/cut.hpp"
#include "hands/hand.hpp"
#include "hands/parse_error.hpp"
#include "text/text.hpp"

namespace hands::block_file {

// The first line that is not empty once trimmed, trimmed, byte-order marks
// at the start skipped; empty when none.
inline std::string_view first_non_empty_line(std::string_view text) {
    text::LineReader lines(skip_byte_order_marks(text));
    while (auto line = lines.next()) {
        std::string_view trimmed = text::trim(*line);
        if (!trimmed.empty())
            return trimmed;
    }
    return {};
}

// The block's lines joined by single line feeds, none after the last.
template <class Block>
std::string joined_lines(const Block& block) {
    if (block.empty())
        return {};
    std::size_t size = 0;
    for (const auto& line : block)
        size += line.text.size() + 1;
    // When no line lost trailing white space and single line feeds part
    // them, the joined text is the block's own stretch of the file.
    const char* start = block.front().text.data();
    const char* end = block.back().text.data() + block.back().text.size();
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

// What `read` gives for each block of the text, in order.
template <class Splitter, class Read>
auto read_each(std::string_view text, Read read) {
    using Block = typename Splitter::block_type;
    std::vector<std::invoke_result_t<Read&, const Block&>> results;
    Splitter splitter(text);
    Block block;
    while (splitter.next(block))
        results.push_back(read(block));
    return results;
}

// What `read` gives for the text's one block; when the text holds no block or
// several, the refusal `expected_one` followed by the count, at line 1 and
// quoting the text's first line.
template <class Splitter, class Read>
auto read_one(std::string_view text, Read read, std::string_view expected_one)
    -> std::invoke_result_t<Read&, const typename Splitter::block_type&> {
    using Block = typename Splitter::block_type;
    Splitter splitter(text);
    Block block;
    Block extra;
    std::size_t blocks = 0;
    if (splitter.next(block)) {
        blocks = 1;
        while (splitter.next(extra))
            ++blocks;
    }
    if (blocks == 1)
        return read(block);
    std::string_view first_line = text.substr(0, text.find('\n'));
    if (first_line.size() < text.size() && first_line.ends_with('\r'))
        first_line.remove_suffix(1);
    return std::unexpected(ParseError{std::string(first_line), std::string(expected_one) + std::to_string(blocks), 1});
}

// What `read` gives for the text's last block; nothing when the text holds none.
template <class Splitter, class Read>
auto read_last(std::string_view text, Read read)
    -> std::optional<std::invoke_result_t<Read&, const typename Splitter::block_type&>> {
    using Block = typename Splitter::block_type;
    Splitter splitter(text);
    Block block;
    Block last;
    while (splitter.next(block))
        std::swap(block, last);
    if (last.empty())
        return std::nullopt;
    return read(last);
}

// The refusal at a numbered line: the line's text and number.
template <class Line, class Reason>
ParseError refusal_at(const Line& line, Reason&& reason) {
    return ParseError{std::string(line.text), std::string(std::forward<Reason>(reason)), line.number};
}

// The lines of a text that hold more than white space, each cut by `trim`,
// with their 1-based numbers among all the text's lines; byte-order marks at
// the start skipped. Always inlined, as the loops it replaces were: one copy
// shared by the summary readers, calling `trim` through its pointer, cost
// them up to 1 % more instructions.
template <class Line>
[[gnu::always_inline]] inline std::vector<Line> kept_lines(std::string_view text,
                                                           std::string_view (*trim)(std::string_view)) {
    std::vector<Line> kept;
    text::LineReader lines(skip_byte_order_marks(text));
    while (auto line = lines.next()) {
        std::string_view trimmed = trim(*line);
        if (!trimmed.empty())
            kept.push_back(Line{static_cast<std::uint32_t>(lines.number()), trimmed});
    }
    return kept;
}

// The hand one block describes, read through a site's block reader, which
// holds the `hand` being read and reads a line of each kind, answering
// nothing or a refusal phrase: `read_header` the first line,
// `read_table_line` the second, `read_body_line` each later one in turn, and
// `check_after_last_line` the hand once every line is read. A refusal is
// placed at the line where reading stopped, the final checks' at the last
// line. A block of fewer than two lines gives `ends_after_first_line`; one of
// two gives `no_body` at its second line when that is not empty, else goes
// on to the final checks.
template <class Reader, class Line>
std::expected<Hand, ParseError> read_block(std::span<const Line> block, Reader& reader,
                                           std::string_view ends_after_first_line, std::string_view no_body = {}) {
    if (block.empty())
        return std::unexpected(ParseError{"", std::string(ends_after_first_line), 1});
    if (block.size() == 1)
        return std::unexpected(refusal_at(block[0], ends_after_first_line));
    if (auto header = reader.read_header(block[0].text); !header)
        return std::unexpected(refusal_at(block[0], std::move(header).error()));
    if (auto table = reader.read_table_line(block[1].text); !table)
        return std::unexpected(refusal_at(block[1], std::move(table).error()));
    if (block.size() == 2 && !no_body.empty())
        return std::unexpected(refusal_at(block[1], no_body));
    reader.hand.seats.reserve(reader.hand.maxSeats);
    reader.hand.actions.reserve(16);
    reader.hand.board.reserve(5);

    for (const Line& line : block.subspan(2))
        if (auto read = reader.read_body_line(line.text); !read)
            return std::unexpected(refusal_at(line, std::move(read).error()));
    if (auto checked = reader.check_after_last_line(); !checked)
        return std::unexpected(refusal_at(block.back(), std::move(checked).error()));
    return std::move(reader.hand);
}

}  // namespace hands::block_file
