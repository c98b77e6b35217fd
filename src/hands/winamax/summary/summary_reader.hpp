// The Winamax tournament-summary reader: one summary file (one per
// tournament the user played) into the TournamentSummary record shared by
// all sites, or a refusal at its first line. The user is recognised by the
// screen names given, compared byte for byte. Pure functions, safe from any
// thread.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "hands/parse_error.hpp"
#include "hands/pokerstars/summary/tournament_summary.hpp"

namespace hands::winamax::summary {

using pokerstars::summary::TournamentSummary;

inline constexpr std::string_view summary_start = "Winamax Poker - Tournament summary : ";

// Whether the first non-empty line begins "Winamax Poker - Tournament summary : ".
bool is_summary(std::string_view text);

struct NameAndId {
    std::string_view name;  // everything before the number's "(", untrimmed
    std::uint64_t id = 0;

    friend bool operator==(const NameAndId&, const NameAndId&) = default;
};

// The name and tournament number of the first line's rest, "NAME(NUMBER)",
// optionally followed by " - Late Registration"; nothing when the text does
// not end with a number in parentheses.
std::optional<NameAndId> name_and_id(std::string_view text);

// The summary the text holds; the user's place, prize and bounties only when
// its "Player : " line names one of `screen_names`.
std::expected<TournamentSummary, ParseError> parse_summary(std::string_view text,
                                                           std::span<const std::string> screen_names);

}  // namespace hands::winamax::summary
