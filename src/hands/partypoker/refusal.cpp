/*
 * Finds the line of a document in which a byte offset falls and packs its number, trimmed text and
 * the reason into a ParseError.
 */
#include "hands/partypoker/refusal.hpp"

#include <algorithm>
#include <string>

#include "text/text.hpp"

namespace hands::partypoker {

ParseError refusal(std::string_view text, std::size_t offset, std::string_view reason) {
    // Without this, substr would throw for an offset past the end.
    offset = std::min(offset, text.size());
    std::string_view before = text.substr(0, offset);
    auto line_feeds = static_cast<std::uint32_t>(std::count(before.begin(), before.end(), '\n'));
    std::size_t line_start = before.rfind('\n');
    line_start = line_start == std::string_view::npos ? 0 : line_start + 1;
    std::size_t line_end = text.find('\n', line_start);
    std::string_view line = text.substr(line_start, line_end == std::string_view::npos ? line_end : line_end - line_start);
    if (line_end != std::string_view::npos && line.ends_with('\r'))
        line.remove_suffix(1);
    return ParseError{std::string(text::trim(line)), std::string(reason), line_feeds + 1};
}

}  // namespace hands::partypoker
