// The reader of Party Poker's tournament files: one iPoker XML document per
// tournament the user played, whose general part states the tournament's
// number, name, buy-in and start and the user's place and prize. Pure
// function, safe from any thread.
#pragma once

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "hands/parse_error.hpp"
#include "hands/pokerstars/summary/tournament_summary.hpp"

namespace hands::partypoker {

using SummaryResult = std::expected<pokerstars::summary::TournamentSummary, ParseError>;

// Nothing when the text is not a tournament file this reader reads (not XML,
// no general part, no readable tournament number or place); a refusal when
// its buy-in or prize does not read; else the summary. `hero` is set when the
// file's nickname is one of `screen_names`, byte for byte.
std::optional<SummaryResult> tournament_summary(std::string_view text, std::span<const std::string> screen_names);

}  // namespace hands::partypoker
