// The hand-history readers of each site, as one row per site: the
// recogniser the dispatch uses to tell a stored text's site, and the entry
// points for whole files and for one stored hand. The dispatch reaches every
// site through this table. Constant data, safe from any thread.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hands/hand.hpp"
#include "hands/parse_error.hpp"
#include "sites/site_id.hpp"

namespace hands {

using HandResult = std::expected<Hand, ParseError>;
using HandResults = std::vector<HandResult>;
using HandsWithText = std::vector<std::pair<std::string, HandResult>>;

struct SiteReaders {
    sites::SiteId site;
    // Whether a text is this site's hand history (by the site's own test).
    bool (*is_hand_history)(std::string_view text);
    // One result per hand of a file, in file order.
    HandResults (*parse_file)(std::string_view text);
    // One pair per hand of a file: the hand's own text as the hand store
    // keeps it, and its result.
    HandsWithText (*parse_file_with_text)(std::string_view text);
    // The one hand of a stored hand text.
    HandResult (*parse_hand)(std::string_view text);
};

// The readers of the site.
const SiteReaders& site_readers(sites::SiteId site);

}  // namespace hands
