/*
 * Delegates both directions to `sites`, adding only the PokerStars fallback for unknown keys.
 */
#include "db/hands/store.hpp"

namespace db::hands {

std::string_view site_name(sites::SiteId site) {
    return sites::name(site);
}

sites::SiteId site_from(std::string_view key) {
    return sites::from_name(key).value_or(sites::SiteId::pokerstars);
}

}  // namespace db::hands
