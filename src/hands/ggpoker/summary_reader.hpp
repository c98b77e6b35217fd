// GGPoker tournament summaries: short texts with one tournament's number,
// name and game, buy-in, players, prize pool, start, and the user's place,
// prize and re-entries. This tells one from a hand history and reads it into
// the tournament-summary record all sites share. Pure functions, safe from
// any thread.
#pragma once

#include <expected>
#include <string_view>

#include "hands/parse_error.hpp"
#include "hands/pokerstars/summary/tournament_summary.hpp"

namespace hands::ggpoker {

// Whether the first non-empty line begins "Tournament #", some line begins
// "Buy-in: ", and the text holds no "Poker Hand #" anywhere.
bool is_summary(std::string_view text);

// The summary the text holds (amounts in cents of usd, the user as "Hero"
// once the user's place line is read), or the refusal at the line concerned.
std::expected<pokerstars::summary::TournamentSummary, ParseError> parse_summary(std::string_view text);

}  // namespace hands::ggpoker
