/*
 * Binds each site's recogniser and three parsers into one constant table, and hands out a row by
 * using the site's enum value as the index. Nothing is searched, so the row order has to follow
 * the enum.
 */
#include "hands/site_readers.hpp"

#include "hands/ggpoker/hand_text.hpp"
#include "hands/partypoker/session_reader.hpp"
#include "hands/pokerstars/hand_text.hpp"
#include "hands/winamax/hand_text.hpp"

namespace hands {

namespace {

// One row per site, in the order of sites::SiteId.
constexpr SiteReaders readers[] = {
    {sites::SiteId::pokerstars, pokerstars::is_hand_history, pokerstars::parse_file, pokerstars::parse_file_with_text,
     pokerstars::parse_hand},
    {sites::SiteId::winamax, winamax::is_hand_history, winamax::parse_file, winamax::parse_file_with_text,
     winamax::parse_hand},
    {sites::SiteId::partypoker, partypoker::is_hand_history, partypoker::parse_file,
     partypoker::parse_file_with_text, partypoker::parse_hand},
    {sites::SiteId::ggpoker, ggpoker::is_hand_history, ggpoker::parse_file, ggpoker::parse_file_with_text,
     ggpoker::parse_hand},
};

}  // namespace

// Compares counts only: two swapped rows would still compile and send a text to another site's
// parsers.
static_assert(std::size(readers) == sites::all_sites.size());

const SiteReaders& site_readers(sites::SiteId site) {
    return readers[static_cast<std::size_t>(site)];
}

}  // namespace hands
