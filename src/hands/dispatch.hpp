// The one way the rest of the system reads hand histories without calling a
// site's reader itself: whole files of a known site, or one stored hand
// text whose site is recognised from the text. Pure functions of their
// arguments: no state, no files, no threads; safe from any thread.
#pragma once

#include <string_view>

#include "hands/site_readers.hpp"
#include "sites/site_id.hpp"

namespace hands {

// The site whose reader a text belongs to: Winamax when the first non-empty
// line begins "Winamax Poker - ", else Party Poker or GGPoker by their own
// tests of the whole text, else PokerStars (whose reader refuses what is no
// PokerStars hand, an empty text included).
sites::SiteId site_of_text(std::string_view text);

// One result per hand of a file of the site, in file order.
HandResults parse_file(sites::SiteId site, std::string_view text);

// One pair per hand of a file of the site, in file order: the text the hand
// store keeps for the hand (for GGPoker, already naming the other players by
// seat; for Party Poker, the hand's one-game document) and its result.
HandsWithText parse_file_with_text(sites::SiteId site, std::string_view text);

// The hand of one stored hand text, read by the reader of the site the text
// is recognised as, or that reader's refusal.
HandResult parse_stored(std::string_view text);

}  // namespace hands
