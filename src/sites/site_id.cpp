#include "sites/site_id.hpp"

namespace sites {

std::string_view key(SiteId site) {
    switch (site) {
    case SiteId::pokerstars: return "pokerstars";
    case SiteId::winamax: return "winamax";
    case SiteId::partypoker: return "partypoker";
    case SiteId::ggpoker: return "ggpoker";
    }
    return "pokerstars";
}

std::optional<SiteId> site_from_key(std::string_view text) {
    for (SiteId site : all_sites)
        if (key(site) == text)
            return site;
    return std::nullopt;
}

}  // namespace sites
