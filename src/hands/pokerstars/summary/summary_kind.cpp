/*
 * Classifies a text by its first line that is not blank. The English opening settles it at once;
 * otherwise the line must have the site's name, one word, " #", digits and a comma.
 */
#include "hands/pokerstars/summary/summary_kind.hpp"

#include "hands/cut.hpp"
#include "text/text.hpp"

namespace hands::pokerstars::summary {

namespace {

constexpr std::string_view english_start = "PokerStars Tournament #";
constexpr std::string_view site_start = "PokerStars ";

using text::is_ascii_digit;

}  // namespace

SummaryKind summary_kind(std::string_view text) {
    text::LineReader lines(skip_byte_order_marks(text));
    std::string_view first;
    while (auto line = lines.next()) {
        first = text::trim(*line);
        if (!first.empty())
            break;
    }
    if (first.empty())
        return SummaryKind::none;
    if (first.starts_with(english_start))
        return SummaryKind::english;
    if (text::count_scalars(first) <= 10 || !first.starts_with(site_start))
        return SummaryKind::none;
    // "PokerStars " WORD " #" DIGITS ",": a summary whose word for the
    // tournament is not English. "Hand" and "Zoom Hand" begin hand histories.
    auto word = cut_first(first.substr(site_start.size()), " #");
    // The ban on blanks keeps out "Zoom Hand", while "Hand" alone has to be named.
    if (!word || word->before.empty() || word->before.find(' ') != std::string_view::npos || word->before == "Hand")
        return SummaryKind::none;
    std::size_t comma = word->after.find(',');
    // A comma at position 0 means there is no number, as in "PokerStars Turnier #, ...". The loop
    // below would find nothing to reject there.
    if (comma == 0 || comma == std::string_view::npos)
        return SummaryKind::none;
    for (char c : word->after.substr(0, comma))
        if (!is_ascii_digit(c))
            return SummaryKind::none;
    return SummaryKind::other_language;
}

}  // namespace hands::pokerstars::summary
