/*
 * Copies out the site's hands that pass the own-names check and list hole cards shown by the given
 * player, up to a fixed cap.
 */
#include "hands/library/library.hpp"

#include <algorithm>

#include "hands/library/is_own.hpp"

namespace hands::library {

std::vector<Hand> Library::shown_by(sites::SiteId site, std::string_view player,
                                    const std::vector<std::string>& own_names) const {
    std::vector<Hand> shown;
    for (const Hand& hand : hands_) {
        // read_all sorts hands by local time, then id, so a full list holds the earliest matches.
        if (shown.size() == most_shown_hands)
            break;
        if (hand.site != site || !is_dealt_to_one_of(hand, own_names))
            continue;
        if (std::ranges::any_of(hand.shown, [&](const HoleCards& cards) { return cards.player == player; }))
            shown.push_back(hand);
    }
    return shown;
}

}  // namespace hands::library
