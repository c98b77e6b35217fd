/*
 * Chooses a site's reader and passes it the text unchanged. The two parse_file functions take the
 * site from the caller, while parse_stored works it out from the text through site_of_text.
 */
#include "hands/dispatch.hpp"

#include "hands/cut.hpp"
#include "text/text.hpp"

namespace hands {

namespace {

constexpr std::string_view winamax_start = "Winamax Poker - ";

// Only the first non-empty line is looked at.
bool starts_like_winamax(std::string_view text) {
    // A byte order mark left in front would make the comparison with winamax_start fail.
    text::LineReader lines(skip_byte_order_marks(text));
    while (auto line = lines.next()) {
        std::string_view trimmed = text::trim(*line);
        if (!trimmed.empty())
            return begins(trimmed, winamax_start);
    }
    return false;
}

}  // namespace

sites::SiteId site_of_text(std::string_view text) {
    if (starts_like_winamax(text))
        return sites::SiteId::winamax;
    // The first site whose test accepts the text wins, so the order matters for a text both would
    // accept.
    for (sites::SiteId site : {sites::SiteId::partypoker, sites::SiteId::ggpoker})
        if (site_readers(site).is_hand_history(text))
            return site;
    return sites::SiteId::pokerstars;
}

HandResults parse_file(sites::SiteId site, std::string_view text) {
    return site_readers(site).parse_file(text);
}

HandsWithText parse_file_with_text(sites::SiteId site, std::string_view text) {
    return site_readers(site).parse_file_with_text(text);
}

HandResult parse_stored(std::string_view text) {
    return site_readers(site_of_text(text)).parse_hand(text);
}

}  // namespace hands
