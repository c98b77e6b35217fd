/*
 * Passes a refusal on to the reporting code together with the phrases known for its site, and does
 * nothing for sites other than PokerStars and Party Poker.
 */
#include "hands/refusal_report.hpp"

#include "hands/pokerstars/phrases.hpp"
#include "reporting/refusals/report_refusal.hpp"

namespace hands {

namespace {

// Built on the first refusal of their site, kept for the run.
const reporting::refusals::Vocabulary& vocabulary_of(sites::SiteId site) {
    static const reporting::refusals::Vocabulary pokerstars =
        reporting::refusals::Vocabulary::from_phrases(pokerstars::phrase_strings());
    // Party Poker gets this empty vocabulary. Both are local statics, so they are built once even
    // when threads arrive together, and the returned reference stays valid between calls.
    static const reporting::refusals::Vocabulary none = reporting::refusals::Vocabulary::from_phrases({});
    return site == sites::SiteId::pokerstars ? pokerstars : none;
}

}  // namespace

void report_refusal(sites::SiteId site, const ParseError& error) {
    if (site != sites::SiteId::pokerstars && site != sites::SiteId::partypoker)
        return;
    reporting::refusals::report_refusal(site, vocabulary_of(site), error.text, error.reason);
}

}  // namespace hands
