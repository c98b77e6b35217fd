// Where the hand store meets the sites' readers: hand-history files of a
// known site, stored hand texts, the sites' tournament summaries, and the
// log line of a refused hand. Today only the PokerStars readers exist here;
// every other site's text reads as nothing of that site. Pure functions, safe
// from any thread.
#pragma once

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hands/hand.hpp"
#include "hands/parse_error.hpp"
#include "hands/pokerstars/summary/tournament_summary.hpp"
#include "logging/log.hpp"
#include "sites/site_id.hpp"

namespace db::hands::readers {

using HandResult = std::expected<::hands::Hand, ::hands::ParseError>;
using SummaryResult = std::expected<::hands::pokerstars::summary::TournamentSummary, ::hands::ParseError>;

inline constexpr std::string_view parser_refused_a_hand = "The parser refused a hand";
inline constexpr std::string_view stored_hand_no_longer_parses = "A stored hand no longer parses";
inline constexpr std::string_view could_not_read_summary = "Could not read a tournament summary";

// The site whose reader a stored text belongs to.
sites::SiteId site_of_text(std::string_view text);

// One pair per hand of a file of the site, in file order: the text kept for
// the hand and its result.
std::vector<std::pair<std::string, HandResult>> parse_file_with_text(sites::SiteId site, std::string_view text);

// The hand of one stored text, read by the reader of the site it belongs to.
HandResult parse_stored(std::string_view text);

// Logs a refusal with the caller's message: at error level when `level` is
// error, else warning; the reason with its digits masked, never the line.
void log_parse_error(sites::SiteId site, logging::Level level, std::string_view message,
                     const ::hands::ParseError& error);

// The players of the hand's shown cards whose cards the text says were mucked.
std::vector<std::string> mucked_in(const ::hands::Hand& hand, std::string_view text);

// What the text is, as far as the tournament summaries go.
enum class SummaryKind { none, summary, other_language, neither_summary_nor_hands };

// The summary reading of a file of `site`: which kind of text it is and, for
// a summary, the reader's outcome and the site to store it under.
struct SummaryReading {
    SummaryKind kind = SummaryKind::none;
    sites::SiteId site = sites::SiteId::pokerstars;
    std::optional<SummaryResult> outcome;
};

SummaryReading read_summary(sites::SiteId site, std::string_view text, std::span<const std::string> names);

// The tournament of a Party Poker file, read after its games; nothing when
// the file holds none.
std::optional<SummaryResult> party_poker_tournament(std::string_view text, std::span<const std::string> names);

}  // namespace db::hands::readers
