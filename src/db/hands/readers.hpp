// Where the hand store meets the sites' readers: hand-history files of a
// known site and stored hand texts go through the per-site dispatch, refusals
// are logged by the readers' own logging, and the tournament summaries of
// every site are told apart and read here. Pure functions, safe from any
// thread.
#pragma once

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "hands/dispatch.hpp"
#include "hands/mucked.hpp"
#include "hands/parse_error.hpp"
#include "hands/pokerstars/summary/tournament_summary.hpp"
#include "hands/refusal_log.hpp"
#include "hands/refusal_report.hpp"
#include "sites/site_id.hpp"

namespace db::hands::readers {

using ::hands::HandResult;
using ::hands::log_parse_error;
using ::hands::mucked_in;
using ::hands::parse_file_with_text;
using ::hands::parse_stored;
using ::hands::report_refusal;
using ::hands::site_of_text;
using SummaryResult = std::expected<::hands::pokerstars::summary::TournamentSummary, ::hands::ParseError>;

using ::hands::could_not_read_summary;
using ::hands::parser_refused_a_hand;
using ::hands::stored_hand_no_longer_parses;

// What the text is, as far as the tournament summaries go.
enum class SummaryKind { none, summary, other_language, neither_summary_nor_hands };

// The summary reading of a file of `site`: which kind of text it is and, for
// a summary, the reader's outcome and the site to store it under.
struct SummaryReading {
    SummaryKind kind = SummaryKind::none;
    sites::SiteId site = sites::SiteId::pokerstars;
    std::optional<SummaryResult> outcome;
};

// A GGPoker file is a GGPoker summary, a GGPoker hand history or neither; any
// file may be a Winamax summary (stored under Winamax whatever the site
// given), then a PokerStars summary in English or in another language.
SummaryReading read_summary(sites::SiteId site, std::string_view text, std::span<const std::string> names);

// The tournament of a Party Poker file, read after its games; nothing when
// the file holds none.
std::optional<SummaryResult> party_poker_tournament(std::string_view text, std::span<const std::string> names);

}  // namespace db::hands::readers
