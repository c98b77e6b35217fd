/*
 * Entry points that pass PokerStars texts to the shared block readers, with BlockSplitter as the
 * splitter and read_block as the parser of one hand. The recognisers parse no hand and only look
 * for fixed phrases and blank lines. complete_hands answers a view into the caller's text, so that
 * text must outlive the answer.
 */
#include "hands/pokerstars/hand_text.hpp"

#include "hands/block_file.hpp"
#include "hands/cut.hpp"
#include "hands/pokerstars/blocks.hpp"
#include "hands/pokerstars/phrases.hpp"
#include "hands/pokerstars/refusals.hpp"
#include "hands/pokerstars/summary/summary_kind.hpp"
#include "text/text.hpp"

namespace hands::pokerstars {

namespace {

// Fixes the English phrase table, so the block readers can be given a function of the block alone.
HandResult read_block(const Block& block) {
    return parse_block(block, english_phrases);
}

}  // namespace

std::vector<HandResult> parse_file(std::string_view text) {
    return block_file::read_each<BlockSplitter>(text, read_block);
}

std::vector<std::pair<std::string, HandResult>> parse_file_with_text(std::string_view text) {
    return block_file::read_each<BlockSplitter>(text, [](const Block& block) {
        return std::pair<std::string, HandResult>(block_file::joined_lines(block), read_block(block));
    });
}

HandResult parse_hand(std::string_view text) {
    return block_file::read_one<BlockSplitter>(text, read_block, refusals::expected_one_hand);
}

std::optional<HandResult> parse_last_hand(std::string_view text) {
    return block_file::read_last<BlockSplitter>(text, read_block);
}

bool is_hand_history(std::string_view text) {
    std::string_view first = block_file::first_non_empty_line(text);
    return first.starts_with("PokerStars Hand #") || first.starts_with("PokerStars Zoom Hand #");
}

std::string_view complete_hands(std::string_view text) {
    // Stays 0 until a blank line follows some text, so blank lines at the start complete nothing.
    std::size_t complete_end = 0;
    std::size_t line_start = 0;
    bool any_line = false;
    // For "A", a blank line and then "B", the end moves to 3 and "B" is left out. A last line
    // without its line feed is not visited, so even a blank one completes nothing.
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', line_start)) {
        const bool blank = text::trim(text.substr(line_start, at - line_start)).empty();
        if (blank && any_line)
            complete_end = at + 1;
        any_line = any_line || !blank;
        line_start = at + 1;
    }
    return text.substr(0, complete_end);
}

bool is_in_another_language(std::string_view text) {
    const Phrases& p = english_phrases;
    std::string_view first = block_file::first_non_empty_line(text);
    if (first.size() < 11 || !first.starts_with(p.header_start))
        return false;
    if (summary::summary_kind(text) != summary::SummaryKind::none)
        return false;
    // Only a text that holds the summary marker somewhere can have it as a line.
    if (text.find(p.summary) != std::string_view::npos) {
        text::LineReader lines(text);
        while (auto line = lines.next())
            if (text::trim(*line) == p.summary)
                return false;
    }
    // A single one of these English phrases rules out another language; a text that passed the
    // checks above and holds none of them answers true.
    if (text.find(p.posts_small_blind) != std::string_view::npos)
        return false;
    return text.find(p.posts_big_blind) == std::string_view::npos &&
           text.find(p.posts_ante) == std::string_view::npos && text.find(p.folds) == std::string_view::npos;
}

}  // namespace hands::pokerstars
