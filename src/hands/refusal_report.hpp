// The error report of a refused hand: the shape of the refused line in the
// words of its site's format (PokerStars' phrases; none for Party Poker),
// handed to the error reports, which send it only with the user's consent.
// Winamax and GGPoker hands are never reported. Safe from any thread; never
// fails.
#pragma once

#include "hands/parse_error.hpp"
#include "sites/site_id.hpp"

namespace hands {

// Reports the refusal `error` of a hand of `site`.
void report_refusal(sites::SiteId site, const ParseError& error);

}  // namespace hands
