/*
 * One running site other than PokerStars is enough; an empty list bans nothing.
 */
#include "sites/equity_ban.hpp"

#include <algorithm>

namespace sites {

bool bans_equity(std::span<const SiteId> running) {
    return std::ranges::any_of(running, [](SiteId site) { return site != SiteId::pokerstars; });
}

}  // namespace sites
