// The one way a refused hand (or tournament summary) is logged. Winamax and
// GGPoker do not allow their hands' texts to leave the computer, so their
// refusals go to the log target that error reports never take up, with the
// numbers of the reason masked; no refusal ever logs the hand's own line.
// Safe from any thread.
#pragma once

#include <string>
#include <string_view>

#include "hands/parse_error.hpp"
#include "logging/log.hpp"
#include "sites/site_id.hpp"

namespace hands {

// The log target of the hand readers' own events.
inline constexpr std::string_view log_target = "hands";

// The callers' sentences.
inline constexpr std::string_view parser_refused_a_hand = "The parser refused a hand";
inline constexpr std::string_view stored_hand_no_longer_parses = "A stored hand no longer parses";
inline constexpr std::string_view could_not_read_summary = "Could not read a tournament summary";
inline constexpr std::string_view all_in_hand_no_longer_parses =
    "An all-in's stored hand no longer parses, kept at its net";

// The refusal's reason as it may be logged for the site: unchanged for
// PokerStars and Party Poker; for Winamax and GGPoker with every carriage
// return and line feed made a blank and every run of ASCII digits made "N".
std::string loggable_reason(sites::SiteId site, std::string_view reason);

// Logs the refusal as one event with the caller's message and the fields
// "site" and "reason": at error level when `level` is error, else at warning
// level; under "local_only" for Winamax and GGPoker, else under the hand
// readers' own target.
void log_parse_error(sites::SiteId site, logging::Level level, std::string_view message, const ParseError& error);

}  // namespace hands
