/*
 * Tries the recognisers in a fixed order and gives the text to the reader of the first that claims
 * it. The outcome is filled only when a reader ran, so a reading of another language or of no
 * summary carries none.
 */
#include "db/hands/readers.hpp"

#include "hands/ggpoker/hand_text.hpp"
#include "hands/ggpoker/summary_reader.hpp"
#include "hands/partypoker/tournament_summary.hpp"
#include "hands/pokerstars/summary/summary_kind.hpp"
#include "hands/pokerstars/summary/summary_reader.hpp"
#include "hands/winamax/summary/summary_reader.hpp"

namespace db::hands::readers {

SummaryReading read_summary(sites::SiteId site, std::string_view text, std::span<const std::string> names) {
    if (site == sites::SiteId::ggpoker) {
        if (::hands::ggpoker::is_summary(text))
            return {SummaryKind::summary, sites::SiteId::ggpoker, ::hands::ggpoker::parse_summary(text)};
        // A GGPoker hand history passes both tests and goes on to the checks below.
        if (!::hands::ggpoker::is_hand_history(text))
            return {SummaryKind::neither_summary_nor_hands, site, std::nullopt};
    }
    if (::hands::winamax::summary::is_summary(text))
        return {SummaryKind::summary, sites::SiteId::winamax, ::hands::winamax::summary::parse_summary(text, names)};
    using ::hands::pokerstars::summary::summary_kind;
    switch (summary_kind(text)) {
    case ::hands::pokerstars::summary::SummaryKind::english:
        return {SummaryKind::summary, site, ::hands::pokerstars::summary::parse_summary(text, names)};
    case ::hands::pokerstars::summary::SummaryKind::other_language:
        return {SummaryKind::other_language, site, std::nullopt};
    case ::hands::pokerstars::summary::SummaryKind::none: break;
    }
    // The default reading names PokerStars whatever `site` was, so its site means nothing while
    // the kind is none.
    return {};
}

std::optional<SummaryResult> party_poker_tournament(std::string_view text, std::span<const std::string> names) {
    return ::hands::partypoker::tournament_summary(text, names);
}

}  // namespace db::hands::readers
