/*
 * Cuts lines as views into the caller's text, which must outlive them; split_lines just drains a
 * LineReader.
 */
#include "text/text.hpp"

namespace text {

std::string_view skip_bom(std::string_view text) {
    if (text.starts_with(utf8_bom))
        text.remove_prefix(utf8_bom.size());
    return text;
}

std::optional<std::string_view> LineReader::next() {
    if (rest_.empty())
        return std::nullopt;
    std::size_t end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    // Without a line feed, end is npos and end + 1 wraps to 0, which would hand out the same rest
    // again without end.
    rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
    if (end != std::string_view::npos && line.ends_with('\r'))
        line.remove_suffix(1);
    ++number_;
    return line;
}

std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    LineReader reader(text);
    while (auto line = reader.next())
        lines.push_back(*line);
    return lines;
}

}  // namespace text
