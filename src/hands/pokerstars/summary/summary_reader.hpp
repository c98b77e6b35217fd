// The PokerStars tournament-summary reader: one summary file in English into
// a TournamentSummary, or a refusal at the line concerned. The user is found
// in the finishing list by the screen names given, compared byte for byte.
// Pure function, safe from any thread.
#pragma once

#include <expected>
#include <span>
#include <string>
#include <string_view>

#include "hands/parse_error.hpp"
#include "hands/pokerstars/summary/tournament_summary.hpp"

namespace hands::pokerstars::summary {

// The summary the text holds, with the user's place, prize, bounties and
// re-entries when one of `screen_names` finished in it.
std::expected<TournamentSummary, ParseError> parse_summary(std::string_view text,
                                                           std::span<const std::string> screen_names);

}  // namespace hands::pokerstars::summary
